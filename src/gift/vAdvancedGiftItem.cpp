#include "vAdvancedGiftItem.h"

#include "VGiftListMgr.h"

vAdvancedGiftItem::vAdvancedGiftItem(QWidget* parent) : QRadioButton(parent)
{
    setObjectName(QStringLiteral("vAdvancedGiftItem"));
    setFixedSize(86, 91);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QRadioButton{color: white; font-size: 12px;}"
                                 "QRadioButton::indicator{width: 0px; height: 0px;}"
                                 "QRadioButton:checked{border: 1px solid #01EEC3; border-radius: 6px;}"));
}

void vAdvancedGiftItem::setData(const AuthorityGiftInfo& record)
{
    m_record = record;
    if (record.giftId.isEmpty())
        return;
    setText(VGiftListMgr::getInstance()->getGiftInfoById(record.giftId).giftName);
}
