#pragma once

#include <QVariantMap>

class QString;
class VDevServer;

// "ActivityCmd.getConnectMicBoxInfo" ("roomId"): the treasure box of a room
// joined with another anchor's room, from the room's "connectMicBox" of
// rooms.json (an "LP" live room reads the record that names it) or the box
// set here: "inviter" and "invitee" ("userId",
// "headUrl", "userDiamond"), "leftTime" and "connectMicLeftTime"
// (milliseconds), "boxList" ("boxId", "boxDiamond", "boxStatus") and
// "showBoxProcess". A known room without a box answers code 1 without a
// reply message; an unknown room 1201.
class VDevConnectMicBoxCommands
{
public:
    static void install(VDevServer& server);
    // The room's box from now on; an empty map leaves the room without one.
    // Kept for the server's life, over the data of rooms.json; a box set on a
    // record's room also answers for the live room it names.
    static void setBox(VDevServer& server, const QString& roomId, const QVariantMap& box);
};
