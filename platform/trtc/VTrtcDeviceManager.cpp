/*
 * Lists, selects and describes microphones, speakers and cameras as (name, id) pairs. A listing
 * asks Qt afresh and then appends simulated devices, which are shared by the whole process under
 * their own mutex. The chosen ids and the info objects belong to one manager and are guarded by
 * m_mutex. Choosing a device only records its id; getCurrentDevice() resolves it later against a
 * new listing, or falls back to the system default.
 */
#include "VTrtcDeviceManager.h"
#include "VTrtcText.h"

#include "TXLiteAVCode.h"
#include "VTrtcDeviceCollection.h"
#include "VTrtcDeviceInfo.h"

#include <QAudioDeviceInfo>
#include <QCameraInfo>

#include <algorithm>

using namespace liteav;

using VTrtcText::utf8;

namespace {

std::vector<VTrtcDeviceManager::Device> audioDevices(QAudio::Mode mode)
{
    std::vector<VTrtcDeviceManager::Device> devices;
    for (const QAudioDeviceInfo& info : QAudioDeviceInfo::availableDevices(mode)) {
        const std::string name = utf8(info.deviceName());
        const VTrtcDeviceManager::Device device(name, name);
        // The name doubles as the id, so two entries with one name could not be told apart and
        // only the first is kept. An empty name would be an id that setCurrentDevice() refuses.
        // For example "Mic", "", "Mic", "Line" becomes "Mic", "Line".
        if (!name.empty() && std::find(devices.begin(), devices.end(), device) == devices.end())
            devices.push_back(device);
    }
    return devices;
}

std::vector<VTrtcDeviceManager::Device> cameraDevices()
{
    std::vector<VTrtcDeviceManager::Device> devices;
    for (const QCameraInfo& info : QCameraInfo::availableCameras()) {
        // A camera without a description is shown under its device name, so the list has no blank
        // entry for it.
        const QString name = info.description().isEmpty() ? info.deviceName() : info.description();
        devices.emplace_back(utf8(name), utf8(info.deviceName()));
    }
    return devices;
}

std::mutex& simulatedMutex()
{
    // A local static is built on first use, and the language makes that thread-safe, so start-up
    // order does not matter.
    static std::mutex mutex;
    return mutex;
}

// Returns the live list, so callers hold simulatedMutex() for as long as they use the reference.
std::vector<std::pair<TXMediaDeviceType, VTrtcDeviceManager::Device>>& simulatedDevices()
{
    static std::vector<std::pair<TXMediaDeviceType, VTrtcDeviceManager::Device>> devices;
    return devices;
}

std::vector<VTrtcDeviceManager::Device> simulatedOf(TXMediaDeviceType type)
{
    std::vector<VTrtcDeviceManager::Device> devices;
    // Matches are copied under the lock, so the caller can walk the result without holding it.
    std::lock_guard<std::mutex> lock(simulatedMutex());
    for (const auto& entry : simulatedDevices())
        if (entry.first == type)
            devices.push_back(entry.second);
    return devices;
}

std::vector<VTrtcDeviceManager::Device> realDevices(TXMediaDeviceType type)
{
    switch (type) {
    case TXMediaDeviceTypeMic:
        return audioDevices(QAudio::AudioInput);
    case TXMediaDeviceTypeSpeaker:
        return audioDevices(QAudio::AudioOutput);
    case TXMediaDeviceTypeCamera:
        return cameraDevices();
    default:
        return {};
    }
}

} // namespace

void VTrtcDeviceManager::addSimulated(TXMediaDeviceType type, const Device& device)
{
    std::lock_guard<std::mutex> lock(simulatedMutex());
    simulatedDevices().emplace_back(type, device);
}

bool VTrtcDeviceManager::removeSimulated(const std::string& deviceId, TXMediaDeviceType* type)
{
    std::lock_guard<std::mutex> lock(simulatedMutex());
    auto& devices = simulatedDevices();
    // Ids are not checked for duplicates on adding. This takes the first match of whatever type,
    // so a second device with the same id needs another call.
    const auto it = std::find_if(devices.begin(), devices.end(),
                                 [&deviceId](const auto& entry) { return entry.second.second == deviceId; });
    if (it == devices.end())
        return false;
    // The type is read before erase() makes the iterator invalid; callers who don't need it pass
    // null.
    if (type)
        *type = it->first;
    devices.erase(it);
    return true;
}

