#pragma once

#include <QByteArray>
#include <QDate>
#include <QStringList>
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QDateTime;

// The daily log behind initVLog. The calling thread formats a line and copies
// it into a bounded queue; a background thread writes the queue to the file
// (and stderr), so lines from several threads never mix. A full queue makes
// the caller wait: no line is dropped. stop() writes out what is queued, and
// so does the crash path (flushForCrash, run by the crash reporter before it
// copies the log into its report).
// The log is bounded: once the day's file holds half the day's limit it
// becomes "log_<day>.1.txt" (replacing an earlier one) and a new file
// starts, so a day keeps its newest lines within the limit; whenever a file
// opens, the oldest files of the log folder go until the folder and the
// current file's room to grow fit the folder's limit.
class VLogWriter
{
public:
    using Clock = std::function<QDateTime()>;
    using DayHook = void (*)(const QDate& day);

    static VLogWriter& getInstance();

    void start(bool writeFile, bool echoConsole);
    void stop();
    bool isRunning() const;

    // False when the log is not running (the line was not taken).
    bool write(QtMsgType type, const QString& text);

    void setKeepLastLines(bool on);
    QStringList lastLines() const;

    // Replaces the clock (an empty function restores the system clock).
    void setClock(Clock clock);
    // Called outside the lock whenever a line opens the file of a new day.
    void setDayHook(DayHook hook);

    // Blocks until every line queued so far is written.
    void waitWritten();
    // While held, the background thread writes nothing (lines stay queued).
    void setWriterHeld(bool held);
    // Writes what is queued straight to the file with system calls only (no
    // lock, no allocation): for the crash path.
    static void flushForCrash();

    static QString fileNameForDate(const QDate& date);
    static char levelLetter(QtMsgType type);
    static constexpr int kLastLineCount = 100;
    static constexpr qint64 kQueueBytes = 1 << 20;
    static constexpr qint64 kDefaultDayLimit = qint64(32) << 20;
    static constexpr qint64 kDefaultFolderLimit = qint64(128) << 20;

    // Bytes a day and the whole log folder may hold (0 or less: the default);
    // the day's limit is at most the folder's.
    void setLimits(qint64 dayBytes, qint64 folderBytes);
    // "log_<yyyy-MM-dd>.1.txt": the day's earlier lines once its file was full.
    static QString earlierFileNameForDate(const QDate& date);

private:
    friend class VInstanceOwner;
    VLogWriter();
    ~VLogWriter();
    VLogWriter(const VLogWriter&) = delete;
    VLogWriter& operator=(const VLogWriter&) = delete;

    using Lock = std::unique_lock<std::mutex>;

    // Appends "yyyy-MM-dd hh:mm:ss.zzz" of now; *day is the day of that time.
    void appendTimePrefix(QByteArray& line, QDate* day) const;
    // Queues one line under the lock (*taken: the log was running); returns
    // the day hook to call (with *newDay) when the line opened the file of a
    // new day.
    DayHook writeLine(const QByteArray& line, const QDate& day, QDate* newDay, bool* taken);
    void enqueue(Lock& lock, const QByteArray& line);
    // Writes out everything queued: through the writer, or here when it is
    // held or gone (never while it is writing a batch).
    void drain(Lock& lock);
    bool mayWriteHere() const;
    // True when the file changed to that of `date`.
    bool ensureFileFor(const QDate& date);
    void closeFile();
    void remember(const QByteArray& line);
    void startThread();
    void stopThread(Lock& lock);
    void writerLoop();
    // Writes the queued bytes [from, to) to the file and, when echoing,
    // stderr; with mayTurn, a file that would pass half the day's limit is
    // turned first (never on the crash path).
    void writeOut(quint64 from, quint64 to, bool mayTurn);
    // The full file becomes the day's earlier file; a new one starts.
    void turnFile();
    // Opens (appends to) the current day's file and makes room in the folder.
    int openDayFile();
    // Removes the oldest files of the folder (never the current one) until
    // the folder and the current file's room to grow fit the folder's limit.
    void pruneFolder();
    qint64 halfDayLimit() const;

    mutable std::mutex m_mutex;
    std::condition_variable m_work; // the writer waits for lines here
    std::condition_variable m_progress; // callers wait for the writer here
    std::unique_ptr<char[]> m_queue;
    std::atomic<quint64> m_queued { 0 }; // bytes ever queued
    std::atomic<quint64> m_written { 0 }; // bytes ever written out
    std::atomic<int> m_fd { -1 };
    std::atomic<qint64> m_fileBytes { 0 }; // the current file's size
    std::atomic<qint64> m_dayLimit { kDefaultDayLimit };
    std::atomic<qint64> m_folderLimit { kDefaultFolderLimit };
    std::atomic<bool> m_echo { false };
    std::thread m_thread;
    bool m_stopping = false;
    bool m_writerIdle = false;
    bool m_writerBusy = false; // writing a batch outside the lock
    bool m_held = false;
    int m_drainWaiters = 0;

    QDate m_fileDate;
    QString m_logDir;
    Clock m_clock;
    std::atomic<bool> m_clockSet { false };
    DayHook m_dayHook = nullptr;
    QStringList m_lastLines;
    QtMessageHandler m_previousHandler = nullptr;
    bool m_running = false;
    bool m_toFile = false;
    bool m_keepLast = false;
};
