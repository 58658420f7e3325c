// The notices part's live state pushes: live start, shares and follows, mic
// control, the public screen lock, mutes of the own user, job changes, talent
// time, the big spender, the real-name rewards and a PK peer's anchor voice.
#include "VRoomNotices.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "ScrollBannerItem.h"
#include "UrlCodec.h"
#include "UserItemsCmd.h"
#include "vCheckingPayGo.h"
#include "VFlashConfigMgr.h"
#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VProtoBufMessage.h"
#include "VPushRules.h"
#include "VRoomHost.h"
#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "vRoomUserInfo.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QRect>
#include <QtPromise>

namespace {
// Both wrappers are HTML with one %1 slot, so what goes into the slot is read as markup. Any name
// from a push has to be escaped before it gets here.
const QString kLiveStateNotice = QStringLiteral("<font color=#FF9C00>%1</font>");
// The share, follow and mute lines have their own spelling of the wrapper.
const QString kLiveStateSpacedNotice = QStringLiteral("<font color=#FF9C00; >%1</font>");

QString liveStateSetting(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// Guarded reads: the field only when the message has it.
QString liveStateText(const VProtoBufMessage& msg, const QString& name)
{
    // A missing field and an empty one both come out as an empty string, so a caller that compares
    // ids treats a push without the id as having an empty one.
    return msg.hasField(name) ? msg.stringValue(name) : QString();
}

// The value is narrowed to int. The fallback is the caller's choice because it carries meaning: a
// missing talentTime becomes 0, a missing targetJobId becomes 30.
int liveStateInt(const VProtoBufMessage& msg, const QString& name, int fallback)
{
    return msg.hasField(name) ? int(msg.intValue(name)) : fallback;
}

// Read afresh on each push. Handlers that test it return before touching shared state or the
// public text, so a playback is left as it was.
bool liveStatePlayback()
{
    return VLiveMgr::getInstance()->playback;
}

} // namespace

void VRoomNotices::onOpenLiveBroadcast(VProtoMsgPtr pbMsg)
{
    handleOpenLiveBroadcast(pbMsg);
}

void VRoomNotices::handleOpenLiveBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg || !pbMsg->isValid())
        return;
    const VProtoBufMessage& msg = *pbMsg;
    const QString userId = liveStateText(msg, QStringLiteral("userId"));
    const QString effectId = liveStateText(msg, QStringLiteral("activityAwardEffectId"));
    qInfo() << "播放开播横幅" << userId << effectId;
    // The effect id decides whether there is a banner at all; without it the push is only logged.
    if (effectId.isEmpty())
        return;
    ScrollBannerItem item;
    item.roomId = liveStateText(msg, QStringLiteral("roomId"));
    const QString flash = liveStateText(msg, QStringLiteral("effectFlash"));
    const QString icon = liveStateText(msg, QStringLiteral("effectIcon"));
    // An animation wins over an icon when the push has both. The avatar rectangle is set only for
    // the icon form, and with neither field the banner keeps its text alone.
    if (!flash.isEmpty()) {
        const VFlashConfigMgr* flashes = VFlashConfigMgr::getInstance();
        item.animationName = flash;
        item.animationPath = flashes->getFlashPath(flash);
        item.animationUrl = flashes->getFlashUrl(flash);
    } else if (!icon.isEmpty()) {
        item.imageUrl = serverPictureUrl("ImageResServer", icon);
        item.avatarRect = QRect(40, 40, 42, 42);
    }
    // Escaping leaves square brackets alone, so a [V] marker in the description survives this step
    // and can be filled with the nickname later. The font tag is added after escaping, or it would
    // be shown as text.
    item.text = QStringLiteral("<font color=#fff>%1</font>")
                    .arg(liveStateText(msg, QStringLiteral("effectDescs")).toHtmlEscaped());
    item.avatarKind = 2;
    // The user data arrives later, when the window may already show another room. The generation
    // is taken now and compared when the request ends, whether it succeeds or fails.
    const int generation = m_host.roomGeneration();
    // The banner comes whether or not the user data does.
    vUserInfoManager::getInstance()
        ->requestUserInfo(userId)
        .then(this, [this, item, userId, generation] { queueOpenLiveBanner(item, userId, generation); })
        .fail(this, [this, item, userId, generation] { queueOpenLiveBanner(item, userId, generation); });
}

// The item comes by value because the avatar and text are filled in here, while the lambdas hold
// const copies.
void VRoomNotices::queueOpenLiveBanner(ScrollBannerItem item, const QString& userId, int generation)
{
    if (generation != m_host.roomGeneration())
        return;
    // The result is looked up in the manager rather than passed along, so one path serves success
    // and failure. With no user, the avatar path stays empty and [V] is replaced by nothing: "[V]
    // is live" becomes " is live".
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    const QString head = user ? user->getHeadUrl() : QString();
    item.avatarPath = head.isEmpty() ? QString() : serverPictureUrl("ImageResServer", head);
    item.text.replace(QLatin1String("[V]"), user ? user->getNickName().toHtmlEscaped() : QString());
    m_host.queueScrollBanner(item);
}

void VRoomNotices::onLiveScreenBroadcast(VProtoMsgPtr pbMsg)
{
    // Without a type there is nothing to tell.
    if (!pbMsg || !pbMsg->hasField(QStringLiteral("type")))
        return;
    const int type = int(pbMsg->intValue(QStringLiteral("type")));
    // Decode first, escape second. In the other order, an encoded "<" would pass the escaping and
    // turn into markup afterwards.
    const QString name = conditionalDecoded(pbMsg->stringValue(QStringLiteral("nickName"))).toHtmlEscaped();
    QString text;
    if (type == 2)
        text = QStringLiteral("%1 分享了直播间").arg(name);
    else if (type == 3)
        text = QStringLiteral("%1 关注了主播").arg(name);
    m_host.insertWebPublicText(kLiveStateSpacedNotice.arg(text), QString());
}

