/*
 * Plain functions over the one VLogWriter: setup, limits, kept lines and shutdown are passed
 * straight to it, while vLogInfo takes the way through Qt's message output, so the installed
 * handler formats its line. The remaining two attach a day's log to a crash report and answer
 * version queries from built-in text.
 */
#include "VLog.h"

#include "MiniDmpSender.h"
#include "VLogWriter.h"

#include <QDir>
#include <QLoggingCategory>

#include <algorithm>

namespace {
constexpr int kPathBufferSize = 260;
}

void initVLog(bool writeFile, bool echoConsole)
{
    VLogWriter::getInstance().start(writeFile, echoConsole);
}

void setLogLimits(qint64 dayBytes, qint64 folderBytes)
{
    VLogWriter::getInstance().setLimits(dayBytes, folderBytes);
}

void vLogInfo(const QString& line)
{
    const QLoggingCategory* category = QLoggingCategory::defaultCategory();
    // Tested here because qt_message_output itself does not ask the category: a switched-off info
    // level ends at this line.
    if (!category || !category->isInfoEnabled())
        return;
    const QMessageLogContext context(nullptr, 0, nullptr, category->categoryName());
    qt_message_output(QtInfoMsg, context, line);
}

void uninitNano()
{
    VLogWriter::getInstance().stop();
}

void setSaveLastLog(bool on)
{
    VLogWriter::getInstance().setKeepLastLines(on);
}

QStringList getLastLog()
{
    return VLogWriter::getInstance().lastLines();
}

void setLogDayHook(VLogDayHook hook)
{
    VLogWriter::getInstance().setDayHook(hook);
}

void addLogFileToBugSplat(MiniDmpSender* sender, wchar_t* buffer, const QString& date)
{
    if (!sender || !buffer)
        return;
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("log/log_%1.txt").arg(date));
    const std::wstring wide = path.toStdWString();
    // Keeps one place for the terminator: of a 300-character path 259 are copied and buffer[259]
    // becomes zero.
    const size_t length = std::min(wide.size(), static_cast<size_t>(kPathBufferSize - 1));
    std::copy_n(wide.begin(), length, buffer);
    buffer[length] = L'\0';
    sender->sendAdditionalFile(buffer);
}

bool GetFileVersionAttr(const char* exePath, std::wstring& out, VisionInfoType type)
{
    Q_UNUSED(exePath)
    switch (type) {
    case VIT_FileVersion:
    case VIT_ProductVersion:
        out = QStringLiteral(CV_VERSION_FULL).toStdWString();
        return true;
    case VIT_ProductName:
        out = QStringLiteral("CvAudience").toStdWString();
        return true;
    }
    out.clear();
    return false;
}
