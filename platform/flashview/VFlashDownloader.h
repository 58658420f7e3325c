#pragma once

#include "VFailureMemory.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVector>

#include <functional>
#include <memory>

class QTemporaryFile;
class VFlashFileSink;
class VFlashMailbox;

// Fetches missing animation folders: streams the address into a temporary
// file through VHttpComm (capped, idle time-out; the file written on a thread
// of its own), then unpacks it on that thread into a staging folder that is renamed to the target once complete,
// so a folder only ever appears whole. A zip is unpacked through ZipUtils
// (entries outside the folder refused); a bare GIF/WebP/PNG is stored as
// "<name>.<suffix>". Requests for a folder already being fetched share the
// download; a folder whose fetch failed fails again at once for a minute
// (kFailureMemoryMs), without a request. GUI thread only.
class VFlashDownloader : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void(bool ok)>;

    static constexpr qint64 kMaxDownloadBytes = 256LL * 1024 * 1024;
    static constexpr int kTransferTimeoutMs = 30000;
    static constexpr qint64 kFailureMemoryMs = 60000;
    // Milliseconds of a steady clock (tests); empty: the process's own.
    using Clock = std::function<qint64()>;

    static VFlashDownloader* getInstance();
    ~VFlashDownloader() override;

    // Calls done (on this thread, later, never at once) with true when the
    // folder is there; nothing when context is gone by then.
    void fetch(const QUrl& url, const QString& folder, const QString& name, QObject* context, Callback done);
    bool isFetching(const QString& folder) const;
    void setClock(Clock clock);

private:
    struct Waiter
    {
        QPointer<QObject> context;
        Callback done;
    };
    struct Task
    {
        QUrl url;
        QString folder;
        QString name;
        std::shared_ptr<QTemporaryFile> file;
        std::unique_ptr<VFlashFileSink> sink;
        QVector<Waiter> waiters;
    };

    friend class VInstanceOwner;
    explicit VFlashDownloader(QObject* parent = nullptr);

    static QString folderKey(const QString& folder);
    void start(Task& task);
    void onDownloaded(const QString& key);
    void unpack(const QString& key);
    void complete(const QString& key, bool ok, const QString& error);
    static void failLater(QObject* context, Callback done);
    qint64 now() const;

    QHash<QString, std::shared_ptr<Task>> m_tasks;
    VFailureMemory m_failures { kFailureMemoryMs }; // by folder
    Clock m_clock;
    QElapsedTimer m_steady;
    std::shared_ptr<VFlashMailbox> m_mailbox;
};
