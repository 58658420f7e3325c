#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace liteav {
class ITRTCCloudCallback;
}

// The registered cloud callbacks. Dispatch holds the lock, so once remove()
// returns no call to that callback is running or will start. A callback may
// add or remove callbacks from inside a dispatch.
class VTrtcCallbackHub
{
public:
    void add(liteav::ITRTCCloudCallback* callback);
    void remove(liteav::ITRTCCloudCallback* callback);
    void dispatch(const std::function<void(liteav::ITRTCCloudCallback*)>& call);
    int count() const;

private:
    bool contains(liteav::ITRTCCloudCallback* callback) const;

    mutable std::recursive_mutex m_mutex;
    std::vector<liteav::ITRTCCloudCallback*> m_callbacks; // not owned
};
