#pragma once

#include "ITXDeviceManager.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class VTrtcDeviceInfo;

// Devices through Qt Multimedia: audio inputs (mic), audio outputs (speaker)
// and cameras. Empty lists are normal on a machine without devices. The id
// of an audio device is its Qt device name; a camera's id is its Qt device
// name and its name the description.
class VTrtcDeviceManager : public liteav::ITXDeviceManager
{
public:
    using Device = std::pair<std::string, std::string>; // name, id

    VTrtcDeviceManager();
    ~VTrtcDeviceManager() override;

    liteav::ITXDeviceCollection* getDevicesList(liteav::TXMediaDeviceType type) override;
    int setCurrentDevice(liteav::TXMediaDeviceType type, const char* deviceId) override;
    liteav::ITXDeviceInfo* getCurrentDevice(liteav::TXMediaDeviceType type) override;

    static bool isKnownType(liteav::TXMediaDeviceType type);
    static std::vector<Device> enumerate(liteav::TXMediaDeviceType type);

    // Simulated devices listed after the real ones (tests and demos); they
    // go with the cloud.
    static void addSimulated(liteav::TXMediaDeviceType type, const Device& device);
    // false when no simulated device has this id
    static bool removeSimulated(const std::string& deviceId, liteav::TXMediaDeviceType* type);
    static void clearSimulated();

private:
    static Device systemDefault(liteav::TXMediaDeviceType type);
    liteav::ITXDeviceInfo* cachedInfo(liteav::TXMediaDeviceType type, const Device& device);

    std::mutex m_mutex;
    std::map<liteav::TXMediaDeviceType, std::string> m_current;
    std::map<std::pair<int, Device>, std::unique_ptr<VTrtcDeviceInfo>> m_infos;
};
