/*
 * Turns Qt messages into masked, timestamped lines, queues them in a byte ring and lets a writer
 * thread carry them in batches to the day's file and stderr. Two growing counters, m_queued and
 * m_written, tell which bytes wait; m_mutex guards the queueing, but the writer releases it during
 * the actual output. Callers that need room or an empty ring wait for the writer, or write
 * themselves when it is absent or held. stop() empties the ring before it closes the file. A new
 * day opens a new file, half the day limit turns it, and each opening prunes the folder.
 */
#include "VLogWriter.h"

#include "VCrashHandler.h"
#include "VInstanceOwner.h"
#include "VLogRedactor.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kLogFolder = QStringLiteral("log");
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");
const QString kSecondFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss.");
// The writer waits this long after the first line of a burst, so that one
// write takes the whole burst (unless someone waits for the lines).
constexpr std::chrono::milliseconds kBatchWait(5);

// The writer that flushForCrash empties.
std::atomic<VLogWriter*> g_liveWriter { nullptr };
// The handler installed before ours: it takes the lines that race the end of the log.
std::atomic<QtMessageHandler> g_handlerBefore { nullptr };

// A message raised while a line is being written (for example by Qt itself)
// must not come back into the writer: it goes to stderr only.
thread_local bool t_insideHandler = false;

// The time prefix of the current second, per thread.
thread_local qint64 t_prefixSecond = -1;
thread_local QByteArray t_secondPrefix;
// Belongs to t_secondPrefix: both are renewed together when the second changes, so a cached prefix
// and its day agree.
thread_local QDate t_prefixDay;

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (t_insideHandler) {
        std::fprintf(stderr, "%s\n", VLogRedactor::redact(message).toLocal8Bit().constData());
        return;
    }
    t_insideHandler = true;
    const bool taken = VLogWriter::getInstance().write(type, message);
    t_insideHandler = false;
    if (taken)
        return;
    if (const QtMessageHandler before = g_handlerBefore.load())
        before(type, context, message);
    else
        std::fprintf(stderr, "%s\n", VLogRedactor::redact(message).toLocal8Bit().constData());
}

// Keeps a message on one log line: a line break becomes a visible backslash and n, with or without
// a carriage return before it, and a lone carriage return is dropped.
QString oneLine(QString text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.remove(QLatin1Char('\r'));
    return text;
}

// Goes on after a partial write and retries an interrupted one. Any other error drops the rest of
// the data without telling the caller, since a failing log has nowhere to report to.
void writeFully(int fd, const char* data, size_t length)
{
    while (length > 0) {
        const ssize_t done = ::write(fd, data, length);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return;
        data += done;
        length -= static_cast<size_t>(done);
    }
}

// Always three digits for 0..999: 47 gives 0, 4 and 7, so "047".
void appendMillis(QByteArray& out, int ms)
{
    out.append(char('0' + ms / 100));
    out.append(char('0' + ms / 10 % 10));
    out.append(char('0' + ms % 10));
}
} // namespace

VLogWriter& VLogWriter::getInstance()
{
    // Process infrastructure: it must log the teardown of everything else.
    return VInstanceOwner::processInstance<VLogWriter>();
}

VLogWriter::VLogWriter()
    : m_queue(new char[kQueueBytes])
{
}

VLogWriter::~VLogWriter()
{
    stop();
}

void VLogWriter::start(bool writeFile, bool echoConsole)
{
    Lock lock(m_mutex);
    // Lines already queued still go to the file and console settings they were logged under. A
    // second start() while running changes only these settings and the folder; handler and thread
    // stay.
    drain(lock);
    m_toFile = writeFile;
    m_echo = echoConsole;
    // Made absolute once, so a later change of the working directory does not move the log.
    m_logDir = QDir::current().absoluteFilePath(kLogFolder);
    closeFile();
    if (!m_running) {
        m_previousHandler = qInstallMessageHandler(messageHandler);
        g_handlerBefore.store(m_previousHandler);
        m_running = true;
        startThread();
        g_liveWriter.store(this);
        VCrashHandler::setBeforeReportHook(&VLogWriter::flushForCrash);
    }
}

