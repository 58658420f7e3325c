#pragma once

class QString;
class VDevServer;
struct VDevModuleRows;

// A union's channels and the user's job in it: "UnionCmd.getUnionInfo"
// ("myJobId" from the union rooms' "unionJobs", absent for other users) and
// "ChannelCmd.getChannelList" (every room of the union, with its "channel"
// object: "open" (default true), "jobId" (default 0); a password room asks one;
// then the union's channel rooms with the caller's job, kNoUnionJob without one),
// "UnionCmd.getBlackboard" (the union room's "blackboard"), "UnionCmd.confirm"
// (by a holder of a "unionJobs" entry only) and "LiveRoomCmd.getUnionChannelInfos"
// (the unions in which the caller holds a job, with their channel rooms, else 244),
// "LiveRoomCmd.getCompereUnionRoomInfos"
// (the same unions with the caller's job) and "LiveRoomCmd.getAnchorsLevel" (the room's "anchorsLevel").
class VDevUnionCommands
{
public:
    static constexpr int kNoUnionToGoLive = 244;
    static constexpr int kNoSuchUnion = 3301;
    static constexpr int kNoUnionRight = 3302;
    // The job a channel list gives a user without a job in the union.
    static constexpr int kNoUnionJob = 1000;
    // Jobs 0 to 8 enter the union's password channels without the password.
    static constexpr int kLastPasswordFreeJob = 8;

    static VDevModuleRows rows(VDevServer& server);
    // A white-horse user, or a job 0 to 8 in the union.
    static bool waivesChannelPassword(VDevServer& server, const QString& unionId, const QString& userId);
};
