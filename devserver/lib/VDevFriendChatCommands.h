#pragma once

#include <QString>

class VDevServer;
struct VDevModuleRows;

// The friend chat's commands: "UserDetailCmd.getUserChatInfo" (each known
// user's chat bubble, head frame and head picture; tests make it refuse with
// setChatInfoCode) and "MyCmd.canSendMsg" (refused while the caller's
// users.json entry has "chatSafeMode", and with the target's "chatRefusal"
// text, and while system configuration 36 is "0" for a caller without a
// bound phone). "MyCmd.addStrangerMsg" answers "canSendMsg": false for a
// target whose users.json entry has "noStrangerMsg" (unless a friend), true
// for a group the caller belongs to. The IM endpoint applies the same rules
// to every one-to-one send.
class VDevFriendChatCommands
{
public:
    static VDevModuleRows rows(VDevServer& server);
    // The code "UserDetailCmd.getUserChatInfo" answers (1: the records).
    static void setChatInfoCode(VDevServer& server, int code);

    // The default refusal code of the test mode.
    static constexpr int kChatInfoUnavailable = 2;
    // "MyCmd.canSendMsg": the caller's chat safe mode is on; the target refuses.
    static constexpr int kChatSafeMode = 4013;
    static constexpr int kChatRefused = 4015;
    static constexpr int kPhoneRequired = 4016;

    // Why userId may not write to targetId now, as "MyCmd.canSendMsg" answers
    // it; 0 when nothing stands in the way (server thread).
    static int sendRefusal(VDevServer& server, const QString& userId, const QString& targetId, QString& text);
    // False when the target takes no messages of strangers and userId is none
    // of its friends (server thread).
    static bool takesMessagesFrom(VDevServer& server, const QString& targetId, const QString& userId);
};
