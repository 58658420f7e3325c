#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariantList>

class VDevServer;
struct VDevModuleRows;

// The rooms' rocket boxes: each room a queue of boxes ({boxId, overTime
// seconds, award {giftId, count, worth}}); the head box runs its overTime
// from when it became the head, then the next one takes its place. A room's
// queue is seeded at first use from its "rocketBoxes" in rooms.json.
//  "ActivityCmd.getRoomACRocketBoxInfo" (roomId → boxNum, overTime, isOpen
//      for the session's user, boxId of the head; boxNum 0 for none; an
//      unknown room is refused with VDevServer::kUnknownRoom)
//  "ActivityCmd.shareAnnualCeremonyRocketBox" (boxId → the head's award):
//      the box must be the head box of the room the session's user is in
//      (the request's "roomId" is not trusted), whose time is not up, and
//      opened once per user: kNotInRoom, kNoSuchBox (not the head, or its
//      time up), kBoxOpened.
// The animation "dwbaoxiang2": a treasure chest with an arrow, frames drawn
// by rocketBoxFrame.
class VDevRocketBoxCommands
{
public:
    static constexpr int kNoSuchBox = 3401;
    static constexpr int kBoxOpened = 3402;
    static constexpr int kNotInRoom = 3403;
    static constexpr int kAnimationFrames = 8;

    static VDevModuleRows rows(VDevServer& server);
    // Replaces the room's queue (maps of boxId, overTime, award); its head
    // starts now, and the room gets "ActivityResult.RoomACRocketBoxInfoVo".
    static void setBoxes(VDevServer& server, const QString& roomId, const QVariantList& boxes);
    // Frame i (from 0) of "dwbaoxiang2", 128 pixels square.
    static QImage rocketBoxFrame(int i);
    static QStringList animationNames();
    static bool isRocketBoxAnimation(const QString& name);
};
