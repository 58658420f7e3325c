#include "SystemFacts.h"

#include "FsSource.h"
#include "TextParse.h"

#include <cctype>
#include <sstream>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>

namespace sysprobe {

namespace {

const char kUnknown[] = "unknown";

// Leading decimal number of text at pos; false when there is none.
bool takeNumber(const std::string& text, size_t& pos, uint64_t& value)
{
    const size_t start = pos;
    value = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && pos - start < 18)
        value = value * 10 + static_cast<uint64_t>(text[pos++] - '0');
    return pos > start;
}

// Value of the first "key<spaces>: value" line; the value keeps trailing spaces.
bool cpuinfoValue(const std::string& text, const std::string& key, std::string& value)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos || line.compare(0, key.size(), key) != 0)
            continue;
        if (line.find_first_not_of(" \t", key.size()) != colon)
            continue;
        size_t start = colon + 1;
        if (start < line.size() && line[start] == ' ')
            ++start;
        value = line.substr(start);
        return !value.empty();
    }
    return false;
}

bool devicetreeModel(std::string& value)
{
    if (!readText("/proc/device-tree/model", value))
        return false;
    const size_t end = value.find('\0');
    if (end != std::string::npos)
        value.erase(end);
    return !value.empty();
}

bool readDmiField(const char* name, std::string& value)
{
    return readFirstLine(std::string("/sys/class/dmi/id/") + name, value) && !value.empty();
}

// Size of the user address space of this process.
uint64_t addressSpaceBytes()
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return static_cast<uint64_t>(limit.rlim_cur);
    if (sizeof(void*) == 4)
        return 0xC0000000u;
#if defined(__x86_64__)
    return 0x7FFFFFFFF000u;
#elif defined(__aarch64__)
    return uint64_t(1) << 48;
#else
    return uint64_t(1) << 47;
#endif
}

} // namespace

std::string formatKernelRelease(const std::string& release)
{
    size_t pos = 0;
    uint64_t major = 0;
    uint64_t minor = 0;
    uint64_t build = 0;
    if (!takeNumber(release, pos, major) || pos >= release.size() || release[pos++] != '.'
        || !takeNumber(release, pos, minor))
        return kUnknown;
    if (pos < release.size() && release[pos] == '.') {
        ++pos;
        takeNumber(release, pos, build);
    }
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build & 0xFFFFu);
}

std::string queryWindowsVersion()
{
    std::string release;
    return kernelRelease(release) ? formatKernelRelease(release) : kUnknown;
}

std::string queryCpuName()
{
    std::string text;
    std::string name;
    if (readText("/proc/cpuinfo", text)
        && (cpuinfoValue(text, "model name", name) || cpuinfoValue(text, "Hardware", name)
            || cpuinfoValue(text, "Processor", name)))
        return name;
    return devicetreeModel(name) ? name : kUnknown;
}

std::string queryMainboard()
{
    std::string vendor;
    if (!readDmiField("board_vendor", vendor))
        return kUnknown;
    std::string product;
    if (readDmiField("board_name", product))
        vendor += product;
    return vendor;
}

// Linux figures for the seven memory keys:
//   ullTotalPhys            MemTotal
//   ullAvailPhys            MemAvailable (MemFree + Buffers + Cached on old kernels)
//   ullTotalPageFile        MemTotal + SwapTotal (physical memory plus swap)
//   ullAvailPageFile        ullAvailPhys + SwapFree
//   ullTotalVirtual         address space of this process: RLIMIT_AS when set,
//                           else the architecture's user address space size
//   ullAvailVirtual         ullTotalVirtual - VmSize of this process
//   ullAvailExtendedVirtual 0 (no such space)
// Without /proc/meminfo the physical and swap figures come from sysinfo().
bool queryMemory(MemoryStatus& status)
{
    status = MemoryStatus();
    std::map<std::string, uint64_t> info;
    uint64_t swapTotal = 0;
    uint64_t swapFree = 0;
    if (readKeyValues("/proc/meminfo", info) && valueOf(info, "MemTotal") != 0) {
        status.totalPhys = valueOf(info, "MemTotal");
        status.availPhys = info.count("MemAvailable")
            ? valueOf(info, "MemAvailable")
            : valueOf(info, "MemFree") + valueOf(info, "Buffers") + valueOf(info, "Cached");
        swapTotal = valueOf(info, "SwapTotal");
        swapFree = valueOf(info, "SwapFree");
    } else {
        struct sysinfo facts
        {
        };
        if (::sysinfo(&facts) != 0)
            return false;
        const uint64_t unit = facts.mem_unit ? facts.mem_unit : 1;
        status.totalPhys = uint64_t(facts.totalram) * unit;
        status.availPhys = (uint64_t(facts.freeram) + facts.bufferram) * unit;
        swapTotal = uint64_t(facts.totalswap) * unit;
        swapFree = uint64_t(facts.freeswap) * unit;
    }
    status.totalPageFile = status.totalPhys + swapTotal;
    status.availPageFile = status.availPhys + swapFree;
    status.totalVirtual = addressSpaceBytes();
    std::map<std::string, uint64_t> self;
    const uint64_t used = readKeyValues("/proc/self/status", self) ? valueOf(self, "VmSize") : 0;
    status.availVirtual = used < status.totalVirtual ? status.totalVirtual - used : 0;
    return true;
}

uint64_t totalPhysicalBytes()
{
    MemoryStatus status;
    return queryMemory(status) ? status.totalPhys : 0;
}

DiskSpace queryDiskSpace()
{
    DiskSpace space;
    struct statvfs facts
    {
    };
    if (::statvfs(sysPath("/").c_str(), &facts) != 0)
        return space;
    const uint64_t unit = facts.f_frsize ? facts.f_frsize : facts.f_bsize;
    space.freeBytes = uint64_t(facts.f_bavail) * unit;
    space.totalBytes = uint64_t(facts.f_blocks) * unit;
    return space;
}

} // namespace sysprobe
