#pragma once

#include <QVariantList>

class QString;
class VDevServer;

// "LiveRoomCmd.getLivePkBox" ("roomId"): the room's pending PK boxes, a
// repeated "box" ("pkId", "boxLogId", "roomId", "countDown", "boxLevel").
// The demo room 880003 holds two boxes (levels 1 and 2), every other known
// room none; an empty or unknown room answers 1201, a room set to fail
// answers kBoxFailure with "宝箱获取失败".
// "LiveRoomCmd.openLivePkBox" ("roomId", "boxLogId"): the box leaves the
// room's list and the room gets "LiveResult.LiveOpenPkBoxResult" (the
// opener's name); a box not pending answers kBoxGone "宝箱已被开启".
class VDevPkBoxCommands
{
public:
    static constexpr int kBoxFailure = 3301;
    static constexpr int kBoxGone = 3302;

    static void install(VDevServer& server);
    // The room's boxes from now on (a list of field maps), over the demo ones.
    static void setBoxes(VDevServer& server, const QString& roomId, const QVariantList& boxes);
    // The room's box requests fail (or answer again).
    static void setFailing(VDevServer& server, const QString& roomId, bool failing);
    // The demo boxes of a room.
    static QVariantList demoBoxes(const QString& roomId);
};