void VLogWriter::stop()
{
    Lock lock(m_mutex);
    // The thread ends first, so that the drain below can write on this thread and nobody uses the
    // file when it closes.
    stopThread(lock);
    drain(lock); // lines queued while the writer ended
    closeFile();
    // A log that is not running has no handler to restore; a second stop() would otherwise install
    // the null m_previousHandler.
    if (!m_running)
        return;
    qInstallMessageHandler(m_previousHandler);
    m_previousHandler = nullptr;
    m_running = false;
    m_toFile = false;
    m_echo = false;
}

bool VLogWriter::isRunning() const
{
    Lock lock(m_mutex);
    return m_running;
}

// Masks and formats on the calling thread before any lock is taken. Returns false when the log is
// not running, which sends the message to the earlier handler. The day hook runs last, after
// writeLine() has released the lock.
bool VLogWriter::write(QtMsgType type, const QString& text)
{
    const QByteArray body = oneLine(VLogRedactor::redact(text)).toUtf8();
    QByteArray line;
    // The time takes 23 bytes, the level with its brackets and spaces 5 and the newline 1: 29, so
    // the line is not reallocated while it is built.
    line.reserve(body.size() + 32);
    QDate day;
    appendTimePrefix(line, &day);
    line.append(" [", 2);
    line.append(levelLetter(type));
    line.append("] ", 2);
    line.append(body);
    line.append('\n');
    QDate newDay;
    bool taken = false;
    const DayHook hook = writeLine(line, day, &newDay, &taken);
    if (type == QtFatalMsg)
        waitWritten(); // the process ends next, with or without a crash report
    if (hook)
        hook(newDay);
    return taken;
}

void VLogWriter::appendTimePrefix(QByteArray& line, QDate* day) const
{
    // The flag spares the lock on the usual path without a set clock. The clock is copied under
    // the lock and called outside it, and checked again because it may have been removed in
    // between.
    if (m_clockSet.load(std::memory_order_acquire)) {
        Clock clock;
        {
            Lock lock(m_mutex);
            clock = m_clock;
        }
        if (clock) {
            const QDateTime time = clock();
            *day = time.date();
            line.append(time.toString(kTimeFormat).toUtf8());
            return;
        }
    }
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const qint64 second = ms / 1000;
    // Date conversion and formatting happen once per second and thread. For ms = 5047 the second
    // is 5, the cached prefix serves, and only the remainder 47 is appended as "047".
    if (second != t_prefixSecond) {
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(second * 1000);
        t_secondPrefix = time.toString(kSecondFormat).toUtf8();
        t_prefixDay = time.date();
        t_prefixSecond = second;
    }
    *day = t_prefixDay;
    line.append(t_secondPrefix);
    appendMillis(line, int(ms % 1000));
}

VLogWriter::DayHook VLogWriter::writeLine(const QByteArray& line, const QDate& day, QDate* newDay, bool* taken)
{
    Lock lock(m_mutex);
    *taken = m_running;
    if (!m_running)
        return nullptr;
    DayHook hook = nullptr;
    if (m_toFile && day != m_fileDate) {
        // The former day's lines must leave the ring before the file changes, or they would land
        // in the new day's file.
        drain(lock);
        if (ensureFileFor(day)) {
            hook = m_dayHook;
            *newDay = day;
        }
    }
    // Without an open file or echo nothing would take the bytes, so the line is not queued; it can
    // still be kept in memory below.
    if (m_fd.load() >= 0 || m_echo.load())
        enqueue(lock, line);
    if (m_keepLast)
        remember(line);
    return hook;
}

