#pragma once

#include <cstdint>
#include <string>

namespace sysprobe {

// Memory figures in bytes, in the order the host sees them.
struct MemoryStatus
{
    uint64_t totalPhys = 0;
    uint64_t availPhys = 0;
    uint64_t totalPageFile = 0;
    uint64_t availPageFile = 0;
    uint64_t totalVirtual = 0;
    uint64_t availVirtual = 0;
    uint64_t availExtendedVirtual = 0;
};

struct DiskSpace
{
    uint64_t freeBytes = 0; // free for the calling user
    uint64_t totalBytes = 0;
};

// "major.minor.build" from a kernel release text, the build kept to its low
// 16 bits; "unknown" when the text does not start with major.minor.
std::string formatKernelRelease(const std::string& release);

std::string queryWindowsVersion();
std::string queryCpuName();
std::string queryMainboard();
bool queryMemory(MemoryStatus& status);
uint64_t totalPhysicalBytes();
DiskSpace queryDiskSpace();

} // namespace sysprobe
