#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace sysprobe {

// One listed process. A process whose /proc/<pid>/io cannot be read counts
// as not opened: it keeps only id, name and thread count.
struct ProcessRecord
{
    bool opened = false;
    uint64_t firstCpuTicks = 0; // utime + stime of the first sample
    uint32_t id = 0;
    std::string name; // base name of /proc/<pid>/exe, else the stat name
    std::string path;
    uint32_t threadCount = 0;
    uint32_t privateBytes = 0;
    double memoryPercent = 0;
    uint64_t readOps = 0;
    uint64_t writeOps = 0;
    uint64_t otherOps = 0;
    uint64_t readBytes = 0;
    uint64_t writeBytes = 0;
    uint64_t otherBytes = 0;
    double cpuPercent = 0;
};

struct ProcessSnapshot
{
    double cpuUse = 0; // whole machine, percent over the interval
    std::vector<ProcessRecord> list;
};

// Lists the processes in ascending id order and samples CPU times twice,
// interval apart (a plain sleep, so the call takes at least that long).
ProcessSnapshot collectProcesses(std::chrono::milliseconds interval = std::chrono::milliseconds(500));

} // namespace sysprobe
