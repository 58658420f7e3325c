/*
 * Judges a picture by its leading bytes and chunk headers, without decoding pixels. The three
 * public entries meet in check, which notes the device position, lets checkAt choose the GIF, WebP
 * or PNG test by signature, and then goes back to that position. The tests share the size limits
 * and report a refusal through refuse. GIF and WebP need only a short head, while PNG is walked
 * from chunk to chunk, so its device must be able to seek.
 */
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
constexpr int kRiffHeader = 12; // "RIFF", length, "WEBP"
// 12 bytes of RIFF header, 8 of chunk header and 10 of payload: enough for the size in each of the
// three chunk kinds.
constexpr int kWebpHead = 30; // and the first chunk's header and its sizes

// Returns false so that a test can give the cause and refuse in one statement.
bool refuse(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return false;
}

// The product is taken in 64 bits: 65535 x 65535 is 4294836225, too much for an int. A zero side
// fits here; callers that refuse it test for it themselves.
bool sizeFits(quint32 width, quint32 height, int maxSide, qint64 maxPixels)
{
    return width <= quint32(maxSide) && height <= quint32(maxSide) && qint64(width) * height <= maxPixels;
}

// The screen size stands at bytes 6 to 9, low byte first: 40 01 (hex) is 0x0140, a width of 320.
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

// Expects the device just behind the IHDR chunk header and reads only width and height, high byte
// first, of its 13 bytes.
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

// Three bytes, low byte first: 3F 01 00 (hex) gives 0x00013F, or 319.
quint32 little24(const uchar* bytes)
{
    return quint32(bytes[0]) | (quint32(bytes[1]) << 8) | (quint32(bytes[2]) << 16);
}

// The first chunk gives the size: the canvas of an extended file (every
// frame is drawn on it), else the one frame's size.
bool checkWebp(QIODevice* device, const QByteArray& start, int maxSide, qint64 maxPixels, QString* reason)
{
    // The first 12 bytes were already read by checkAt, so only the remaining 18 are asked for; a
    // short file yields fewer.
    const QByteArray head = start + device->read(kWebpHead - start.size());
    const QByteArray fourcc = head.mid(kRiffHeader, 4);
    // Read only where head.size() says the bytes are there.
    const QByteArray padded = head.leftJustified(kWebpHead, '\0');
    // Behind the RIFF header and the first chunk's header, at byte 20. The padding keeps this
    // pointer within the buffer even for a short head.
    const auto* payload = reinterpret_cast<const uchar*>(padded.constData()) + kRiffHeader + 8;
    quint32 width = 0;
    quint32 height = 0;
    if (fourcc == "VP8X") {
        if (head.size() < kRiffHeader + 8 + 10)
            return refuse(reason, QStringLiteral("truncated WebP header"));
        // The canvas sides are stored less one, so a stored 319 means 320 and a side of zero
        // cannot occur.
        width = little24(payload + 4) + 1;
        height = little24(payload + 7) + 1;
        if (!sizeFits(width, height, maxSide, maxPixels))
            return refuse(reason, QStringLiteral("WebP canvas %1x%2 too large").arg(width).arg(height));
        return true;
    }
    if (fourcc == "VP8 ") {
        if (head.size() < kRiffHeader + 8 + 10)
            return refuse(reason, QStringLiteral("truncated WebP header"));
        // The start code of a key frame, which follows the three bytes of the frame tag; the size
        // is found behind it.
        if (payload[3] != 0x9d || payload[4] != 0x01 || payload[5] != 0x2a)
            return refuse(reason, QStringLiteral("WebP frame header broken"));
        // The low 14 bits hold the side; the upper two are a scaling hint and are masked off.
        width = qFromLittleEndian<quint16>(payload + 6) & 0x3fff;
        height = qFromLittleEndian<quint16>(payload + 8) & 0x3fff;
    } else if (fourcc == "VP8L") {
        if (head.size() < kRiffHeader + 8 + 5)
            return refuse(reason, QStringLiteral("truncated WebP header"));
        if (payload[0] != 0x2f)
            return refuse(reason, QStringLiteral("WebP frame header broken"));
        // Width and height less one are packed in 14 bits each, width lowest. For 320x240 the low
        // 28 bits are 319 + (239 << 14).
        const quint32 bits = qFromLittleEndian<quint32>(payload + 1);
        width = (bits & 0x3fff) + 1;
        height = ((bits >> 14) & 0x3fff) + 1;
    } else if (head.size() < kRiffHeader + 8) {
        // Tested before the last branch, so that a file too short for a chunk header is reported
        // as truncated and not as lacking an image.
        return refuse(reason, QStringLiteral("truncated WebP header"));
    } else {
        return refuse(reason, QStringLiteral("WebP without an image chunk"));
    }
    if (width == 0 || height == 0 || !sizeFits(width, height, maxSide, maxPixels))
        return refuse(reason, QStringLiteral("WebP frame %1x%2 too large").arg(width).arg(height));
    return true;
}

