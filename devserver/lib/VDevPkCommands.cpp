/*
 * Registers no command rows, and sets the reply delay of the fight data command to
 * kSlowFightDataMs for slow mode or to 0 otherwise.
 */
#include "VDevPkCommands.h"

#include "VDevPkActionCommands.h"
#include "VDevPkBoxCommands.h"
#include "VDevPkCloakCommands.h"
#include "VDevPkFights.h"
#include "VDevPkLevelCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

VDevModuleRows VDevPkCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    return rows;
}

void VDevPkCommands::setSlowFightData(VDevServer& server, bool slow)
{
    server.setReplyDelay(QStringLiteral("LiveRoomCmd.getLiveRoomFightData"), slow ? kSlowFightDataMs : 0);
}
