#pragma once

#include <QVariantList>

class QString;
class VDevServer;
struct VDevModuleRows;

// "LiveRoomCmd.getLivePkBox" ("roomId"): the room's pending PK boxes, a
// repeated "box" ("pkId", "boxLogId", "roomId", "countDown", "boxLevel").
// The demo room 880003 holds two boxes (levels 1 and 2), the demo PK's room
// LP10002 three (levels 1 to 3), every other known room none; an empty or
// unknown room answers 1201, a room set to fail answers kBoxFailure with
// "宝箱获取失败".
// "LiveRoomCmd.openLivePkBox" ("boxLogId"): the box of that id in the
// user's own room leaves its list, once; the room gets
// "LiveResult.LiveOpenPkBoxResult" (box name, the level's gift, the opener's
// name) and "LiveResult.LivePkBoxInfo" with the boxes left. A box not pending
// answers kBoxGone "宝箱已被开启", one of another room kOtherRoom, a user in
// no room kNotInRoom.
class VDevPkBoxCommands
{
public:
    static constexpr int kBoxFailure = 3301;
    static constexpr int kBoxGone = 3302;
    static constexpr int kOtherRoom = 3303;
    static constexpr int kNotInRoom = 3304;

    static VDevModuleRows rows(VDevServer& server);
    // The room's boxes from now on (a list of field maps), over the demo ones.
    static void setBoxes(VDevServer& server, const QString& roomId, const QVariantList& boxes);
    // The room's box requests fail (or answer again).
    static void setFailing(VDevServer& server, const QString& roomId, bool failing);
    // The demo boxes of a room.
    static QVariantList demoBoxes(const QString& roomId);
    // count boxes of a room, levels 1 to 4 in turn, 30 seconds apart.
    static QVariantList boxesOf(const QString& roomId, int count);
};
