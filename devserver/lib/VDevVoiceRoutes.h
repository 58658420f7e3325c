#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class VDevServer;
struct VDevModuleRows;

// Voice-to-text of the CMS host (the written "cmsServer" is "<address>/cms/").
// "POST .../voiceTransformTaskId?fileLink=&fileName=&fileVersion=1" makes a
// task and answers {"code":1,"data":"<taskId>"}; "POST
// .../batchVoiceContent?taskIds=...&taskIds=..." (at most kMaxBatch ids)
// answers {"code":1,"msg":"","data":[{"taskId","status","message"}]}: a task
// is running (1) for a number of polls, then takes its final status (3 with
// its text, 2 failed, 0 none); an unknown id answers 0. Refusals are
// {"code","msg"} without "data". Test modes and state: any thread.
class VDevVoiceRoutes
{
public:
    static constexpr const char* kTaskPath = "/cms/voiceTransform/voiceTransformTaskId";
    static constexpr const char* kBatchPath = "/cms/voiceTransform/batchVoiceContent";
    static constexpr int kMaxBatch = 10;
    static constexpr int kBadParams = 4101;
    static constexpr int kTooManyIds = 4102;
    static constexpr int kRefused = 4103;
    // The slow modes' hold-back unless a test sets another.
    static constexpr int kDefaultSlowMs = 15000;

    enum TaskMode
    {
        TaskNormal,
        TaskRefused, // kRefused with a text
        TaskNoData, // code 1 without "data"
        TaskNotJson, // 200 with a body that is no JSON
        TaskSlow, // the answer leaves after the slow time
    };
    enum BatchMode
    {
        BatchNormal,
        BatchRefused,
        BatchNotJson,
        BatchSlow,
    };

    // One task request as it arrived: the raw query and its decoded items.
    struct TaskRequest
    {
        QString rawQuery;
        QStringList keys;
        QString fileLink;
        QString fileName;
        QString fileVersion;
    };

    static VDevModuleRows rows(VDevServer& server);

    static void setTaskMode(VDevServer& server, TaskMode mode);
    static void setBatchMode(VDevServer& server, BatchMode mode);
    static void setSlowMs(VDevServer& server, int ms);
    // Tasks made from now on answer status 1 for runningPolls polls, then
    // finalStatus (1: they never finish). Default: 1 poll, then 3.
    static void setOutcome(VDevServer& server, int runningPolls, int finalStatus);
    // The text a task of this file link turns into (else a default text).
    static void setTranscript(VDevServer& server, const QString& fileLink, const QString& text);

    static QList<TaskRequest> taskRequests(VDevServer& server);
    // The ids of each batch query, in arrival order.
    static QList<QStringList> batchRequests(VDevServer& server);
};
