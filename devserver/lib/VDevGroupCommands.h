#pragma once

class VDevServer;
struct VDevModuleRows;

// The session user's group conversations of imgroups.json and their data:
// "ContactCmd.getMyGroupInfoForContact" (the groups whose IM membership holds
// the user, head pictures the first min(members, 4) avatars), the union
// group's "GroupCmd.getGroupPage", "GroupCmd.getGroupInfo" (every flag sent,
// jobId of the group's "jobs") and "GroupCmd.getUnionLiveingList" (the
// union's anchors live now, page 1), and the brothers group's
// "BroGroupCmd.getBroGroupChatPage", "…getInRoomMemberList" (members whose
// session is in a room), "…getBroGroupMemberList" and
// "…getBroGroupChatMemberList" (the asked members). Only members of a group
// get its data; the actor is always the session's user.
class VDevGroupCommands
{
public:
    // Answer modes of the group list (per server).
    enum class ListMode
    {
        Normal,
        Refused, // kRefused with a text
        LaggingHeads // one head picture fewer than the members (at most 3)
    };

    static constexpr int kRefused = 1901;
    static constexpr int kNotMember = 1902;

    static VDevModuleRows rows(VDevServer& server);
    static void setListMode(VDevServer& server, ListMode mode);
    // The group info reply leaves out fullForbid, myForbid and myMsgFlags.
    static void setInfoWithoutFlags(VDevServer& server, bool without);
};
