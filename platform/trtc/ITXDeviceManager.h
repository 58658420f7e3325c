#pragma once

#include "TRTCTypeDef.h"

namespace liteav {

class ITXDeviceCollection;
class ITXDeviceInfo;

// Capture and playback devices.
class ITXDeviceManager
{
protected:
    virtual ~ITXDeviceManager() { }

public:
    // A new collection (never null for a known type); release() it.
    virtual ITXDeviceCollection* getDevicesList(TXMediaDeviceType type) = 0;
    // 0 on success; the id is kept as given.
    virtual int setCurrentDevice(TXMediaDeviceType type, const char* deviceId) = 0;
    // The chosen device, else the system default (empty texts when there is
    // none); null for an unknown type. Owned by the manager: release() is
    // accepted and does nothing.
    virtual ITXDeviceInfo* getCurrentDevice(TXMediaDeviceType type) = 0;
};

} // namespace liteav
