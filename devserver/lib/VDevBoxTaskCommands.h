#pragma once

#include <QString>
#include <QVariantMap>

class VDevServer;
struct VDevModuleRows;

// The package's box tasks and the blind-box task reminder of the local
// server. "BagCmd.getBoxTaskNum" answers the session user's box task
// progress ("data": a count, or seconds for the timed box) and can be made
// slow, empty or refused for tests. "ActivityCmd.getTaskRemindInfo" answers
// the user's open blind-box tasks ("activityUrl", "finishCount",
// "unFinishCount", "starDiamondCount"), and without a message when the user
// has none or ignored them today ("ActivityCmd.ignoreTaskRemind"). The demo
// tool gives every user the demo tasks (setDemoTasks); in tests users have
// none until one is set. The task page lies at kTaskPage below "/h5/".
class VDevBoxTaskCommands
{
public:
    static constexpr int kTaskRefused = 3411;
    // Later than the client waits for the progress.
    static constexpr int kSlowMs = 3000;
    static constexpr qint64 kDemoProgress = 4;
    static constexpr const char* kTaskPage = "blindBoxTask/index.html";

    enum Fault
    {
        NoFault,
        Slow, // answered kSlowMs late
        NoMessage, // code 1 without a reply message
        Refused, // kTaskRefused with a text
    };

    static VDevModuleRows rows(VDevServer& server);
    static void setFault(VDevServer& server, Fault fault);
    static void setProgress(VDevServer& server, const QString& userId, qint64 progress);
    // The user's open tasks (the four reply fields); an empty map: none.
    static void setTasks(VDevServer& server, const QString& userId, const QVariantMap& tasks);
    // Every user without tasks of its own has the demo tasks (3 done, 7 open, 666).
    static void setDemoTasks(VDevServer& server, bool on);
    static QVariantMap demoTasks();
    static bool ignoredToday(VDevServer& server, const QString& userId);
};
