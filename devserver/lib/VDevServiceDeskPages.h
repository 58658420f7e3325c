#pragma once

#include <QString>

class VDevServer;
struct VDevModuleRows;

// The customer-service desk page ("GET /kchat/<deskId>", on the address of
// the client configuration's "serviceDeskServer"), which lists the query
// items it was opened with, and the safety and rule pages of H5 defines 58
// to 61 below "/h5/" that the security education centre opens.
class VDevServiceDeskPages
{
public:
    static VDevModuleRows rows(VDevServer& server);
    // The configuration key of the desk's address.
    static QString configKey() { return QStringLiteral("serviceDeskServer"); }
};
