/*
 * Answers the box task count and the blind-box task reminders from one BoxTaskState kept on the
 * server. The handlers in rows read that state for the requesting user, and the setters change
 * what they will answer. Work on the state belongs to the server thread: a setter called elsewhere
 * runs itself again there through serverThread().run. A reminder passes through openTasksOf, which
 * checks today's ignore mark first, then the user's own tasks, then the demo tasks.
 */
#include "VDevBoxTaskCommands.h"

#include "VDevHttpReply.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QVariantMap>

namespace {

// Shared by rows and setFault, so the delay is set on the very command that answerBoxTask serves.
const char kBoxTaskCommand[] = "BagCmd.getBoxTaskNum";
// The answer's fault, the users' progress, and the blind-box task reminders.
class BoxTaskState : public QObject
{
public:
    using QObject::QObject;

    int fault = VDevBoxTaskCommands::NoFault;
    QHash<QString, qint64> progress;
    QHash<QString, QVariantMap> blindTasks;
    bool blindDemo = false;
    QHash<QString, QDate> blindIgnored;
};

BoxTaskState& boxTaskStateOf(VDevServer& server)
{
    return serverState<BoxTaskState>(server, QStringLiteral("VDevBoxTaskState"));
}

VDevReply answerBoxTask(VDevServer& server, const VDevRequest& request)
{
    const BoxTaskState& state = boxTaskStateOf(server);
    // Slow has no branch here: it gets the normal answer, and the lateness comes from the reply
    // delay that setFault puts on the command.
    const int fault = state.fault;
    if (fault == VDevBoxTaskCommands::Refused)
        return refusalOf(VDevBoxTaskCommands::kTaskRefused, QStringLiteral("宝箱任务暂不可用"));
    if (fault == VDevBoxTaskCommands::NoMessage) {
        VDevReply none;
        none.withoutMessage = true;
        return none;
    }
    const qint64 data = state.progress.value(request.userId, VDevBoxTaskCommands::kDemoProgress);
    return replyOf(request, { { QStringLiteral("data"), data } });
}

QVariantMap openTasksOf(VDevServer& server, const QString& userId)
{
    if (VDevBoxTaskCommands::ignoredToday(server, userId))
        return {};
    const BoxTaskState& state = boxTaskStateOf(server);
    // Tests for the key, not for a filled map, so an empty map set for one user keeps the reminder
    // away from that user even while blindDemo is on.
    if (state.blindTasks.contains(userId))
        return state.blindTasks.value(userId);
    return state.blindDemo ? VDevBoxTaskCommands::demoTasks() : QVariantMap();
}

VDevReply answerTaskRemind(VDevServer& server, const VDevRequest& request)
{
    const QVariantMap tasks = openTasksOf(server, request.userId);
    // A map without "unFinishCount" reads as 0 and counts as nothing open. The demo tasks, with 7
    // open, pass.
    if (tasks.isEmpty() || tasks.value(QStringLiteral("unFinishCount")).toInt() <= 0) {
        VDevReply none;
        none.withoutMessage = true;
        return none;
    }
    return replyOf(request, tasks);
}

VDevReply answerIgnoreRemind(VDevServer& server, const VDevRequest& request)
{
    // Keeps just the latest day for each user; a second ignore on the same day changes nothing.
    boxTaskStateOf(server).blindIgnored.insert(request.userId, QDate::currentDate());
    return replyOf(request, {});
}

} // namespace

VDevModuleRows VDevBoxTaskCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({ { QLatin1String(kBoxTaskCommand), &answerBoxTask },
               { QStringLiteral("ActivityCmd.getTaskRemindInfo"), &answerTaskRemind },
               { QStringLiteral("ActivityCmd.ignoreTaskRemind"), &answerIgnoreRemind } });
    rows.http(QStringLiteral("GET"), QStringLiteral("/h5/") + QLatin1String(kTaskPage),
              [](const VDevHttpRequest&) { return htmlResourceReply(QStringLiteral(":/devpages/blindboxtask.html")); });
    return rows;
}

void VDevBoxTaskCommands::setFault(VDevServer& server, Fault fault)
{
    // Any fault other than Slow sets the delay back to 0, so going from Slow to Refused does not
    // leave refusals late.
    server.setReplyDelay(QLatin1String(kBoxTaskCommand), fault == Slow ? kSlowMs : 0);
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { boxTaskStateOf(server).fault = fault; });
    boxTaskStateOf(server).fault = fault;
}

void VDevBoxTaskCommands::setProgress(VDevServer& server, const QString& userId, qint64 progress)
{
    // The lambda may capture by reference because run returns after the lambda has finished, which
    // ignoredToday also relies on for its result.
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setProgress(server, userId, progress); });
    boxTaskStateOf(server).progress.insert(userId, progress);
}

void VDevBoxTaskCommands::setTasks(VDevServer& server, const QString& userId, const QVariantMap& tasks)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setTasks(server, userId, tasks); });
    boxTaskStateOf(server).blindTasks.insert(userId, tasks);
}

void VDevBoxTaskCommands::setDemoTasks(VDevServer& server, bool on)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setDemoTasks(server, on); });
    boxTaskStateOf(server).blindDemo = on;
}

QVariantMap VDevBoxTaskCommands::demoTasks()
{
    return { { QStringLiteral("activityUrl"), QLatin1String(kTaskPage) },
             { QStringLiteral("finishCount"), 3 },
             { QStringLiteral("unFinishCount"), 7 },
             { QStringLiteral("starDiamondCount"), 666 } };
}

bool VDevBoxTaskCommands::ignoredToday(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent()) {
        bool ignored = false;
        server.serverThread().run([&] { ignored = ignoredToday(server, userId); });
        return ignored;
    }
    // A user who never ignored the tasks yields a null QDate, which differs from any current date.
    // A mark set at 23:59 stops counting at midnight.
    return boxTaskStateOf(server).blindIgnored.value(userId) == QDate::currentDate();
}
