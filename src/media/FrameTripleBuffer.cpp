/*
 * Passes frames from one thread to another through a ring of preallocated slots, with two indices
 * under one mutex. write fills the slot at m_writeIndex and then steps on; nextReadable and
 * hasFresh both ask freshIndex whether the slot after m_readIndex has been left by the writer. The
 * pointer from nextReadable is used after the lock is released, so it is meant to be read only
 * until the next call.
 */
#include "FrameTripleBuffer.h"

#include <QDebug>

#include <cstring>

FrameTripleBuffer::FrameTripleBuffer()
{
    // Left uninitialised: pages are only mapped once frames use them.
    for (Frame& slot : m_slots)
        slot.data.reset(new char[kSlotBytes]);
}

FrameTripleBuffer::~FrameTripleBuffer() = default;

bool FrameTripleBuffer::fits(unsigned length, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    // qint64 keeps a product such as 30000 x 30000 x 4 = 3.6 billion from overflowing int. Bytes
    // beyond the picture are allowed.
    return qint64(width) * qint64(height) * 4 <= qint64(length);
}

bool FrameTripleBuffer::write(const char* data, unsigned length, int width, int height,
                              const std::function<bool()>& accept)
{
    if (!data)
        return false;
    if (length == 0 || length >= unsigned(kSlotBytes)) {
        qInfo().noquote() << "视频长度错误" << length;
        return false;
    }
    if (!fits(length, width, height)) {
        qInfo().noquote() << "视频尺寸错误" << width << height << length;
        return false;
    }
    QMutexLocker locker(&m_mutex);
    if (accept && !accept())
        return false;
    Frame& slot = m_slots[m_writeIndex];
    std::memcpy(slot.data.get(), data, length);
    slot.width = width;
    slot.height = height;
    slot.length = int(length);
    ++m_written;
    // With the reader on slot 0 and the writer on slot 2, next is 0: the index stays and the
    // following frame overwrites slot 2.
    const int next = (m_writeIndex + 1) % kSlotCount;
    if (next != m_readIndex)
        m_writeIndex = next;
    return true;
}

int FrameTripleBuffer::freshIndex() const
{
    // m_readIndex starts at -1, so the first candidate is slot 0, fresh once the first write has
    // moved m_writeIndex to 1.
    const int candidate = (m_readIndex + 1) % kSlotCount;
    return candidate == m_writeIndex ? -1 : candidate;
}

const FrameTripleBuffer::Frame* FrameTripleBuffer::nextReadable(bool* fresh)
{
    QMutexLocker locker(&m_mutex);
    const int candidate = freshIndex();
    if (fresh)
        *fresh = candidate >= 0;
    if (candidate >= 0)
        m_readIndex = candidate;
    return m_readIndex >= 0 ? &m_slots[m_readIndex] : &m_blank;
}

bool FrameTripleBuffer::hasFresh() const
{
    QMutexLocker locker(&m_mutex);
    return freshIndex() >= 0;
}

void FrameTripleBuffer::reset()
{
    QMutexLocker locker(&m_mutex);
    m_writeIndex = 0;
    m_readIndex = -1;
    m_written = 0;
    // A slot that was never written has length 0, so its memory stays untouched.
    for (Frame& slot : m_slots) {
        // Only the bytes a frame used hold picture data.
        std::memset(slot.data.get(), 0, size_t(slot.length));
        slot.width = 0;
        slot.height = 0;
        slot.length = 0;
    }
}

int FrameTripleBuffer::writtenCount()
{
    QMutexLocker locker(&m_mutex);
    return m_written;
}
