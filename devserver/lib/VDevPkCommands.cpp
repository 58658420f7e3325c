#include "VDevPkCommands.h"

#include "VDevPkActionCommands.h"
#include "VDevPkBoxCommands.h"
#include "VDevPkCloakCommands.h"
#include "VDevPkFights.h"
#include "VDevPkLevelCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

void VDevPkCommands::install(VDevServer& server)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { install(server); });
    VDevPkBoxCommands::install(server);
    VDevPkActionCommands::install(server);
    VDevPkCloakCommands::install(server);
    VDevPkLevelCommands::install(server);
    VDevPkFights::install(server);
}

void VDevPkCommands::setSlowFightData(VDevServer& server, bool slow)
{
    server.setReplyDelay(QStringLiteral("LiveRoomCmd.getLiveRoomFightData"), slow ? kSlowFightDataMs : 0);
}
