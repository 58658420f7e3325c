#pragma once

class VDevServer;

// A union's channels and the user's job in it: "UnionCmd.getUnionInfo"
// ("myJobId" from the union rooms' "unionJobs", absent for other users) and
// "ChannelCmd.getChannelList" (every room of the union, with its "channel"
// object: "open" (default true), "jobId" (default 0); a password room asks one),
// "UnionCmd.getBlackboard" (the union room's "blackboard"), "UnionCmd.confirm"
// (by a holder of a "unionJobs" entry only) and "LiveRoomCmd.getUnionChannelInfos"
// (the unions in which the caller holds a job, else 244), "LiveRoomCmd.getCompereUnionRoomInfos"
// (the same unions with the caller's job) and "LiveRoomCmd.getAnchorsLevel" (the room's "anchorsLevel").
class VDevUnionCommands
{
public:
    static constexpr int kNoUnionToGoLive = 244;
    static constexpr int kNoSuchUnion = 3301;
    static constexpr int kNoUnionRight = 3302;

    static void install(VDevServer& server);
};
