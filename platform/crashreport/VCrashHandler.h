#pragma once

#include <memory>

class QString;
class QStringList;
struct VCrashState;

// Fatal-signal side of the crash reporter. While an instance lives, SIGSEGV,
// SIGABRT, SIGBUS, SIGFPE and SIGILL write a report under the report folder
// (backtrace, signal, time, application facts), copy the attached files next
// to it, run the callback and end the process with the signal. Everything the
// handler needs is allocated here; the handler itself only uses system calls
// and little stack, so it also reports on a thread whose signal stack is small.
// One instance at a time; create and destroy it on the main thread (the
// alternate signal stack that catches stack overflows belongs to that thread).
class VCrashHandler
{
public:
    using Callback = bool (*)(unsigned int code, void* context, void* extra);

    VCrashHandler(const QString& reportFolder, const QString& application, const QString& version,
                  const QString& database);
    ~VCrashHandler();

    VCrashHandler(const VCrashHandler&) = delete;
    VCrashHandler& operator=(const VCrashHandler&) = delete;

    // The callback gets the signal number, the siginfo_t* and the ucontext_t*.
    void setCallback(Callback callback);
    // A callback still running after this many seconds is abandoned.
    void setCallbackTimeout(int seconds);
    // Async-signal-safe and safe from several threads at once (no lock, no
    // allocation): remembers a file to copy into the report. Relative paths
    // are opened against the working directory of the crash. False when the
    // path is empty, too long or all places are taken.
    bool attachFile(const wchar_t* path);
    // The files attached so far (allocates; not for the crash path).
    QStringList attachedFiles() const;

    // True while a crash is being reported (on any thread).
    static bool isHandlingCrash();

    // Run by every crash report first, before any file is copied (a log that
    // keeps lines queued writes them out here). It must be async-signal-safe.
    using ReportHook = void (*)();
    static void setBeforeReportHook(ReportHook hook);

private:
    std::unique_ptr<VCrashState> m_state;
};
