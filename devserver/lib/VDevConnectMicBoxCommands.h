#pragma once

#include <QByteArray>
#include <QVariantMap>

class QString;
class VDevServer;
struct VDevModuleRows;
struct VDevHttpReply;
struct VDevHttpRequest;

// The treasure box of a room joined with another anchor's room.
// "ActivityCmd.getConnectMicBoxInfo" ("roomId"): the room's box: the
// "connectMicBox" of its rooms.json record (an "LP" live room reads the
// record that names it), the box a started connection took from the
// record's "startedConnectMicBox", or the box set here: "inviter" and
// "invitee" ("userId", "headUrl", "userDiamond"), "leftTime" and
// "connectMicLeftTime" (milliseconds), "boxList" ("boxId", "boxDiamond",
// "boxStatus") and "showBoxProcess". A box the asking user opened has status
// kOpenedStatus. A known room without a box answers code 1 without a reply
// message; an unknown room 1201.
// "ActivityCmd.openConnectMicBox" ("roomId", "boxId"): opens a box of the
// room's running connection for the session's user, who must be in that
// room (kNotInRoom); no box (kConnectionOver), an unknown box id
// (kUnknownBox), a box whose diamonds the two sides have not reached or
// whose status is not 1 (kBoxNotReady) and a box this user opened before
// (kAlreadyOpened) are refused; else "awardId" and "awardName" of the box's
// place (1 to 3) on the bar.
// The room pushes of "POST /admin/push" move the connection on (notePush):
// "LiveResult.InviteConnectMicBroadcast" type 2 or 5 starts it with the
// record's "startedConnectMicBox", types 3, 7 and 9 end it (no box until the
// next start); "ActivityResult.ConnectMicBoxInfo" becomes the room's box.
// "GET /res/rn/images/lq/live/linkRoom/award/<id>.png" draws the award's
// picture; "GET /h5/activity/treasureBox.html" is the activity page (its
// "tabs" query item picks the box level shown).
class VDevConnectMicBoxCommands
{
public:
    static constexpr int kOpenedStatus = 2;
    static constexpr int kNotInRoom = 53;
    static constexpr int kConnectionOver = 3071;
    static constexpr int kUnknownBox = 3072;
    static constexpr int kBoxNotReady = 3073;
    static constexpr int kAlreadyOpened = 3074;
    static constexpr const char* kAwardPicturePrefix = "/res/rn/images/lq/live/linkRoom/award/";
    static constexpr const char* kPagePath = "/h5/activity/treasureBox.html";

    static VDevModuleRows rows(VDevServer& server);
    // The room's box from now on; an empty map leaves the room without one.
    // Kept for the server's life, over the data of rooms.json; a box set on a
    // record's room also answers for the live room it names. The boxes the
    // room's users opened are forgotten.
    static void setBox(VDevServer& server, const QString& roomId, const QVariantMap& box);
    // A push sent to a room by the admin route, as the connection's state.
    static void notePush(VDevServer& server, const QString& roomId, const QString& pushName, const QVariantMap& fields);
    // The award of a box's place on the bar ("awardId", "awardName"); the
    // places past kAwardPlaces share the last one's.
    static constexpr int kAwardPlaces = 3;
    static QVariantMap awardOf(int place);
    // The picture of an award's address.
    static VDevHttpReply awardPicture(const VDevHttpRequest& request);
};
