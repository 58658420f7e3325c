#include "PciNames.h"

#include "FsSource.h"
#include "TextParse.h"

#include <cstdio>
#include <fstream>

namespace sysprobe {

namespace {

const char* const kIdLists[] = { "/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids" };

std::string hex4(uint16_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(value));
    return text;
}

// "<id>  <name>" after the given indent; empty when the line is not that id.
std::string nameAfterId(const std::string& line, size_t indent, const std::string& id)
{
    if (line.size() < indent + id.size() + 2 || line.compare(indent, id.size(), id) != 0)
        return {};
    size_t start = indent + id.size();
    if (line[start] != ' ' && line[start] != '\t')
        return {};
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
        ++start;
    std::string name = line.substr(start);
    if (!name.empty() && name.back() == '\r')
        name.pop_back();
    return name;
}

bool isVendorLine(const std::string& line)
{
    return !line.empty() && line[0] != '\t' && line[0] != '#';
}

// Walks one pci.ids file; false when it cannot be opened.
bool lookUp(const std::string& file, const std::string& vendorId, const std::string& deviceId, std::string& vendorName,
            std::string& deviceName)
{
    std::ifstream in(sysPath(file));
    if (!in)
        return false;
    std::string line;
    bool inVendor = false;
    while (std::getline(in, line)) {
        if (isVendorLine(line)) {
            if (inVendor)
                break;
            vendorName = nameAfterId(line, 0, vendorId);
            inVendor = !vendorName.empty();
        } else if (inVendor && line.size() > 1 && line[0] == '\t' && line[1] != '\t') {
            deviceName = nameAfterId(line, 1, deviceId);
            if (!deviceName.empty())
                break;
        }
    }
    return true;
}

} // namespace

std::string pciDeviceName(uint16_t vendor, uint16_t device)
{
    std::string vendorName;
    std::string deviceName;
    for (const char* file : kIdLists) {
        if (lookUp(file, hex4(vendor), hex4(device), vendorName, deviceName))
            break;
    }
    if (vendorName.empty())
        return "Device " + hex4(vendor) + ":" + hex4(device);
    if (deviceName.empty())
        return vendorName + " Device " + hex4(device);
    return vendorName + " " + deviceName;
}

bool readPciIds(const std::string& deviceDir, uint16_t& vendor, uint16_t& device)
{
    std::string vendorText;
    std::string deviceText;
    uint64_t vendorValue = 0;
    uint64_t deviceValue = 0;
    if (!readFirstLine(deviceDir + "/vendor", vendorText) || !readFirstLine(deviceDir + "/device", deviceText)
        || !parseUnsigned(vendorText, vendorValue, 16) || !parseUnsigned(deviceText, deviceValue, 16)
        || vendorValue > 0xFFFF || deviceValue > 0xFFFF)
        return false;
    vendor = static_cast<uint16_t>(vendorValue);
    device = static_cast<uint16_t>(deviceValue);
    return true;
}

} // namespace sysprobe
