#include "VDevBoxTaskCommands.h"

#include "VDevHttpReply.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QDate>
#include <QVariantMap>

namespace {

const char kBoxTaskCommand[] = "BagCmd.getBoxTaskNum";
const char kBoxTaskFault[] = "cvDevBoxTaskFault";
const char kBoxTaskProgress[] = "cvDevBoxTaskProgress";
const char kBlindTasks[] = "cvDevBlindTasks";
const char kBlindDemo[] = "cvDevBlindDemo";
const char kBlindIgnored[] = "cvDevBlindIgnored";

QObject* boxTaskContext(VDevServer& server)
{
    return server.serverThread().context();
}

VDevReply answerBoxTask(VDevServer& server, const VDevRequest& request)
{
    QObject* context = boxTaskContext(server);
    const int fault = context->property(kBoxTaskFault).toInt();
    if (fault == VDevBoxTaskCommands::Refused)
        return refusalOf(VDevBoxTaskCommands::kTaskRefused, QStringLiteral("宝箱任务暂不可用"));
    if (fault == VDevBoxTaskCommands::NoMessage) {
        VDevReply none;
        none.withoutMessage = true;
        return none;
    }
    const QVariantMap progress = context->property(kBoxTaskProgress).toMap();
    const qint64 data = progress.value(request.userId, VDevBoxTaskCommands::kDemoProgress).toLongLong();
    return replyOf(request, {{QStringLiteral("data"), data}});
}

QVariantMap openTasksOf(VDevServer& server, const QString& userId)
{
    QObject* context = boxTaskContext(server);
    if (VDevBoxTaskCommands::ignoredToday(server, userId))
        return {};
    const QVariantMap tasks = context->property(kBlindTasks).toMap();
    if (tasks.contains(userId))
        return tasks.value(userId).toMap();
    return context->property(kBlindDemo).toBool() ? VDevBoxTaskCommands::demoTasks() : QVariantMap();
}

VDevReply answerTaskRemind(VDevServer& server, const VDevRequest& request)
{
    const QVariantMap tasks = openTasksOf(server, request.userId);
    if (tasks.isEmpty() || tasks.value(QStringLiteral("unFinishCount")).toInt() <= 0) {
        VDevReply none;
        none.withoutMessage = true;
        return none;
    }
    return replyOf(request, tasks);
}

VDevReply answerIgnoreRemind(VDevServer& server, const VDevRequest& request)
{
    QObject* context = boxTaskContext(server);
    QVariantMap ignored = context->property(kBlindIgnored).toMap();
    ignored.insert(request.userId, QDate::currentDate());
    context->setProperty(kBlindIgnored, ignored);
    return replyOf(request, {});
}

} // namespace

VDevModuleRows VDevBoxTaskCommands::rows(VDevServer&)
{
    VDevModuleRows rows;
    rows.add({{QLatin1String(kBoxTaskCommand), &answerBoxTask},
             {QStringLiteral("ActivityCmd.getTaskRemindInfo"), &answerTaskRemind},
             {QStringLiteral("ActivityCmd.ignoreTaskRemind"), &answerIgnoreRemind}});
    rows.http(QStringLiteral("GET"), QStringLiteral("/h5/") + QLatin1String(kTaskPage),
              [](const VDevHttpRequest&) { return htmlResourceReply(QStringLiteral(":/devpages/blindboxtask.html")); });
    return rows;
}

void VDevBoxTaskCommands::setFault(VDevServer& server, Fault fault)
{
    server.setReplyDelay(QLatin1String(kBoxTaskCommand), fault == Slow ? kSlowMs : 0);
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { boxTaskContext(server)->setProperty(kBoxTaskFault, int(fault)); });
    boxTaskContext(server)->setProperty(kBoxTaskFault, int(fault));
}

void VDevBoxTaskCommands::setProgress(VDevServer& server, const QString& userId, qint64 progress)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setProgress(server, userId, progress); });
    QVariantMap values = boxTaskContext(server)->property(kBoxTaskProgress).toMap();
    values.insert(userId, progress);
    boxTaskContext(server)->setProperty(kBoxTaskProgress, values);
}

void VDevBoxTaskCommands::setTasks(VDevServer& server, const QString& userId, const QVariantMap& tasks)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setTasks(server, userId, tasks); });
    QVariantMap all = boxTaskContext(server)->property(kBlindTasks).toMap();
    all.insert(userId, tasks);
    boxTaskContext(server)->setProperty(kBlindTasks, all);
}

void VDevBoxTaskCommands::setDemoTasks(VDevServer& server, bool on)
{
    if (!server.serverThread().isCurrent())
        return server.serverThread().run([&] { setDemoTasks(server, on); });
    boxTaskContext(server)->setProperty(kBlindDemo, on);
}

QVariantMap VDevBoxTaskCommands::demoTasks()
{
    return {{QStringLiteral("activityUrl"), QLatin1String(kTaskPage)},
            {QStringLiteral("finishCount"), 3},
            {QStringLiteral("unFinishCount"), 7},
            {QStringLiteral("starDiamondCount"), 666}};
}

bool VDevBoxTaskCommands::ignoredToday(VDevServer& server, const QString& userId)
{
    if (!server.serverThread().isCurrent()) {
        bool ignored = false;
        server.serverThread().run([&] { ignored = ignoredToday(server, userId); });
        return ignored;
    }
    return boxTaskContext(server)->property(kBlindIgnored).toMap().value(userId).toDate() == QDate::currentDate();
}
