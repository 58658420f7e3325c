#pragma once

#include <QDate>
#include <QMutex>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

class QDateTime;
class QFile;

// The daily log behind initVLog: one formatted line per message, written and
// flushed under a mutex so lines from several threads never mix.
class VLogWriter
{
public:
    using Clock = std::function<QDateTime()>;
    using DayHook = void (*)(const QDate& day);

    static VLogWriter& getInstance();

    void start(bool writeFile, bool echoConsole);
    void stop();
    bool isRunning() const;

    void write(QtMsgType type, const QString& text);

    void setKeepLastLines(bool on);
    QStringList lastLines() const;

    // Replaces the clock (an empty function restores the system clock).
    void setClock(Clock clock);
    // Called outside the lock whenever a line opens the file of a new day.
    void setDayHook(DayHook hook);

    static QString fileNameForDate(const QDate& date);
    static char levelLetter(QtMsgType type);
    static constexpr int kLastLineCount = 100;

private:
    friend class VInstanceOwner;
    VLogWriter();
    ~VLogWriter();
    VLogWriter(const VLogWriter&) = delete;
    VLogWriter& operator=(const VLogWriter&) = delete;

    QDateTime now() const;
    // Writes one line under the lock; returns the day hook to call (with
    // *newDay) when the line opened the file of a new day.
    DayHook writeLine(QtMsgType type, const QString& clean, QDate* newDay);
    // True when the file changed to that of `date`.
    bool ensureFileFor(const QDate& date);
    void writeToFile(const QString& line);
    void closeFile();
    void remember(const QString& line);

    mutable QMutex m_mutex;
    std::unique_ptr<QFile> m_file;
    QDate m_fileDate;
    QString m_logDir;
    Clock m_clock;
    DayHook m_dayHook = nullptr;
    QStringList m_lastLines;
    QtMessageHandler m_previousHandler = nullptr;
    bool m_running = false;
    bool m_toFile = false;
    bool m_echo = false;
    bool m_keepLast = false;
};
