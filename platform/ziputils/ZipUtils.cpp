#include "ZipUtils.h"

#include "VZipWriter.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>

#include <unzip.h>

#include <sys/stat.h>

namespace {
constexpr qint64 kReadChunk = 10240;
constexpr uLong kUnixHost = 3;
constexpr uLong kEncryptedFlag = 1;

struct ZipEntry
{
    QString name; // as stored, for messages
    QString relative; // cleaned path below the target folder
    bool isDir = false;
};

QByteArray readWholeFile(const QString& path)
{
    QByteArray data;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return data;
    char buffer[kReadChunk];
    qint64 got = 0;
    while ((got = file.read(buffer, kReadChunk)) > 0)
        data.append(buffer, static_cast<int>(got));
    return data;
}

bool setError(QString* error, const QString& message)
{
    qWarning().noquote() << "unzip:" << message;
    if (error)
        *error = message;
    return false;
}

bool isSymlinkEntry(const unz_file_info64& info)
{
    const uLong host = (info.version >> 8) & 0xff;
    const uLong mode = (info.external_fa >> 16) & S_IFMT;
    return host == kUnixHost && mode == S_IFLNK;
}

// Fills *relative with the cleaned path below the target folder (empty for
// "./"); false when the name could escape the folder.
bool safeRelativePath(const QString& storedName, QString* relative)
{
    QString name = storedName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char(':'))
        || name.contains(QChar(0)))
        return false;
    QStringList parts;
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return false;
        if (part != QLatin1String("."))
            parts.append(part);
    }
    *relative = parts.join(QLatin1Char('/'));
    return true;
}

// What one unpacking wrote so far, to take back when a cap is passed.
struct Extraction
{
    qint64 cap = 0;
    qint64 budget = 0; // bytes still allowed
    bool capPassed = false;
    QStringList files;
    QStringList folders; // made by this call, outermost first
};

