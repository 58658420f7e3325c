/*
 * Keeps one device's name and id in constant strings, so the returned pointers stay valid as long
 * as the object.
 */
#include "VTrtcDeviceInfo.h"

#include <utility>

VTrtcDeviceInfo::VTrtcDeviceInfo(std::string name, std::string pid)
    : m_name(std::move(name))
    , m_pid(std::move(pid))
{
}

VTrtcDeviceInfo::~VTrtcDeviceInfo() = default;

const char* VTrtcDeviceInfo::getDeviceName()
{
    return m_name.c_str();
}

const char* VTrtcDeviceInfo::getDevicePID()
{
    return m_pid.c_str();
}

void VTrtcDeviceInfo::release()
{
}
