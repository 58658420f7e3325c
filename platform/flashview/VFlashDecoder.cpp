/*
 * Keeps a small window of decoded frames ready ahead of playback. prefetch sorts the window into
 * frames at hand and frames wanted, startJob sends the wanted ones to a pool thread, and the
 * results return through the mailbox to onJobFrame and onJobDone. One job runs at a time for a
 * source; what is asked for meanwhile waits in m_wanted until it is done or the pause ends.
 */
#include "VFlashDecoder.h"

#include "VFlashDecodeJob.h"
#include "VFlashFrameCache.h"
#include "VFlashMailbox.h"
#include "VFlashMovieCursor.h"
#include "VFlashSource.h"
#include "VInstanceOwner.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace {
constexpr int kPoolThreads = 2;

// The decoders' pool; deleting it waits for the jobs still running.
class DecodePool : public QThreadPool
{
public:
    DecodePool() { setMaxThreadCount(kPoolThreads); }
};
} // namespace

VFlashDecoder::VFlashDecoder(QObject* parent)
    : QObject(parent)
{
}

VFlashDecoder::~VFlashDecoder()
{
    // The job's handlers hold a plain pointer to this decoder, so they must be cut off before it
    // goes. The job itself shares ownership of source, cursor and mailbox and can end on its own.
    if (m_mailbox)
        m_mailbox->close();
}

QThreadPool* VFlashDecoder::pool()
{
    // A process without an application object uses the global pool.
    if (!QCoreApplication::instance())
        return QThreadPool::globalInstance();
    // The jobs use the frame cache: made first, it goes after the pool has
    // waited for them.
    VFlashFrameCache::getInstance();
    return VInstanceOwner::instance<DecodePool>();
}

void VFlashDecoder::setSource(std::shared_ptr<const VFlashSource> source)
{
    // Frames are known by index alone: without this, frame 3 of the old source could be taken for
    // frame 3 of the new one.
    if (m_mailbox)
        m_mailbox->close();
    m_mailbox.reset();
    m_source = std::move(source);
    m_cursor.reset();
    if (m_source && m_source->kind() == VFlashSource::Movie)
        m_cursor = std::make_shared<VFlashMovieCursor>(m_source->location(), m_source->frameCount());
    m_ready.clear();
    m_wanted.clear();
    m_inJob.clear();
    m_failed.clear();
    // A job of the old source may still be finishing, but its end is not waited for, so the new
    // source can start at once.
    m_jobRunning = false;
    m_useCache = true;
    if (m_source) {
        const QSize canvas = m_source->canvas();
        // Size of the whole animation at 4 bytes a pixel: 50 frames of 400x300 make 24,000,000
        // bytes.
        const qint64 bytes = qint64(canvas.width()) * canvas.height() * 4 * m_source->frameCount();
        m_useCache = bytes <= VFlashFrameCache::getInstance()->budgetBytes();
    }
}

void VFlashDecoder::setPaused(bool paused)
{
    // A running job is not interrupted; the pause only holds back the next one, and m_wanted is
    // kept for it.
    m_paused = paused;
    if (!m_paused && !m_jobRunning && !m_wanted.isEmpty())
        startJob();
}

QVector<int> VFlashDecoder::window(int index, int count) const
{
    QVector<int> indices;
    const int total = m_source ? m_source->frameCount() : 0;
    if (index < 0 || index >= total)
        return indices;
    // Capped at the total so that no index appears twice. The window wraps for looping: from 8
    // with count 4 of 10 frames it is 8, 9, 0, 1.
    count = qBound(1, count, total);
    for (int i = 0; i < count; ++i)
        indices.append((index + i) % total);
    return indices;
}

void VFlashDecoder::prefetch(int index, int count)
{
    const QVector<int> indices = window(index, count);
    // Frames outside the new window are of no more use.
    for (auto it = m_ready.begin(); it != m_ready.end();) {
        if (indices.contains(it.key()))
            ++it;
        else
            it = m_ready.erase(it);
    }
    // Rebuilt on every call, so the latest window wins and indices still waiting from an earlier
    // one are dropped.
    m_wanted.clear();
    for (int i : indices) {
        if (m_ready.contains(i) || m_inJob.contains(i) || m_failed.contains(i))
            continue;
        VFlashDecodedFrame cached;
        if (m_useCache && VFlashFrameCache::getInstance()->find(m_source->frame(i).cacheKey, &cached))
            m_ready.insert(i, cached);
        else
            m_wanted.append(i);
    }
    if (!m_jobRunning && !m_paused && !m_wanted.isEmpty())
        startJob();
}

// Copies the frame and leaves it in m_ready, where it stays until prefetch moves the window past
// it or the source changes.
bool VFlashDecoder::take(int index, VFlashDecodedFrame* frame) const
{
    const auto it = m_ready.constFind(index);
    if (it == m_ready.constEnd())
        return false;
    if (frame)
        *frame = it.value();
    return true;
}

void VFlashDecoder::startJob()
{
    if (!m_mailbox)
        m_mailbox = std::make_shared<VFlashMailbox>(this);
    // These indices stay listed while the job runs, so prefetch does not ask for them twice.
    // Running one job at a time also keeps the movie cursor to one thread.
    m_inJob = m_wanted;
    m_wanted.clear();
    m_jobRunning = true;
    // The handlers run on this object's thread and only while it lives.
    auto job = new VFlashDecodeJob(
        m_source, m_cursor, m_mailbox, m_inJob,
        [this](int index, const VFlashDecodedFrame& frame) { onJobFrame(index, frame); }, [this] { onJobDone(); },
        m_useCache);
    pool()->start(job);
}

void VFlashDecoder::onJobFrame(int index, const VFlashDecodedFrame& frame)
{
    // The lists are brought up to date before the signals go out, because a receiver may call
    // take, hasFailed or prefetch from its slot.
    m_inJob.removeAll(index);
    if (frame.isNull()) {
        m_failed.insert(index);
        emit sigFrameFailed(index);
        return;
    }
    m_ready.insert(index, frame);
    emit sigFrameReady(index);
}

void VFlashDecoder::onJobDone()
{
    // Cleared first, since startJob sets it again when frames were asked for during the job.
    m_jobRunning = false;
    m_inJob.clear();
    if (!m_paused && !m_wanted.isEmpty())
        startJob();
}