bool collectEntries(unzFile zip, int maxEntries, QVector<ZipEntry>* entries, QString* error)
{
    for (int rc = unzGoToFirstFile(zip); rc != UNZ_END_OF_LIST_OF_FILE; rc = unzGoToNextFile(zip)) {
        if (rc != UNZ_OK)
            return setError(error, QStringLiteral("broken archive (%1)").arg(rc));
        if (entries->size() >= maxEntries)
            return setError(error, QStringLiteral("archive refused: more than %1 entries").arg(maxEntries));
        unz_file_info64 info = {};
        char rawName[4096] = {};
        if (unzGetCurrentFileInfo64(zip, &info, rawName, sizeof rawName - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
            return setError(error, QStringLiteral("unreadable entry header"));
        ZipEntry entry;
        entry.name = QString::fromUtf8(rawName);
        entry.isDir = entry.name.endsWith(QLatin1Char('/')) || entry.name.endsWith(QLatin1Char('\\'));
        const bool safe = safeRelativePath(entry.name, &entry.relative);
        if (!safe || info.size_filename >= sizeof rawName - 1 || isSymlinkEntry(info))
            return setError(error, QStringLiteral("unsafe entry refused: %1").arg(entry.name));
        if (entry.relative.isEmpty() && !entry.isDir)
            return setError(error, QStringLiteral("entry without a name refused: %1").arg(entry.name));
        if (info.flag & kEncryptedFlag)
            return setError(error, QStringLiteral("encrypted entry refused: %1").arg(entry.name));
        entries->append(entry);
    }
    return true;
}

// True when no existing part of relative below root is a symlink.
bool noSymlinkOnTheWay(const QString& root, const QString& relative)
{
    QString path = root;
    for (const QString& part : relative.split(QLatin1Char('/'))) {
        path += QLatin1Char('/') + part;
        const QFileInfo info(path);
        if (info.isSymLink())
            return false;
        if (!info.exists())
            return true;
    }
    return true;
}

// Records the folders of dir below root that do not exist yet, then makes them.
bool makeFolders(const QString& root, const QString& dir, Extraction* run)
{
    QStringList missing;
    for (QString path = dir; path.size() > root.size() && !QFileInfo::exists(path);
         path = QFileInfo(path).absolutePath())
        missing.prepend(path);
    run->folders += missing;
    return QDir().mkpath(dir);
}

// Writes the current entry, counting inflated bytes against run->budget.
bool extractCurrent(unzFile zip, const QString& target, Extraction* run, QString* error)
{
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return setError(error, QStringLiteral("cannot write %1").arg(target));
    run->files.append(target);
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return setError(error, QStringLiteral("cannot open entry for %1").arg(target));
    char buffer[kReadChunk];
    int got = 0;
    bool written = true;
    while (written && (got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        run->budget -= got;
        run->capPassed = run->budget < 0;
        written = !run->capPassed && out.write(buffer, got) == got;
    }
    const int closeRc = unzCloseCurrentFile(zip);
    if (run->capPassed)
        return setError(error, QStringLiteral("archive refused: unpacks to more than %1 bytes").arg(run->cap));
    if (got < 0 || !written || closeRc != UNZ_OK)
        return setError(error, QStringLiteral("cannot extract %1 (%2/%3)").arg(target).arg(got).arg(closeRc));
    return true;
}

// Removes what the run wrote: files first, then its folders, innermost first.
void takeBack(const Extraction& run)
{
    for (const QString& file : run.files)
        QFile::remove(file);
    for (auto it = run.folders.crbegin(); it != run.folders.crend(); ++it)
        QDir().rmdir(*it);
}

bool extractEntries(unzFile zip, const QVector<ZipEntry>& entries, const QString& root, Extraction* run, QString* error)
{
    int index = 0;
    for (int rc = unzGoToFirstFile(zip); rc == UNZ_OK && index < entries.size(); rc = unzGoToNextFile(zip), ++index) {
        const ZipEntry& entry = entries.at(index);
        if (entry.relative.isEmpty())
            continue;
        if (!noSymlinkOnTheWay(root, entry.relative))
            return setError(error, QStringLiteral("symlink on the way refused: %1").arg(entry.name));
        const QString target = root + QLatin1Char('/') + entry.relative;
        const QString dir = entry.isDir ? target : QFileInfo(target).absolutePath();
        if (!makeFolders(root, dir, run))
            return setError(error, QStringLiteral("cannot create folder %1").arg(dir));
        if (!entry.isDir && !extractCurrent(zip, target, run, error))
            return false;
    }
    return true;
}
} // namespace

bool ZipUtils::zipFile(const QString& path)
{
    if (path.isEmpty()) {
        qWarning() << "zipFile: empty path";
        return false;
    }
    VZipWriter writer;
    if (!writer.create(path + QStringLiteral(".zip"))) {
        qWarning().noquote() << "zipFile:" << writer.errorString();
        return false;
    }
    const QFileInfo info(path);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime::currentDateTime();
    const bool added = writer.addEntry(info.fileName(), readWholeFile(path), modified);
    if (!added)
        qWarning().noquote() << "zipFile:" << writer.errorString();
    writer.close();
    return added;
}

bool ZipUtils::unzipToFolder(const QString& zipPath, const QString& folder, QString* error)
{
    return unzipToFolder(zipPath, folder, kDefaultLimits, error);
}

bool ZipUtils::unzipToFolder(const QString& zipPath, const QString& folder, const Limits& limits, QString* error)
{
    if (folder.isEmpty())
        return setError(error, QStringLiteral("empty target folder"));
    const QByteArray encoded = QFile::encodeName(zipPath);
    unzFile zip = unzOpen64(encoded.constData());
    if (!zip)
        return setError(error, QStringLiteral("cannot open archive %1").arg(zipPath));

    QVector<ZipEntry> entries;
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    bool ok = collectEntries(zip, limits.maxEntries, &entries, error);
    for (int i = 0; ok && i < entries.size(); ++i) {
        if (!entries.at(i).relative.isEmpty() && !noSymlinkOnTheWay(root, entries.at(i).relative))
            ok = setError(error, QStringLiteral("symlink on the way refused: %1").arg(entries.at(i).name));
    }
    Extraction run;
    run.cap = limits.maxUnpackedBytes;
    run.budget = limits.maxUnpackedBytes;
    if (ok && !makeFolders(QString(), root, &run))
        ok = setError(error, QStringLiteral("cannot create folder %1").arg(root));
    if (ok)
        ok = extractEntries(zip, entries, root, &run, error);
    unzClose(zip);
    if (run.capPassed)
        takeBack(run);
    if (ok && error)
        error->clear();
    return ok;
}
