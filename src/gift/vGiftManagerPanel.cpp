// The gift panel and gift sending as the page bridge calls them; logged
// stand-ins until the gift panel exists.
#include "vGiftManager.h"

#include "VGlobalConfig.h"
#include "vChatGiftPanel.h"
#include "vGiftPanel.h"

#include <QDebug>

namespace {

QtPromise::QPromise<void> giftManagerNotBuilt()
{
    return QtPromise::QPromise<void>::reject(QStringLiteral("gift sending not built yet"));
}

bool giftManagerIsSelf(const QString& receiverId)
{
    return !receiverId.isEmpty() && receiverId == VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

} // namespace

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
    return giftManagerNotBuilt();
}

void vGiftManager::hideGiftPanel()
{
    if (m_giftPanel)
        m_giftPanel->hide();
}

void vGiftManager::showChatGiftPanel(const QString& receiverId, int chatType)
{
    qInfo() << "vGiftManager::showChatGiftPanel" << receiverId << chatType;
    if (!m_chatGiftPanel)
        m_chatGiftPanel = QSharedPointer<vChatGiftPanel>::create();
    m_chatGiftPanel->showForReceiver(receiverId, chatType);
}

QtPromise::QPromise<void> vGiftManager::sendGifts(const QStringList& userIds, const QString& giftId, int giftNum,
                                                  const QString& roomId, int groupNum)
{
    qInfo() << "vGiftManager::sendGifts" << userIds << giftId << giftNum << roomId << groupNum;
    return giftManagerNotBuilt();
}

QtPromise::QPromise<void> vGiftManager::sendGiftChat(const QString& receiverId, const QString& giftId, int giftNum,
                                                     int sendType)
{
    qInfo() << "vGiftManager::sendGiftChat" << receiverId << giftId << giftNum << sendType;
    if (giftManagerIsSelf(receiverId))
        return QtPromise::QPromise<void>::reject(QStringLiteral("不可以送给自己"));
    return giftManagerNotBuilt();
}

QtPromise::QPromise<void> vGiftManager::sendGiftRoomChat(const QString& roomId, const QString& receiverId,
                                                         const QString& giftId, int giftNum, int sendType)
{
    qInfo() << "vGiftManager::sendGiftRoomChat" << roomId << receiverId << giftId << giftNum << sendType;
    if (giftManagerIsSelf(receiverId))
        return QtPromise::QPromise<void>::reject(QStringLiteral("不可以送给自己"));
    return giftManagerNotBuilt();
}

void vGiftManager::updateBagGoodsInfo(const QString& giftId)
{
    qInfo() << "vGiftManager::updateBagGoodsInfo not built yet" << giftId;
}

void vGiftManager::updateFreeGiftInfo()
{
    qInfo() << "vGiftManager::updateFreeGiftInfo not built yet";
}
