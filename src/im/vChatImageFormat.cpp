/*
 * Tells a picture's kind from its first bytes and reads its size within the loader's limits.
 * headerSize takes the kind that sniff found and returns an empty QSize for a refused file.
 */
#include "vChatImageFormat.h"

#include "VImageLoader.h"
#include "VPictureGuard.h"

#include <QFile>
#include <QImageReader>

namespace vChatImageFormat {

Kind sniff(const QString& path, bool* opened)
{
    QFile file(path);
    // opened lets the caller tell a file that cannot be read from one with an unknown signature;
    // both return Unknown.
    const bool open = !path.isEmpty() && file.open(QIODevice::ReadOnly);
    if (opened)
        *opened = open;
    if (!open)
        return Unknown;
    const QByteArray head = file.read(6);
    static const char* const kJpegMarks = "\xDB\xE0\xE1\xE2\xE3\xE8";
    if (head.startsWith("BM"))
        return Bmp;
    // The size test guards head.at(3), as a short file gives fewer than six bytes. A fourth byte
    // not listed in kJpegMarks leaves the file Unknown.
    if (head.size() >= 4 && head.startsWith("\xFF\xD8\xFF") && QByteArray(kJpegMarks).contains(head.at(3)))
        return Jpeg;
    if (head.startsWith("\x89PNG"))
        return Png;
    if (head == "GIF87a" || head == "GIF89a")
        return Gif;
    return Unknown;
}

QByteArray formatName(Kind kind)
{
    switch (kind) {
    case Bmp:
        return QByteArrayLiteral("bmp");
    case Jpeg:
        return QByteArrayLiteral("jpeg");
    case Png:
        return QByteArrayLiteral("png");
    case Gif:
        return QByteArrayLiteral("gif");
    case Unknown:
        break;
    }
    return QByteArray();
}

QSize headerSize(const QString& path, Kind kind, QString* reason)
{
    if (!VPictureGuard::checkFile(path, VImageLoader::kMaxSide, VImageLoader::kMaxPixels, reason))
        return QSize();
    // A file of none of the four signatures is read as its content says.
    QImageReader reader(path, formatName(kind));
    // A known kind binds the reader to that format; Unknown passes an empty name and relies on
    // detection.
    reader.setAutoDetectImageFormat(kind == Unknown);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        if (reason)
            *reason = reader.errorString();
        return QSize();
    }
    // The size the reader reports is held to the limits as well. The cast makes the product
    // 64-bit: 50000 x 50000 is 2,500,000,000, more than a 32-bit int holds.
    if (size.width() > VImageLoader::kMaxSide || size.height() > VImageLoader::kMaxSide
        || static_cast<qint64>(size.width()) * size.height() > VImageLoader::kMaxPixels) {
        if (reason)
            *reason = QStringLiteral("picture too large");
        return QSize();
    }
    return size;
}

} // namespace vChatImageFormat
