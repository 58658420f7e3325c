#include "VFaceItem.h"

VFaceItem::VFaceItem(int index, const QString& buf, QObject* parent)
    : VMsgItem(ElemFace, parent)
    , m_index(index)
    , m_buf(buf)
{
}

int VFaceItem::getIndex() const
{
    return m_index;
}

QString VFaceItem::getBuf() const
{
    return m_buf;
}

QJsonObject VFaceItem::toJson() const
{
    QJsonObject o = VMsgItem::toJson();
    o.insert(QStringLiteral("face_elem_index"), m_index);
    o.insert(QStringLiteral("face_elem_buf"), m_buf);
    return o;
}
