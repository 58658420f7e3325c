/*
 * Keeps a duplicate-free list of callback pointers and calls them one after another under a single
 * recursive mutex. Recursion lets a callback re-enter the hub on the dispatching thread, while
 * other threads wait until the round ends.
 */
#include "VTrtcCallbackHub.h"

#include <algorithm>

void VTrtcCallbackHub::add(liteav::ITRTCCloudCallback* callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (callback && !contains(callback))
        m_callbacks.push_back(callback);
}

void VTrtcCallbackHub::remove(liteav::ITRTCCloudCallback* callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_callbacks.erase(std::remove(m_callbacks.begin(), m_callbacks.end(), callback), m_callbacks.end());
}

void VTrtcCallbackHub::dispatch(const std::function<void(liteav::ITRTCCloudCallback*)>& call)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The loop walks a copy, because add or remove inside a callback can reallocate or shift
    // m_callbacks. A callback added during the round is first called in the next one.
    const std::vector<liteav::ITRTCCloudCallback*> snapshot = m_callbacks;
    for (liteav::ITRTCCloudCallback* callback : snapshot) {
        // one removed by an earlier callback of this round is skipped
        if (contains(callback))
            call(callback);
    }
}

int VTrtcCallbackHub::count() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return static_cast<int>(m_callbacks.size());
}

// Takes no lock itself, so call it with m_mutex held.
bool VTrtcCallbackHub::contains(liteav::ITRTCCloudCallback* callback) const
{
    return std::find(m_callbacks.begin(), m_callbacks.end(), callback) != m_callbacks.end();
}
