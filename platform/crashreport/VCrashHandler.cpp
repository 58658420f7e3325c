/*
 * Turns a fatal signal into a text report plus copies of chosen files, then lets the process die
 * of that signal. The constructor prepares a VCrashState and publishes it through g_active, where
 * the signal handlers look it up. In a crash, onFatalSignal picks one thread as the reporter;
 * reportCrash then writes header and backtrace, copies files, runs the callback under an alarm and
 * copies files again. The phase field decides whether a second signal or the alarm may jump back
 * into runCallback. Attached files reach the handler through atomic places, without a lock.
 */
#include "VCrashHandler.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>

#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// The index into this array is also the index into VCrashState::previous, so installing and
// restoring must walk it in the same order.
constexpr int kFatalSignals[] = { SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL };
constexpr int kSignalCount = sizeof kFatalSignals / sizeof kFatalSignals[0];
constexpr size_t kPathSize = 4096;
constexpr size_t kTextSize = 256;
// A report line: a path and some words.
constexpr size_t kLineSize = kPathSize + 512;
constexpr int kMaxFiles = 32;
constexpr int kMaxFrames = 128;
constexpr size_t kAltStackSize = 256 * 1024;
constexpr size_t kCopyBufferSize = 64 * 1024;
constexpr int kDefaultTimeoutSeconds = 10;

// Only InCallback permits a jump to VCrashState::resume. In the other phases a second fault on the
// reporting thread ends the process and a late alarm is ignored.
enum Phase : int
{
    Idle,
    Reporting,
    InCallback,
    Finishing,
};

// TimedOut and Faulted are also the values given to siglongjmp, so they must stay nonzero:
// sigsetjmp yields 0 on its direct pass, which is Returned.
enum CallbackOutcome : int
{
    Returned = 0,
    TimedOut = 1,
    Faulted = 2,
};
} // namespace

struct VCrashState
{
    // Prepared when the handler is created.
    char folder[kPathSize] = {};
    char logFolder[kPathSize] = {};
    char application[kTextSize] = {};
    char version[kTextSize] = {};
    char database[kTextSize] = {};
    // attachFile takes a place by raising fileCount, fills it, then sets its
    // ready flag; the report copies only ready places, each once.
    char files[kMaxFiles][kPathSize] = {};
    std::atomic<bool> fileReady[kMaxFiles] = {};
    std::atomic<int> fileCount { 0 };
    std::atomic<VCrashHandler::Callback> callback { nullptr };
    std::atomic<int> timeoutSeconds { kDefaultTimeoutSeconds };
    long utcOffset = 0;

    // Used while a crash is reported.
    std::atomic<pid_t> crashingThread { 0 };
    volatile sig_atomic_t phase = Idle;
    // Still 0 while the before-report hook runs; onFatalSignal uses that to choose the signal to
    // die with.
    volatile sig_atomic_t signal = 0;
    sigjmp_buf resume;
    char reportPath[kPathSize] = {};
    char filesDir[kPathSize] = {};
    char filesDirName[kTextSize] = {};
    int reportFd = -1;
    bool fileCopied[kMaxFiles] = {};
    // The texts the report is built in: the handler may run on a small
    // signal stack, so nothing big lives on it.
    char lineText[kLineSize];
    char nameText[kLineSize];
    char pathText[kLineSize];
    char copyBuffer[kCopyBufferSize];
    void* frames[kMaxFrames];

    // What was there before us.
    struct sigaction previous[kSignalCount] = {};
    stack_t previousStack = {};
    std::unique_ptr<char[]> altStack;
    // The state that was active when this one took over; the destructor puts it back.
    VCrashState* outer = nullptr;
};

namespace {
std::atomic<VCrashState*> g_active { nullptr };
std::atomic<VCrashHandler::ReportHook> g_beforeReport { nullptr };
// Goes to 1 with the first crash and is not reset, because the process ends after the report.
std::atomic<int> g_reporting { 0 };

// Text builder over a fixed buffer it does not own; never allocates.
class SafeText
{
public:
    template <size_t N>
    explicit SafeText(char (&buffer)[N])
        : m_buffer(buffer)
        , m_size(N)
    {
        m_buffer[0] = '\0';
    }

