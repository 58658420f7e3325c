/*
 * Finds crash reports in a folder by their file names and keeps their state in marker files beside
 * them. Nothing is cached: each query lists the folder again through reports() and then checks for
 * the marker it cares about, so state survives restarts and separate store objects agree.
 */
#include "VCrashReportStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
const QString kSeenSuffix = QStringLiteral(".seen");
const QString kSentSuffix = QStringLiteral(".sent");

bool touch(const QString& path)
{
    QFile marker(path);
    // Opening for writing creates the file, or empties an existing one; the result tells whether
    // the marker is there.
    return marker.open(QIODevice::WriteOnly);
}
} // namespace

VCrashReportStore::VCrashReportStore(const QString& folder)
    : m_folder(folder)
{
}

QStringList VCrashReportStore::reports() const
{
    const QDir dir(m_folder);
    QStringList found;
    // The wildcard is only a rough filter, and isReportName checks the exact form. Names begin
    // with a zero-padded time stamp, so name order is age order.
    const QStringList names = dir.entryList({ QStringLiteral("crash_*.txt") }, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (isReportName(name))
            found.append(dir.absoluteFilePath(name));
    }
    return found;
}

QStringList VCrashReportStore::takeUnseen() const
{
    QStringList unseen;
    for (const QString& report : reports()) {
        if (QFileInfo::exists(report + kSeenSuffix))
            continue;
        // A report whose marker cannot be created is still returned, and turns up again on the
        // next call.
        touch(report + kSeenSuffix);
        unseen.append(report);
    }
    return unseen;
}

QStringList VCrashReportStore::unsent() const
{
    QStringList pending;
    for (const QString& report : reports()) {
        if (!QFileInfo::exists(report + kSentSuffix))
            pending.append(report);
    }
    return pending;
}

bool VCrashReportStore::markSent(const QString& report) const
{
    return touch(report + kSentSuffix);
}

QString VCrashReportStore::attachmentFolder(const QString& report)
{
    QString folder = report;
    // Removes ".txt", so crash_S_7.txt leads to crash_S_7_files; the argument must be a report
    // path as reports() returns it.
    folder.chop(4);
    return folder + QStringLiteral("_files");
}

bool VCrashReportStore::isReportName(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^crash_\\d{8}-\\d{6}_\\d+\\.txt$"));
    return pattern.match(fileName).hasMatch();
}