void VRoomNotices::onLiveRoomControlMicBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg || liveStatePlayback())
        return;
    const bool controlled = pbMsg->boolValue(QStringLiteral("flag"), false);
    m_host.insertWebPublicText(
        kLiveStateNotice.arg(controlled ? QStringLiteral("主持人已控麦") : QStringLiteral("主持人已放麦")), QString());
}

void VRoomNotices::onSpeakSwitchBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg || liveStatePlayback())
        return;
    const bool locked = pbMsg->boolValue(QStringLiteral("speakSwitch"), false);
    // The lock state is kept on the live manager, where code outside this class can read it, and
    // is set before the line is shown.
    VLiveMgr::getInstance()->channelSpeakSwitch = locked;
    m_host.insertWebPublicText(kLiveStateNotice.arg(locked
                                                        ? QStringLiteral("主持人已锁定公屏，当前房间无法进行公聊")
                                                        : QStringLiteral("主持人已解除锁定公屏，当前房间可以进行公聊")),
                               QString());
}

void VRoomNotices::onTalentTimeBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg || liveStatePlayback())
        return;
    // The room is checked against the configured roomId, whereas onRoomActionBroadcast compares
    // with the live manager's currentRoomId. A push for another room leaves talentTime untouched.
    if (liveStateText(*pbMsg, QStringLiteral("roomId")) != liveStateSetting("roomId"))
        return;
    VLiveMgr::getInstance()->talentTime = liveStateInt(*pbMsg, QStringLiteral("talentTime"), 0);
}

void VRoomNotices::onRoomActionBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const VProtoBufMessage& msg = *pbMsg;
    // Both ids must match: the mute has to be in the current room and aimed at the own user. Mutes
    // of other members give no line here.
    if (liveStateText(msg, QStringLiteral("roomId")) != VLiveMgr::getInstance()->currentRoomId
        || liveStateText(msg, QStringLiteral("targetId")) != liveStateSetting("userId"))
        return;
    // Other types are the live manager's.
    const int type = liveStateInt(msg, QStringLiteral("actType"), 0);
    if (type == 13)
        m_host.insertWebPublicText(kLiveStateSpacedNotice.arg(QStringLiteral("您已被禁言")), QString());
    else if (type == 14)
        m_host.insertWebPublicText(kLiveStateSpacedNotice.arg(QStringLiteral("您已被解除禁言")), QString());
}

void VRoomNotices::onUpdateJobIdActionBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg || liveStatePlayback())
        return;
    const VProtoBufMessage& msg = *pbMsg;
    // Only a cached member of a cached room: the push adds neither.
    const QSharedPointer<vRoomInfo> room
        = vRoomInfoManager::getInstance()->findRoomInfo(liveStateText(msg, QStringLiteral("roomId")));
    const QString userId = liveStateText(msg, QStringLiteral("targetUserId"));
    // Two lookups can miss: an unknown room gives null at once, and an unknown user gives the null
    // pointer that value() returns for an absent key. A hit shares the cached object, so setting
    // jobId below changes the cache itself.
    const QSharedPointer<vRoomUserInfo> member = room ? room->getMembers().value(userId) : nullptr;
    if (member)
        member->jobId = liveStateInt(msg, QStringLiteral("targetJobId"), 30);
    // The member lists redraw whether or not the member is cached.
    emit VLiveMgr::getInstance()->sigLiveUserInfoUpdated();
}

void VRoomNotices::onLiveRoomTotalTyrantBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    VLiveMgr* live = VLiveMgr::getInstance();
    // The new top user replaces the former one on each push, even during playback, as this handler
    // doesn't test for it.
    live->topRankUserId = pbMsg->stringValue(QStringLiteral("userId"));
    const QString name = urlDecode(pbMsg->stringValue(QStringLiteral("nickName"))).toHtmlEscaped();
    // Room type 1 words the line as today's big spender, other types as this session's. The name
    // fills this text first and the result then fills the colour wrapper, so a "%1" inside a
    // nickname stays literal.
    const QString text
        = live->roomType == 1 ? QStringLiteral("恭喜%1成为今日土豪") : QStringLiteral("恭喜%1成为本场土豪");
    m_host.insertWebPublicText(kLiveStateNotice.arg(text.arg(name)), QString());
}

void VRoomNotices::onRealNameTipBroadcast(VProtoMsgPtr)
{
    // The push is only a trigger and its content is ignored; the rewards come from the request. A
    // KxPromiseError is shown as a toast, and the last handler ends the chain by swallowing other
    // failures. Passing this as context keeps the callbacks from running once the object is gone.
    UserItemsCmd_getRewardSettings(1)
        .then(this, [](const KxServerResponse& reply) { showRealNameRewards(reply); })
        .fail(this, [](const KxPromiseError& e) { emit VLiveMgr::getInstance()->sigShowToast(e.message()); })
        .fail([] {});
}

void VRoomNotices::onShutDownAnchorVoiceBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    // The room id is passed on unchecked, so receivers must match it to their peer themselves. A
    // push without voiceStatus is sent on as 0.
    emit VLiveMgr::getInstance()->sigUpdatePeerVoice(liveStateText(*pbMsg, QStringLiteral("roomId")),
                                                     liveStateInt(*pbMsg, QStringLiteral("voiceStatus"), 0));
}
