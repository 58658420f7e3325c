#pragma once

class VDevServer;

// The headline race's result list ("HeadLineCmd.getParticipateResultInfo"):
// for a target that is a known room (also as "LP" and its anchor id) or
// user, the award picture, the result line and the winners; an unknown or
// empty target is refused with VDevServer::kUnknownRoom.
class VDevHeadlineResultCommands
{
public:
    static void install(VDevServer& server);
};
