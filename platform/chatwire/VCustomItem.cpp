#include "VCustomItem.h"

VCustomItem::VCustomItem(const QString& data, const QString& desc, const QString& ext, QObject* parent)
    : VMsgItem(ElemCustom, parent)
    , m_data(data)
    , m_desc(desc)
    , m_ext(ext)
{
}

QString VCustomItem::getData() const
{
    return m_data;
}

QString VCustomItem::getDesc() const
{
    return m_desc;
}

QString VCustomItem::getExt() const
{
    return m_ext;
}

void VCustomItem::setDesc(const QString& desc)
{
    m_desc = desc;
}

QJsonObject VCustomItem::toJson() const
{
    QJsonObject o = VMsgItem::toJson();
    o.insert(QStringLiteral("custom_elem_data"), m_data);
    o.insert(QStringLiteral("custom_elem_desc"), m_desc);
    o.insert(QStringLiteral("custom_elem_ext"), m_ext);
    return o;
}
