/*
 * Runs the life of a connection between two anchors: an invitation is opened, then agreed to,
 * cancelled or left to run out, and an agreed one becomes a link that lasts until a party exits.
 * Invitations and links sit in one state object per server, reached through connectMicState. The
 * commands check the user first, change that state next and push the change to both anchors' rooms
 * last. No timer is involved: invitations that ran out are dropped when the list is next read
 * through openInvitations.
 */
#include "VDevConnectMicCommands.h"

#include "VDevAccounts.h"
#include "VDevGoLiveCommands.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomActionCommands.h"
#include "VDevRoomCommands.h"
#include "VDevRoomDataCommands.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"
#include "VDevUserDataCommands.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QStringList>

namespace {

// notePush in VDevConnectMicBoxCommands.cpp compares push names with this same text, so the two
// have to change together.
const QString kConnectMicPush = QStringLiteral("LiveResult.InviteConnectMicBroadcast");
// The seconds of a connection, as its pushes say.
constexpr int kConnectMicSeconds = 300;

// An offer from one anchor to another that has not been answered. It leaves the list by being
// taken (agreed or cancelled) or by running out.
struct ConnectMicInvitation
{
    QString inviterId;
    QString inviteeId;
    bool isRandom = false;
    int waitSeconds = VDevConnectMicCommands::kWaitSeconds;
    // Milliseconds since the epoch, set by invite. The 0 here lies in the past, so an invitation
    // added without setting it counts as run out.
    qint64 openUntilMs = 0;
};

// A running connection. It has no end time of its own: the seconds in the pushes only inform the
// clients, and exitConnectMic is what removes a link.
struct ConnectMicLink
{
    QString inviterId;
    QString inviteeId;
};

// Open invitations and running connections; the demo's connections are
// read from rooms.json at first use.
class ConnectMicState : public QObject
{
public:
    using QObject::QObject;
    // Set once the demo's connections were read. Without it, a demo connection that was ended
    // would return with the next command.
    bool seeded = false;
    QList<ConnectMicInvitation> invitations;
    QList<ConnectMicLink> links;
};

ConnectMicState& connectMicState(VDevServer& server)
{
    ConnectMicState& state = serverState<ConnectMicState>(server, QStringLiteral("VDevConnectMicState"));
    if (!state.seeded) {
        state.seeded = true;
        for (const QJsonValue& room : server.rooms()) {
            const QJsonObject link = room.toObject().value(QStringLiteral("connectMic")).toObject();
            const QString inviter = link.value(QStringLiteral("inviterId")).toString();
            const QString invitee = link.value(QStringLiteral("inviteeId")).toString();
            // A record without "connectMic" yields empty ids here and is passed over, as is one
            // that names only one side.
            if (!inviter.isEmpty() && !invitee.isEmpty())
                state.links.append({ inviter, invitee });
        }
    }
    return state;
}

qint64 connectMicNowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The invitations still open (ones run out are dropped first).
QList<ConnectMicInvitation>& openInvitations(ConnectMicState& state)
{
    const qint64 now = connectMicNowMs();
    // Runs from the end so that a removal shifts only entries already looked at.
    for (int i = state.invitations.size() - 1; i >= 0; --i) {
        // The limit itself counts as run out, so an invitation made with 0 seconds is gone at the
        // first look, even within the same millisecond.
        if (state.invitations.at(i).openUntilMs <= now)
            state.invitations.removeAt(i);
    }
    // The list itself is handed out, not a copy, so that takeInvitation can remove from it.
    return state.invitations;
}

// Finds an anchor on either side of a link. The result is an index into links, valid until that
// list changes, or -1.
int linkIndexOf(const ConnectMicState& state, const QString& anchorId)
{
    for (int i = 0; i < state.links.size(); ++i) {
        if (state.links.at(i).inviterId == anchorId || state.links.at(i).inviteeId == anchorId)
            return i;
    }
    return -1;
}

// Connected, or in an open invitation on either side.
bool connectMicBusy(ConnectMicState& state, const QString& anchorId)
{
    if (linkIndexOf(state, anchorId) >= 0)
        return true;
    // Both sides of an offer count as busy, so an anchor who was invited can't invite a third one
    // until the offer is answered or runs out.
    for (const ConnectMicInvitation& invitation : openInvitations(state)) {
        if (invitation.inviterId == anchorId || invitation.inviteeId == anchorId)
            return true;
    }
    return false;
}

// Builds the one set of fields used for all stages; only type, isRandom and the waiting time
// differ between them. An id without an account stands in for its own name.
QVariantMap connectMicPushFields(VDevServer& server, const QString& inviterId, const QString& inviteeId, int type,
                                 bool isRandom, int waitSeconds)
{
    const auto nameOf = [&server](const QString& id) {
        const VDevAccounts::User* user = server.accounts().findAccount(id);
        return user ? user->nickname : id;
    };
    const auto headOf = [&server](const QString& id) {
        return VDevUserDataCommands::userEntry(server, id).value(QStringLiteral("thirdIconurl")).toString();
    };
    return { { QStringLiteral("inviterId"), inviterId },
             { QStringLiteral("inviterName"), nameOf(inviterId) },
             { QStringLiteral("inviteeId"), inviteeId },
             { QStringLiteral("inviteeName"), nameOf(inviteeId) },
             { QStringLiteral("type"), type },
             { QStringLiteral("duration"), kConnectMicSeconds },
             { QStringLiteral("isRandom"), isRandom },
             { QStringLiteral("inviterHeadUrl"), headOf(inviterId) },
             { QStringLiteral("inviteeHeadUrl"), headOf(inviteeId) },
             { QStringLiteral("waitFightDuration"), waitSeconds } };
}

// The push to both anchors' rooms: each live room and the record naming it.
void pushConnectMic(VDevServer& server, const QString& inviterId, const QString& inviteeId, int type, bool isRandom,
                    int waitSeconds = VDevConnectMicCommands::kWaitSeconds)
{
    // Gathers the rooms of both anchors without repeats. Two anchors whose live rooms each have a
    // record make four rooms; an anchor without a record adds just the live room. The contains
    // check keeps a shared room from getting the push twice.
    QStringList rooms;
    for (const QString& anchorId : { inviterId, inviteeId }) {
        const QString liveRoom = VDevGoLiveCommands::liveRoomOf(anchorId);
        const QString record
            = VDevRoomDataCommands::dataRecord(server, liveRoom).value(QStringLiteral("roomId")).toString();
        for (const QString& roomId : { liveRoom, record }) {
            if (!roomId.isEmpty() && !rooms.contains(roomId))
                rooms << roomId;
        }
    }
    // Built once, so both anchors' rooms get the same fields, with inviter and invitee in the same
    // roles.
    const QVariantMap fields = connectMicPushFields(server, inviterId, inviteeId, type, isRandom, waitSeconds);
    for (const QString& roomId : rooms)
        server.sendRoomPush(roomId, kConnectMicPush, fields);
    qInfo().noquote() << "devserver: connect mic" << inviterId << inviteeId << "type" << type << "to" << rooms;
}

// The user's own invitation checks: live, free, and the invitee too.
VDevReply checkInviter(VDevServer& server, ConnectMicState& state, const QString& userId)
{
    if (!VDevGoLiveCommands::isLive(server, userId))
        return refusalOf(VDevConnectMicCommands::kNotLiveAnchor, QStringLiteral("您当前未在直播，不能发起连麦"));
    if (connectMicBusy(state, userId))
        return refusalOf(VDevConnectMicCommands::kBusy, QStringLiteral("您正在连麦中"));
    // A default reply has code 1, which the two callers read as "no objection"; they pass on a
    // reply with another code as it is.
    return VDevReply();
}

VDevReply inviteConnectMic(VDevServer& server, const VDevRequest& request)
{
    ConnectMicState& state = connectMicState(server);
    const QString inviteeId = requestText(request, "inviteeId");
    VDevReply refused = checkInviter(server, state, request.userId);
    if (refused.code != 1)
        return refused;
    // Inviting oneself is answered like inviting an anchor who isn't live. The test stands before
    // the busy check, which the user has already passed as inviter.
    if (inviteeId == request.userId || !VDevGoLiveCommands::isLive(server, inviteeId))
        return refusalOf(VDevConnectMicCommands::kNotLiveAnchor, QStringLiteral("对方主播不在直播中"));
    if (connectMicBusy(state, inviteeId))
        return refusalOf(VDevConnectMicCommands::kBusy, QStringLiteral("对方主播正在连麦中"));
    VDevConnectMicCommands::invite(server, request.userId, inviteeId, false);
    return replyOf(request, {});
}

VDevReply randomInviteConnectMic(VDevServer& server, const VDevRequest& request)
{
    ConnectMicState& state = connectMicState(server);
    VDevReply refused = checkInviter(server, state, request.userId);
    if (refused.code != 1)
        return refused;
    // The match follows the order of the accounts and involves no chance: with the same accounts
    // live and free, the same one is chosen.
    for (const VDevAccounts::User& user : server.accounts().users()) {
        if (user.userId != request.userId && VDevGoLiveCommands::isLive(server, user.userId)
            && !connectMicBusy(state, user.userId)) {
            VDevConnectMicCommands::invite(server, request.userId, user.userId, true);
            // Leaving the loop right after the invitation keeps one request from inviting several
            // anchors.
            return replyOf(request, {});
        }
    }
    return refusalOf(VDevConnectMicCommands::kNotFoundFightObject, QStringLiteral("暂未匹配到可连麦的主播"));
}

// The open invitation of inviterId to inviteeId, removed; false when none.
bool takeInvitation(ConnectMicState& state, const QString& inviterId, const QString& inviteeId,
                    ConnectMicInvitation& taken)
{
    // Going through openInvitations first means an offer that ran out can't be taken: agreeing 16
    // seconds after a 15-second invitation finds nothing.
    QList<ConnectMicInvitation>& open = openInvitations(state);
    for (int i = 0; i < open.size(); ++i) {
        if (open.at(i).inviterId == inviterId && open.at(i).inviteeId == inviteeId) {
            // The entry is copied out before it goes, as the callers still need its ids and
            // isRandom for their pushes. Only the first match is taken.
            taken = open.takeAt(i);
            return true;
        }
    }
    return false;
}

VDevReply agreeConnectMic(VDevServer& server, const VDevRequest& request)
{
    ConnectMicState& state = connectMicState(server);
    ConnectMicInvitation invitation;
    // The session's user has to be the invitee; the request names only the other side. Taking the
    // invitation removes it, so a second agreement to the same offer is refused.
    if (!takeInvitation(state, requestText(request, "inviterId"), request.userId, invitation))
        return refusalOf(VDevConnectMicCommands::kNoInvitation, QStringLiteral("连麦邀请已失效"));
    // The link is added before the pushes, so a client that asks about the room on receiving one
    // finds the anchors connected.
    state.links.append({ invitation.inviterId, invitation.inviteeId });
    // Agreed goes out before started, with nothing in between. Both pushes carry the default
    // waiting time, even when the invitation was made with another.
    pushConnectMic(server, invitation.inviterId, invitation.inviteeId, 2, invitation.isRandom);
    pushConnectMic(server, invitation.inviterId, invitation.inviteeId, 5, invitation.isRandom);
    return replyOf(request, {});
}

VDevReply cancelConnectMic(VDevServer& server, const VDevRequest& request)
{
    ConnectMicState& state = connectMicState(server);
    ConnectMicInvitation invitation;
    // The roles are the reverse of agreeing: the session's user is the inviter here, so an invitee
    // can't withdraw the offer through this command.
    if (!takeInvitation(state, request.userId, requestText(request, "inviteeId"), invitation))
        return refusalOf(VDevConnectMicCommands::kNoInvitation, QStringLiteral("连麦邀请已失效"));
    pushConnectMic(server, invitation.inviterId, invitation.inviteeId, 1, invitation.isRandom);
    return replyOf(request, {});
}

VDevReply exitConnectMic(VDevServer& server, const VDevRequest& request)
{
    ConnectMicState& state = connectMicState(server);
    const int index = linkIndexOf(state, request.userId);
    if (index < 0)
        return refusalOf(VDevConnectMicCommands::kNotConnected, QStringLiteral("您当前不在连麦中"));
    // Taken by value, because the push below needs both ids after the link has left the list.
    // Either party may end the connection for both.
    const ConnectMicLink link = state.links.takeAt(index);
    // A link doesn't record whether it began at random, so the closing push says false in either
    // case.
    pushConnectMic(server, link.inviterId, link.inviteeId, 7, false);
    return replyOf(request, {});
}

VDevReply checkConnectMicRoom(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    if (!VDevRoomCommands::isKnownRoom(server, roomId))
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    const QString anchorId = VDevRoomActionCommands::anchorOf(server, roomId);
    // A room without an anchor is answered like one whose anchor isn't connected. The anchor may
    // be on either side of the link.
    if (anchorId.isEmpty() || linkIndexOf(connectMicState(server), anchorId) < 0)
        return refusalOf(VDevConnectMicCommands::kNotConnected, QStringLiteral("对方主播已结束连麦"));
    return replyOf(request, {});
}

} // namespace

