#pragma once

class VDevServer;

// A union's channels and the user's job in it: "UnionCmd.getUnionInfo"
// ("myJobId" from the union rooms' "unionJobs", absent for other users) and
// "ChannelCmd.getChannelList" (every room of the union, with its "channel"
// object: "open" (default true), "jobId" (default 0); a password room asks one).
class VDevUnionCommands
{
public:
    static void install(VDevServer& server);
};
