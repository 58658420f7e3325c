/*
 * Hands video frames to the registered render callbacks. A remote frame is delivered only while
 * two independent entries exist for its user, one made by setRemote and one by startView, in
 * either order; a local frame needs the callback alone. Setters, queries and deliveries share one
 * recursive mutex, so a callback may call the hub again on its own thread, while other threads
 * wait until it returns.
 */
#include "VTrtcRenderHub.h"

#include "ITRTCVideoRenderCallback.h"
#include "TXLiteAVCode.h"

using namespace liteav;

int VTrtcRenderHub::checkFormat(TRTCVideoPixelFormat format, TRTCVideoBufferType type,
                                ITRTCVideoRenderCallback* callback)
{
    // A null callback means unregister, so it passes whatever format and type come with it.
    if (!callback)
        return ERR_NULL;
    if (format != TRTCVideoPixelFormat_BGRA32 || type != TRTCVideoBufferType_Buffer)
        return ERR_RENDER_FORMAT_UNSUPPORTED;
    return ERR_NULL;
}

int VTrtcRenderHub::setLocal(TRTCVideoPixelFormat format, TRTCVideoBufferType type, ITRTCVideoRenderCallback* callback)
{
    const int result = checkFormat(format, type, callback);
    if (result != ERR_NULL)
        return result;
    // Reached only after the check, so a refused call leaves the earlier callback in place.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_local = callback;
    return ERR_NULL;
}

int VTrtcRenderHub::setRemote(const std::string& userId, TRTCVideoPixelFormat format, TRTCVideoBufferType type,
                              ITRTCVideoRenderCallback* callback)
{
    // Tested first, so an empty user is refused even when the call would only unregister.
    if (userId.empty())
        return ERR_RENDER_INVALID_USER;
    const int result = checkFormat(format, type, callback);
    if (result != ERR_NULL)
        return result;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (callback)
        m_remote[userId] = callback;
    else
        m_remote.erase(userId);
    return ERR_NULL;
}

void VTrtcRenderHub::startView(const std::string& userId, TRTCVideoStreamType type)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Starting a view again just replaces its stream type.
    m_views[userId] = type;
}

void VTrtcRenderHub::stopView(const std::string& userId)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_views.erase(userId);
}

void VTrtcRenderHub::stopAllViews()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_views.clear();
}

bool VTrtcRenderHub::wantsLocal() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_local != nullptr;
}

bool VTrtcRenderHub::wantsRemote(const std::string& userId) const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The answer can be outdated once the lock is released, so deliverRemote looks both entries up
    // again.
    return m_views.count(userId) != 0 && m_remote.count(userId) != 0;
}

bool VTrtcRenderHub::deliverLocal(TRTCVideoFrame& frame)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_local)
        return false;
    // Runs under the lock: a slow callback holds up the hub calls of other threads.
    m_local->onRenderVideoFrame("", TRTCVideoStreamTypeBig, &frame);
    return true;
}

bool VTrtcRenderHub::deliverRemote(const std::string& userId, TRTCVideoFrame& frame)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const auto view = m_views.find(userId);
    const auto callback = m_remote.find(userId);
    if (view == m_views.end() || callback == m_remote.end())
        return false;
    // copied: the callback may change the maps while it runs
    ITRTCVideoRenderCallback* target = callback->second;
    const TRTCVideoStreamType type = view->second;
    target->onRenderVideoFrame(userId.c_str(), type, &frame);
    return true;
}
