/*
 * Installs a downloaded animation by filling a hidden staging folder next to the target and
 * renaming it into place, so the target appears with its files already in it. install checks the
 * paths, then fill asks sniff for the kind of content: a zip is unpacked, while a picture is
 * copied under a name built from safeFileName and suffixOf. Unless the rename succeeds, the
 * staging folder is removed again when install returns.
 */
#include "VFlashUnpacker.h"
#include "VFlashError.h"

#include "ZipUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace {
enum class Payload
{
    Unknown,
    Zip,
    Gif,
    Png,
    WebP,
};

Payload sniff(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return Payload::Unknown;
    // Twelve bytes reach the end of the WebP mark, which sits at offsets 8 to 11, after RIFF and a
    // four-byte length.
    const QByteArray head = in.read(12);
    // The second signature is that of a zip without entries, which begins with its end record.
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"))
        return Payload::Zip;
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return Payload::Gif;
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return Payload::Png;
    if (head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return Payload::WebP;
    return Payload::Unknown;
}

QString suffixOf(Payload payload)
{
    switch (payload) {
    case Payload::Gif:
        return QStringLiteral("gif");
    case Payload::Png:
        return QStringLiteral("png");
    case Payload::WebP:
        return QStringLiteral("webp");
    default:
        return QString();
    }
}

bool fill(const QString& downloaded, const QString& staging, const QString& name, QString* error)
{
    const Payload payload = sniff(downloaded);
    if (payload == Payload::Zip)
        return ZipUtils::unzipToFolder(downloaded, staging, error);
    if (payload == Payload::Unknown) {
        setFlashError(error, QStringLiteral("not a zip archive or picture"));
        return false;
    }
    // The suffix follows the content, not the name of the download: name "wave" with GIF data is
    // stored as "wave.gif".
    const QString target
        = QDir(staging).filePath(VFlashUnpacker::safeFileName(name) + QLatin1Char('.') + suffixOf(payload));
    if (QFile::copy(downloaded, target))
        return true;
    setFlashError(error, QStringLiteral("cannot store %1").arg(target));
    return false;
}
} // namespace

QString VFlashUnpacker::safeFileName(const QString& name)
{
    // Refusing a leading dot also rules out "..". With either kind of slash the name would be a
    // path and no longer a file name.
    const bool plain = !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\'));
    return plain ? name : QStringLiteral("animation");
}

bool VFlashUnpacker::install(const QString& downloaded, const QString& folder, const QString& name, QString* error)
{
    // cleanPath drops a trailing slash, so "a/b/" gives the file name "b" and not an empty one.
    const QFileInfo target(QDir::cleanPath(folder));
    if (folder.isEmpty() || target.fileName().isEmpty()) {
        setFlashError(error, QStringLiteral("no target folder"));
        return false;
    }
    // A folder with content counts as installed; the download is not even opened.
    if (target.isDir() && !QDir(target.absoluteFilePath()).isEmpty())
        return true;
    const QString parent = target.absolutePath();
    if (!QDir().mkpath(parent)) {
        setFlashError(error, QStringLiteral("cannot create %1").arg(parent));
        return false;
    }
    // Sharing the parent normally means sharing the file system, which lets one rename move the
    // whole folder.
    QTemporaryDir staging(
        QDir(parent).filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".unpack-XXXXXX")));
    if (!staging.isValid()) {
        setFlashError(error, QStringLiteral("cannot create a staging folder in %1").arg(parent));
        return false;
    }
    // QTemporaryDir is private to the owner; an animation folder is not.
    QFile::setPermissions(staging.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                              | QFileDevice::ExeOther);
    if (!fill(downloaded, staging.path(), name, error))
        return false;
    // rename does not replace an existing folder, so the empty one goes first. rmdir refuses a
    // folder that has been filled since the check.
    if (target.isDir())
        QDir().rmdir(target.absoluteFilePath()); // empty, checked above
    if (QDir().rename(staging.path(), target.absoluteFilePath())) {
        staging.setAutoRemove(false);
        return true;
    }
    // Asks through a new QFileInfo, because target may answer from what it cached earlier.
    if (QFileInfo(target.absoluteFilePath()).isDir())
        return true; // made by someone else meanwhile
    setFlashError(error, QStringLiteral("cannot move the files into %1").arg(target.absoluteFilePath()));
    return false;
}
