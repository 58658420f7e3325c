// PK of the live manager: the fight running in the current room and one
// anchor's PK statistics.
#include "VLiveMgr.h"

#include "E_LoadImageType.h"
#include "VGlobalConfig.h"
#include "VLiveReplyText.h"
#include "VLiveRequest.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>

namespace {
using QtPromise::QPromise;

// The reply code for a room without a running fight. readFightReply keeps it apart from other
// failures: state becomes 0, not -1, and the rejection carries this code.
constexpr int kNoFight = 3040;

void readDecoded(const VProtoBufMessage& msg, const QString& name, QString* out)
{
    // The text arrives percent-encoded. The presence test leaves *out as it was when the field is
    // missing, instead of overwriting it with an empty string.
    if (msg.hasField(name))
        *out = livePercentDecoded(msg.stringValue(name));
}

stFightUser fightUserOf(const VProtoBufMessage& entry)
{
    stFightUser user;
    entry.getString(QStringLiteral("userId"), &user.userId);
    readDecoded(entry, QStringLiteral("userName"), &user.userName);
    entry.getInt32(QStringLiteral("funLevel"), &user.funLevel);
    entry.getInt32(QStringLiteral("score"), &user.score);
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    // The user id must have been read by now, as images are filed under it. The address is
    // registered before the path is asked for below; without an address the path is still looked
    // up, from what is known about that user.
    if (entry.hasField(QStringLiteral("userUrl"))) {
        user.userUrl = entry.stringValue(QStringLiteral("userUrl"));
        images->setImageUrl(user.userId, user.userUrl, E_LoadImage_Avatar);
    }
    user.imagePath = images->getImagePath(user.userId, E_LoadImage_Avatar);
    return user;
}

// Takes the entry by non-const reference because the nested user list is read through a mutable
// getter. Users are appended in the reply's order.
stFightScore fightSideOf(VProtoBufMessage& entry)
{
    stFightScore side;
    entry.getString(QStringLiteral("roomId"), &side.roomId);
    entry.getInt32(QStringLiteral("total"), &side.total);
    entry.getBool(QStringLiteral("isChange"), &side.isChange);
    entry.getInt32(QStringLiteral("killMomentStatus"), &side.killMomentStatus);
    entry.getInt32(QStringLiteral("remainSecondToEnterKillMoment"), &side.remainSecondToEnterKillMoment);
    entry.getInt32(QStringLiteral("pkLeadValue"), &side.pkLeadValue);
    entry.getInt32(QStringLiteral("remainSecondToSuccessKill"), &side.remainSecondToSuccessKill);
    entry.getInt32(QStringLiteral("targetPkValue"), &side.targetPkValue);
    for (const VProtoMsgPtr& user : entry.getMutableRepeatedPtrField(QStringLiteral("userInfos")))
        side.userInfos.append(fightUserOf(*user));
    entry.getString(QStringLiteral("propName"), &side.propName);
    entry.getInt32(QStringLiteral("propCountDown"), &side.propCountDown);
    entry.getString(QStringLiteral("bufferText"), &side.bufferText);
    return side;
}

// Fills data in place and expects it freshly reset, since absent fields are not cleared. Both ids
// are read before the avatars, which are registered under them.
void readFightFields(VProtoBufMessage& body, stFightData& data)
{
    body.getString(QStringLiteral("inviterId"), &data.inviterId);
    readDecoded(body, QStringLiteral("inviterName"), &data.inviterName);
    body.getString(QStringLiteral("inviteeId"), &data.inviteeId);
    readDecoded(body, QStringLiteral("inviteeName"), &data.inviteeName);
    body.getInt32(QStringLiteral("type"), &data.type);
    body.getInt32(QStringLiteral("duration"), &data.duration);
    body.getBool(QStringLiteral("isRandom"), &data.isRandom);
    body.getString(QStringLiteral("title"), &data.title);
    body.getString(QStringLiteral("content"), &data.content);
    body.getString(QStringLiteral("inquireGift"), &data.inquireGift);
    body.getInt32(QStringLiteral("inviterStreakCount"), &data.inviterStreakCount);
    body.getInt32(QStringLiteral("inviteeStreakCount"), &data.inviteeStreakCount);
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    if (body.hasField(QStringLiteral("inviterAvatar"))) {
        data.inviterAvatar = body.stringValue(QStringLiteral("inviterAvatar"));
        images->setImageUrl(data.inviterId, data.inviterAvatar, E_LoadImage_Avatar);
    }
    if (body.hasField(QStringLiteral("inviteeAvatar"))) {
        data.inviteeAvatar = body.stringValue(QStringLiteral("inviteeAvatar"));
        images->setImageUrl(data.inviteeId, data.inviteeAvatar, E_LoadImage_Avatar);
    }
    body.getInt32(QStringLiteral("pkKillMomentEnd"), &data.pkKillMomentEnd);
    body.getString(QStringLiteral("otherSideRoomId"), &data.otherSideRoomId);
    body.getInt32(QStringLiteral("voiceStatus"), &data.voiceStatus);
}

// What the reply holds after "voiceStatus": the peak flag and the sides.
void readFightSides(VProtoBufMessage& body, stFightData& data)
{
    // Kept apart from readFightFields because readFightReply may emit the peer voice signal
    // between the two. A slot called directly by that signal sees the fight's fields but still an
    // empty list of sides.
    body.getBool(QStringLiteral("isPeaked"), &data.isPeaked);
    for (const VProtoMsgPtr& side : body.getMutableRepeatedPtrField(QStringLiteral("list")))
        data.list.append(fightSideOf(*side));
}

// Whether a fight reply names the room the user is in (or entering).
bool isCurrentFightRoom(const QString& replyRoomId, const QString& currentRoomId, const QString& pendingRoomId)
{
    // An empty current or pending id places no demand on the reply, but at least one must be set.
    // Reply 7 with current empty and pending 7 matches; reply 7 with current 5 and pending 7 does
    // not, as both set ids have to agree.
    if (replyRoomId.isEmpty() || (currentRoomId.isEmpty() && pendingRoomId.isEmpty()))
        return false;
    return (currentRoomId.isEmpty() || replyRoomId == currentRoomId)
        && (pendingRoomId.isEmpty() || replyRoomId == pendingRoomId);
}

KxServerResponse settledResponse()
{
    KxServerResponse done;
    done.code = KxResultCode::Success;
    return done;
}

void readPkLevel(const VProtoBufMessage& body, PKLevelInfo& info)
{
    body.getString(QStringLiteral("anchorId"), &info.anchorId);
    body.getInt32(QStringLiteral("dayCount"), &info.dayCount);
    body.getInt32(QStringLiteral("monthWinCount"), &info.monthWinCount);
    body.getInt32(QStringLiteral("monthCount"), &info.monthCount);
    body.getInt32(QStringLiteral("anchorStreakCount"), &info.anchorStreakCount);
    body.getInt32(QStringLiteral("fightMonthLevel"), &info.fightMonthLevel);
    body.getInt32(QStringLiteral("fightMonthScore"), &info.fightMonthScore);
    body.getInt32(QStringLiteral("fightMonthRank"), &info.fightMonthRank);
    body.getInt32(QStringLiteral("fightWeekScore"), &info.fightWeekScore);
    body.getInt32(QStringLiteral("fightWeekRank"), &info.fightWeekRank);
    body.getInt32(QStringLiteral("lastFightRank"), &info.lastFightRank);
}
} // namespace

