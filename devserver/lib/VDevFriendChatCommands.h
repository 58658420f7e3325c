#pragma once

class VDevServer;

// The friend chat's commands: "UserDetailCmd.getUserChatInfo" (each known
// user's chat bubble, head frame and head picture). Tests make it refuse
// with setChatInfoCode.
class VDevFriendChatCommands
{
public:
    static void install(VDevServer& server);
    // The code "UserDetailCmd.getUserChatInfo" answers (1: the records).
    static void setChatInfoCode(VDevServer& server, int code);

    // The default refusal code of the test mode.
    static constexpr int kChatInfoUnavailable = 2;
};
