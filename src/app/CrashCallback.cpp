#include "CrashCallback.h"

#include "MiniDmpSender.h"
#include "VLog.h"
#include "VLogWriter.h"

#include <QDate>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <string>

QSharedPointer<MiniDmpSender> g_crashSender;

namespace {
constexpr int kPathBufferSize = 260;
constexpr int kCrashLogCount = 3;

// Two sets: a new day is written into the one not in use, then switched to,
// so a crash never reads a half-written path.
struct CrashLogPaths
{
    wchar_t paths[kCrashLogCount][kPathBufferSize] = {};
};
CrashLogPaths g_crashLogSets[2];
std::atomic<int> g_activeCrashLogSet { -1 };
QMutex g_crashLogMutex;

void storeWide(wchar_t* buffer, const QString& path)
{
    const std::wstring wide = path.toStdWString();
    const size_t length = std::min(wide.size(), static_cast<size_t>(kPathBufferSize - 1));
    std::copy_n(wide.begin(), length, buffer);
    buffer[length] = L'\0';
}

void prepareForLogDay(const QDate& day)
{
    prepareCrashLogFiles(QDir::currentPath(), day);
}
} // namespace

bool addCrashLogFiles(unsigned int code, void* context, void* extra)
{
    Q_UNUSED(code)
    Q_UNUSED(context)
    Q_UNUSED(extra)
    MiniDmpSender* sender = g_crashSender.data();
    const int active = g_activeCrashLogSet.load(std::memory_order_acquire);
    if (!sender || active < 0)
        return false;
    for (const wchar_t* path : g_crashLogSets[active].paths)
        sender->sendAdditionalFile(path);
    return false;
}

void prepareCrashLogFiles(const QString& folder, const QDate& day)
{
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    const QDir log(QDir(folder).absoluteFilePath(QStringLiteral("log")));
    const QStringList files { VLogWriter::fileNameForDate(day), QStringLiteral("log_helper_%1.txt").arg(date),
                              QStringLiteral("test_log_%1.txt").arg(date) };
    QMutexLocker lock(&g_crashLogMutex);
    const int next = g_activeCrashLogSet.load() == 0 ? 1 : 0;
    for (int i = 0; i < kCrashLogCount; ++i)
        storeWide(g_crashLogSets[next].paths[i], log.filePath(files.at(i)));
    g_activeCrashLogSet.store(next, std::memory_order_release);
}

void followCrashLogFiles()
{
    prepareForLogDay(QDate::currentDate());
    setLogDayHook(prepareForLogDay);
}
