#pragma once

#include <QJsonObject>
#include <QtGlobal>

class QString;
class VDevServer;
struct VDevModuleRows;

// Room entry and leave of the local server ("RoomCmd.enter", "RoomCmd.leave",
// "RoomCmd.checkPwd"): locked rooms and channels, playback rooms, rooms bound
// to a union live room, the room presence of each user and the room's enter
// and leave pushes. A session that gave kMaxWrongPasswords wrong passwords
// (to "RoomCmd.checkPwd" or a locked "RoomCmd.enter") within a minute of the
// server clock (VDevServer::serverTimeMs) is refused kTooManyPasswords until
// the oldest of them is a minute old.
class VDevRoomCommands
{
public:
    static constexpr int kHostAgain = 52;
    static constexpr int kNotInRoom = 53;
    static constexpr int kRoomLocked = 3022;
    static constexpr int kWrongPassword = 3023;
    static constexpr int kChannelLocked = 3073;
    static constexpr int kPlaybackStatus = 200;
    static constexpr int kTooManyPasswords = 3024;
    static constexpr int kMaxWrongPasswords = 5;
    static constexpr qint64 kPasswordWindowMs = 60000;

    static VDevModuleRows rows(VDevServer& server);

    // Rooms of rooms.json, their union channels and "LP" followed by a demo
    // user id.
    static bool isKnownRoom(VDevServer& server, const QString& roomId);
    // The room's entry of rooms.json (a channel with "unionId" of its union
    // room and "channel" true; an "LP" room with its "anchorId"); empty for
    // an unknown room.
    static QJsonObject roomRecord(VDevServer& server, const QString& roomId);
    // Tests: the room asks this password instead of the data's (empty: the
    // data's again).
    static void setRoomPassword(VDevServer& server, const QString& roomId, const QString& password);
};