VDevModuleRows VDevConnectMicCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    VDevServer* s = &server;
    // The stored handler copies the server pointer and the function pointer. Only route itself
    // refers to rows, and it isn't used after this method returns.
    const auto route = [s, &rows](const char* command, VDevReply (*answer)(VDevServer&, const VDevRequest&)) {
        rows.command(QLatin1String(command), [s, answer](const VDevRequest& r) { return answer(*s, r); });
    };
    route("LiveRoomCmd.inviteConnectMic", &inviteConnectMic);
    route("LiveRoomCmd.randomInviteConnectMic", &randomInviteConnectMic);
    route("LiveRoomCmd.agreeConnectMic", &agreeConnectMic);
    route("LiveRoomCmd.cancelConnectMic", &cancelConnectMic);
    route("LiveRoomCmd.exitConnectMic", &exitConnectMic);
    route("LiveRoomCmd.checkConnectMicRoom", &checkConnectMicRoom);
    return rows;
}

void VDevConnectMicCommands::invite(VDevServer& server, const QString& inviterId, const QString& inviteeId,
                                    bool isRandom, int waitSeconds)
{
    // The call repeats itself on the server thread with its arguments captured by reference, so it
    // relies on run finishing before it returns.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { invite(server, inviterId, inviteeId, isRandom, waitSeconds); });
    ConnectMicInvitation invitation;
    invitation.inviterId = inviterId;
    invitation.inviteeId = inviteeId;
    invitation.isRandom = isRandom;
    invitation.waitSeconds = waitSeconds;
    // The seconds are widened before multiplying, so a long wait can't overflow an int: 15 becomes
    // 15000 milliseconds from now.
    invitation.openUntilMs = connectMicNowMs() + qint64(waitSeconds) * 1000;
    // Listed before the push goes out, so that an anchor who answers at once finds the invitation.
    connectMicState(server).invitations.append(invitation);
    pushConnectMic(server, inviterId, inviteeId, 0, isRandom, waitSeconds);
}

QString VDevConnectMicCommands::peerOf(VDevServer& server, const QString& anchorId)
{
    // The answer is handed back through run, so a caller on another thread waits for the server
    // thread here.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { return peerOf(server, anchorId); });
    const ConnectMicState& state = connectMicState(server);
    const int index = linkIndexOf(state, anchorId);
    // An open invitation doesn't count: until the invitee agrees there is no link, and the result
    // stays empty for both.
    if (index < 0)
        return QString();
    const ConnectMicLink& link = state.links.at(index);
    // For a link from "a" to "b", asking for "a" gives "b" and asking for "b" gives "a".
    return link.inviterId == anchorId ? link.inviteeId : link.inviterId;
}
