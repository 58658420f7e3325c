#pragma once

#include "ITXDeviceInfo.h"

#include <string>

// A device handed out by VTrtcDeviceManager::getCurrentDevice; the manager
// owns it, release() does nothing.
class VTrtcDeviceInfo : public liteav::ITXDeviceInfo
{
public:
    VTrtcDeviceInfo(std::string name, std::string pid);
    ~VTrtcDeviceInfo() override;

    const char* getDeviceName() override;
    const char* getDevicePID() override;
    void release() override;

private:
    const std::string m_name;
    const std::string m_pid;
};
