#pragma once

#include <QString>
#include <QStringList>

// The reports of earlier runs in a report folder ("crash_<stamp>_<pid>.txt",
// attachments in "crash_<stamp>_<pid>_files/"). A report that was noted gets
// an empty "<report>.seen" marker, an uploaded one "<report>.sent".
class VCrashReportStore
{
public:
    explicit VCrashReportStore(const QString& folder);

    // Absolute paths, oldest first.
    QStringList reports() const;
    // The reports without a seen marker; marks them seen.
    QStringList takeUnseen() const;
    // The reports without a sent marker.
    QStringList unsent() const;
    bool markSent(const QString& report) const;

    static QString attachmentFolder(const QString& report);
    static bool isReportName(const QString& fileName);

private:
    QString m_folder;
};
