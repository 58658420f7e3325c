#pragma once

#include "TRTCTypeDef.h"

#include <map>
#include <mutex>
#include <string>

namespace liteav {
class ITRTCVideoRenderCallback;
}

// Render callbacks and started remote views. Delivery holds the lock, so once
// a callback is removed or a view stopped no frame reaches it any more.
class VTrtcRenderHub
{
public:
    // 0, or ERR_RENDER_FORMAT_UNSUPPORTED for anything but BGRA32 buffers.
    int setLocal(liteav::TRTCVideoPixelFormat format, liteav::TRTCVideoBufferType type,
                 liteav::ITRTCVideoRenderCallback* callback);
    int setRemote(const std::string& userId, liteav::TRTCVideoPixelFormat format, liteav::TRTCVideoBufferType type,
                  liteav::ITRTCVideoRenderCallback* callback);

    void startView(const std::string& userId, liteav::TRTCVideoStreamType type);
    void stopView(const std::string& userId);
    void stopAllViews();

    bool wantsLocal() const;
    bool wantsRemote(const std::string& userId) const;

    // False when nobody took the frame.
    bool deliverLocal(liteav::TRTCVideoFrame& frame);
    bool deliverRemote(const std::string& userId, liteav::TRTCVideoFrame& frame);

private:
    static int checkFormat(liteav::TRTCVideoPixelFormat format, liteav::TRTCVideoBufferType type,
                           liteav::ITRTCVideoRenderCallback* callback);

    mutable std::recursive_mutex m_mutex;
    liteav::ITRTCVideoRenderCallback* m_local = nullptr; // not owned
    std::map<std::string, liteav::ITRTCVideoRenderCallback*> m_remote; // not owned
    std::map<std::string, liteav::TRTCVideoStreamType> m_views;
};
