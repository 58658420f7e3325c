#pragma once

class VDevServer;

// The friend chat's commands: "UserDetailCmd.getUserChatInfo" (each known
// user's chat bubble, head frame and head picture; tests make it refuse with
// setChatInfoCode) and "MyCmd.canSendMsg" (refused while the caller's
// users.json entry has "chatSafeMode", and with the target's "chatRefusal"
// text).
class VDevFriendChatCommands
{
public:
    static void install(VDevServer& server);
    // The code "UserDetailCmd.getUserChatInfo" answers (1: the records).
    static void setChatInfoCode(VDevServer& server, int code);

    // The default refusal code of the test mode.
    static constexpr int kChatInfoUnavailable = 2;
    // "MyCmd.canSendMsg": the caller's chat safe mode is on; the target refuses.
    static constexpr int kChatSafeMode = 4013;
    static constexpr int kChatRefused = 4015;
};
