#pragma once

namespace liteav {

// One device. Texts stay valid as long as the object does.
class ITXDeviceInfo
{
protected:
    virtual ~ITXDeviceInfo() { }

public:
    virtual const char* getDeviceName() = 0;
    virtual const char* getDevicePID() = 0;
    virtual void release() = 0;
};

} // namespace liteav
