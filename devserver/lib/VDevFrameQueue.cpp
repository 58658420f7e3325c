#include "VDevFrameQueue.h"

std::shared_ptr<VDevFrameQueue> VDevFrameQueue::create()
{
    return std::shared_ptr<VDevFrameQueue>(new VDevFrameQueue);
}

void VDevFrameQueue::add(Job job)
{
    m_waiting.push_back(std::move(job));
    runWaiting();
}

void VDevFrameQueue::runWaiting()
{
    if (m_running)
        return;
    // A job may drop the last other owner (its connection closed).
    const std::shared_ptr<VDevFrameQueue> keep = shared_from_this();
    m_running = true;
    while (!m_busy && !m_waiting.empty()) {
        const Job job = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_busy = true;
        const std::weak_ptr<VDevFrameQueue> queue = keep;
        const auto called = std::make_shared<bool>(false);
        job([queue, called] {
            if (*called)
                return;
            *called = true;
            if (const std::shared_ptr<VDevFrameQueue> alive = queue.lock())
                alive->finished();
        });
    }
    m_running = false;
}

void VDevFrameQueue::finished()
{
    m_busy = false;
    runWaiting();
}
