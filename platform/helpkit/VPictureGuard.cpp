#include "VPictureGuard.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

namespace {
const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr qint64 kPngChunkHeader = 8; // length and type
constexpr qint64 kPngChunkCrc = 4;
constexpr qint64 kPngIhdrLength = 13;
constexpr qint64 kGifHeader = 10; // "GIF8?a", screen width and height

bool refuse(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return false;
}

bool sizeFits(quint32 width, quint32 height, int maxSide, qint64 maxPixels)
{
    return width <= quint32(maxSide) && height <= quint32(maxSide) && qint64(width) * height <= maxPixels;
}

bool checkGif(const QByteArray& head, int maxSide, qint64 maxPixels, QString* reason)
{
    if (head.size() < kGifHeader)
        return refuse(reason, QStringLiteral("truncated GIF header"));
    const auto* bytes = reinterpret_cast<const uchar*>(head.constData());
    const quint16 width = qFromLittleEndian<quint16>(bytes + 6);
    const quint16 height = qFromLittleEndian<quint16>(bytes + 8);
    if (!sizeFits(width, height, maxSide, maxPixels))
        return refuse(reason, QStringLiteral("GIF screen %1x%2 too large").arg(width).arg(height));
    return true;
}

bool checkIhdr(QIODevice* device, int maxSide, qint64 maxPixels, QString* reason)
{
    const QByteArray ihdr = device->read(8);
    if (ihdr.size() != 8)
        return refuse(reason, QStringLiteral("truncated PNG header"));
    const auto* bytes = reinterpret_cast<const uchar*>(ihdr.constData());
    const quint32 width = qFromBigEndian<quint32>(bytes);
    const quint32 height = qFromBigEndian<quint32>(bytes + 4);
    if (width == 0 || height == 0 || !sizeFits(width, height, maxSide, maxPixels))
        return refuse(reason, QStringLiteral("PNG size %1x%2 too large").arg(width).arg(height));
    return true;
}

QString chunkName(const QByteArray& type)
{
    for (const char c : type) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return QString::fromLatin1(type.toHex());
    }
    return QString::fromLatin1(type);
}

// Walks the chunk headers only; device stands just after the signature.
bool checkPngChunks(QIODevice* device, qint64 start, int maxSide, qint64 maxPixels, QString* reason)
{
    const qint64 end = device->size();
    qint64 pos = start + kPngSignature.size();
    for (int index = 0; pos < end; ++index) {
        if (!device->seek(pos))
            return refuse(reason, QStringLiteral("unreadable PNG"));
        const QByteArray header = device->read(kPngChunkHeader);
        if (header.size() != kPngChunkHeader)
            return refuse(reason, QStringLiteral("truncated PNG chunk header"));
        const qint64 length = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(header.constData()));
        const QByteArray type = header.mid(4);
        if (pos + kPngChunkHeader + length + kPngChunkCrc > end)
            return refuse(reason, QStringLiteral("PNG chunk %1 of %2 bytes runs beyond the data")
                                      .arg(chunkName(type))
                                      .arg(length));
        // Image data is read piece by piece; other chunks are held whole.
        if (type != "IDAT" && length > VPictureGuard::kMaxChunkBytes)
            return refuse(reason, QStringLiteral("PNG chunk %1 of %2 bytes too large").arg(chunkName(type)).arg(length));
        if (index == 0 && (type != "IHDR" || length != kPngIhdrLength))
            return refuse(reason, QStringLiteral("PNG without IHDR"));
        if (index == 0 && !checkIhdr(device, maxSide, maxPixels, reason))
            return false;
        if (type == "IEND")
            break;
        pos += kPngChunkHeader + length + kPngChunkCrc;
    }
    return true;
}

bool checkAt(QIODevice* device, qint64 start, int maxSide, qint64 maxPixels, QString* reason)
{
    const QByteArray head = device->read(kGifHeader);
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return checkGif(head, maxSide, maxPixels, reason);
    if (head.startsWith(kPngSignature))
        return checkPngChunks(device, start, maxSide, maxPixels, reason);
    return true;
}
}

bool VPictureGuard::check(QIODevice* device, int maxSide, qint64 maxPixels, QString* reason)
{
    if (!device || !device->isOpen() || device->isSequential())
        return refuse(reason, QStringLiteral("picture not readable"));
    const qint64 start = device->pos();
    const bool ok = checkAt(device, start, maxSide, maxPixels, reason);
    device->seek(start);
    return ok;
}

bool VPictureGuard::checkFile(const QString& path, int maxSide, qint64 maxPixels, QString* reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(reason, QStringLiteral("cannot open picture"));
    return check(&file, maxSide, maxPixels, reason);
}

bool VPictureGuard::checkData(const QByteArray& data, int maxSide, qint64 maxPixels, QString* reason)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return check(&buffer, maxSide, maxPixels, reason);
}