// Copies the line into the ring and blocks while there is no room. The lock is held on entry and
// on return, but a wait releases it, so other lines may get in before this one.
void VLogWriter::enqueue(Lock& lock, const QByteArray& line)
{
    const quint64 size = quint64(line.size());
    if (size > quint64(kQueueBytes)) {
        // Longer than the whole queue: written here, in its place in the order.
        drain(lock);
        if (m_fd.load() >= 0) {
            writeFully(m_fd.load(), line.constData(), size_t(line.size()));
            m_fileBytes += line.size();
        }
        if (m_echo.load())
            writeFully(STDERR_FILENO, line.constData(), size_t(line.size()));
        return;
    }
    // With a ring of 100 bytes, m_queued 250 and m_written 170 leave 80 waiting: a line of 20
    // fits, one of 21 does not.
    const auto fits = [this, size] { return m_queued.load() + size - m_written.load() <= quint64(kQueueBytes); };
    while (!fits()) {
        if (mayWriteHere()) {
            drain(lock);
            break;
        }
        ++m_drainWaiters; // a full queue: the writer goes at once
        m_work.notify_one();
        m_progress.wait(lock, [this, &fits] { return fits() || mayWriteHere(); });
        --m_drainWaiters;
    }
    // Read only after the waiting, since other threads may have queued lines meanwhile. The
    // counter never wraps to the ring size, only the offset does: in a ring of 100 bytes, a
    // 30-byte line at 290 puts 10 bytes at offset 90 and the other 20 at 0.
    const quint64 at = m_queued.load();
    const quint64 offset = at % quint64(kQueueBytes);
    const quint64 first = std::min(size, quint64(kQueueBytes) - offset);
    std::copy_n(line.constData(), first, m_queue.get() + offset);
    std::copy_n(line.constData() + first, size - first, m_queue.get());
    // Published after the copy: flushForCrash() reads this counter without the lock and must find
    // whole lines below it.
    m_queued.store(at + size);
    if (!m_thread.joinable()) {
        drain(lock); // no writer (the log is ending): written here
        return;
    }
    // The first line of a burst wakes the writer and clears the flag, so the following ones save
    // the notification. A writer that is not idle looks at the counters again before it sleeps.
    if (m_writerIdle) {
        m_writerIdle = false;
        m_work.notify_one();
    }
}

// Tells, under the lock, whether the caller may empty the ring itself. A busy writer rules it out
// even when held, because it is writing the same bytes with the lock released.
bool VLogWriter::mayWriteHere() const
{
    return (m_held || !m_thread.joinable()) && !m_writerBusy;
}

// Returns with the ring empty and the lock held. While waiting it releases the lock, and lines
// that others add in that time are waited for too.
void VLogWriter::drain(Lock& lock)
{
    while (m_written.load() != m_queued.load()) {
        if (mayWriteHere()) {
            writeOut(m_written.load(), m_queued.load(), true);
            m_written.store(m_queued.load());
            m_progress.notify_all();
            return;
        }
        // The writer takes it, or ends (or is held) and leaves it to us.
        ++m_drainWaiters;
        m_work.notify_one();
        m_progress.wait(lock, [this] { return m_written.load() == m_queued.load() || mayWriteHere(); });
        --m_drainWaiters;
    }
}

void VLogWriter::waitWritten()
{
    Lock lock(m_mutex);
    drain(lock);
}

void VLogWriter::setWriterHeld(bool held)
{
    Lock lock(m_mutex);
    m_held = held;
    m_work.notify_one();
    m_progress.notify_all(); // whoever waits for a held writer writes itself
}

// Takes no lock, since the crashed thread may be holding it. A batch the writer has in hand at
// this moment may therefore appear twice.
void VLogWriter::flushForCrash()
{
    VLogWriter* writer = g_liveWriter.load();
    if (!writer)
        return;
    const quint64 to = writer->m_queued.load();
    // No turning here: it builds paths and lists the folder, which allocates memory.
    writer->writeOut(writer->m_written.load(), to, false);
    writer->m_written.store(to);
}

