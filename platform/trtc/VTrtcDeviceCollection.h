/*
 * Holds the list that getDevicesList() hands to its caller; the vector is const, so pointers to
 * names and ids stay valid as long as the collection.
 */
#pragma once

#include "ITXDeviceCollection.h"

#include <string>
#include <utility>
#include <vector>

// A snapshot of (name, pid) pairs; release() deletes it.
class VTrtcDeviceCollection : public liteav::ITXDeviceCollection
{
public:
    using Device = std::pair<std::string, std::string>;

    explicit VTrtcDeviceCollection(std::vector<Device> devices);
    ~VTrtcDeviceCollection() override;

    uint32_t getCount() override;
    const char* getDeviceName(uint32_t index) override;
    const char* getDevicePID(uint32_t index) override;
    void release() override;

private:
    const std::vector<Device> m_devices;
};
