#include "VTextItem.h"

VTextItem::VTextItem(const QString& text, QObject* parent)
    : VMsgItem(ElemText, parent)
    , m_text(text)
{
}

QString VTextItem::getText() const
{
    return m_text;
}

void VTextItem::setText(const QString& text)
{
    m_text = text;
}

QJsonObject VTextItem::toJson() const
{
    QJsonObject o = VMsgItem::toJson();
    o.insert(QStringLiteral("text_elem_content"), m_text);
    return o;
}