void VLogWriter::writeOut(quint64 from, quint64 to, bool mayTurn)
{
    const qint64 bytes = qint64(to - from);
    // An empty file is never turned, as that would gain no room. With a day limit of 32 MB, a file
    // of 15.5 MB turns before a batch of 1 MB, because 16.5 exceeds the half of 16.
    if (mayTurn && m_fileBytes.load() > 0 && m_fileBytes.load() + bytes > halfDayLimit() && m_fd.load() >= 0)
        turnFile();
    // Read after a possible turn, which replaces the descriptor.
    const int fd = m_fd.load();
    if (fd >= 0)
        m_fileBytes += bytes;
    const bool echo = m_echo.load();
    while (from < to) {
        const quint64 offset = from % quint64(kQueueBytes);
        const size_t piece = size_t(std::min(to - from, quint64(kQueueBytes) - offset));
        if (fd >= 0)
            writeFully(fd, m_queue.get() + offset, piece);
        if (echo)
            writeFully(STDERR_FILENO, m_queue.get() + offset, piece);
        from += piece;
    }
}

void VLogWriter::startThread()
{
    if (m_thread.joinable())
        return;
    m_stopping = false;
    m_thread = std::thread([this] { writerLoop(); });
}

void VLogWriter::stopThread(Lock& lock)
{
    if (!m_thread.joinable())
        return;
    m_stopping = true;
    m_work.notify_one();
    // The writer needs the lock to finish, so joining with it held would never return. Lines can
    // be queued in this gap; stop() drains them afterwards.
    lock.unlock();
    m_thread.join();
    lock.lock();
    m_thread = std::thread();
    m_stopping = false;
    m_progress.notify_all(); // lines queued after the writer's end are for their callers
}

void VLogWriter::writerLoop()
{
    Lock lock(m_mutex);
    for (;;) {
        // Holding the writer does not outlast a stop: once m_stopping is set, the remaining lines
        // are written and the loop ends only on an empty ring.
        if (m_written.load() == m_queued.load() || (m_held && !m_stopping)) {
            if (m_stopping)
                break;
            m_writerIdle = true;
            m_work.wait(lock, [this] { return m_stopping || (!m_held && m_written.load() != m_queued.load()); });
            m_writerIdle = false;
            // A caller waiting in drain() or for room ends this pause at once through
            // m_drainWaiters.
            m_work.wait_for(lock, kBatchWait, [this] { return m_stopping || m_drainWaiters > 0; });
            continue;
        }
        const quint64 from = m_written.load();
        const quint64 to = m_queued.load();
        m_writerBusy = true;
        // Released so that threads can go on logging during slow output. The bytes in hand stay
        // protected because m_written moves only afterwards, and enqueue() counts them as occupied
        // until then.
        lock.unlock();
        writeOut(from, to, true);
        lock.lock();
        m_writerBusy = false;
        m_written.store(to);
        m_progress.notify_all();
    }
    // What the crash path or a caller left unwritten goes out before the end.
    writeOut(m_written.load(), m_queued.load(), true);
    m_written.store(m_queued.load());
    m_progress.notify_all();
}

void VLogWriter::setKeepLastLines(bool on)
{
    Lock lock(m_mutex);
    m_keepLast = on;
    if (!on)
        m_lastLines.clear();
}

QStringList VLogWriter::lastLines() const
{
    Lock lock(m_mutex);
    return m_lastLines;
}

void VLogWriter::setClock(Clock clock)
{
    Lock lock(m_mutex);
    m_clock = std::move(clock);
    // Set after the clock itself, so a thread that sees the flag finds the clock under the lock.
    // An empty clock clears it and brings back system time.
    m_clockSet.store(bool(m_clock), std::memory_order_release);
}

void VLogWriter::setDayHook(DayHook hook)
{
    Lock lock(m_mutex);
    m_dayHook = hook;
}

QString VLogWriter::fileNameForDate(const QDate& date)
{
    return QStringLiteral("log_%1.txt").arg(date.toString(QStringLiteral("yyyy-MM-dd")));
}

// Name for the older half of a day, to which turnFile() moves the full file.
QString VLogWriter::earlierFileNameForDate(const QDate& date)
{
    return QStringLiteral("log_%1.1.txt").arg(date.toString(QStringLiteral("yyyy-MM-dd")));
}

