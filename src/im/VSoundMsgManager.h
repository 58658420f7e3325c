#pragma once

#include <QDateTime>
#include <QMap>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtPromise>

#include <functional>

class VInstanceOwner;
class VSoundMsg;

// One voice-to-text result: status 0 none, 2 failed, 3 done (message holds
// the text), other values running; -1 when none came. timeout: the manager
// gave up on the task.
struct VoiceResult
{
    QString taskId;
    int status = -1;
    QString message;
    bool timeout = false;
};
Q_DECLARE_METATYPE(VoiceResult)

// Polls the CMS voice-to-text service for every pending task, in batches of
// kBatchSize, at most one run per second of the local time; every result
// reaches the bubbles through sigVoiceTransform. Task ages come from a
// monotonic clock, so a clock change times out nothing (both clocks are
// settable for tests).
class VSoundMsgManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPollMs = 2500;
    static constexpr qint64 kTaskTimeoutMs = 120000;
    static constexpr int kBatchSize = 10;

    static VSoundMsgManager* getInstance();

    // Registers the bubble's task (its id and request start) and connects
    // the bubble to the results; starts polling.
    void addTask(VSoundMsg* bubble);
    // One batch query; resolves with the ids that reached a final status
    // (none when the query fails) after their results were emitted.
    QtPromise::QPromise<QSet<QString>> getVoiceContentBatch(const QStringList& taskIds);

    // Milliseconds of the manager's monotonic clock.
    qint64 now() const;
    // ---- for tests ----
    void setClock(std::function<qint64()> clock);
    void setWallClock(std::function<QDateTime()> clock);
    void setPollInterval(int ms);
    const QTimer& pollTimer() const { return m_pollTimer; }
    QStringList pendingTasks() const;
    // Batch queries sent and not yet answered.
    bool isPolling() const { return m_queriesRunning > 0; }

signals:
    void sigVoiceTransform(const QMap<QString, VoiceResult>& mapResult);

protected slots:
    void sltVoiceTimer();

private:
    friend class VInstanceOwner;
    VSoundMsgManager();

    void removeTasks(const QSet<QString>& taskIds);
    void pollBatches(const QList<QStringList>& batches);

    QMap<QString, qint64> m_tasks;
    mutable QMutex m_mutex;
    QTimer m_pollTimer;
    QString m_lastRunStamp;
    int m_queriesRunning = 0;
    std::function<qint64()> m_clock;
    std::function<QDateTime()> m_wallClock;
};
