#pragma once

#include <QMutex>

#include <functional>
#include <memory>

// Three frame slots between the engine's render thread (write) and the GUI
// thread (nextReadable). The writer never moves onto the slot being read and
// the reader never onto the slot being written, so the painter reads its slot
// without the lock.
class FrameTripleBuffer
{
public:
    struct Frame
    {
        std::unique_ptr<char[]> data; // kSlotBytes, allocated once
        int width = 0;
        int height = 0;
        int length = 0; // valid bytes at the start of data
    };

    static constexpr int kSlotBytes = 8780800;
    static constexpr int kSlotCount = 3;

    FrameTripleBuffer();
    ~FrameTripleBuffer();
    FrameTripleBuffer(const FrameTripleBuffer&) = delete;
    FrameTripleBuffer& operator=(const FrameTripleBuffer&) = delete;

    // Copies one BGRA frame into the write slot. Refused (false): no data, an
    // empty or oversized length, a size that is not positive or needs more
    // than length bytes, or accept() false (called under the mutex, so a check
    // and the write form one section).
    bool write(const char* data, unsigned length, int width, int height, const std::function<bool()>& accept = {});
    // The newest completed slot, else the slot read last, else the blank frame.
    // fresh: whether it is another slot than the one read last.
    const Frame* nextReadable(bool* fresh = nullptr);
    // Whether nextReadable() would move on to another slot.
    bool hasFresh() const;
    void reset();

    // Guards the indices and the slot being written; owners guard state that
    // write's accept() reads with it.
    QMutex& mutex() const { return m_mutex; }
    // Frames taken since construction or the last reset.
    int writtenCount();

private:
    static bool fits(unsigned length, int width, int height);
    int freshIndex() const; // under the mutex: the slot to read next, or -1

    Frame m_blank;
    Frame m_slots[kSlotCount];
    int m_writeIndex = 0;
    int m_readIndex = -1;
    int m_written = 0;
    mutable QMutex m_mutex;
};