void VTrtcDeviceManager::clearSimulated()
{
    std::lock_guard<std::mutex> lock(simulatedMutex());
    simulatedDevices().clear();
}

VTrtcDeviceManager::VTrtcDeviceManager() = default;

VTrtcDeviceManager::~VTrtcDeviceManager() = default;

bool VTrtcDeviceManager::isKnownType(TXMediaDeviceType type)
{
    return type == TXMediaDeviceTypeMic || type == TXMediaDeviceTypeSpeaker || type == TXMediaDeviceTypeCamera;
}

std::vector<VTrtcDeviceManager::Device> VTrtcDeviceManager::enumerate(TXMediaDeviceType type)
{
    std::vector<Device> devices = realDevices(type);
    for (const Device& device : simulatedOf(type))
        devices.push_back(device);
    return devices;
}

VTrtcDeviceManager::Device VTrtcDeviceManager::systemDefault(TXMediaDeviceType type)
{
    if (type == TXMediaDeviceTypeCamera) {
        const QCameraInfo camera = QCameraInfo::defaultCamera();
        // Without a camera the pair is empty, so getCurrentDevice() returns an info object with
        // empty texts, not null.
        if (camera.isNull())
            return {};
        const QString name = camera.description().isEmpty() ? camera.deviceName() : camera.description();
        return Device(utf8(name), utf8(camera.deviceName()));
    }
    // Whatever is not a microphone counts as a speaker here, so callers check isKnownType() first.
    const QAudioDeviceInfo audio = type == TXMediaDeviceTypeMic ? QAudioDeviceInfo::defaultInputDevice()
                                                                : QAudioDeviceInfo::defaultOutputDevice();
    if (audio.isNull())
        return {};
    const std::string name = utf8(audio.deviceName());
    return Device(name, name);
}

ITXDeviceCollection* VTrtcDeviceManager::getDevicesList(TXMediaDeviceType type)
{
    if (!isKnownType(type))
        return nullptr;
    // handed over to the caller, who ends it with release()
    return std::make_unique<VTrtcDeviceCollection>(enumerate(type)).release();
}

int VTrtcDeviceManager::setCurrentDevice(TXMediaDeviceType type, const char* deviceId)
{
    if (!isKnownType(type))
        return ERR_DEVICE_INVALID_TYPE;
    if (!deviceId || !*deviceId)
        return ERR_DEVICE_INVALID_ID;
    // The id is not looked up, so a device that is absent now can be chosen and will be found once
    // it is listed.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_current[type] = deviceId;
    return ERR_NULL;
}

ITXDeviceInfo* VTrtcDeviceManager::getCurrentDevice(TXMediaDeviceType type)
{
    if (!isKnownType(type))
        return nullptr;
    std::string chosen;
    {
        // The lock ends with this block because cachedInfo() takes the same mutex again, and a
        // std::mutex locked twice by one thread would hang. It also keeps the slow device listing
        // outside the lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_current.find(type);
        if (it != m_current.end())
            chosen = it->second;
    }
    if (chosen.empty())
        return cachedInfo(type, systemDefault(type));
    const std::vector<Device> devices = enumerate(type);
    const auto found
        = std::find_if(devices.begin(), devices.end(), [&chosen](const Device& d) { return d.second == chosen; });
    // A chosen device that is no longer listed is still reported, with its id as the name: "cam7"
    // gives ("cam7", "cam7").
    return cachedInfo(type, found != devices.end() ? *found : Device(chosen, chosen));
}

ITXDeviceInfo* VTrtcDeviceManager::cachedInfo(TXMediaDeviceType type, const Device& device)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Entries are not removed while the manager lives, so pointers handed out earlier stay valid
    // and the same device gives the same pointer. A device whose name changed gets a new entry
    // beside the old one.
    std::unique_ptr<VTrtcDeviceInfo>& info = m_infos[std::make_pair(int(type), device)];
    if (!info)
        info = std::make_unique<VTrtcDeviceInfo>(device.first, device.second);
    return info.get();
}
