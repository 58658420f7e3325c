#include "FsSource.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace sysprobe {

namespace {

constexpr size_t kMaxFileBytes = 8u * 1024u * 1024u;

#ifdef SYSPROBE_ROOT_FROM_ENV
// Test builds read a prepared tree instead of the machine's own files.
const std::string& rootPrefix()
{
    static const std::string root = [] {
        const char* value = std::getenv("SYSPROBE_ROOT");
        std::string text = value ? value : "";
        while (!text.empty() && text.back() == '/')
            text.pop_back();
        return text;
    }();
    return root;
}
#endif

} // namespace

std::string sysPath(const std::string& absolute)
{
#ifdef SYSPROBE_ROOT_FROM_ENV
    return rootPrefix() + absolute;
#else
    return absolute;
#endif
}

ReadStatus readFile(const std::string& absolute, std::string& out)
{
    ReadStatus status;
    out.clear();
    const int fd = ::open(sysPath(absolute).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        status.openFailed = true;
        status.error = errno;
        return status;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            status.error = errno;
            ::close(fd);
            return status;
        }
        if (got == 0 || out.size() >= kMaxFileBytes)
            break;
        out.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    status.ok = true;
    return status;
}

bool readText(const std::string& absolute, std::string& out)
{
    return readFile(absolute, out).ok;
}

bool readFirstLine(const std::string& absolute, std::string& out)
{
    if (!readText(absolute, out))
        return false;
    const size_t end = out.find('\n');
    if (end != std::string::npos)
        out.erase(end);
    return true;
}

bool readLink(const std::string& absolute, std::string& out)
{
    char buffer[4096];
    const ssize_t got = ::readlink(sysPath(absolute).c_str(), buffer, sizeof buffer);
    if (got < 0 || static_cast<size_t>(got) >= sizeof buffer)
        return false;
    out.assign(buffer, static_cast<size_t>(got));
    return true;
}

bool readLinkName(const std::string& absolute, std::string& out)
{
    std::string target;
    if (!readLink(absolute, target))
        return false;
    while (!target.empty() && target.back() == '/')
        target.pop_back();
    const size_t slash = target.rfind('/');
    out = slash == std::string::npos ? target : target.substr(slash + 1);
    return !out.empty();
}

bool listDir(const std::string& absolute, std::vector<std::string>& names, int* error)
{
    names.clear();
    DIR* dir = ::opendir(sysPath(absolute).c_str());
    if (!dir) {
        if (error)
            *error = errno;
        return false;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return true;
}

bool kernelRelease(std::string& out)
{
#ifdef SYSPROBE_ROOT_FROM_ENV
    if (!rootPrefix().empty())
        return readFirstLine("/proc/sys/kernel/osrelease", out);
#endif
    utsname names {};
    if (::uname(&names) != 0)
        return false;
    out = names.release;
    return true;
}

} // namespace sysprobe
