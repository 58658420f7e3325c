/*
 * Keeps decoded frames in a QCache behind one mutex, with costs and budget both converted to KiB
 * by toKiB(). Callers receive copies, so an eviction cannot pull a frame from under them.
 */
#include "VFlashFrameCache.h"

#include "VInstanceOwner.h"

#include <QMutexLocker>

#include <algorithm>
#include <climits>

namespace {
int toKiB(qint64 bytes)
{
    // Rounds up: 1 byte costs 1 KiB and 1025 bytes cost 2. The clamp keeps huge sizes within
    // QCache's int.
    return static_cast<int>(std::clamp<qint64>((bytes + 1023) / 1024, 0, INT_MAX));
}
} // namespace

VFlashFrameCache* VFlashFrameCache::getInstance()
{
    return VInstanceOwner::instance<VFlashFrameCache>();
}

VFlashFrameCache::VFlashFrameCache()
    : m_frames(toKiB(kDefaultBudgetBytes))
{
}

int VFlashFrameCache::costOf(const VFlashDecodedFrame& frame)
{
    // A 480 x 240 frame at 4 bytes a pixel is 460800 bytes, or 450 KiB, so the default 32768 KiB
    // hold 72 of them.
    return std::max(1, toKiB(frame.image.sizeInBytes()));
}

bool VFlashFrameCache::find(const QString& key, VFlashDecodedFrame* frame) const
{
    // Even a lookup needs the lock, since object() marks the entry as recently used.
    QMutexLocker locker(&m_mutex);
    const VFlashDecodedFrame* found = m_frames.object(key);
    if (!found)
        return false;
    // Copied under the lock: another thread's insert() may delete the cached object right after.
    if (frame)
        *frame = *found;
    return true;
}

void VFlashFrameCache::insert(const QString& key, const VFlashDecodedFrame& frame)
{
    if (frame.isNull())
        return;
    QMutexLocker locker(&m_mutex);
    // QCache owns the new frame from here and deletes it at once when its cost exceeds the whole
    // budget.
    m_frames.insert(key, new VFlashDecodedFrame(frame), costOf(frame));
}

void VFlashFrameCache::clear()
{
    QMutexLocker locker(&m_mutex);
    m_frames.clear();
}

void VFlashFrameCache::setBudgetBytes(qint64 bytes)
{
    QMutexLocker locker(&m_mutex);
    // Lowering the budget evicts frames right away; a budget of 1500 bytes is kept, and reported,
    // as 2048.
    m_frames.setMaxCost(toKiB(std::max<qint64>(0, bytes)));
}

qint64 VFlashFrameCache::budgetBytes() const
{
    QMutexLocker locker(&m_mutex);
    return qint64(m_frames.maxCost()) * 1024;
}

qint64 VFlashFrameCache::usedBytes() const
{
    QMutexLocker locker(&m_mutex);
    return qint64(m_frames.totalCost()) * 1024;
}
