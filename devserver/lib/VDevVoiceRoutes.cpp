/*
 * Plays a voice-to-text service over two HTTP routes: one turns a file link into a task id, the
 * other reports how far such tasks are. Both handlers and the setters work on one VoiceState,
 * which the setters reach through serverThread().run(). A task copies its text and outcome when it
 * is made, so a later setter call affects only tasks made after it. Tasks advance by being polled,
 * not by time passing.
 */
#include "VDevVoiceRoutes.h"

#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevServer.h"
#include "VDevServerState.h"
#include "VDevServerThread.h"

#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QUrl>

#include <utility>

namespace {
const char* const kVoiceTag = "devserver voice:";
const QString kVoiceDefaultText = QStringLiteral("你好，这是一条语音消息。");

struct VoiceTask
{
    QString text;
    // Counts how often the task has been asked for; raised before the status is chosen, so the
    // first answer already sees 1.
    int polls = 0;
    int runningPolls = 1;
    int finalStatus = 3;
};

// The tasks, the requests seen and the modes tests set.
class VoiceState : public QObject
{
public:
    using QObject::QObject;

    QHash<QString, VoiceTask> tasks;
    QHash<QString, QString> transcripts;
    QList<VDevVoiceRoutes::TaskRequest> taskRequests;
    QList<QStringList> batchRequests;
    int made = 0;
    int runningPolls = 1;
    int finalStatus = 3;
    int slowMs = VDevVoiceRoutes::kDefaultSlowMs;
    VDevVoiceRoutes::TaskMode taskMode = VDevVoiceRoutes::TaskNormal;
    VDevVoiceRoutes::BatchMode batchMode = VDevVoiceRoutes::BatchNormal;
};

VoiceState& voiceStateOf(VDevServer& server)
{
    return serverState<VoiceState>(server, QStringLiteral("VDevVoiceState"));
}

// A refusal still travels as HTTP 200; the client has to read "code" in the body to notice it.
VDevHttpReply voiceRefusal(const char* route, int code, const QString& msg)
{
    qInfo().noquote() << kVoiceTag << route << "refused" << code << msg;
    return jsonHttpReply(200, { { QStringLiteral("code"), code }, { QStringLiteral("msg"), msg } });
}

// Gives an empty string for a missing key and the first value for a repeated one, so callers test
// emptiness instead of presence.
QString voiceItem(const VDevHttpRequest& request, const QString& key)
{
    return request.query.queryItemValue(key, QUrl::FullyDecoded);
}

VDevHttpReply voiceTaskAnswer(VoiceState& state, const VDevHttpRequest& request)
{
    VDevVoiceRoutes::TaskRequest seen;
    seen.rawQuery = request.rawQuery;
    for (const auto& item : request.query.queryItems(QUrl::FullyDecoded))
        seen.keys << item.first;
    seen.fileLink = voiceItem(request, QStringLiteral("fileLink"));
    seen.fileName = voiceItem(request, QStringLiteral("fileName"));
    seen.fileVersion = voiceItem(request, QStringLiteral("fileVersion"));
    // Stored ahead of the checks and the mode, so taskRequests() also lists requests that end in a
    // refusal.
    state.taskRequests.append(seen);
    // A relative link can be valid for QUrl, but its scheme is empty, so the scheme test is what
    // turns it away.
    const QUrl link(seen.fileLink, QUrl::StrictMode);
    if (!link.isValid() || (link.scheme() != QLatin1String("http") && link.scheme() != QLatin1String("https"))
        || seen.fileName.isEmpty() || seen.fileVersion != QLatin1String("1"))
        return voiceRefusal("task", VDevVoiceRoutes::kBadParams, QStringLiteral("参数错误"));
    // Parameter errors win over the set mode. The three modes that return here do so before an id
    // is drawn, so they neither use up a number nor leave a task behind.
    switch (state.taskMode) {
    case VDevVoiceRoutes::TaskRefused:
        return voiceRefusal("task", VDevVoiceRoutes::kRefused, QStringLiteral("语音服务繁忙"));
    case VDevVoiceRoutes::TaskNoData:
        return jsonHttpReply(200, { { QStringLiteral("code"), 1 }, { QStringLiteral("msg"), QString() } });
    case VDevVoiceRoutes::TaskNotJson:
        return plainHttpReply(200, QByteArrayLiteral("service unavailable"));
    default:
        break;
    }
    // The counter is raised first and padded to six digits: the first task is vt000001, the
    // twelfth vt000012.
    const QString id = QStringLiteral("vt%1").arg(++state.made, 6, 10, QLatin1Char('0'));
    VoiceTask task;
    // The lookup uses the fully decoded link, so setTranscript() must be given the link in that
    // form to match.
    task.text = state.transcripts.value(seen.fileLink, kVoiceDefaultText);
    task.runningPolls = state.runningPolls;
    task.finalStatus = state.finalStatus;
    state.tasks.insert(id, task);
    qInfo().noquote() << kVoiceTag << "task" << id << "for" << seen.fileName;
    VDevHttpReply reply = jsonHttpReply(200, { { QStringLiteral("code"), 1 }, { QStringLiteral("data"), id } });
    // Only the answer is held back. The task is already stored and can be polled by then.
    if (state.taskMode == VDevVoiceRoutes::TaskSlow)
        reply.delayMs = state.slowMs;
    return reply;
}

QJsonObject voiceTaskResult(VoiceState& state, const QString& id)
{
    int status = 0;
    QString message;
    // find() gives access to the stored task, so the raised poll count survives this call; a copy
    // would stay on its first poll for good. An id without a task keeps status 0 and an empty
    // message.
    auto found = state.tasks.find(id);
    if (found != state.tasks.end()) {
        VoiceTask& task = found.value();
        ++task.polls;
        // With runningPolls 1, poll one gives 1 <= 1 and answers 1, and poll two gives 2 <= 1 and
        // answers finalStatus. With 0 the first poll already gets the final status.
        status = task.polls <= task.runningPolls ? 1 : task.finalStatus;
        if (status == 3)
            message = task.text;
    }
    return { { QStringLiteral("taskId"), id },
             { QStringLiteral("status"), status },
             { QStringLiteral("message"), message } };
}

VDevHttpReply voiceBatchAnswer(VoiceState& state, const VDevHttpRequest& request)
{
    const QStringList ids = request.query.allQueryItemValues(QStringLiteral("taskIds"), QUrl::FullyDecoded);
    // The ids are noted before the limits apply, so empty and oversized queries are recorded too.
    state.batchRequests.append(ids);
    if (ids.isEmpty())
        return voiceRefusal("batch", VDevVoiceRoutes::kBadParams, QStringLiteral("参数错误"));
    if (ids.size() > VDevVoiceRoutes::kMaxBatch)
        return voiceRefusal("batch", VDevVoiceRoutes::kTooManyIds, QStringLiteral("任务数超过限制"));
    if (state.batchMode == VDevVoiceRoutes::BatchRefused)
        return voiceRefusal("batch", VDevVoiceRoutes::kRefused, QStringLiteral("语音服务繁忙"));
    if (state.batchMode == VDevVoiceRoutes::BatchNotJson)
        return plainHttpReply(200, QByteArrayLiteral("service unavailable"));
    QJsonArray data;
    // Each entry counts as a poll, so an id given twice in one query advances twice. The refusals
    // above return before this loop and leave the counts alone.
    for (const QString& id : ids)
        data.append(voiceTaskResult(state, id));
    VDevHttpReply reply = jsonHttpReply(
        200, { { QStringLiteral("code"), 1 }, { QStringLiteral("msg"), QString() }, { QStringLiteral("data"), data } });
    if (state.batchMode == VDevVoiceRoutes::BatchSlow)
        reply.delayMs = state.slowMs;
    return reply;
}
} // namespace

