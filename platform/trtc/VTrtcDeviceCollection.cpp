/*
 * Serves a fixed list of devices by index; an index past the end yields an empty string instead of
 * null, and returned pointers refer to the stored strings until release().
 */
#include "VTrtcDeviceCollection.h"

VTrtcDeviceCollection::VTrtcDeviceCollection(std::vector<Device> devices)
    : m_devices(std::move(devices))
{
}

VTrtcDeviceCollection::~VTrtcDeviceCollection() = default;

uint32_t VTrtcDeviceCollection::getCount()
{
    return static_cast<uint32_t>(m_devices.size());
}

const char* VTrtcDeviceCollection::getDeviceName(uint32_t index)
{
    return index < m_devices.size() ? m_devices[index].first.c_str() : "";
}

const char* VTrtcDeviceCollection::getDevicePID(uint32_t index)
{
    return index < m_devices.size() ? m_devices[index].second.c_str() : "";
}

void VTrtcDeviceCollection::release()
{
    delete this;
}
