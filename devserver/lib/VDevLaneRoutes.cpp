#include "VDevLaneRoutes.h"

#include "VDevCarFlash.h"
#include "VDevServer.h"
#include "VDevSuperStarCommands.h"

void VDevLaneRoutes::install(VDevServer& server)
{
    VDevSuperStarCommands::install(server);
    server.setHttpPrefixRoute(QStringLiteral("GET"), QLatin1String(VDevCarFlash::kRoutePrefix), &VDevCarFlash::answer);
}
