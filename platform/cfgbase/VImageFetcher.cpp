/*
 * Runs downloads from one shared queue and tells each batch of requests when its last file is
 * settled. fetch() turns missing files into jobs keyed by local path, pump() starts queued jobs
 * while slots are free, and finish() ends a job, credits the batches waiting on it and pumps
 * again. The job table, queue and running count are shared by all batches and have no lock.
 */
#include "VImageFetcher.h"

#include "VCacheFile.h"
#include "VHttpComm.h"
#include "VInstanceOwner.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace {
const char* const kImageFetcherTag = "VImageFetcher:";
}

VImageFetcher* VImageFetcher::getInstance()
{
    return VInstanceOwner::instance<VImageFetcher>();
}

VImageFetcher::VImageFetcher(QObject* parent)
    : QObject(parent)
{
}

VImageFetcher::~VImageFetcher() = default;

void VImageFetcher::fetch(const VFetchList& items, QObject* context, Done done)
{
    auto batch = std::make_shared<Batch>();
    batch->context = context;
    batch->hasContext = context != nullptr;
    batch->done = std::move(done);
    // One extra count, released below, so that done never runs inside fetch().
    batch->remaining = 1;
    for (const VFetchItem& item : items) {
        if (item.path.isEmpty() || item.url.isEmpty()) {
            ++batch->failed;
            continue;
        }
        // A file already present counts as neither fetched nor failed. With 5 items, 2 of them on
        // disk and 1 without an address, remaining becomes 1 + 2 = 3, and done gets (2, 1) if both
        // downloads work.
        if (QFileInfo::exists(item.path))
            continue;
        ++batch->remaining;
        auto& job = m_jobs[item.path];
        // A path that is queued or running keeps its first address, and the batch just joins it. A
        // path listed twice in one batch raises remaining twice and adds the batch twice, so the
        // counts still meet.
        if (!job) {
            job = std::make_shared<Job>();
            job->url = item.url;
            job->path = item.path;
            m_waiting.enqueue(item.path);
        }
        job->batches.append(batch);
    }
    finishLater(batch);
    pump();
}

void VImageFetcher::finishLater(const BatchPtr& batch)
{
    QTimer::singleShot(0, this, [batch] {
        --batch->remaining;
        settle(batch);
    });
}

void VImageFetcher::settle(const BatchPtr& batch)
{
    if (batch->remaining > 0 || !batch->done)
        return;
    // Moved out before the call so that it can run once at most. It is released with its captures
    // even when the context is gone.
    const Done done = std::move(batch->done);
    batch->done = nullptr;
    if (batch->hasContext && !batch->context)
        return;
    done(batch->fetched, batch->failed);
}

void VImageFetcher::pump()
{
    while (m_running < kMaxRunning && !m_waiting.isEmpty())
        start(m_waiting.dequeue());
}

void VImageFetcher::start(const QString& path)
{
    const auto job = m_jobs.value(path);
    if (!job)
        return;
    ++m_running;
    VHttpComm::getInstance()
        ->get(QUrl(job->url), kMaxBytes)
        .then(this,
              [path](const QByteArray& body) {
                  // An empty body counts as a failure and leaves no file behind.
                  return body.isEmpty() ? QtPromise::resolve(false) : VCacheFile::writeAsync(path, body);
              })
        .then(this, [this, path](bool written) { finish(path, written); })
        .fail(this, [this, path] { finish(path, false); });
}

void VImageFetcher::finish(const QString& path, bool ok)
{
    --m_running;
    // The job leaves m_jobs before any batch is settled, because done may call fetch() for the
    // same path and must get a new job, not join this ended one.
    const auto job = m_jobs.take(path);
    if (job) {
        if (!ok)
            qWarning().noquote() << kImageFetcherTag << "could not fetch" << path;
        for (const BatchPtr& batch : qAsConst(job->batches)) {
            --batch->remaining;
            ok ? ++batch->fetched : ++batch->failed;
            settle(batch);
        }
    }
    pump();
}
