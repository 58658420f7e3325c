// Gift sends, the combo and stamps.
#include "vGiftManager.h"

#include "VGlobalConfig.h"

#include <QDebug>

namespace {

bool sendIsSelf(const QString& receiverId)
{
    return !receiverId.isEmpty() && receiverId == VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

QtPromise::QPromise<void> sendNotBuilt(const char* name)
{
    qInfo() << name << "not built yet";
    return QtPromise::QPromise<void>::reject(QStringLiteral("gift sending not built yet"));
}

} // namespace

QtPromise::QPromise<void> vGiftManager::sendGift(const QString& receiverId, const QString& giftId, int giftNum,
                                                 const QString& roomId, int groupNum, QString prankId)
{
    qInfo() << "vGiftManager::sendGift" << receiverId << giftId << giftNum << roomId << groupNum << prankId;
    return sendNotBuilt("vGiftManager::sendGift");
}

QtPromise::QPromise<void> vGiftManager::sendGift_(const QString&, const QString&, int, const QString&, int, QString)
{
    return sendNotBuilt("vGiftManager::sendGift_");
}

QtPromise::QPromise<void> vGiftManager::sendGifts(QStringList receiverIds, const QString& giftId, int giftNum,
                                                  const QString& roomId, int groupNum)
{
    qInfo() << "vGiftManager::sendGifts" << receiverIds << giftId << giftNum << roomId << groupNum;
    return sendNotBuilt("vGiftManager::sendGifts");
}

QtPromise::QPromise<void> vGiftManager::sendGifts_(QStringList, const QString&, int, const QString&, int)
{
    return sendNotBuilt("vGiftManager::sendGifts_");
}

QtPromise::QPromise<void> vGiftManager::sendBagGift(const QString&, const QString&, int, const QString&)
{
    return sendNotBuilt("vGiftManager::sendBagGift");
}

QtPromise::QPromise<void> vGiftManager::sendBagGifts(QStringList, const QString&, int, const QString&)
{
    return sendNotBuilt("vGiftManager::sendBagGifts");
}

QtPromise::QPromise<void> vGiftManager::sendGiftChat(const QString& receiverId, const QString& giftId,
                                                     const int& giftNum, const int& sendType)
{
    qInfo() << "vGiftManager::sendGiftChat" << receiverId << giftId << giftNum << sendType;
    if (sendIsSelf(receiverId))
        return QtPromise::QPromise<void>::reject(QStringLiteral("不可以送给自己"));
    return sendNotBuilt("vGiftManager::sendGiftChat");
}

QtPromise::QPromise<void> vGiftManager::sendGiftRoomChat(const QString& roomId, const QString& receiverId,
                                                         const QString& giftId, const int& giftNum,
                                                         const int& sendType)
{
    qInfo() << "vGiftManager::sendGiftRoomChat" << roomId << receiverId << giftId << giftNum << sendType;
    if (sendIsSelf(receiverId))
        return QtPromise::QPromise<void>::reject(QStringLiteral("不可以送给自己"));
    return sendNotBuilt("vGiftManager::sendGiftRoomChat");
}

void vGiftManager::showSendGiftBroadCast(QString, QString, QString, int, int) {}

void vGiftManager::sendGiftCombo(GiftComboInfo) {}

bool vGiftManager::isSameCombo(GiftComboInfo) const
{
    return false;
}

void vGiftManager::sltDoSendCombo() {}

void vGiftManager::sendStamp(const QString&, const QString&, int, const QString&) {}

void vGiftManager::sendStamp_(const QString&, const QString&, int, const QString&) {}

void vGiftManager::sendFunStamp(const QString&, const QString&) {}
