/*
 * Lets signed anchors go live and answers queries about a user's live rooms, room title and room
 * angel. No live flag is kept: opening moves the anchor into the room built from "LP" and the user
 * id, and isLive compares the user's present room with that one. Titles given on opening go to a
 * table in the server's database and win over the titles in the server's room list. The rows
 * method binds the handlers to their command names, and each handler reads accounts, rooms and
 * database afresh per request.
 */
#include "VDevGoLiveCommands.h"

#include "VDevAccounts.h"
#include "VDevBannerCommands.h"
#include "VDevDatabase.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevRoomCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace {
const QString kGoLiveTag = QStringLiteral("devserver:");

// The titles given with "LiveRoomCmd.openLiveRoom", by anchor, in the server's state.
bool ensureTitleTable(VDevServer& server)
{
    // The statement does nothing when the table exists, so each read and write can run it first
    // and no setup step has to come earlier.
    return server.database().ensureSchema(
        { QStringLiteral("CREATE TABLE IF NOT EXISTS live_titles(anchor_id TEXT PRIMARY KEY, title TEXT NOT NULL)") });
}

// An empty result makes roomTitleOf fall back to the room list, so a failed table setup acts like
// a title that was never given.
QString keptTitle(VDevServer& server, const QString& userId)
{
    if (!ensureTitleTable(server))
        return QString();
    return server.database()
        .value(QStringLiteral("SELECT title FROM live_titles WHERE anchor_id = ?"), { userId })
        .toString();
}

void keepTitle(VDevServer& server, const QString& userId, const QString& title)
{
    VDevDatabase& db = server.database();
    // The write runs only once the table is there. A second title for the same anchor hits the
    // primary key and replaces the first, so there is at most one row per anchor.
    const bool kept = ensureTitleTable(server) && db.transaction([&] {
        return db.exec(QStringLiteral("INSERT INTO live_titles(anchor_id, title) VALUES (?, ?) "
                                      "ON CONFLICT(anchor_id) DO UPDATE SET title = excluded.title"),
                       { userId, title });
    });
    // A failed write is only logged, so openLiveRoom carries on and the anchor still goes live,
    // with the earlier title in force.
    if (!kept)
        qInfo().noquote() << "devserver: live title of" << userId << "not kept";
}

const VDevAccounts::User* signedAnchor(VDevServer& server, const QString& userId)
{
    // The account found must carry exactly the id asked for, so an account matched in some other
    // way counts as no anchor. Callers get null for an unknown user and for an unsigned one alike.
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    return user && user->userId == userId && user->isSignAnchor ? user : nullptr;
}

// The own live room of a signed anchor, then the rooms.json rooms it anchors.
QStringList ownLiveRooms(VDevServer& server, const QString& userId)
{
    QStringList roomIds;
    // The own room goes first, so it is row 0 of the list. A user who is not signed can still have
    // rooms here, through an anchorId in the room list.
    if (signedAnchor(server, userId))
        roomIds << VDevGoLiveCommands::liveRoomOf(userId);
    for (const QJsonValue& room : server.rooms()) {
        if (room.toObject().value(QStringLiteral("anchorId")).toString() == userId)
            roomIds << room.toObject().value(QStringLiteral("roomId")).toString();
    }
    return roomIds;
}

QString roomTitleOf(VDevServer& server, const QString& userId)
{
    const QString kept = keptTitle(server, userId);
    if (!kept.isEmpty())
        return kept;
    // The first room of this anchor decides, even when its title is empty; later rooms are not
    // tried.
    for (const QJsonValue& room : server.rooms()) {
        if (room.toObject().value(QStringLiteral("anchorId")).toString() == userId)
            return room.toObject().value(QStringLiteral("title")).toString();
    }
    return QString();
}

VDevReply openLiveRoom(VDevServer& server, const VDevRequest& request)
{
    const VDevAccounts::User* anchor = signedAnchor(server, request.userId);
    if (!anchor)
        return refusalOf(VDevGoLiveCommands::kNotSignedAnchor, QStringLiteral("您还不是签约主播，暂时不能开播"));
    const QString roomId = VDevGoLiveCommands::liveRoomOf(anchor->userId);
    const QString title = requestText(request, "name");
    // The title is stored before the check for a running live, so an anchor who sends the command
    // again is refused with kAlreadyLive but has the new title kept. An empty name leaves the
    // stored title alone.
    if (!title.isEmpty())
        keepTitle(server, anchor->userId, title);
    VDevAccounts& accounts = server.accounts();
    // This has to be asked before setUserRoom, since afterwards the two rooms would be equal for a
    // first opening too.
    if (accounts.roomOfUser(anchor->userId) == roomId)
        return refusalOf(VDevGoLiveCommands::kAlreadyLive, QStringLiteral("您已在直播中"));
    // This move is what makes isLive true. It comes before the push, so the anchor is already
    // counted in the room when the broadcast goes out.
    accounts.setUserRoom(anchor->userId, roomId);
    qInfo().noquote() << kGoLiveTag << "anchor" << anchor->userId << "opened live room" << roomId;
    server.sendRoomPush(roomId, QStringLiteral("RoomResult.EnterRoomBroadcast"),
                        { { QStringLiteral("userId"), anchor->userId },
                          { QStringLiteral("roomId"), roomId },
                          { QStringLiteral("anchorId"), anchor->userId },
                          { QStringLiteral("nickName"), anchor->nickname } });
    return VDevReply();
}

