/*
 * Keeps a table of pending voice-to-text tasks, each id with the time its request started, and
 * asks the CMS service about them until they finish or time out. Adding a task starts a repeating
 * timer; each run copies the table, splits it into batches and sends one query per batch. Replies
 * are emitted to the bubbles and finished ids leave the table. A run that finds the table empty
 * stops the timer. m_mutex guards the table alone.
 */
#include "VSoundMsgManager.h"

#include "KxPromiseError.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VInstanceOwner.h"
#include "VSoundMsg.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

namespace {
const char* const kVoiceMgrTag = "VSoundMsgManager:";
} // namespace

VSoundMsgManager* VSoundMsgManager::getInstance()
{
    return VInstanceOwner::instance<VSoundMsgManager>();
}

VSoundMsgManager::VSoundMsgManager()
{
    qRegisterMetaType<VoiceResult>("VoiceResult");
    // The lambda shares ownership of the elapsed timer, so the timer lives as long as the clock
    // function. Its zero is the manager's construction, so a request start is comparable only if
    // it was taken from now().
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    m_clock = [started] { return started->elapsed(); };
    m_wallClock = [] { return QDateTime::currentDateTime(); };
    m_pollTimer.setInterval(kPollMs);
    connect(&m_pollTimer, &QTimer::timeout, this, &VSoundMsgManager::sltVoiceTimer);
}

qint64 VSoundMsgManager::now() const
{
    return m_clock();
}

void VSoundMsgManager::setClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

void VSoundMsgManager::setWallClock(std::function<QDateTime()> clock)
{
    m_wallClock = std::move(clock);
    m_lastRunStamp.clear();
}

void VSoundMsgManager::setPollInterval(int ms)
{
    m_pollTimer.setInterval(ms);
}

QStringList VSoundMsgManager::pendingTasks() const
{
    QMutexLocker lock(&m_mutex);
    return m_tasks.keys();
}

void VSoundMsgManager::addTask(VSoundMsg* bubble)
{
    if (!bubble || bubble->taskId().isEmpty())
        return;
    {
        QMutexLocker lock(&m_mutex);
        // An id added again keeps one entry, and its age then counts from the new request start.
        m_tasks.insert(bubble->taskId(), bubble->requestStartMs());
    }
    // The unique connection keeps a bubble that is added again from getting each result twice. The
    // bubble receives the whole result map, other tasks' entries included.
    connect(this, &VSoundMsgManager::sigVoiceTransform, bubble, &VSoundMsg::sltVoiceTransform, Qt::UniqueConnection);
    if (!m_pollTimer.isActive())
        m_pollTimer.start();
}

void VSoundMsgManager::removeTasks(const QSet<QString>& taskIds)
{
    QMutexLocker lock(&m_mutex);
    for (const QString& id : taskIds)
        m_tasks.remove(id);
}

void VSoundMsgManager::sltVoiceTimer()
{
    // At most one run starts per second of the local time.
    const QString runStamp = m_wallClock().toString(QStringLiteral("yyyyMMddHHmmss"));
    if (runStamp == m_lastRunStamp)
        return;
    m_lastRunStamp = runStamp;
    const qint64 stamp = now();
    QMap<QString, qint64> tasks;
    {
        // The run works on a copy so that the lock is free before signals are emitted; a slot
        // calling addTask under this non-recursive mutex would deadlock.
        QMutexLocker lock(&m_mutex);
        tasks = m_tasks;
    }
    if (tasks.isEmpty()) {
        m_pollTimer.stop();
        return;
    }
    QSet<QString> timedOut;
    QMap<QString, VoiceResult> results;
    QList<QStringList> batches;
    QStringList batch;
    for (auto it = tasks.cbegin(); it != tasks.cend(); ++it) {
        const qint64 elapsed = stamp - it.value();
        // A task aged exactly 120000 ms is still queried; at 120001 it joins no batch and gets a
        // local result with status -1 and timeout set.
        if (elapsed > kTaskTimeoutMs) {
            qInfo().noquote() << kVoiceMgrTag << "getVoiceContentBatch timeout" << it.key() << elapsed;
            timedOut.insert(it.key());
            results.insert(it.key(), VoiceResult { it.key(), -1, QString(), true });
            continue;
        }
        batch << it.key();
        if (batch.size() == kBatchSize) {
            batches << batch;
            batch.clear();
        }
    }
    // The last batch may be short: 23 live tasks make batches of 10, 10 and 3.
    if (!batch.isEmpty())
        batches << batch;
    // The batches go first, then the timed-out tasks' results.
    pollBatches(batches);
    if (!results.isEmpty())
        emit sigVoiceTransform(results);
    removeTasks(timedOut);
}

void VSoundMsgManager::pollBatches(const QList<QStringList>& batches)
{
    if (batches.isEmpty())
        return;
    for (const QStringList& ids : batches) {
        ++m_queriesRunning;
        // A KxPromiseError arrives here as an empty set, so the counter also drops after a failed
        // query and its tasks stay pending.
        getVoiceContentBatch(ids).then(this, [this](const QSet<QString>& finished) {
            --m_queriesRunning;
            removeTasks(finished);
        });
    }
}

QtPromise::QPromise<QSet<QString>> VSoundMsgManager::getVoiceContentBatch(const QStringList& taskIds)
{
    if (taskIds.isEmpty())
        return QtPromise::resolve(QSet<QString>());
    QUrl url(VGlobalConfig::getInstance()->getConfig(QStringLiteral("cmsServer"))
             + QStringLiteral("voiceTransform/batchVoiceContent"));
    // Each id fully encoded: an id never adds query items of its own.
    QUrlQuery query;
    for (const QString& id : taskIds)
        query.addQueryItem(QStringLiteral("taskIds"), QString::fromLatin1(QUrl::toPercentEncoding(id)));
    url.setQuery(query);
    return VHttpComm::getInstance()
        ->post(url, QByteArray(), VHttpComm::Form)
        .then(
            this,
            [this](const QByteArray& body) {
                QSet<QString> finished;
                const QJsonObject reply = QJsonDocument::fromJson(body).object();
                // A body that isn't a JSON object reads as code 0. Nothing is emitted then, and
                // the tasks are asked about again until they time out.
                if (reply.value(QStringLiteral("code")).toInt(0) != 1)
                    return finished;
                QMap<QString, VoiceResult> results;
                for (const QJsonValue& value : reply.value(QStringLiteral("data")).toArray()) {
                    const QJsonObject item = value.toObject();
                    VoiceResult result;
                    result.taskId = item.value(QStringLiteral("taskId")).toString();
                    result.status = item.value(QStringLiteral("status")).toInt(-1);
                    result.message = item.value(QStringLiteral("message")).toString();
                    if (result.taskId.isEmpty())
                        continue;
                    results.insert(result.taskId, result);
                    // With A at status 3 and B at 1, both are emitted but only A is returned, so B
                    // stays pending.
                    if (result.status == 0 || result.status == 2 || result.status == 3)
                        finished.insert(result.taskId);
                }
                if (!results.isEmpty())
                    emit sigVoiceTransform(results);
                return finished;
            },
            [](const KxPromiseError&) { return QSet<QString>(); });
}