// A type with a byte that is not a letter is given in hex, so arbitrary file bytes do not enter
// the reason text: 00 01 02 03 becomes "00010203".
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
    // Positions are absolute in the device, as the picture need not begin at its start. With start
    // 0, IHDR stands at 8 and the next chunk at 8 + 8 + 13 + 4 = 33.
    qint64 pos = start + kPngSignature.size();
    for (int index = 0; pos < end; ++index) {
        if (!device->seek(pos))
            return refuse(reason, QStringLiteral("unreadable PNG"));
        const QByteArray header = device->read(kPngChunkHeader);
        if (header.size() != kPngChunkHeader)
            return refuse(reason, QStringLiteral("truncated PNG chunk header"));
        // Kept in 64 bits: a length of 0xFFFFFFFF plus header and CRC must not wrap to a small
        // number and pass the test against end.
        const qint64 length = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(header.constData()));
        const QByteArray type = header.mid(4);
        if (pos + kPngChunkHeader + length + kPngChunkCrc > end)
            return refuse(
                reason,
                QStringLiteral("PNG chunk %1 of %2 bytes runs beyond the data").arg(chunkName(type)).arg(length));
        // Image data is read piece by piece; other chunks are held whole.
        if (type != "IDAT" && length > VPictureGuard::kMaxChunkBytes)
            return refuse(reason,
                          QStringLiteral("PNG chunk %1 of %2 bytes too large").arg(chunkName(type)).arg(length));
        if (index == 0 && (type != "IHDR" || length != kPngIhdrLength))
            return refuse(reason, QStringLiteral("PNG without IHDR"));
        // Must run right after the header was read, as it goes on from the device position. The
        // next round seeks to pos, so how far it read does not matter.
        if (index == 0 && !checkIhdr(device, maxSide, maxPixels, reason))
            return false;
        // Whatever follows IEND is not looked at.
        if (type == "IEND")
            break;
        pos += kPngChunkHeader + length + kPngChunkCrc;
    }
    return true;
}

// Twelve bytes tell the formats apart. An unknown signature passes, and so does an empty device.
bool checkAt(QIODevice* device, qint64 start, int maxSide, qint64 maxPixels, QString* reason)
{
    const QByteArray head = device->read(kRiffHeader);
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return checkGif(head, maxSide, maxPixels, reason);
    if (head.size() == kRiffHeader && head.startsWith("RIFF") && head.endsWith("WEBP"))
        return checkWebp(device, head, maxSide, maxPixels, reason);
    if (head.startsWith(kPngSignature))
        return checkPngChunks(device, start, maxSide, maxPixels, reason);
    return true;
}
} // namespace

bool VPictureGuard::check(QIODevice* device, int maxSide, qint64 maxPixels, QString* reason)
{
    if (!device || !device->isOpen() || device->isSequential())
        return refuse(reason, QStringLiteral("picture not readable"));
    // Restored for a refused picture too, so the caller can hand the device on from where it
    // stood.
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

// The buffer is a random access device over the bytes, so data in memory takes the same path as a
// file.
bool VPictureGuard::checkData(const QByteArray& data, int maxSide, qint64 maxPixels, QString* reason)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return check(&buffer, maxSide, maxPixels, reason);
}
