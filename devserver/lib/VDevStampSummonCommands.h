#pragma once

class QJsonObject;
class QString;
class VDevServer;
struct VDevModuleRows;

// Stamps in a room (summon cards: VDevBroRoomCommands): "MyCmd.sendStamp"
// puts a stamp of the served UserStamp table on a demo user, followed by the
// room's "UserResult.stampBroadcast". The actor is the session's user,
// counted in "roomId". Stamps pass VDevGiftSendRules (forced answers, the
// real-name hold, kSelfSend on oneself) and are paid from the wallet at the
// table's "price" (2006 when short); "HeadStampCmd.sendHeadStamp" puts a
// fun stamp of the served FunStamp table on "beStampUserId", followed by
// "HeadStampResult.HeadStampBroadcast" type 1 to the sender's room (and to
// the sessions of the stamped user outside it, or of both outside rooms) and
// type 2 the same way once its valid time has passed.
class VDevStampSummonCommands
{
public:
    static constexpr int kUnknownStamp = 1311;
    static constexpr int kNotInRoom = 53;
    // An unknown target answers as the user data commands do
    // (VDevUserDataCommands::kUnknownUser).

    static constexpr int kHeadStampValidSeconds = 60;

    static VDevModuleRows rows(VDevServer& server);
    // The valid time of the head stamps sent from now on (every server).
    static void setHeadStampValidSeconds(int seconds);
    // The stamp's row of the served stamp table; empty when the table lacks it.
    static QJsonObject stampRow(VDevServer& server, const QString& stampId);
};