    // Text that does not fit is cut without notice. One byte is kept back for the zero, so the
    // buffer is a terminated string after each call.
    SafeText& add(const char* text)
    {
        while (text && *text && m_length + 1 < m_size)
            m_buffer[m_length++] = *text++;
        m_buffer[m_length] = '\0';
        return *this;
    }

    // Collects the digits lowest first, pads with zeros up to width, then reverses: dec(7, 2)
    // collects '7', '0' and adds "07". The sign is put on after the padding and does not count
    // towards width, so dec(-5, 2) gives "-05".
    SafeText& dec(long long value, int width = 0)
    {
        char digits[24];
        int count = 0;
        const bool negative = value < 0;
        // Negating in unsigned arithmetic also covers the smallest long long, whose positive
        // counterpart does not fit the signed type.
        unsigned long long rest
            = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
        // The body runs once even for 0, which therefore prints as "0" and not as an empty text.
        do {
            digits[count++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest && count < 20);
        while (count < width && count < 20)
            digits[count++] = '0';
        if (negative)
            digits[count++] = '-';
        char text[24];
        for (int i = 0; i < count; ++i)
            text[i] = digits[count - 1 - i];
        text[count] = '\0';
        return add(text);
    }

    SafeText& hex(uintptr_t value)
    {
        char text[2 + 2 * sizeof value + 1] = { '0', 'x' };
        int length = 2;
        bool started = false;
        // Walks from the highest nibble down and skips leading zeros; the last nibble is printed
        // regardless, so 0 becomes "0x0" and 31 becomes "0x1f".
        for (int shift = static_cast<int>(8 * sizeof value) - 4; shift >= 0; shift -= 4) {
            const unsigned nibble = (value >> shift) & 0xf;
            if (nibble || started || shift == 0) {
                text[length++] = "0123456789abcdef"[nibble];
                started = true;
            }
        }
        text[length] = '\0';
        return add(text);
    }

    const char* text() const { return m_buffer; }
    size_t length() const { return m_length; }

private:
    char* m_buffer;
    size_t m_size;
    size_t m_length = 0;
};

// Carries on after a short write and retries when a signal interrupts the call. Any other error
// ends it quietly, since the crash path has nowhere better to report it.
void writeAll(int fd, const char* data, size_t length)
{
    while (length > 0) {
        const ssize_t written = write(fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        length -= static_cast<size_t>(written);
    }
}

void writeText(int fd, const SafeText& text)
{
    writeAll(fd, text.text(), text.length());
}

void copyText(char* target, size_t size, const QByteArray& text)
{
    // Longer text is cut to size - 1 bytes to leave room for the zero; size must not be 0, or the
    // subtraction wraps.
    const size_t length = qMin(static_cast<size_t>(text.size()), size - 1);
    std::memcpy(target, text.constData(), length);
    target[length] = '\0';
}

pid_t currentThread()
{
    return static_cast<pid_t>(syscall(SYS_gettid));
}

const char* signalName(int sig)
{
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    default:
        return "unknown signal";
    }
}

// One UTF-32 character as UTF-8 into bytes[4]; a surrogate or a value past
// U+10FFFF becomes '?'. Returns the number of bytes.
size_t encodeUtf8(wchar_t wide, char* bytes)
{
    // A negative wchar_t turns into a huge unsigned value here and so falls under the '?' rule as
    // well.
    uint32_t c = static_cast<uint32_t>(wide);
    if (c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
        c = '?';
    size_t count = 0;
    if (c < 0x80) {
        bytes[count++] = static_cast<char>(c);
    } else if (c < 0x800) {
        bytes[count++] = static_cast<char>(0xc0 | (c >> 6));
        bytes[count++] = static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        // For the euro sign, 0x20ac: 0xe0 | 0x2 is 0xe2, 0x80 | 0x02 is 0x82 and 0x80 | 0x2c is
        // 0xac, three bytes in all.
        bytes[count++] = static_cast<char>(0xe0 | (c >> 12));
        bytes[count++] = static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        bytes[count++] = static_cast<char>(0x80 | (c & 0x3f));
    } else {
        bytes[count++] = static_cast<char>(0xf0 | (c >> 18));
        bytes[count++] = static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        bytes[count++] = static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        bytes[count++] = static_cast<char>(0x80 | (c & 0x3f));
    }
    return count;
}

// True when the UTF-8 form of wide and its terminating zero fit into size.
bool fitsUtf8(const wchar_t* wide, size_t size)
{
    size_t length = 0;
    char bytes[4];
    for (; *wide; ++wide) {
        length += encodeUtf8(*wide, bytes);
        // Equality already fails because the zero needs a byte: with size 4096 at most 4095 bytes
        // pass.
        if (length >= size)
            return false;
    }
    return true;
}

// The UTF-8 form of wide into out, which fitsUtf8 has measured.
void writeUtf8(const wchar_t* wide, char* out)
{
    for (; *wide; ++wide)
        out += encodeUtf8(*wide, out);
    *out = '\0';
}

// True when utf8 is the UTF-8 form of wide.
bool sameText(const char* utf8, const wchar_t* wide)
{
    char bytes[4];
    for (; *wide; ++wide) {
        const size_t count = encodeUtf8(*wide, bytes);
        // strncmp stops at the zero of a shorter utf8, so the comparison does not run past its
        // end.
        if (std::strncmp(utf8, bytes, count) != 0)
            return false;
        utf8 += count;
    }
    return *utf8 == '\0';
}

struct CivilTime
{
    long long year;
    unsigned month, day, hour, minute, second;
};

// Local time from the offset taken at creation (localtime_r is not signal-safe).
CivilTime civilTime(time_t now, long utcOffset)
{
    const long long local = static_cast<long long>(now) + utcOffset;
    long long days = local / 86400;
    long long seconds = local % 86400;
    // Division rounds towards zero, so a moment before 1970 leaves a negative rest. For local = -1
    // this turns day 0, second -1 into day -1, second 86399.
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    // From here on years start in March, which puts the leap day at the end of the year. With
    // local = 0: days 719468, era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306, mp 10, and so
    // day 1, month 1, year 369 + 1600 + 1 = 1970.
    days += 719468;
    // Subtracting 146096 first makes the division round down for negative days: -1 gives era -1,
    // not 0, and dayOfEra stays non-negative.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    CivilTime t;
    t.day = dayOfYear - (153 * mp + 2) / 5 + 1;
    // mp 0 is March and mp 10 is January; January and February belong to the March year begun
    // before, hence the extra 1 in the year below.
    t.month = mp < 10 ? mp + 3 : mp - 9;
    t.year = static_cast<long long>(yearOfEra) + era * 400 + (t.month <= 2 ? 1 : 0);
    t.hour = static_cast<unsigned>(seconds / 3600);
    t.minute = static_cast<unsigned>(seconds / 60 % 60);
    t.second = static_cast<unsigned>(seconds % 60);
    return t;
}

// Ends the process with the signal's default action, so the parent sees a death by signal and a
// core dump can still be made where enabled.
[[noreturn]] void dieWith(int sig)
{
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(sig, &fallback, nullptr);
    // A blocked signal would stay pending after raise() and the process would run on to the _exit
    // below.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    // Reached only if the signal did not end the process; 128 + sig follows the shell's convention
    // for a death by signal.
    _exit(128 + sig);
}

// Parks a second crashing thread. Returning would run its faulting instruction again, and dying
// would cut off the report another thread is writing.
[[noreturn]] void waitForever()
{
    for (;;)
        pause();
}

// An existing folder is fine; any other failure shows when the file is opened.
void makeFolder(const char* path)
{
    mkdir(path, 0755);
}

// The fixed widths matter: VCrashReportStore::isReportName expects eight digits, a dash, six
// digits, an underscore and the process id, and sorting by name gives time order only with padded
// fields.
void addStem(SafeText& text, const CivilTime& t)
{
    text.add("crash_").dec(t.year, 4).dec(t.month, 2).dec(t.day, 2).add("-");
    text.dec(t.hour, 2).dec(t.minute, 2).dec(t.second, 2).add("_").dec(getpid());
}

// Report and files folder get the same stem, which is how VCrashReportStore::attachmentFolder
// finds one from the other. The folder's bare name is kept apart because the report lists copies
// relative to itself.
void prepareNames(VCrashState* s, const CivilTime& t)
{
    SafeText report(s->reportPath);
    report.add(s->folder).add("/");
    addStem(report, t);
    report.add(".txt");
    SafeText dirName(s->filesDirName);
    addStem(dirName, t);
    dirName.add("_files");
    SafeText dir(s->filesDir);
    dir.add(s->folder).add("/").add(s->filesDirName);
}

// Builds the whole header in lineText before writing it. The three application texts hold at most
// 255 bytes each, so everything fits into kLineSize.
void writeHeader(VCrashState* s, int sig, const siginfo_t* info, const CivilTime& t)
{
    SafeText text(s->lineText);
    text.add("Crash report\nSignal: ").dec(sig).add(" (").add(signalName(sig)).add(")\n");
    if (info) {
        text.add("Signal code: ").dec(info->si_code).add("\n");
        text.add("Fault address: ").hex(reinterpret_cast<uintptr_t>(info->si_addr)).add("\n");
    }
    text.add("Time: ").dec(t.year, 4).add("-").dec(t.month, 2).add("-").dec(t.day, 2).add(" ");
    text.dec(t.hour, 2).add(":").dec(t.minute, 2).add(":").dec(t.second, 2).add("\n");
    text.add("Application: ").add(s->application).add("\n");
    text.add("Version: ").add(s->version).add("\n");
    text.add("Database: ").add(s->database).add("\n");
    text.add("Process: ").dec(getpid()).add("\nThread: ").dec(currentThread()).add("\n");
    writeText(s->reportFd, text);
}

void writeBacktrace(VCrashState* s)
{
    const char title[] = "\nBacktrace:\n";
    writeAll(s->reportFd, title, sizeof title - 1);
    const int count = backtrace(s->frames, kMaxFrames);
    // Writes straight to the descriptor; backtrace_symbols would call malloc, which can hang or
    // fault when the crash happened inside the heap code.
    backtrace_symbols_fd(s->frames, count, s->reportFd);
}

const char* baseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// True once read meets the end of the file, false on a read error. An interrupted read is simply
// repeated.
bool copyContent(VCrashState* s, int in, int out)
{
    for (;;) {
        const ssize_t got = read(in, s->copyBuffer, sizeof s->copyBuffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        writeAll(out, s->copyBuffer, static_cast<size_t>(got));
    }
}

// Opens a new file in the files folder named after source; its name is left
// in s->nameText.
int createCopy(VCrashState* s, const char* source)
{
    makeFolder(s->filesDir);
    // Files from different folders may share a name: three files called a.log become a.log,
    // 1_a.log and 2_a.log. At most kMaxFiles places exist, so in a fresh folder the kMaxFiles + 1
    // tries are enough.
    for (int attempt = 0; attempt <= kMaxFiles; ++attempt) {
        SafeText name(s->nameText);
        if (attempt > 0)
            name.dec(attempt).add("_");
        name.add(baseName(source));
        SafeText path(s->pathText);
        path.add(s->filesDir).add("/").add(name.text());
        // O_EXCL makes a taken name fail with EEXIST instead of overwriting an earlier copy; any
        // other error would repeat for the next name, so it ends the search.
        const int fd = open(path.text(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

void copyOneFile(VCrashState* s, const char* source)
{
    // The line stays in lineText while createCopy works in nameText and pathText; sharing a buffer
    // would destroy it before it is written.
    SafeText line(s->lineText);
    line.add("  ").add(source);
    const int in = open(source, O_RDONLY | O_CLOEXEC);
    struct stat info = {};
    // A folder can be opened for reading too, so the file type is checked and anything but a
    // regular file is listed as not readable.
    if (in < 0 || fstat(in, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (in >= 0)
            close(in);
        writeText(s->reportFd, line.add(" (not readable)\n"));
        return;
    }
    const int out = createCopy(s, source);
    const bool copied = out >= 0 && copyContent(s, in, out);
    close(in);
    if (out >= 0)
        close(out);
    if (copied)
        line.add(" -> ").add(s->filesDirName).add("/").add(s->nameText).add("\n");
    else
        line.add(" (copy failed)\n");
    writeText(s->reportFd, line);
}

// Copies the ready files not copied yet.
void copyFiles(VCrashState* s)
{
    const int count = qMin(s->fileCount.load(), kMaxFiles);
    for (int i = 0; i < count; ++i) {
        // A place without its ready flag may still be half written by attachFile. It is passed
        // over, and the second pass takes it if it is ready by then.
        if (s->fileCopied[i] || !s->fileReady[i].load(std::memory_order_acquire))
            continue;
        // Marked before the copy, so a file that fails is listed once and not tried again after
        // the callback.
        s->fileCopied[i] = true;
        copyOneFile(s, s->files[i]);
    }
}

void onAlarm(int)
{
    VCrashState* s = g_active.load();
    // An alarm that arrives outside the callback has nothing to interrupt, and its jump target may
    // be unset or no longer valid.
    if (!s || s->phase != InCallback)
        return;
    // The alarm goes to the process, and the kernel may deliver it to any thread that does not
    // block it. The jump is valid only on the thread that called sigsetjmp, so other threads pass
    // the signal on to that one.
    const pid_t owner = s->crashingThread.load();
    if (owner != currentThread()) {
        syscall(SYS_tgkill, getpid(), owner, SIGALRM);
        return;
    }
    siglongjmp(s->resume, TimedOut);
}

void armWatchdog(int seconds)
{
    struct sigaction action = {};
    action.sa_handler = onAlarm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    sigaction(SIGALRM, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGALRM);
    // The crashing thread may have SIGALRM blocked, and a forwarded alarm would then never
    // interrupt the callback.
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    // alarm(0) would cancel the alarm instead of setting one, so the shortest time is one second.
    alarm(static_cast<unsigned>(seconds > 0 ? seconds : 1));
}

int runCallback(VCrashState* s, int sig, siginfo_t* info, void* context)
{
    const VCrashHandler::Callback callback = s->callback.load();
    if (!callback)
        return Returned;
    // Returns a second time, with TimedOut or Faulted, when a handler jumps here. The 1 saves the
    // signal mask, so the jump also undoes the blocking of the signal being handled.
    const int outcome = sigsetjmp(s->resume, 1);
    if (outcome == 0) {
        armWatchdog(s->timeoutSeconds.load());
        // Set only after resume has been filled, because this value is what allows the handlers to
        // jump to it.
        s->phase = InCallback;
        callback(static_cast<unsigned int>(sig), info, context);
    }
    alarm(0);
    s->phase = Finishing;
    return outcome;
}

// runCallback yields Returned without a callback too, so the pointer is looked at first to tell
// "none" from "returned".
void writeCallbackOutcome(VCrashState* s, int outcome)
{
    const char* text = "\nCallback: returned\n";
    if (!s->callback.load())
        text = "\nCallback: none\n";
    else if (outcome == TimedOut)
        text = "\nCallback: timed out\n";
    else if (outcome == Faulted)
        text = "\nCallback: failed with a signal\n";
    writeAll(s->reportFd, text, std::strlen(text));
}

// The order puts the most valuable facts first: header, backtrace and the files known so far are
// written before the callback gets a chance to hang or fault.
void reportCrash(VCrashState* s, int sig, siginfo_t* info, void* context)
{
    if (const VCrashHandler::ReportHook hook = g_beforeReport.load())
        hook();
    s->phase = Reporting;
    s->signal = sig;
    const CivilTime t = civilTime(time(nullptr), s->utcOffset);
    prepareNames(s, t);
    // mkdir creates a single level, so the parent has to come before the report folder itself.
    makeFolder(s->logFolder);
    makeFolder(s->folder);
    s->reportFd = open(s->reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Without a report file the text goes to standard error, which is then left open at the end.
    if (s->reportFd < 0)
        s->reportFd = STDERR_FILENO;
    writeHeader(s, sig, info, t);
    writeBacktrace(s);

    const char title[] = "\nAttached files:\n";
    writeAll(s->reportFd, title, sizeof title - 1);
    copyFiles(s);
    const int outcome = runCallback(s, sig, info, context);
    // Picks up what the callback attached; files from the first pass are skipped through
    // fileCopied.
    copyFiles(s);
    writeCallbackOutcome(s, outcome);
    writeAll(s->reportFd, "End of report\n", 14);

    if (s->reportFd != STDERR_FILENO) {
        close(s->reportFd);
        SafeText note(s->lineText);
        note.add("Crash report written: ").add(s->reportPath).add("\n");
        writeText(STDERR_FILENO, note);
    }
}

void onFatalSignal(int sig, siginfo_t* info, void* context)
{
    VCrashState* s = g_active.load();
    if (!s)
        dieWith(sig);
    const pid_t self = currentThread();
    pid_t owner = 0;
    // The first thread to swap its id in for 0 becomes the reporter. On failure owner receives the
    // id already stored, which tells a second crash elsewhere from a fault inside the report.
    if (!s->crashingThread.compare_exchange_strong(owner, self)) {
        if (owner != self)
            waitForever();
        // A fault in the callback costs only the callback: control returns to runCallback and the
        // report is completed.
        if (s->phase == InCallback)
            siglongjmp(s->resume, Faulted);
        // A fault in the report code itself gives up. The first signal is preferred because it is
        // the real cause; if the hook faulted, none is recorded yet and the current one is used.
        dieWith(s->signal ? s->signal : sig);
    }
    g_reporting.store(1);
    reportCrash(s, sig, info, context);
    dieWith(sig);
}

void installAltStack(VCrashState* s)
{
    s->altStack.reset(new char[kAltStackSize]);
    stack_t stack = {};
    stack.ss_sp = s->altStack.get();
    stack.ss_size = kAltStackSize;
    // On failure the buffer is dropped, and the empty altStack tells restoreAltStack that there is
    // nothing to undo.
    if (sigaltstack(&stack, &s->previousStack) != 0)
        s->altStack.reset();
}

void restoreAltStack(VCrashState* s)
{
    // Puts the old stack back only while ours is still the current one, so a stack set by someone
    // else later is not replaced.
    stack_t current = {};
    if (!s->altStack || sigaltstack(nullptr, &current) != 0 || current.ss_sp != s->altStack.get())
        return;
    stack_t previous = s->previousStack;
    previous.ss_flags = (previous.ss_flags & SS_DISABLE) ? SS_DISABLE : 0;
    sigaltstack(&previous, nullptr);
}

void installHandlers(VCrashState* s)
{
    struct sigaction action = {};
    action.sa_sigaction = onFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_ONSTACK lets the handler run after a stack overflow. SA_NODEFER keeps the signal
    // unblocked inside it, so a second fault of the same kind enters onFatalSignal again, which
    // the recovery from a faulting callback needs.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kFatalSignals[i], &action, &s->previous[i]);
}

// Compares the text only: a.log and ./a.log count as two files.
bool isAttached(VCrashState* s, const wchar_t* path)
{
    const int count = qMin(s->fileCount.load(), kMaxFiles);
    for (int i = 0; i < count; ++i) {
        if (s->fileReady[i].load(std::memory_order_acquire) && sameText(s->files[i], path))
            return true;
    }
    return false;
}

// A free place of the table, or -1 when all are taken; lock-free, so two
// threads (or a crash callback and another thread) never get the same one.
int takePlace(VCrashState* s)
{
    // A failed exchange loads the current value into count, so the limit is checked afresh on each
    // round and fileCount does not grow past kMaxFiles.
    int count = s->fileCount.load();
    do {
        if (count >= kMaxFiles)
            return -1;
    } while (!s->fileCount.compare_exchange_weak(count, count + 1));
    return count;
}

// Taken once per handler, so a change to or from daylight saving during the run does not show in
// the report's times.
long currentUtcOffset()
{
    const time_t now = time(nullptr);
    struct tm local = {};
    return localtime_r(&now, &local) ? local.tm_gmtoff : 0;
}
} // namespace

VCrashHandler::VCrashHandler(const QString& reportFolder, const QString& application, const QString& version,
                             const QString& database)
    : m_state(new VCrashState)
{
    VCrashState* s = m_state.get();
    copyText(s->folder, sizeof s->folder, QFileInfo(reportFolder).absoluteFilePath().toUtf8());
    copyText(s->logFolder, sizeof s->logFolder, QFileInfo(reportFolder).absolutePath().toUtf8());
    copyText(s->application, sizeof s->application, application.toUtf8());
    copyText(s->version, sizeof s->version, version.toUtf8());
    copyText(s->database, sizeof s->database, database.toUtf8());
    s->utcOffset = currentUtcOffset();

    // The first backtrace() loads the unwinder; do it now, not inside the handler.
    void* warmUp[2];
    backtrace(warmUp, 2);

    installAltStack(s);
    installHandlers(s);
    // Published after all fields are filled. A signal arriving just before this is reported by the
    // outer state, or, if there is none, ends the process through dieWith.
    s->outer = g_active.exchange(s);
}

VCrashHandler::~VCrashHandler()
{
    // The old handlers return first, then the old state, then the old signal stack; m_state, which
    // owns the stack memory, is freed after this body.
    VCrashState* s = m_state.get();
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kFatalSignals[i], &s->previous[i], nullptr);
    VCrashState* expected = s;
    // Leaves g_active alone if another instance has taken over in the meantime.
    g_active.compare_exchange_strong(expected, s->outer);
    restoreAltStack(s);
}

void VCrashHandler::setCallback(Callback callback)
{
    m_state->callback.store(callback);
}

void VCrashHandler::setCallbackTimeout(int seconds)
{
    m_state->timeoutSeconds.store(seconds > 0 ? seconds : 1);
}

bool VCrashHandler::attachFile(const wchar_t* path)
{
    if (!path || !*path)
        return false;
    // Converted straight into its place: a crash callback runs this on the
    // signal stack, which has no room for a path.
    if (!fitsUtf8(path, kPathSize))
        return false;
    VCrashState* s = m_state.get();
    if (isAttached(s, path))
        return true;
    const int place = takePlace(s);
    if (place < 0)
        return false;
    writeUtf8(path, s->files[place]);
    // The release store pairs with the acquire loads: whoever sees the flag also sees the complete
    // path. A crash before this line just leaves the place out.
    s->fileReady[place].store(true, std::memory_order_release);
    return true;
}

QStringList VCrashHandler::attachedFiles() const
{
    QStringList files;
    const int count = qMin(m_state->fileCount.load(), kMaxFiles);
    for (int i = 0; i < count; ++i) {
        if (m_state->fileReady[i].load(std::memory_order_acquire))
            files << QString::fromUtf8(m_state->files[i]);
    }
    return files;
}

void VCrashHandler::setBeforeReportHook(ReportHook hook)
{
    g_beforeReport.store(hook);
}

bool VCrashHandler::isHandlingCrash()
{
    return g_reporting.load() != 0;
}