QPromise<void> VLiveMgr::getLiveRoomFightData(const QString& roomId, bool emitPeerVoice)
{
    // Marked as unknown before sending, so data of an earlier request is not taken as current
    // while this one runs.
    fightData.state = -1;
    // Each request carries its own start time into its reply handler, because a later call
    // overwrites fightRequestTime.
    const QDateTime requestTime = QDateTime::currentDateTime();
    fightRequestTime = requestTime;
    auto request = liveSend(QStringLiteral("LiveRoomCmd.getLiveRoomFightData"),
                            [roomId](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
    return liveSettleByKind<void>(request, this,
                                  [this, roomId, emitPeerVoice, requestTime](const KxServerResponse& reply) {
                                      readFightReply(reply, roomId, emitPeerVoice, requestTime);
                                  },
                                  {});
}

// Sets fightData.state to tell the outcomes apart: 1 for a loaded fight, 0 for none, -1 for
// unknown. It throws, and so rejects, for no fight, a missing message or another room's reply; an
// ended PK or any other failing code returns normally. A request sent at 12:00:00 with the PK
// ending at 12:00:01 is stale even if the reply reports success.
void VLiveMgr::readFightReply(const KxServerResponse& reply, const QString& roomId, bool emitPeerVoice,
                              const QDateTime& requestTime)
{
    // A PK ended while the request ran: its data is already stale.
    if (pkEndTime.isValid() && pkEndTime >= requestTime) {
        qInfo() << "请求PK数据和异步返回结果之间出现结束PK" << roomId;
        fightData.state = -1;
        return;
    }
    const QString text = promiseErrorMessage(reply);
    // Has to precede the general failure test, which this code would also meet; there it would end
    // as unknown and resolve.
    if (reply.code == kNoFight) {
        qInfo() << "getLiveRoomFightData fail1 (if 2 maybe none)" << text << reply.code << roomId;
        fightData.state = 0;
        throw KxPromiseError(text, kNoFight);
    }
    if (reply.code != KxResultCode::Success) {
        qInfo() << "getLiveRoomFightData fail is 2 maybe none" << text << reply.code << roomId;
        fightData.state = -1;
        return;
    }
    if (!reply.pbMsg) {
        qInfo() << "getLiveRoomFightData fail by pbMsg null" << roomId;
        fightData.state = -1;
        throw KxPromiseError(QStringLiteral("getLiveRoomFightData fail by pbMsg null"), 0);
    }
    qInfo() << "getLiveRoomFightData success" << roomId;
    VProtoBufMessage& body = *reply.pbMsg;
    const QString replyRoomId = body.stringValue(QStringLiteral("roomId"));
    // Checked before fightData is touched, so a reply for a room the user has left cannot replace
    // the current room's data.
    if (!isCurrentFightRoom(replyRoomId, currentRoomId, pendingRoomId)) {
        const QString mismatch = QStringLiteral("getLiveRoomFightData invalid by roomId mismatch [%1] [%2] [%3]")
                                     .arg(replyRoomId, currentRoomId, pendingRoomId);
        qInfo().noquote() << mismatch;
        throw KxPromiseError(mismatch, 0);
    }
    // Starting from an empty struct keeps values of the previous fight from surviving where this
    // reply lacks a field, and stops the sides from being appended to the old list.
    fightData = stFightData();
    fightData.state = 1;
    fightData.roomId = replyRoomId;
    readFightFields(body, fightData);
    // Emitted only when the reply really carried a voice status, since a default value would
    // otherwise be announced as the peer's state. It needs otherSideRoomId, so it must follow
    // readFightFields.
    if (body.hasField(QStringLiteral("voiceStatus")) && inRoom && emitPeerVoice)
        emit sigUpdatePeerVoice(fightData.otherSideRoomId, fightData.voiceStatus);
    readFightSides(body, fightData);
}

// Never rejects: the room entry goes on whatever the fight data does.
QPromise<KxServerResponse> VLiveMgr::refreshRoomFightData(const QString& roomId, const QString& unionId)
{
    fightData = stFightData();
    // With a union id no request is made: the promise is already resolved and fightData stays at
    // its defaults.
    if (!unionId.isEmpty())
        return QPromise<KxServerResponse>::resolve(settledResponse());
    // Success and every failure end in the same success response, even the no-fight rejection.
    // Whoever waits on this has to read fightData.state to learn whether there is a fight.
    return getLiveRoomFightData(roomId, true).then([]() { return settledResponse(); }).fail([]() {
        return settledResponse();
    });
}

QPromise<void> VLiveMgr::getAnchorFightInfo(const QString& anchorId)
{
    // Reset at once, so a failed request leaves empty statistics and not those of the anchor asked
    // for before.
    pkLevelInfo = PKLevelInfo();
    auto request = liveSend(QStringLiteral("LiveRoomCmd.getAnchorFightInfo"),
                            [anchorId](VProtoBufMessage& msg) { msg.setString(QStringLiteral("anchorId"), anchorId); });
    return liveSettleByKind<void>(
        request, this,
        [this](const KxServerResponse& reply) {
            readPkLevel(liveVettedOrText(reply), pkLevelInfo);
            // Goes out for any anchor; the lines below then continue only for the signed-in user's
            // own statistics.
            emit sigChangePkLevelInfo(pkLevelInfo);
            // The empty test comes first because an empty anchor id would equal an unset "userId"
            // and pass as the user's own.
            if (pkLevelInfo.anchorId.isEmpty()
                || pkLevelInfo.anchorId != VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")))
                return;
            // The user info may be missing, so it is tested before the month level is copied into
            // it.
            if (const QSharedPointer<vUserInfo> user
                = vUserInfoManager::getInstance()->getUserInfo(pkLevelInfo.anchorId))
                user->setPkLevel(pkLevelInfo.fightMonthLevel);
        },
        { QStringLiteral("getAnchorFightInfo fail"), QStringLiteral("获取主播PK对战信息失败: ") });
}
