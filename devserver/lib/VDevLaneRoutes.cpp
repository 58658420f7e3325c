/*
 * Registers one GET prefix that passes car animation requests to VDevCarFlash::answer, with a
 * callback that builds a zip path from each flash value of the car table.
 */
#include "VDevLaneRoutes.h"

#include "VDevCarFlash.h"
#include "VDevDataTables.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VDevSuperStarCommands.h"

VDevModuleRows VDevLaneRoutes::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // The callback keeps this plain pointer, so the server must outlive the returned rows.
    VDevServer* s = &server;
    // The animations of the car table's rows that have one.
    rows.prefix(QStringLiteral("GET"), QLatin1String(VDevCarFlash::kRoutePrefix), &VDevCarFlash::answer, [s] {
        QStringList paths;
        for (const QString& name : s->dataTables().column(QStringLiteral("ImageCarInfo.json"), QStringLiteral("flash")))
            paths << QLatin1String(VDevCarFlash::kRoutePrefix) + name + QStringLiteral(".zip");
        return paths;
    });
    return rows;
}
