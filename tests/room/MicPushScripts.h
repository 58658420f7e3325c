#pragma once

// Push scripts of two anchors' joined rooms and of a multi-anchor room, sent
// through the local server to every session, one step after the other.

#include "VDevServer.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <functional>

using MicPushStep = QPair<QString, QVariantMap>;

inline const QString kMicInvitePush = QStringLiteral("LiveResult.InviteConnectMicBroadcast");
inline const QString kMicBoxPush = QStringLiteral("ActivityResult.ConnectMicBoxInfo");
inline const QString kMultiDataPush = QStringLiteral("LiveResult.MultiConnectMicDataInfo");
inline const QString kMultiInvitePush = QStringLiteral("LiveResult.InviteMultiConnectMicBroadcast");
inline const QString kMultiScorePush = QStringLiteral("LiveResult.MultiConnectMicScoreChangeBroadcast");
inline const QString kMultiBoomPush = QStringLiteral("LiveResult.MultiConnectMicDrumFlowerBoomBroadcast");
inline const QString kMultiResultPush = QStringLiteral("LiveResult.MultiConnectMicDrumFlowerResultBroadcast");

// A running joined connection's box as the server keeps it: the inviter's and
// the invitee's diamonds and one box.
inline QVariantMap joinedBox(const QString& inviterId, const QString& inviteeId)
{
    const auto side = [](const QString& userId, int diamonds) {
        return QVariantMap { { QStringLiteral("userId"), userId }, { QStringLiteral("userDiamond"), diamonds } };
    };
    return { { QStringLiteral("inviter"), side(inviterId, 1200) },
             { QStringLiteral("invitee"), side(inviteeId, 800) },
             { QStringLiteral("leftTime"), 95000 },
             { QStringLiteral("connectMicLeftTime"), 295000 },
             { QStringLiteral("boxList"),
               QVariantList {
                   QVariantMap { { QStringLiteral("boxId"), 1 }, { QStringLiteral("boxDiamond"), 1000 } } } },
             { QStringLiteral("showBoxProcess"), true } };
}

// A joined-connection invitation of the inviter's room to the invitee's.
inline QVariantMap micInvite(const QString& inviterId, const QString& inviteeId, int type, bool isRandom = false)
{
    return { { "inviterId", inviterId },
             { "inviterName", "主播" + inviterId },
             { "inviteeId", inviteeId },
             { "inviteeName", "主播" + inviteeId },
             { "type", type },
             { "duration", 300 },
             { "isRandom", isRandom },
             { "inviterHeadUrl", "/head/" + inviterId + ".png" },
             { "inviteeHeadUrl", "/head/" + inviteeId + ".png" },
             { "waitFightDuration", 12 } };
}

// The game record of a multi-anchor room started by the inviter.
inline QVariantMap multiBase(const QString& inviterId, int state, const QString& gameId = QStringLiteral("drumFlower"))
{
    return {
        { "inviterId", inviterId }, { "inviterName", "主播" + inviterId },
        { "joinCount", 3 },         { "duration", 599 },
        { "gameTitle", "" },        { "state", state },
        { "leftTime", 40 },         { "gameInfo", QVariantMap { { "gameId", gameId }, { "gameName", "击鼓传花" } } }
    };
}

inline QVariantMap multiSeat(const QString& userId, int micSeq, qint64 score = 0)
{
    return { { "userId", userId },
             { "userName", "主播" + userId },
             { "userUrl", "/head/" + userId + ".png" },
             { "score", score },
             { "boomScore", 0 },
             { "micSeq", micSeq } };
}

// The inviter asks the invitee, the invitee accepts, the box arrives, the
// connection ends.
inline QList<MicPushStep> connectMicScript(const QString& inviterId, const QString& inviteeId)
{
    return { { kMicInvitePush, micInvite(inviterId, inviteeId, 0) },
             { kMicInvitePush, micInvite(inviterId, inviteeId, 2) },
             { kMicBoxPush,
               { { "showBoxProcess", true },
                 { "leftTime", 95000 },
                 { "connectMicLeftTime", 295000 },
                 { "inviter", QVariantMap { { "userId", inviterId }, { "userDiamond", 100 } } },
                 { "invitee", QVariantMap { { "userId", inviteeId }, { "userDiamond", 50 } } } } },
             { kMicInvitePush, micInvite(inviterId, inviteeId, 7) } };
}

// A three-seat drum-and-flower room of the inviter with one guest: it opens,
// runs, scores, the bomb passes and goes off, the result shows, it ends.
inline QList<MicPushStep> multiAnchorScript(const QString& inviterId, const QString& guestId)
{
    const QVariantList seats { multiSeat(inviterId, 1, 100), multiSeat(guestId, 2, 50) };
    return {
        { kMultiInvitePush, { { "baseInfo", multiBase(inviterId, 1) }, { "targetId", guestId }, { "type", 3 } } },
        { kMultiDataPush, { { "baseInfo", multiBase(inviterId, 2) }, { "micInfos", seats } } },
        { kMultiDataPush, { { "baseInfo", multiBase(inviterId, 3) }, { "micInfos", seats } } },
        { kMultiScorePush, { { "userId", guestId }, { "type", 1 }, { "score", 880 } } },
        { kMultiBoomPush,
          { { "boom", 2 }, { "userId", guestId }, { "leftTime", 25 }, { "currScore", 300 }, { "scoreLimit", 1000 } } },
        { kMultiBoomPush,
          { { "boom", 1 },
            { "userId", inviterId },
            { "leftTime", 30 },
            { "lastBoom", 2 },
            { "lastBoomUserId", guestId } } },
        { kMultiResultPush,
          { { "state", 1 },
            { "score", 880 },
            { "boomScore", 20 },
            { "userInfos",
              QVariantList { QVariantMap { { "userId", "10001" }, { "userName", "观众" }, { "score", 88 } } } } } },
        { kMultiDataPush, { { "baseInfo", multiBase(inviterId, 4) }, { "micInfos", seats } } },
        { kMultiInvitePush, { { "baseInfo", multiBase(inviterId, 4) }, { "targetId", guestId }, { "type", 7 } } }
    };
}

// Sends each step to every session; after each one, settled (when given) must
// come true before the next is sent. False when a push did not go out or a
// step did not settle.
inline bool playMicScript(VDevServer& server, const QList<MicPushStep>& steps,
                          const std::function<bool(int step)>& settled = {})
{
    for (int i = 0; i < steps.size(); ++i) {
        if (!server.sendPush(QString(), steps.at(i).first, steps.at(i).second))
            return false;
        if (settled && !settled(i))
            return false;
    }
    return true;
}
