// The gift push: one SendGiftBroadCast record per gift sent in the room.
#include "VLiveMgr.h"

#include "UrlCodec.h"
#include "VLivePushFields.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

namespace {
void readGiftField(const VProtoBufMessage& push, const char* name, QString& out)
{
    push.getString(QLatin1String(name), &out);
}

void readGiftField(const VProtoBufMessage& push, const char* name, int& out)
{
    push.getInt32(QLatin1String(name), &out);
}

void readGiftField(const VProtoBufMessage& push, const char* name, bool& out)
{
    push.getBool(QLatin1String(name), &out);
}

// A URL-encoded name, when the push carries it.
void readGiftName(const VProtoBufMessage& push, const char* name, QString& out)
{
    if (push.hasField(QLatin1String(name)))
        out = urlDecode(push.stringValue(QLatin1String(name)));
}
} // namespace

void VLiveMgr::handleLiveRoomSendGiftsBroadcast(int, VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    VProtoBufMessage& push = *pbMsg;
    SendGiftBroadCast gift;
    readGiftField(push, "sendAllMic", gift.sendAllMic);
    readGiftReceiver(push, gift);
    readGiftField(push, "luckyGiftId", gift.luckyGiftId);
    readGiftField(push, "spGiftType", gift.spGiftType);
    readGiftField(push, "roomId", gift.roomId);
    readGiftField(push, "type", gift.type);
    readGiftField(push, "fromUserId", gift.fromUserId);
    readGiftName(push, "fromNickName", gift.fromNickName);
    readGiftField(push, "giftId", gift.giftId);
    readGiftField(push, "giftNum", gift.giftNum);
    readGiftField(push, "groupNum", gift.groupNum);
    readGiftField(push, "income", gift.income);
    readGiftField(push, "fromFunlevel", gift.fromFunlevel);
    readGiftField(push, "fromLiveLevel", gift.fromLiveLevel);
    readGiftField(push, "fromUserVipLv", gift.fromUserVipLv);
    readGiftField(push, "totalGiftDiamond", gift.totalGiftDiamond);
    readGiftField(push, "isAnonymous", gift.isAnonymous);
    readGiftField(push, "bubbleName", gift.bubbleName);
    readGiftField(push, "msgTemplate", gift.msgTemplate);
    // The push has no cloak of its sender: the user data knows it.
    gift.fromNickName = vUserInfoManager::getInstance()->shownName(gift.fromUserId, gift.fromNickName);
    emit sigSendGiftBroadCast(gift);
    updateGiftSenderLevels(gift);
}

// Only a gift to one receiver (not to everyone on the microphone) names it.
void VLiveMgr::readGiftReceiver(VProtoBufMessage& push, SendGiftBroadCast& gift)
{
    google::protobuf::Message* raw = nullptr;
    const QString field = QStringLiteral("receiverInfos");
    if (gift.sendAllMic || push.getFiledSize(field) != 1 || !push.MutableRepeatedMessage(field, 0, raw) || !raw)
        return;
    VProtoBufMessage receiver;
    if (!receiver.make(raw))
        return;
    readGiftField(receiver, "toUserId", gift.toUserId);
    readGiftName(receiver, "toNickName", gift.toNickName);
    readGiftField(receiver, "toFunlevel", gift.toFunlevel);
    readGiftField(receiver, "toLiveLevel", gift.toLiveLevel);
    readGiftField(receiver, "toUserVipLv", gift.toUserVipLv);
    readGiftField(receiver, "isWarriorCloak", gift.isWarriorCloak);
    if (gift.isWarriorCloak)
        gift.toNickName = vUserInfo::cloakName();
}

void VLiveMgr::updateGiftSenderLevels(const SendGiftBroadCast& gift)
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    if (vUserInfoManager::isReservedId(gift.fromUserId) || !users->hasUserInfo(gift.fromUserId))
        return;
    const QSharedPointer<vUserInfo> sender = users->getUserInfo(gift.fromUserId);
    sender->setFunLevel(gift.fromFunlevel);
    sender->setLiveLevel(gift.fromLiveLevel);
    qInfo() << "sender user funLevel" << gift.fromUserId << gift.fromFunlevel;
}
