#pragma once

#include <QString>

class VDevServer;
struct VDevModuleRows;

// The snow task of the local server's users (the receivers of snow gifts).
// "HongBaoRainCmd.getUserHongbaoTaskDetail" ("userId"): the user's "score"
// and "nextLimit", the first of the steps 300 ... 80000 above the score
// (past them the score reads as the last step: the task is complete); an empty id answers without a message, an unknown
// user is refused with kUnknownUser. Accepted room sends of the gifts of
// public configuration entry 379 add their worth to each receiver's score
// (their "LiveResult.LiveRoomSendGiftsBroadcast" makes the client ask again).
// The demo anchor 10002 starts at kDemoAnchorScore.
class VDevSnowTaskCommands
{
public:
    static constexpr int kUnknownUser = 2451;
    static constexpr int kRefused = 2452;
    static constexpr qint64 kDemoAnchorScore = 120;

    // How the task detail is answered.
    enum class Mode
    {
        Normal,
        NoMessage,
        Refused
    };

    static VDevModuleRows rows(VDevServer& server);
    // Any thread.
    static void setMode(VDevServer& server, Mode mode);
    static void setScore(VDevServer& server, const QString& userId, qint64 score);
    static qint64 score(VDevServer& server, const QString& userId);
    // The limit a score is measured against.
    static qint64 nextLimit(qint64 score);
};
