#pragma once

#include <QString>
#include <QVariantMap>

class VDevServer;
struct VDevModuleRows;

// The headline banner of the local server's rooms:
// "HeadLineCmd.getRoomComponent" ("roomId", also an anchor's "LP" live room)
// answers the room record's headLine "component" ("rank", "prevScoreGap",
// "bufferTime", "leftTime" ms, "openUrl" a path under "H5WebServer"), or what
// a test mode or the last "HeadLineResult.HeadLineRoomComponent" pushed to
// the room set (its
// "leftTime" less the time since the push); the empty reply for a room without one,
// VDevServer::kUnknownRoom for an unknown room. The headline page (kPage)
// explains the race.
class VDevHeadlineComponent
{
public:
    enum class Mode
    {
        Demo, // the room record's component
        First, // place 1, 12345 ahead of place 2
        Second, // place 2, 9999 behind place 1
        Fourth, // place 4, 10000 behind
        Twentieth, // place 20, 99999 behind
        Beyond, // place 21
        Unranked, // place 0
        Hidden, // rank -1: no banner
        NegativeGap, // place 3 with a gap of -5
        Highlight, // 5500 ms of highlight time, "bufferTime" omitted
        ShortHighlight, // 999 ms of highlight time: none shown
        HighlightOff, // "bufferTime" false with time left
        NoUrl, // place 4 without "openUrl"
        NoMessage, // result 1 without a message
        Refused, // kRefused
    };
    static constexpr int kRefused = 2444;
    static constexpr const char* kPage = "activity/headline/rank.html";

    static VDevModuleRows rows(VDevServer& server);
    // The room's answer from now on (a pushed component is forgotten). Any
    // thread.
    static void setMode(VDevServer& server, const QString& roomId, Mode mode);
    // The component fields a mode answers (none for Demo, NoMessage, Refused).
    static QVariantMap fieldsOf(Mode mode);
    // Called for every admin push: a pushed component is the room's answer.
    static void notePush(VDevServer& server, const QString& roomId, const QString& pushName, const QVariantMap& fields);
};
