// Crashes on purpose in the way named by the first argument, with a crash
// sender created in the working directory. Arguments: <mode> <file to attach
// at start> <file the callback attaches>.
#include "MiniDmpSender.h"

#include <QString>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

MiniDmpSender* g_childSender = nullptr;
std::wstring g_callbackFile;
std::string g_mode;

__attribute__((noinline)) int cvCrashChildRecurse(int depth)
{
    volatile char pad[1024];
    pad[0] = static_cast<char>(depth);
    return cvCrashChildRecurse(depth + 1) + pad[0];
}

__attribute__((noinline)) void cvCrashChildBusError()
{
    char name[] = "busXXXXXX";
    const int fd = mkstemp(name);
    unlink(name);
    auto* mapped = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0));
    if (mapped != MAP_FAILED)
        std::printf("%d\n", mapped[0]);
}

// The faults are the point: UBSan must not stop them first.
__attribute__((noinline, no_sanitize("undefined"))) void cvCrashChildFault(const std::string& mode)
{
    if (mode == "abort") {
        std::abort();
    } else if (mode == "fpe") {
        volatile int numerator = 1;
        volatile int zero = 0;
        volatile int result = numerator / zero;
        (void)result;
    } else if (mode == "ill") {
        __builtin_trap();
    } else if (mode == "bus") {
        cvCrashChildBusError();
    } else if (mode == "stack") {
        cvCrashChildRecurse(0);
    } else if (mode != "exit") {
        volatile uintptr_t nowhere = 0;
        *reinterpret_cast<volatile int*>(nowhere) = 42;
    }
}

// A signal stack of the size the system recommends (libraries and runtimes
// give their threads one like it), with an inaccessible page below it: a
// handler that needs more stack than that faults there.
void useSmallSignalStack()
{
    const long page = sysconf(_SC_PAGESIZE);
    const long recommended = sysconf(_SC_SIGSTKSZ);
    const size_t size = static_cast<size_t>((recommended > 0 ? recommended : SIGSTKSZ) + page - 1) / page * page;
    void* area = mmap(nullptr, size + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED || mprotect(area, page, PROT_NONE) != 0)
        std::abort();
    stack_t stack = {};
    stack.ss_sp = static_cast<char*>(area) + page;
    stack.ss_size = size;
    if (sigaltstack(&stack, nullptr) != 0)
        std::abort();
}

void cvCrashChildThreadMain()
{
    if (g_mode == "smallstack")
        useSmallSignalStack();
    cvCrashChildFault("segv");
}

bool attachOnCrash(unsigned int code, void* context, void* extra)
{
    (void)context;
    (void)extra;
    char line[64];
    const int length = std::snprintf(line, sizeof line, "callback code %u\n", code);
    if (write(STDERR_FILENO, line, static_cast<size_t>(length)) < 0)
        return false;
    g_childSender->sendAdditionalFile(g_callbackFile.c_str());
    if (g_mode == "hang") {
        volatile bool spinning = true;
        while (spinning) { }
    }
    if (g_mode == "crashcallback")
        cvCrashChildFault("segv");
    return false;
}

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    // Never outlives the test that started it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        return 3;
    const rlimit noCore = { 0, 0 };
    setrlimit(RLIMIT_CORE, &noCore);
    g_mode = argv[1];

    MiniDmpSender sender(L"kxlive", L"duRoveruva", L"3.8.6.1", nullptr, 0x2013);
    g_childSender = &sender;
    sender.setCallbackTimeout(1);
    sender.sendAdditionalFile(QString::fromLocal8Bit(argv[2]).toStdWString().c_str());
    sender.sendAdditionalFile(L"missing_file.txt");
    g_callbackFile = QString::fromLocal8Bit(argv[3]).toStdWString();
    sender.setCallback(attachOnCrash);

    if (g_mode == "thread" || g_mode == "smallstack") {
        std::thread worker(cvCrashChildThreadMain);
        worker.join();
    } else {
        cvCrashChildFault(g_mode);
    }
    return 0;
}
