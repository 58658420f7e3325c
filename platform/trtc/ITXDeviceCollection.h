#pragma once

#include <cstdint>

namespace liteav {

// A snapshot list of devices; the caller ends it with release(). An index out
// of range reads as an empty text.
class ITXDeviceCollection
{
protected:
    virtual ~ITXDeviceCollection() { }

public:
    virtual uint32_t getCount() = 0;
    virtual const char* getDeviceName(uint32_t index) = 0;
    virtual const char* getDevicePID(uint32_t index) = 0;
    virtual void release() = 0;
};

} // namespace liteav
