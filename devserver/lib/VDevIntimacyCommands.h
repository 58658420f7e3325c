#pragma once

#include <QObject>
#include <QString>

class VDevDatabase;
class VDevServer;
struct VDevModuleRows;

// The friend chat page's extras: the intimacy of two users
// ("InteractiveCmd.getIntimateNumber", "InteractiveCmd.sendIntimate" one
// more per call, "InteractiveCmd.interactiveHeartBeat", and
// "InteractiveCmd.sendIntimateNoticBroadcast", which pushes
// "InteractiveResult.IntimateBroadcast" to the receiver), the greeting of the
// hi button ("MyCmd.checkIsCanDisturb": 4013 in chat safe mode;
// "MessageCmd.sendRandomPrivateMsg" posts a greeting as the caller, the only
// sender record with "sayHiFromType") and the trigger texts
// ("MessageCmd.listTriggerEffectText": type 1 the room chat's, type 2 the
// friend chat's). Unknown users are refused.
class VDevIntimacyCommands : public QObject
{
    Q_OBJECT
public:
    static constexpr int kUnknownUser = 2601;
    static constexpr int kSelf = 2602;
    static constexpr int kSafeChatMode = 4013;

    // The values are in the database (intimacy); a new one starts with the
    // demo pair 10001 and 10002 at 519.
    VDevIntimacyCommands(VDevDatabase& db, QObject* parent);
    static VDevModuleRows rows(VDevServer& server);
    static VDevIntimacyCommands& of(VDevServer& server);

    // Both ways; any thread.
    static void setIntimacy(VDevServer& server, const QString& a, const QString& b, int value);
    static int intimacy(VDevServer& server, const QString& a, const QString& b);
    // The texts "MessageCmd.listTriggerEffectText" answers for a type.
    static QStringList triggerTexts(int type);
    // The greetings "MessageCmd.sendRandomPrivateMsg" takes in turn.
    static QStringList greetings();

    // Server thread.
    int value(const QString& a, const QString& b) const;
    bool setValue(const QString& a, const QString& b, int value);
    // One more; the new value, -1 when it was not kept.
    int raise(const QString& a, const QString& b);

    int nextGreeting = 0;

private:
    void open(VDevDatabase& db);

    VDevDatabase* m_db = nullptr;
};
