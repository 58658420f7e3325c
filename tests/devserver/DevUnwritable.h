#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryFile>

#include <sys/stat.h>

namespace CvDevTest {
// Makes a file (0444) or a folder (0555) unwritable, also for root
// (immutable where the file system allows it), and writable again when it
// goes.
class Unwritable
{
public:
    explicit Unwritable(const QString& path)
        : m_path(path)
        , m_folder(QFileInfo(path).isDir())
    {
        ::stat(QFile::encodeName(path).constData(), &m_before);
        ::chmod(QFile::encodeName(path).constData(), m_folder ? 0555 : 0444);
        if (isWritable())
            m_immutable = QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+i"), path }) == 0;
    }
    ~Unwritable()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), m_path });
        if (m_folder)
            ::chmod(QFile::encodeName(m_path).constData(), m_before.st_mode & 07777);
    }
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;

    // A file opens for writing; a folder takes a new file.
    bool isWritable() const
    {
        if (!m_folder) {
            QFile file(m_path);
            return file.open(QIODevice::ReadWrite);
        }
        QTemporaryFile probe(QDir(m_path).filePath(QStringLiteral("probe-XXXXXX")));
        return probe.open();
    }

private:
    QString m_path;
    bool m_folder = false;
    bool m_immutable = false;
    struct stat m_before = {};
};
} // namespace CvDevTest