// Rows start to end - 1, 0-based.
VDevReply liveRoomList(VDevServer& server, const VDevRequest& request)
{
    const QString asked = requestText(request, "userId");
    const QStringList roomIds = ownLiveRooms(server, asked.isEmpty() ? request.userId : asked);
    // The range is cut to the rows there are: with 3 rooms, start 1 and end 10 give rows 1 and 2.
    // A negative start counts as 0, and a start at or past the end gives an empty list, not a
    // refusal.
    const int first = qMax(requestInt(request, "start"), 0);
    const int last = qMin(requestInt(request, "end"), int(roomIds.size()));
    QVariantList infos;
    for (int row = first; row < last; ++row)
        infos << QVariantMap { { QStringLiteral("roomId"), roomIds.at(row) } };
    return replyOf(request, { { QStringLiteral("infos"), infos } });
}

VDevReply nameAndLogo(VDevServer& server, const VDevRequest& request)
{
    const QString title = roomTitleOf(server, request.userId);
    if (title.isEmpty())
        return refusalOf(VDevGoLiveCommands::kNoRoomTitle, QStringLiteral("尚未设置直播间标题"));
    return replyOf(request,
                   { { QStringLiteral("name"), title },
                     { QStringLiteral("roomUrl"), QStringLiteral("room/logo/%1.png").arg(request.userId) } });
}
// Only a signed anchor may go live in an own room.
VDevReply canOpenLive(VDevServer& server, const VDevRequest& request)
{
    // Applies the same test as openLiveRoom but changes nothing. An anchor who is live already
    // passes here, while openLiveRoom would refuse.
    if (!signedAnchor(server, request.userId))
        return refusalOf(VDevGoLiveCommands::kNotSignedAnchor, QStringLiteral("您还不是签约主播，暂时不能开播"));
    return replyOf(request, {});
}

// The room's angel (VDevBannerCommands); an empty answer for a known room without one.
VDevReply roomAngelInfo(VDevServer& server, const VDevRequest& request)
{
    const QString roomId = requestText(request, "roomId");
    if (!VDevRoomCommands::isKnownRoom(server, roomId))
        return refusalOf(VDevServer::kUnknownRoom, QStringLiteral("房间不存在"));
    return replyOf(request, VDevBannerCommands::roomAngelFields(server, roomId));
}
} // namespace

QString VDevGoLiveCommands::liveRoomOf(const QString& userId)
{
    // User "1001" gets "LP1001". Opening, listing and isLive share this one rule, so the format
    // can change here without them drifting apart.
    return QStringLiteral("LP") + userId;
}

bool VDevGoLiveCommands::isLive(VDevServer& server, const QString& userId)
{
    // Both parts must hold: a signed anchor visiting another room is not live, nor is an unsigned
    // user who sits in the room with the matching id.
    return signedAnchor(server, userId) && server.accounts().roomOfUser(userId) == liveRoomOf(userId);
}

VDevModuleRows VDevGoLiveCommands::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // The handlers copy this pointer and run long after this call has returned, so the server must
    // outlive them.
    VDevServer* target = &server;
    rows.command(QStringLiteral("LiveRoomCmd.openLiveRoom"),
                 [target](const VDevRequest& request) { return openLiveRoom(*target, request); });
    rows.command(QStringLiteral("CenterCmd.getLiveRoomList"),
                 [target](const VDevRequest& request) { return liveRoomList(*target, request); });
    rows.command(QStringLiteral("LiveRoomCmd.getNameAndLogo"),
                 [target](const VDevRequest& request) { return nameAndLogo(*target, request); });
    rows.command(QStringLiteral("LiveRoomCmd.canOpenLive"),
                 [target](const VDevRequest& request) { return canOpenLive(*target, request); });
    rows.command(QStringLiteral("ActivityCmd.getRoomAngelInfo"),
                 [target](const VDevRequest& request) { return roomAngelInfo(*target, request); });
    return rows;
}
