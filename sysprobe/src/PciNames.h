#pragma once

#include <cstdint>
#include <string>

namespace sysprobe {

// Names of PCI devices from the system's pci.ids list, in the form lspci
// prints them: "<vendor> <device>", "<vendor> Device <dddd>" when only the
// vendor is listed, "Device <vvvv>:<dddd>" when neither is.
std::string pciDeviceName(uint16_t vendor, uint16_t device);

// Vendor and device numbers of a device folder under /sys/bus/pci/devices.
bool readPciIds(const std::string& deviceDir, uint16_t& vendor, uint16_t& device);

} // namespace sysprobe
