#pragma once

#include <QStringList>

class VDevServer;
struct VDevModuleRows;

// The headline race's result list ("HeadLineCmd.getParticipateResultInfo"):
// for a target that is a known room (also as "LP" and its anchor id) or
// user, the award picture, the result line and the winners (10001 and 10010
// unless set); an unknown or empty target is refused with
// VDevServer::kUnknownRoom.
class VDevHeadlineResultCommands
{
public:
    static VDevModuleRows rows(VDevServer& server);
    // The winners of the next replies, demo user ids in rank order; an id
    // ending in "!" is sent without its "headUrl". Any thread.
    static void setWinners(VDevServer& server, const QStringList& userIds);
};
