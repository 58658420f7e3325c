#include "vGiftItem.h"

#include "VGiftListMgr.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

vGiftItem::vGiftItem(QWidget* parent) : QRadioButton(parent)
{
    setFixedSize(86, 91);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QRadioButton { border: 1px solid transparent; border-radius: 6px; }"
                                 "QRadioButton:checked { border-color: #01EEC3; }"
                                 "QRadioButton::indicator { image: none; border: none; width: 0px; height: 0px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 6, 4, 6);
    layout->setSpacing(2);
    m_image = new QLabel(this);
    m_image->setFixedSize(56, 56);
    m_image->setScaledContents(true);
    m_name = new QLabel(this);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setStyleSheet(QStringLiteral("font: 12px \"微软雅黑\"; color: white;"));
    layout->addWidget(m_image, 0, Qt::AlignHCenter);
    layout->addWidget(m_name);
}

void vGiftItem::setGift(const QString& giftId, int sendType)
{
    Q_UNUSED(sendType)
    const VGiftListMgr* gifts = VGiftListMgr::getInstance();
    m_image->setPixmap(QPixmap(gifts->getGiftImagePathById(giftId)));
    m_name->setText(gifts->getGiftInfoById(giftId).shownName());
}
