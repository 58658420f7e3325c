#pragma once

#include <QJsonObject>
#include <QStringList>

class QString;
class VDevServer;
struct VDevModuleRows;

// The room data of the local server: online numbers and member pages
// ("RoomCmd.getOnlines", "RoomCmd.getOnlineMembers"), heat cards, union
// pretty numbers and channel lists, from rooms.json. A room's members are
// the users counted in it, then its listed "members" that are in no room,
// then robots (ids from 100000000) up to its online count.
class VDevRoomDataCommands
{
public:
    static constexpr int kFirstRobotId = 100000000;

    static VDevModuleRows rows(VDevServer& server);

    // The room's data: for an anchor's live room ("LP" + the anchor id) the
    // rooms.json record that names it as "liveRoomId", else the record of
    // VDevRoomCommands::roomRecord; empty for an unknown room.
    static QJsonObject dataRecord(VDevServer& server, const QString& roomId);
    // The id of that record, so that an anchor's live room and the room that
    // names it share their state; the id itself for a room without a record.
    static QString recordRoomId(VDevServer& server, const QString& roomId);
    // The demo users counted in the room, in the order of the accounts.
    static QStringList usersCountedIn(VDevServer& server, const QString& roomId);
    // The data's visitors ("onlineCount", a channel's "online", at least
    // its listed members) plus the users counted in the room.
    static int onlineCount(VDevServer& server, const QString& roomId);
    // The user's "jobId" among the room's listed members; 30 (a visitor)
    // when the data do not list it.
    static int memberJob(VDevServer& server, const QString& roomId, const QString& userId);
    // The user's "score" among the room's listed members; 0 when the data do
    // not list it.
    static qint64 memberScore(VDevServer& server, const QString& roomId, const QString& userId);
};
