#pragma once

#include "TRTCTypeDef.h"

namespace liteav {

// Receives decoded pictures on the engine's worker thread. userId is empty
// for the local preview. The frame and its data are valid during the call only.
class ITRTCVideoRenderCallback
{
public:
    virtual ~ITRTCVideoRenderCallback() { }

    virtual void onRenderVideoFrame(const char* userId, TRTCVideoStreamType streamType, TRTCVideoFrame* frame)
    {
        (void)userId;
        (void)streamType;
        (void)frame;
    }
};

} // namespace liteav
