// The gift panel and gift sending as the page bridge calls them; logged
// stand-ins until the gift panel exists.
#include "vGiftManager.h"

#include <QDebug>

void vGiftManager::showGiftPanel(int mode, const QString& receiverName, const QString& giftId)
{
    qInfo() << "vGiftManager::showGiftPanel" << mode << receiverName << giftId;
}

bool vGiftManager::updateAnonymous(bool anonymous)
{
    m_anonymous = anonymous;
    return true;
}

QtPromise::QPromise<void> vGiftManager::sendGift(const QString& anchorId, const QString& giftId, int num,
                                                 const QString& roomId, int groupCount, const QString& prankId)
{
    qInfo() << "vGiftManager::sendGift" << anchorId << giftId << num << roomId << groupCount << prankId;
    return QtPromise::QPromise<void>::reject(QStringLiteral("gift sending not built yet"));
}
