/*
 * Downloads missing animation folders and answers everyone waiting for them. fetch() files a Task
 * under the folder's normalised path, or joins the one already there; start() streams the address
 * into the task's sink; onDownloaded() and unpack() queue the installation behind the last write
 * on the sink's thread. The result returns through m_mailbox to complete(), where the success and
 * failure paths of a started task both end. m_tasks is touched on the GUI thread alone, which is
 * why it has no lock.
 */
#include "VFlashDownloader.h"

#include "KxPromiseError.h"
#include "VFlashFileSink.h"
#include "VFlashMailbox.h"
#include "VFlashUnpacker.h"
#include "VHttpComm.h"
#include "VInstanceOwner.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>

namespace {
const QString kFlashDownloaderTag = QStringLiteral("FlashView:");

bool isWebUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
} // namespace

VFlashDownloader* VFlashDownloader::getInstance()
{
    return VInstanceOwner::instance<VFlashDownloader>();
}

VFlashDownloader::VFlashDownloader(QObject* parent)
    : QObject(parent)
    , m_mailbox(std::make_shared<VFlashMailbox>(this))
{
    // now() reads elapsed(), which means nothing before the timer is started.
    m_steady.start();
}

// Running downloads are aborted with this object (their scope).
VFlashDownloader::~VFlashDownloader()
{
    // Closed before the members go: destroying a task's sink waits for its thread, and an
    // installation ending meanwhile finds the box closed instead of calling into a half-destroyed
    // object.
    m_mailbox->close();
}

QString VFlashDownloader::folderKey(const QString& folder)
{
    // Different spellings of one folder must share a task: "/a/b/../c/" and "/a/c" both give
    // "/a/c".
    return QFileInfo(QDir::cleanPath(folder)).absoluteFilePath();
}

bool VFlashDownloader::isFetching(const QString& folder) const
{
    return m_tasks.contains(folderKey(folder));
}

void VFlashDownloader::setClock(Clock clock)
{
    // An empty clock brings m_steady back. Failure times already remembered keep the zero point of
    // the clock they were read from.
    m_clock = std::move(clock);
}

qint64 VFlashDownloader::now() const
{
    return m_clock ? m_clock() : m_steady.elapsed();
}

void VFlashDownloader::failLater(QObject* context, Callback done)
{
    // The zero timer fires from the event loop, so after fetch() has returned, and not at all once
    // context is destroyed.
    QTimer::singleShot(0, context, [done = std::move(done)] {
        if (done)
            done(false);
    });
}

void VFlashDownloader::fetch(const QUrl& url, const QString& folder, const QString& name, QObject* context,
                             Callback done)
{
    const QString key = folderKey(folder);
    if (folder.isEmpty() || !isWebUrl(url)) {
        qWarning().noquote() << kFlashDownloaderTag << "cannot fetch" << VHttpComm::safeUrlText(url) << "into"
                             << folder;
        failLater(context, std::move(done));
        return;
    }
    if (m_failures.failedLately(key, url.toString(), now())) {
        failLater(context, std::move(done));
        return;
    }
    const auto running = m_tasks.constFind(key);
    if (running != m_tasks.constEnd()) {
        // A joining request gets the result of the running task; its own url and name are not
        // used.
        running.value()->waiters.append(Waiter { context, std::move(done) });
        return;
    }
    auto task = std::make_shared<Task>();
    task->url = url;
    task->folder = key;
    task->name = name;
    task->waiters.append(Waiter { context, std::move(done) });
    m_tasks.insert(key, task);
    start(*task);
}

void VFlashDownloader::start(Task& task)
{
    // The callbacks below carry a copy of the key rather than the task, which may have left
    // m_tasks when they run.
    const QString key = task.folder;
    task.file
        = std::make_shared<QTemporaryFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("cv_flash_XXXXXX.download")));
    if (!task.file->open()) {
        // Deferred because complete() calls the waiters, and they must not run inside fetch().
        QTimer::singleShot(0, this,
                           [this, key] { complete(key, false, QStringLiteral("cannot create a temporary file")); });
        return;
    }
    task.sink = std::make_unique<VFlashFileSink>(task.file);
    qInfo().noquote() << kFlashDownloaderTag << "下载动画" << VHttpComm::safeUrlText(task.url) << "->" << key;
    VHttpComm::getInstance()
        ->download(task.url, task.sink.get(), kMaxDownloadBytes, kTransferTimeoutMs, this)
        .then(this, [this, key](qint64) { onDownloaded(key); })
        .fail(this, [this, key](const KxPromiseError& error) { complete(key, false, error.message()); });
}

void VFlashDownloader::onDownloaded(const QString& key)
{
    const std::shared_ptr<Task> task = m_tasks.value(key);
    if (!task)
        return;
    unpack(key);
}

// On the file's thread, once the download is written.
void VFlashDownloader::unpack(const QString& key)
{
    // onDownloaded() has checked that the task exists. Its strings are copied for the job, so the
    // sink's thread does not reach into m_tasks.
    const std::shared_ptr<Task> task = m_tasks.value(key);
    const QString folder = task->folder;
    const QString name = task->name;
    std::shared_ptr<VFlashMailbox> mailbox = m_mailbox;
    task->sink->after([this, mailbox, folder, name, key](QTemporaryFile& file, bool failed) {
        // Closing flushes the file before the unpacker opens it by name.
        file.close();
        QString error = failed ? QStringLiteral("cannot write the download") : QString();
        const bool ok = !failed && VFlashUnpacker::install(file.fileName(), folder, name, &error);
        mailbox->post([this, key, ok, error] { complete(key, ok, error); });
    });
}

void VFlashDownloader::complete(const QString& key, bool ok, const QString& error)
{
    // Taking the task out first means its waiters are answered once, and that a waiter calling
    // fetch() again for this folder does not join a finished task.
    const std::shared_ptr<Task> task = m_tasks.take(key);
    if (!task)
        return;
    if (ok) {
        qInfo().noquote() << kFlashDownloaderTag << "动画下载完成" << key;
        m_failures.succeeded(key);
    } else {
        qWarning().noquote() << kFlashDownloaderTag << "动画下载失败" << key << error;
        // Remembered before the waiters run, so that an immediate retry from a callback already
        // meets the failure.
        m_failures.failed(key, task->url.toString(), now());
    }
    for (const Waiter& waiter : qAsConst(task->waiters)) {
        if (waiter.context && waiter.done)
            waiter.done(ok);
    }
}
