#include "VMsgItem.h"

VMsgItem::VMsgItem(int type, QObject* parent)
    : QObject(parent)
    , m_type(type)
{
}

int VMsgItem::getType() const
{
    return m_type;
}

QJsonObject VMsgItem::toJson() const
{
    QJsonObject o = m_raw;
    o.insert(QStringLiteral("elem_type"), m_type);
    return o;
}

void VMsgItem::setRawJson(const QJsonObject& raw)
{
    m_raw = raw;
}

void VMsgItem::notifyUpdated()
{
    emit sigItemUpdated();
}
