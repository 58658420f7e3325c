#include "SingletonLock.h"

#include "StdoutLog.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sysprobe {

namespace {

int singletonHandle = -1;

void logFailure(const char* what, int error)
{
    writeStdout(std::string(what) + std::to_string(error) + "\n");
}

// Empties the file and writes the pid; errno of the failing call, else 0.
int writePid(int fd)
{
    const std::string pid = std::to_string(::getpid());
    if (::ftruncate(fd, 0) != 0)
        return errno;
    size_t done = 0;
    while (done < pid.size()) {
        const ssize_t put = ::pwrite(fd, pid.data() + done, pid.size() - done, static_cast<off_t>(done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return put < 0 ? errno : EIO;
        done += static_cast<size_t>(put);
    }
    return 0;
}

} // namespace

bool acquireSingletonLock(const std::string& path)
{
    if (singletonHandle >= 0)
        return false;
    if (path.find('\0') != std::string::npos) {
        logFailure("exit by singleton create:", EINVAL);
        return true;
    }
    // No O_TRUNC: the holder's pid stays in the file until the lock is ours.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_SYNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logFailure("exit by singleton create:", errno);
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        logFailure("exit by singleton create:", error);
        return true;
    }
    if (const int error = writePid(fd)) {
        ::close(fd);
        logFailure("exit by singleton write:", error);
        return true;
    }
    singletonHandle = fd;
    return false;
}

void closeSingletonLock()
{
    if (singletonHandle < 0)
        return;
    ::close(singletonHandle);
    singletonHandle = -1;
}

} // namespace sysprobe
