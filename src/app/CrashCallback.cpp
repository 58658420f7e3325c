#include "CrashCallback.h"

#include "MiniDmpSender.h"
#include "VLog.h"

#include <QDate>
#include <QDir>

QSharedPointer<MiniDmpSender> g_crashSender;

namespace {
constexpr int kPathBufferSize = 260;

void attach(wchar_t* buffer, const QString& path)
{
    const std::wstring wide = path.left(kPathBufferSize - 1).toStdWString();
    std::copy(wide.begin(), wide.end(), buffer);
    buffer[wide.size()] = L'\0';
    g_crashSender->sendAdditionalFile(buffer);
}
}

bool addCrashLogFiles(unsigned int code, void* context, void* extra)
{
    Q_UNUSED(code)
    Q_UNUSED(context)
    Q_UNUSED(extra)
    if (!g_crashSender)
        return false;
    const QString dir = QDir::currentPath();
    const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    wchar_t buffer[kPathBufferSize] = {};
    addLogFileToBugSplat(g_crashSender.data(), buffer, date);
    attach(buffer, QStringLiteral("%1/log/log_helper_%2.txt").arg(dir, date));
    attach(buffer, QStringLiteral("%1/log/test_log_%2.txt").arg(dir, date));
    return false;
}
