#pragma once

#include <QString>
#include <QStringList>

#include <string>

class MiniDmpSender;
class QDate;

// Which text GetFileVersionAttr reads about the running program.
enum VisionInfoType
{
    VIT_ProductName = 1,
    VIT_ProductVersion = 8,
    VIT_FileVersion = 9,
};

// Installs the log message handler: every qDebug/qInfo/qWarning/qCritical line
// then goes to the daily file "log/log_<yyyy-MM-dd>.txt" (when writeFile) and
// to stderr (when echoConsole). Sensitive values are masked before writing.
void initVLog(bool writeFile, bool echoConsole);

// Bounds the daily log: bytes a day keeps (its newest lines) and bytes the
// log folder holds (the oldest files go first); 0 or less keeps the default
// (32 MB a day, 128 MB the folder). The folder is pruned whenever a file opens.
void setLogLimits(qint64 dayBytes, qint64 folderBytes);

// Logs one finished line at info level, as qInfo().noquote() << line would,
// without building it through a QDebug stream (for lines of hot paths).
void vLogInfo(const QString& line);

// Flushes and closes the log and restores the previous handler.
// Safe to call more than once and without initVLog.
void uninitNano();

// While on, the last 100 log lines are kept in memory; off clears them.
void setSaveLastLog(bool on);

// The kept lines, oldest first.
QStringList getLastLog();

// Called when the daily log turns to the file of a new day (also for the
// first line after initVLog), with that day, on the thread that wrote the
// line and outside the log's lock. It must not log. Null removes it.
using VLogDayHook = void (*)(const QDate& day);
void setLogDayHook(VLogDayHook hook);

// Writes the absolute path of the log of `date` ("yyyy-MM-dd") into buffer
// (260 wide characters, zero-terminated, cut to 259) and attaches it to the
// crash report. Does nothing without a sender or a buffer. It allocates, so
// it is not for the crash callback: that attaches paths prepared beforehand.
void addLogFileToBugSplat(MiniDmpSender* sender, wchar_t* buffer, const QString& date);

// Version facts of the running program (built in at compile time, the exe path
// is not opened). Fills `out` and returns true for the file and product
// version and the product name; other types clear `out` and return false.
bool GetFileVersionAttr(const char* exePath, std::wstring& out, VisionInfoType type);
