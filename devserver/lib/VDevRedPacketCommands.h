#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class VDevServer;
struct VDevModuleRows;

// Room red envelopes of the local server. The kinds and grab delays come from
// redpackets.json. Every command acts for the session's user in the room the
// user is counted in:
//  "RedPacketCmd.getRedPacketConfig" → the kinds, the delays and the room's
//      anchor ("anchor", "anchorId"; none outside a room);
//  "…sendRedPacket" (id, needFocus, after, anchorId): a kind offered now, one
//      of the delays, "anchorId" the room's anchor (or empty without one);
//      price, shares and prizes from the server's table; the envelope is
//      stored and the price taken from the wallet's diamonds in one
//      transaction (2006 when short). The envelope
//      opens "after" seconds later and the room hears "RedPacketResult.
//      RoomRedPacketInfo" {num, redPacketId, endTime};
//  "…getRoomRedPacketInfo" (roomId) → the same three fields for the room's
//      oldest waiting envelope (endTime: seconds until it opens, negative
//      once open; num 0 for none);
//  "…getRedPacketDetail" (redPacketId) → sender, greeting, anchor and
//      "canOpen" false while the envelope asks for a follow the caller lacks;
//  "…openRedPacket" (redPacketId): the envelope is of the caller's room, open
//      and not over; the follow condition is read from the server's follow
//      table; one share per user; "succeed" false once the shares are gone.
//      Diamond shares (giftType 2) are credited to the wallet in the
//      share's own transaction.
// An envelope is over when its last share goes or grabWindowMs after it
// opened: the room then hears "RedPacketResult.RedPacketNotice" with the
// winners, the unclaimed diamonds go back to the sender, and the room's new
// state is pushed. Every command takes VDevGiftSendRules::setAnswer.
// Envelopes and their shares are kept in the server's database.
class VDevRedPacketCommands
{
public:
    static constexpr int kLowBalance = 2006;
    static constexpr int kNotInRoom = 1860;
    static constexpr int kUnknownKind = 1861;
    static constexpr int kBadDelay = 1862;
    static constexpr int kWrongAnchor = 1863;
    static constexpr int kUnknownPacket = 1864;
    static constexpr int kOtherRoom = 1865;
    static constexpr int kNotOpenYet = 1866;
    static constexpr int kPacketOver = 1867;
    static constexpr int kFollowFirst = 1868;
    static constexpr int kAlreadyGrabbed = 1869;
    // The envelope could not be stored: nothing was sent or taken.
    static constexpr int kNotSent = 1870;
    static constexpr int kClockMs = 1000;
    static constexpr int kGrabWindowMs = 60 * 1000;
    // Winners named in a notice; the rest are counted in "userNum".
    static constexpr int kListedWinners = 20;

    // One share's prize.
    struct Prize
    {
        int giftType = 2;
        QString giftId;
        QString giftName;
    };

    static VDevModuleRows rows(VDevServer& server);
    // Any thread. How long an envelope stays open (tests shorten it).
    static void setGrabWindowMs(VDevServer& server, int ms);
    // Any thread. The prizes of the next envelopes' shares in turn (empty: the
    // kind's own plan).
    static void setPrizePlan(VDevServer& server, const QList<Prize>& plan);
    // Any thread. Open replies carry a prize picture "awardUrl".
    static void setAwardUrls(VDevServer& server, bool on);
    // Any thread. Replaces the room's waiting envelopes by count envelopes of
    // the sender (kind kindId, no follow needed), the first opening endTime
    // seconds from now (negative: already open), each next one a minute later.
    static QStringList seedRoom(VDevServer& server, const QString& roomId, int count, int endTime,
                                const QString& senderId = QStringLiteral("10010"),
                                const QString& kindId = QStringLiteral("1"), bool needFocus = false);
    // Any thread. Ends the envelope now as its time running out would.
    static void finish(VDevServer& server, const QString& redPacketId);

    // The box animations "app_icon_hbdd01" (skin 1) and "hb_cj" (skin 2):
    // frame i (from 0) of kAnimationFrames, 128 pixels square.
    static constexpr int kAnimationFrames = 8;
    static QStringList animationNames();
    static bool isEnvelopeAnimation(const QString& name);
    static QImage envelopeFrame(const QString& name, int i);
};
