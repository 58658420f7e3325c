#pragma once

#include <QString>

class VDevServer;
struct VDevModuleRows;

// "ActivityCmd.getSupserStarValue": the star value ("data") of an anchor or
// room ("anchorId"), the demo value of its number until a test sets another
// or wish gifts raise it.
class VDevSuperStarCommands
{
public:
    static VDevModuleRows rows(VDevServer& server);

    // The anchor's value now (the demo value until set).
    static qint64 starValue(VDevServer& server, const QString& anchorId);
    static void setStarValue(VDevServer& server, const QString& anchorId, qint64 value);
    // Adds to the value and returns the new one (server thread).
    static qint64 addStarValue(VDevServer& server, const QString& anchorId, qint64 added);
    // The demo value by the last digit of the id: 1999, 2000, 99999 and
    // 1522000 in turn (the edges of the star levels); 0 without a digit.
    static qint64 demoValue(const QString& anchorId);
};
