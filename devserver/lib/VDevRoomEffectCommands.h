#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class VDevServer;
struct VDevModuleRows;

// Room effects of the local server: the gift-box tab ("MyCmd.getGiftBoxTabInfo",
// "showTab" and three boxes unless replaced; the faults of VDevBagCommands), the anchor level of a room
// ("LiveRoomCmd.getCurrentAnchorLevel", a room record's "anchorLevel"), an anchor's top fans
// ("FansClubCmd.getFansTopList", at most kMaxFans rows: the "fansClub" members of the anchor's room record first, then
// numbered demo fans; "isFans" when the session's user is a member), the wish pools (VDevWishPoolCommands), the
// headline banner (VDevHeadlineComponent; the race itself is VDevHeadlineCommands') and an activity's award list
// ("ActivityCmd.getActivityAwardResultInfo" for an award, the target, and its activity: three winners, none for
// kNoWinnerActivity; the award picture "<activity id>.png" of the award
// folder; kNoAward without an award, kNoActivity without an activity).
// Unknown rooms are refused with VDevServer::kUnknownRoom, unknown anchors
// with kUnknownAnchor.
class VDevRoomEffectCommands
{
public:
    static constexpr int kUnknownAnchor = 1104;
    static constexpr int kNoActivity = 2301;
    static constexpr int kNoAward = 2302;
    static constexpr const char* kNoWinnerActivity = "AC00";
    // Fans listed for every known anchor; a limit above it gets them all.
    static constexpr int kMaxFans = 120;

    static VDevModuleRows rows(VDevServer& server);

    // The room record of an id as the client sends it: a room of rooms.json
    // also as "LP" followed by its id; empty when unknown. Server thread.
    static QJsonObject roomOf(VDevServer& server, const QString& roomId);
    // The room record of an id that holds a field: the room of that id when
    // it has the field, else the first room of the anchor (the id itself, or
    // an anchor's "LP" live room) that has it, else the room of that id.
    static QJsonObject roomWith(VDevServer& server, const QString& id, const QString& field);

    // Replaces the boxes of the gift-box tab ("giftId", "giftName", "price",
    // "giftBoxGiftInfos" of "giftId" and "giftName" each), for the next replies.
    static void setGiftBoxTab(VDevServer& server, const QVariantList& boxes);
};
