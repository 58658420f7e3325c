// Crashes on purpose after the program's own crash set-up: daily log, crash
// reporter with the program's callback, prepared log paths. Argument: "segv"
// (a null write) or "allocator" (a fault while the allocator holds its lock).
#include "CrashCallback.h"
#include "VStartup.h"

#include <QCoreApplication>
#include <QDebug>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include <malloc.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

__attribute__((noinline, no_sanitize("undefined"))) void cvAppChildNullWrite()
{
    volatile uintptr_t nowhere = 0;
    *reinterpret_cast<volatile int*>(nowhere) = 42;
}

ssize_t cvAppChildFaultingWrite(void*, const char*, size_t)
{
    cvAppChildNullWrite();
    return -1;
}

// malloc_stats() prints to stderr while it holds the arena lock; with stderr
// an unbuffered stream whose writes fault, the crash comes with the lock held.
// (Run with the per-thread cache off, so that every allocation takes the lock.)
__attribute__((noinline)) void cvAppChildCrashInAllocator()
{
    cookie_io_functions_t io = {};
    io.write = cvAppChildFaultingWrite;
    FILE* faulting = fopencookie(nullptr, "w", io);
    if (!faulting)
        return;
    setvbuf(faulting, nullptr, _IONBF, 0);
    stderr = faulting;
    malloc_stats();
}

int main(int argc, char** argv)
{
    // Never outlives the test that started it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1 || argc < 2)
        return 3;
    const rlimit noCore = { 0, 0 };
    setrlimit(RLIMIT_CORE, &noCore);
    const std::string mode = argv[1];

    QCoreApplication app(argc, argv);
    // Like the program, more than one thread: the allocator locks from then on.
    std::thread([] {}).join();
    VStartup::startLogging();
    qInfo() << "crash child ready";
    VStartup::installCrashReporter();
    followCrashLogFiles();

    if (mode == "allocator")
        cvAppChildCrashInAllocator();
    else
        cvAppChildNullWrite();
    return 0;
}