VDevModuleRows VDevVoiceRoutes::rows(VDevServer& server)
{
    VDevModuleRows rows;
    // The handlers keep this pointer, so the server must outlive the rows. They look the state up
    // on every request rather than holding on to it.
    VDevServer* self = &server;
    rows.http(QStringLiteral("POST"), QLatin1String(kTaskPath),
              [self](const VDevHttpRequest& r) { return voiceTaskAnswer(voiceStateOf(*self), r); });
    rows.http(QStringLiteral("POST"), QLatin1String(kBatchPath),
              [self](const VDevHttpRequest& r) { return voiceBatchAnswer(voiceStateOf(*self), r); });
    return rows;
}

void VDevVoiceRoutes::setTaskMode(VDevServer& server, TaskMode mode)
{
    server.serverThread().run([&] { voiceStateOf(server).taskMode = mode; });
}

void VDevVoiceRoutes::setBatchMode(VDevServer& server, BatchMode mode)
{
    server.serverThread().run([&] { voiceStateOf(server).batchMode = mode; });
}

void VDevVoiceRoutes::setSlowMs(VDevServer& server, int ms)
{
    server.serverThread().run([&] { voiceStateOf(server).slowMs = ms; });
}

void VDevVoiceRoutes::setOutcome(VDevServer& server, int runningPolls, int finalStatus)
{
    // Both values change in one run() call, so nothing else on that thread can make a task with
    // only one of them updated.
    server.serverThread().run([&] {
        VoiceState& state = voiceStateOf(server);
        state.runningPolls = runningPolls;
        state.finalStatus = finalStatus;
    });
}

void VDevVoiceRoutes::setTranscript(VDevServer& server, const QString& fileLink, const QString& text)
{
    server.serverThread().run([&] { voiceStateOf(server).transcripts.insert(fileLink, text); });
}

QList<VDevVoiceRoutes::TaskRequest> VDevVoiceRoutes::taskRequests(VDevServer& server)
{
    return server.serverThread().run([&] { return voiceStateOf(server).taskRequests; });
}

QList<QStringList> VDevVoiceRoutes::batchRequests(VDevServer& server)
{
    return server.serverThread().run([&] { return voiceStateOf(server).batchRequests; });
}