void VLogWriter::setLimits(qint64 dayBytes, qint64 folderBytes)
{
    // Stored first because the day limit is cut to it: a folder limit of 10 MB with the default
    // day gives a day of 10 MB and a turn at 5 MB.
    m_folderLimit = folderBytes > 0 ? folderBytes : kDefaultFolderLimit;
    m_dayLimit = std::min(dayBytes > 0 ? dayBytes : kDefaultDayLimit, m_folderLimit.load());
}

// A day lives in two files, the current and the earlier one, so each gets half.
qint64 VLogWriter::halfDayLimit() const
{
    return m_dayLimit.load() / 2;
}

char VLogWriter::levelLetter(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return 'D';
    case QtInfoMsg:
        return 'I';
    case QtWarningMsg:
        return 'W';
    case QtCriticalMsg:
        return 'C';
    case QtFatalMsg:
        return 'F';
    }
    return 'D';
}

bool VLogWriter::ensureFileFor(const QDate& date)
{
    // One attempt per day: a folder that cannot be written is not retried for every line.
    if (date == m_fileDate)
        return false;
    // Must come before the date is set, because closing clears m_fileDate, and openDayFile() takes
    // the file name from it.
    closeFile();
    m_fileDate = date;
    QDir().mkpath(m_logDir);
    m_fd.store(openDayFile());
    // Reports that the day changed, even if the file could not be opened and m_fd is -1.
    return true;
}

int VLogWriter::openDayFile()
{
    const QByteArray path = QFile::encodeName(QDir(m_logDir).filePath(fileNameForDate(m_fileDate)));
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    struct stat info
    {
    };
    // An existing file is continued, so its size counts towards the limit. Set before pruning,
    // which reckons with it.
    m_fileBytes = fd >= 0 && ::fstat(fd, &info) == 0 ? qint64(info.st_size) : 0;
    pruneFolder();
    return fd;
}

// Only the writing thread turns the file, between two batches: the new file
// is open before the old one closes, so a line always finds one.
void VLogWriter::turnFile()
{
    // The rename replaces an earlier file of the same day, so each further turn drops that day's
    // oldest part. The open descriptor still refers to the renamed file until it is closed below.
    const QDir folder(m_logDir);
    ::rename(QFile::encodeName(folder.filePath(fileNameForDate(m_fileDate))).constData(),
             QFile::encodeName(folder.filePath(earlierFileNameForDate(m_fileDate))).constData());
    const int old = m_fd.exchange(openDayFile());
    if (old >= 0)
        ::close(old);
}

void VLogWriter::pruneFolder()
{
    const QString current = QDir(m_logDir).filePath(fileNameForDate(m_fileDate));
    QFileInfoList files;
    qint64 total = 0;
    QDirIterator it(m_logDir, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
        // The current file counts in the total but is never a candidate for removal.
        if (it.filePath() != current)
            files << it.fileInfo();
    }
    // Space the current file may still grow into. With a half of 16 MB and 3 MB written, 13 MB are
    // reserved, so a folder limit of 128 MB lets the files keep 115.
    const qint64 room = std::max<qint64>(0, halfDayLimit() - m_fileBytes.load());
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() < b.lastModified(); });
    for (const QFileInfo& file : qAsConst(files)) {
        if (total + room <= m_folderLimit.load())
            break;
        // A file that cannot be removed still counts, and the next oldest is tried instead.
        if (QFile::remove(file.filePath()))
            total -= file.size();
    }
}

void VLogWriter::closeFile()
{
    const int fd = m_fd.exchange(-1);
    if (fd >= 0)
        ::close(fd);
    // Without a date the next line sees a new day and opens a file again.
    m_fileDate = QDate();
}

void VLogWriter::remember(const QByteArray& line)
{
    // The kept text leaves out the trailing newline that write() added.
    m_lastLines.append(QString::fromUtf8(line.constData(), line.size() - 1));
    while (m_lastLines.size() > kLastLineCount)
        m_lastLines.removeFirst();
}
