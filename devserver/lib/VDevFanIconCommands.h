#pragma once

#include <QVariantMap>

class VDevServer;
struct VDevModuleRows;

// "FansClubCmd.getFanIconInfo": the badge the server gives the session's
// user. Tests choose it with setFanIcon; by default iconType 1 (no medal).
class VDevFanIconCommands
{
public:
    static VDevModuleRows rows(VDevServer& server);
    // The reply's fields, answered with code (1 success).
    static void setFanIcon(VDevServer& server, const QVariantMap& fields, int code = 1);
};
