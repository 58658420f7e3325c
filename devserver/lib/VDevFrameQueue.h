#pragma once

#include <deque>
#include <functional>
#include <memory>

// The frames of one connection, handled one at a time in the order they
// came: a frame whose handling waits (for the owner's thread) holds back the
// later ones. Held by a shared pointer; a done call after the queue went is
// ignored.
class VDevFrameQueue : public std::enable_shared_from_this<VDevFrameQueue>
{
public:
    using Done = std::function<void()>;
    // Handles one frame and calls done when it is through (at once or later).
    using Job = std::function<void(const Done& done)>;

    static std::shared_ptr<VDevFrameQueue> create();
    // Runs the job now when no other is running, else after the ones before it.
    void add(Job job);

private:
    VDevFrameQueue() = default;
    void runWaiting();
    void finished();

    std::deque<Job> m_waiting;
    bool m_busy = false;
    bool m_running = false;
};
