#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class QImage;
class VDevServer;
struct VDevModuleRows;

// The annual boxes of the rooms: each box a red-packet rain with its id,
// sender and kind (1 annual horn, 2 annual arrow). Room 880001 starts with
// three waiting boxes (kinds 1, 2 and 3, the second sender's name a long one),
// the first rain kDemoCountdown seconds after the server's start; when a
// rain's time is up it leaves the queue and the next one is kRainPeriod
// seconds away. An anchor's live room ("LP" + id) shares the queue of the
// record that names it. Other known rooms have none; an unknown room is
// refused with VDevServer::kUnknownRoom. When a rain ends (checked every
// kClockMs and on each request) every user counted in the room gets
// "RedPacketRainResult.RoomRedPacketRainResultNotice" (noticeType 1 with the
// user's share for a winner, else 2; the thanks names the sender and kind),
// "…RoomRedPacketRainResult" with the rain id, and "…RoomRedPacketRainInfo"
// with the queue after it; a rain without a stored result shares out to up
// to three of the room's users.
//  "RedPacketRainCmd.getRoomRedPacketRainInfo" (roomId → num, rainId, type,
//      countdown of the queue's head; num 0 for an empty queue)
//  "RedPacketRainCmd.getRoomRedPacketRainInfoList" (roomId → infoList)
//  "RedPacketRainCmd.getRoomRedPacketRainResult" (rainId → rainId, type,
//      resultList with isWarriorCloak always sent): the demo rains
//      "AR880001-1" (three winners, one cloaked) and "AR880001-2" (nobody);
//      an unknown rain is refused with kUnknownRain.
// Ticket pictures "/res/pc/image/annual_ticket_<kind>.png" and the box
// animations "app_ndhj_zbfm04" and "ic_jhj" (frames drawn by annualBoxFrame).
class VDevAnnualBoxCommands
{
public:
    static constexpr int kUnknownRain = 1404;
    static constexpr int kDemoCountdown = 120;
    static constexpr int kRainPeriod = 90;
    static constexpr int kAnimationFrames = 8;
    static constexpr int kClockMs = 1000;

    static VDevModuleRows rows(VDevServer& server);
    // The room's queue (maps of rainId, userId, nickName, type) with the
    // head's rain countdown seconds from now; an empty list empties it.
    static void setQueue(VDevServer& server, const QString& roomId, const QVariantList& boxes, int countdown);
    // A rain's result: its kind and the users (maps of the resultList fields).
    static void setResult(VDevServer& server, const QString& rainId, int type, const QVariantList& users);
    // Frame i (from 0) of a box animation, 128 pixels square.
    static QImage annualBoxFrame(const QString& name, int i);
    static QStringList animationNames();
    static bool isAnnualBoxAnimation(const QString& name);
};
