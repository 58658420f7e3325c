#pragma once

#include <QJsonObject>
#include <QString>

class VDevServer;
struct VDevModuleRows;

// The headline race of the local server's rooms (a room record's "headLine";
// an anchor's "LP" live room has that of the anchor's room).
// "HeadLineCmd.getBufferProcess" ("roomId", "giftId" of the gift table, else
// kUnknownGift): the room's "buffer" as "currentScore", "completeScore" and
// "leftTime" (ms left in the round of "phaseMs"; a new round starts from 0);
// a room without a buffer answers without a message. Accepted room sends of
// the gifts of public configuration entry 383 add their worth to the score.
// "HeadLineCmd.getUserParticipateData": the room's "participate" offer with
// the session user's participations of the day and whether the user follows
// the room's anchor. "HeadLineCmd.participate": counted for the session user
// per day (server clock), refused with kParticipateLimit beyond "totalTime"
// and with kNoOffer in a room without one; taking part follows the anchor.
// Unknown rooms are refused with VDevServer::kUnknownRoom.
class VDevHeadlineCommands
{
public:
    static constexpr int kUnknownGift = 2441;
    static constexpr int kParticipateLimit = 2442;
    static constexpr int kNoOffer = 2443;

    static VDevModuleRows rows(VDevServer& server);

    // The room record of an id that holds the race (also an anchor's live
    // room); empty when unknown. Server thread.
    static QJsonObject roomOf(VDevServer& server, const QString& roomId);
    // The key of a room in the server's state: its record's id, or the id
    // given for an unknown room. Server thread.
    static QString roomKey(VDevServer& server, const QString& roomId);

    // Fixes a room's numbers for the next replies, the time left too (it may
    // be negative; it no longer runs). Any thread.
    static void setBuffer(VDevServer& server, const QString& roomId, int currentScore, int completeScore,
                          qint64 leftMs);
    // The offer's "leftTime" (ms until the result is published) for a room,
    // in place of its record's. Any thread.
    static void setOfferLeftTime(VDevServer& server, const QString& roomId, qint64 leftMs);
    // The user's participations of the server's day. Any thread.
    static int participationsToday(VDevServer& server, const QString& userId);
};
