#include "ProcessList.h"

#include "FsSource.h"
#include "StdoutLog.h"
#include "SystemFacts.h"
#include "TextParse.h"

#include <algorithm>
#include <cerrno>
#include <thread>
#include <unistd.h>

namespace sysprobe {

namespace {

struct StatFields
{
    std::string name;
    uint64_t threads = 0;
    uint64_t cpuTicks = 0;
};

struct SystemTimes
{
    uint64_t total = 0;
    uint64_t idle = 0;
};

uint64_t pageSize = 0;

std::string procDir(uint32_t pid)
{
    return "/proc/" + std::to_string(pid);
}

// Name between the first "(" and the last ")", then the fields from 3 on.
bool readStat(uint32_t pid, StatFields& fields)
{
    std::string text;
    if (!readText(procDir(pid) + "/stat", text))
        return false;
    const size_t open = text.find('(');
    const size_t close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return false;
    const std::vector<std::string> rest = splitWords(text.substr(close + 1));
    uint64_t utime = 0;
    uint64_t stime = 0;
    // Field n of stat(5) is rest[n - 3]: utime 14, stime 15, num_threads 20.
    if (rest.size() < 18 || !parseUnsigned(rest[11], utime) || !parseUnsigned(rest[12], stime)
        || !parseUnsigned(rest[17], fields.threads))
        return false;
    fields.name = text.substr(open + 1, close - open - 1);
    fields.cpuTicks = utime + stime;
    return true;
}

bool readSystemTimes(SystemTimes& times)
{
    std::string line;
    if (!readFirstLine("/proc/stat", line))
        return false;
    const std::vector<std::string> words = splitWords(line);
    if (words.size() < 5 || words[0] != "cpu")
        return false;
    // user nice system idle iowait irq softirq steal; guest time is part of user.
    uint64_t values[8] = {};
    for (size_t i = 0; i < 8 && i + 1 < words.size(); ++i) {
        if (!parseUnsigned(words[i + 1], values[i]))
            return false;
    }
    times.total = 0;
    for (uint64_t value : values)
        times.total += value;
    times.idle = values[3] + values[4];
    return true;
}

void logMemoryFailure(const ReadStatus& status, uint32_t pid)
{
    if (status.openFailed)
        writeStdout("getProccessMem QueryWorkingSet size fail" + std::to_string(status.error)
                    + " ProcessID:" + std::to_string(pid));
    else
        writeStdout("logProcessMemory QueryWorkingSet query fail" + std::to_string(status.error)
                    + "ProcessID:" + std::to_string(pid));
}

// Resident private memory: Private_Clean + Private_Dirty of smaps_rollup,
// else (kernels without it) resident minus shared pages of statm.
bool privateMemoryBytes(uint32_t pid, uint64_t& bytes)
{
    std::string text;
    ReadStatus status = readFile(procDir(pid) + "/smaps_rollup", text);
    if (status.ok) {
        const auto values = parseKeyValues(text);
        bytes = valueOf(values, "Private_Clean") + valueOf(values, "Private_Dirty");
        return true;
    }
    if (status.error == ESRCH) {
        bytes = 0; // no address space: kernel thread or zombie
        return true;
    }
    if (status.openFailed && status.error == ENOENT) {
        status = readFile(procDir(pid) + "/statm", text);
        const std::vector<std::string> words = splitWords(text);
        uint64_t resident = 0;
        uint64_t shared = 0;
        if (status.ok && words.size() >= 3 && parseUnsigned(words[1], resident) && parseUnsigned(words[2], shared)) {
            bytes = (resident > shared ? resident - shared : 0) * pageSize;
            return true;
        }
    }
    logMemoryFailure(status, pid);
    return false;
}

void queryProcessMemory(ProcessRecord& record, uint64_t totalPhys)
{
    uint64_t bytes = 0;
    if (!privateMemoryBytes(record.id, bytes))
        return;
    record.privateBytes = static_cast<uint32_t>(std::min<uint64_t>(bytes, UINT32_MAX));
    record.memoryPercent = totalPhys ? record.privateBytes * 100.0 / static_cast<double>(totalPhys) : 0;
}

// rchar/wchar are all bytes passed through read and write calls, syscr/syscw
// their counts; Linux keeps no "other" figures.
bool readIo(ProcessRecord& record)
{
    std::map<std::string, uint64_t> io;
    if (!readKeyValues(procDir(record.id) + "/io", io))
        return false;
    record.readOps = valueOf(io, "syscr");
    record.writeOps = valueOf(io, "syscw");
    record.readBytes = valueOf(io, "rchar");
    record.writeBytes = valueOf(io, "wchar");
    return true;
}

// Base name of the executable; the stat name is cut to 15 bytes and can be
// set by the process itself. An unlinked file's target ends in " (deleted)".
bool executableName(uint32_t pid, std::string& name)
{
    static const std::string deleted = " (deleted)";
    if (!readLinkName(procDir(pid) + "/exe", name))
        return false;
    if (name.size() > deleted.size() && name.compare(name.size() - deleted.size(), deleted.size(), deleted) == 0)
        name.erase(name.size() - deleted.size());
    return name != deleted;
}

bool makeRecord(uint32_t pid, uint64_t totalPhys, ProcessRecord& record)
{
    StatFields stat;
    if (!readStat(pid, stat))
        return false; // gone since the folder was listed
    record.id = pid;
    if (!executableName(pid, record.name))
        record.name = stat.name;
    record.threadCount = static_cast<uint32_t>(stat.threads);
    record.opened = readIo(record);
    if (!record.opened)
        return true;
    readLink(procDir(pid) + "/exe", record.path);
    queryProcessMemory(record, totalPhys);
    record.firstCpuTicks = stat.cpuTicks;
    return true;
}

bool listPids(std::vector<uint32_t>& pids)
{
    std::vector<std::string> names;
    if (!listDir("/proc", names))
        return false;
    for (const std::string& name : names) {
        uint64_t pid = 0;
        if (parseUnsigned(name, pid) && pid != 0 && pid <= UINT32_MAX)
            pids.push_back(static_cast<uint32_t>(pid));
    }
    std::sort(pids.begin(), pids.end());
    return true;
}

void sampleProcessCpu(ProcessRecord& record, uint64_t total)
{
    StatFields stat;
    if (total == 0 || !record.opened || !readStat(record.id, stat) || stat.cpuTicks < record.firstCpuTicks)
        return;
    record.cpuPercent = static_cast<double>(stat.cpuTicks - record.firstCpuTicks) * 100.0 / static_cast<double>(total);
}

} // namespace

ProcessSnapshot collectProcesses(std::chrono::milliseconds interval)
{
    ProcessSnapshot snapshot;
    if (pageSize == 0) {
        const long size = ::sysconf(_SC_PAGESIZE);
        if (size <= 0)
            return snapshot;
        pageSize = static_cast<uint64_t>(size);
    }
    const uint64_t totalPhys = totalPhysicalBytes();
    std::vector<uint32_t> pids;
    if (totalPhys == 0 || !listPids(pids))
        return snapshot;
    for (uint32_t pid : pids) {
        ProcessRecord record;
        if (makeRecord(pid, totalPhys, record))
            snapshot.list.push_back(std::move(record));
    }
    if (snapshot.list.empty())
        return snapshot;
    SystemTimes first;
    const bool firstOk = readSystemTimes(first);
    std::this_thread::sleep_for(interval);
    SystemTimes second;
    uint64_t total = 0;
    if (firstOk && readSystemTimes(second) && second.total > first.total) {
        total = second.total - first.total;
        const uint64_t idle = second.idle > first.idle ? second.idle - first.idle : 0;
        snapshot.cpuUse = idle < total ? static_cast<double>(total - idle) * 100.0 / static_cast<double>(total) : 0;
    }
    for (ProcessRecord& record : snapshot.list)
        sampleProcessCpu(record, total);
    return snapshot;
}

} // namespace sysprobe
