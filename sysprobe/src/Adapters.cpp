#include "Adapters.h"

#include "FsSource.h"
#include "PciNames.h"
#include "StdoutLog.h"
#include "TextParse.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace sysprobe {

namespace {

constexpr size_t kMaxAdapters = 9;
constexpr uint64_t kLoopbackType = 772; // ARPHRD_LOOPBACK
constexpr uint64_t kIffUp = 0x1;
constexpr uint64_t kIffRunning = 0x40;
constexpr int kListAttempts = 3;
const char kSeparator[] = " | ";
const char kPciDevices[] = "/sys/bus/pci/devices";
const char kNetClass[] = "/sys/class/net";

void appendEntry(std::string& list, const std::string& entry)
{
    if (!list.empty())
        list += kSeparator;
    list += entry;
}

bool isDisplayController(const std::string& deviceDir)
{
    std::string text;
    uint64_t pciClass = 0;
    return readFirstLine(deviceDir + "/class", text) && parseUnsigned(text, pciClass, 16) && (pciClass >> 16) == 0x03;
}

uint64_t videoMemoryBytes(const std::string& deviceDir)
{
    std::string text;
    uint64_t bytes = 0;
    if (readFirstLine(deviceDir + "/mem_info_vram_total", text) && parseUnsigned(text, bytes))
        return bytes;
    return 0;
}

std::string pciName(const std::string& deviceDir)
{
    uint16_t vendor = 0;
    uint16_t device = 0;
    return readPciIds(deviceDir, vendor, device) ? pciDeviceName(vendor, device) : std::string();
}

struct NetInterface
{
    std::string name;
    uint64_t index = UINT64_MAX;
};

// Interfaces ordered by interface index; false when the class folder cannot be read.
bool listInterfaces(std::vector<NetInterface>& interfaces)
{
    std::vector<std::string> names;
    int error = 0;
    for (int attempt = 0; attempt < kListAttempts; ++attempt) {
        if (listDir(kNetClass, names, &error))
            break;
        writeStdout("getNetworkCard GetAdaptersAddresses fail" + std::to_string(error) + "0");
        if (attempt + 1 == kListAttempts)
            return false;
    }
    interfaces.clear();
    for (const std::string& name : names) {
        NetInterface entry;
        entry.name = name;
        std::string text;
        if (readFirstLine(std::string(kNetClass) + "/" + name + "/ifindex", text))
            parseUnsigned(text, entry.index);
        interfaces.push_back(entry);
    }
    std::stable_sort(interfaces.begin(), interfaces.end(),
                     [](const NetInterface& a, const NetInterface& b) { return a.index < b.index; });
    return true;
}

// Hardware address bytes of "aa:bb:..", addr_len of them.
std::vector<unsigned char> macBytes(const std::string& dir)
{
    std::vector<unsigned char> bytes;
    std::string lengthText;
    std::string address;
    uint64_t length = 0;
    if (!readFirstLine(dir + "/addr_len", lengthText) || !parseUnsigned(lengthText, length)
        || !readFirstLine(dir + "/address", address))
        return bytes;
    size_t pos = 0;
    while (bytes.size() < length && pos + 2 <= address.size()) {
        uint64_t value = 0;
        if (!parseUnsigned(address.substr(pos, 2), value, 16))
            return {};
        bytes.push_back(static_cast<unsigned char>(value));
        pos += 3;
    }
    return bytes.size() == length ? bytes : std::vector<unsigned char>();
}

// Drivers without link state (tun, tap, some virtual ones) report "unknown"
// while they work. The flags file holds the configured flags, in which the
// kernel does not keep IFF_RUNNING, so a carrier of 1 counts as running too.
bool isUpAndRunning(const std::string& dir)
{
    std::string text;
    uint64_t flags = 0;
    if (!readFirstLine(dir + "/flags", text) || !parseUnsigned(text, flags, 16) || !(flags & kIffUp))
        return false;
    std::string carrier;
    return (flags & kIffRunning) || (readFirstLine(dir + "/carrier", carrier) && carrier == "1");
}

bool isOperational(const std::string& dir)
{
    std::string state;
    if (!readFirstLine(dir + "/operstate", state))
        return false;
    return state == "up" || (state == "unknown" && isUpAndRunning(dir));
}

bool isUpWithAddress(const std::string& dir, std::vector<unsigned char>& mac)
{
    std::string type;
    uint64_t typeValue = 0;
    if (readFirstLine(dir + "/type", type) && parseUnsigned(type, typeValue) && typeValue == kLoopbackType)
        return false;
    if (!isOperational(dir))
        return false;
    mac = macBytes(dir);
    return !mac.empty();
}

// PCI name of the device behind the interface, else its driver, else the interface name.
std::string interfaceDescription(const std::string& dir, const std::string& name)
{
    std::string bus;
    if (readLinkName(dir + "/device/subsystem", bus) && bus == "pci") {
        const std::string described = pciName(dir + "/device");
        if (!described.empty())
            return described;
    }
    std::string driver;
    if (readLinkName(dir + "/device/driver", driver))
        return driver;
    return name;
}

} // namespace

std::string formatMac(const unsigned char* bytes, size_t length)
{
    std::string text;
    char part[4];
    for (size_t i = 0; i < length; ++i) {
        std::snprintf(part, sizeof part, "%.2X", static_cast<unsigned>(bytes[i]));
        if (i > 0)
            text += '-';
        text += part;
    }
    return text;
}

std::string queryVideoCards()
{
    std::vector<std::string> devices;
    if (!listDir(kPciDevices, devices))
        return {};
    std::sort(devices.begin(), devices.end());
    std::string list;
    size_t found = 0;
    for (const std::string& device : devices) {
        const std::string dir = std::string(kPciDevices) + "/" + device;
        if (!isDisplayController(dir))
            continue;
        std::string name = pciName(dir);
        if (name.empty())
            name = device;
        appendEntry(list, name + "(" + std::to_string(videoMemoryBytes(dir)) + ")");
        if (++found == kMaxAdapters)
            break;
    }
    return list;
}

std::string queryNetworkCards()
{
    std::vector<NetInterface> interfaces;
    if (!listInterfaces(interfaces))
        return {};
    std::string list;
    const size_t examined = std::min(interfaces.size(), kMaxAdapters);
    for (size_t i = 0; i < examined; ++i) {
        const std::string dir = std::string(kNetClass) + "/" + interfaces[i].name;
        std::vector<unsigned char> mac;
        if (isUpWithAddress(dir, mac))
            appendEntry(list,
                        interfaceDescription(dir, interfaces[i].name) + "(" + formatMac(mac.data(), mac.size()) + ")");
    }
    return list;
}

} // namespace sysprobe
