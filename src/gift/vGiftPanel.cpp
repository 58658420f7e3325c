#include "vGiftPanel.h"

#include <QDebug>

vGiftPanel::vGiftPanel(QWidget* parent) : QWidget(parent) {}

void vGiftPanel::sltGiftClicked(const QString& id)
{
    qInfo() << "vGiftPanel::sltGiftClicked" << id;
}

void vGiftPanel::showPanel(int openMode, const QString& userId, const QString& giftId)
{
    qInfo() << "vGiftPanel::showPanel" << openMode << userId << giftId;
    m_openMode = openMode;
    if (!userId.isEmpty())
        selectReceiver(userId);
    show();
    raise();
}

void vGiftPanel::selectReceiver(const QString& userId)
{
    m_selectedUserId = userId;
}
