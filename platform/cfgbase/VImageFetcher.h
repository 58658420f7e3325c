#pragma once

#include "VFetchItem.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQueue>

#include <functional>
#include <memory>

// Downloads table pictures into their local files: files already present are
// skipped, a file is written whole or not at all (QSaveFile), the same file
// is fetched once even when several batches ask, and at most kMaxRunning
// downloads run at a time. A body over kMaxBytes is aborted as it arrives.
// GUI thread only.
class VImageFetcher : public QObject
{
    Q_OBJECT

public:
    using Done = std::function<void(int fetched, int failed)>;

    static constexpr int kMaxRunning = 4;
    static constexpr qint64 kMaxBytes = 32LL * 1024 * 1024;

    static VImageFetcher* getInstance();
    ~VImageFetcher() override;

    // done runs later on this thread once every item is settled (also when
    // nothing was missing); not at all when context is gone by then. Items
    // without address or path count as failed.
    void fetch(const VFetchList& items, QObject* context, Done done);
    int runningCount() const { return m_running; }

private:
    struct Batch
    {
        QPointer<QObject> context;
        Done done;
        int remaining = 0;
        int fetched = 0;
        int failed = 0;
        bool hasContext = false;
    };
    using BatchPtr = std::shared_ptr<Batch>;
    struct Job
    {
        QString url;
        QString path;
        QVector<BatchPtr> batches;
    };

    explicit VImageFetcher(QObject* parent = nullptr);
    friend class VInstanceOwner;

    void pump();
    void start(const QString& path);
    void finish(const QString& path, bool ok);
    static void settle(const BatchPtr& batch);
    void finishLater(const BatchPtr& batch);

    QHash<QString, std::shared_ptr<Job>> m_jobs; // by local path
    QQueue<QString> m_waiting;
    int m_running = 0;
};
