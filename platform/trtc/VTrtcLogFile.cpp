/*
 * Appends timestamped lines to a dated file and mirrors them to a Qt logging category. Until
 * setDirectory succeeds there is no file, so write drops the line and only the mirror sees it. One
 * mutex guards the file pointer and the writing.
 */
#include "VTrtcLogFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>

// Only warnings reach the program log unless "liteav.info" / "liteav.debug" are enabled.
Q_LOGGING_CATEGORY(lcLiteav, "liteav", QtWarningMsg)

VTrtcLogFile::VTrtcLogFile() = default;

// Defined here because unique_ptr needs the complete QFile type to delete it; the header only
// declares it.
VTrtcLogFile::~VTrtcLogFile() = default;

void VTrtcLogFile::prepareCategory()
{
    (void)lcLiteav();
}

bool VTrtcLogFile::setDirectory(const QString& dir)
{
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return false;
    const QString name
        = QStringLiteral("liteav_%1.log").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // Opened as a local first, so a failed open leaves the earlier file in use.
    auto file = std::make_unique<QFile>(QDir(dir).filePath(name));
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_file = std::move(file);
    return true;
}

QString VTrtcLogFile::filePath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_file ? m_file->fileName() : QString();
}

void VTrtcLogFile::debug(const QString& line)
{
    qCDebug(lcLiteav).noquote() << line;
    write("D", line);
}

void VTrtcLogFile::info(const QString& line)
{
    qCInfo(lcLiteav).noquote() << line;
    write("I", line);
}

void VTrtcLogFile::warning(const QString& line)
{
    qCWarning(lcLiteav).noquote() << line;
    write("W", line);
}

void VTrtcLogFile::record(const QString& line)
{
    write("I", line);
}

void VTrtcLogFile::write(const char* level, const QString& line)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_file)
        return;
    // One arg call fills all three places at once, so a "%1" inside the line stays as it is.
    const QString text = QStringLiteral("%1 %2 %3\n")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                                  QLatin1String(level), line);
    m_file->write(text.toUtf8());
    m_file->flush();
}
