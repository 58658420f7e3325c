#include "VGroupTipsItem.h"

VGroupTipsItem::VGroupTipsItem(int tipsType, QObject* parent)
    : VMsgItem(ElemGroupTips, parent)
    , m_tipsType(tipsType)
{
}

int VGroupTipsItem::getTipsType() const
{
    return m_tipsType;
}

QJsonObject VGroupTipsItem::toJson() const
{
    QJsonObject o = VMsgItem::toJson();
    o.insert(QStringLiteral("group_tips_elem_tip_type"), m_tipsType);
    return o;
}
