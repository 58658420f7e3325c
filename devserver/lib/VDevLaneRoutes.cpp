#include "VDevLaneRoutes.h"

#include "VDevCarFlash.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VDevSuperStarCommands.h"

void VDevLaneRoutes::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    VDevSuperStarCommands::install(server);
    server.setHttpPrefixRoute(QStringLiteral("GET"), QLatin1String(VDevCarFlash::kRoutePrefix), &VDevCarFlash::answer);
}
