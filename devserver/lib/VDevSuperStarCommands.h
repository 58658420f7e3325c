#pragma once

#include <QString>

class VDevServer;

// "ActivityCmd.getSupserStarValue": the star value of a room ("anchorId"),
// the demo value of its number until a test sets another.
class VDevSuperStarCommands
{
public:
    static void install(VDevServer& server);

    static void setStarValue(VDevServer& server, const QString& anchorId, qint64 value);
    // The demo value: 1314 times the last digit of the room number plus one.
    static qint64 demoValue(const QString& anchorId);
};
