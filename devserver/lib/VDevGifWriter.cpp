#include "VDevGifWriter.h"

#include <QHash>
#include <QImage>

namespace {
constexpr int kMinCodeSize = 8;
constexpr int kTransparentIndex = 216;

void appendLe16(QByteArray& out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

QByteArray palette()
{
    QByteArray table(256 * 3, '\0');
    for (int i = 0; i < 216; ++i) {
        table[i * 3] = char((i / 36) * 51);
        table[i * 3 + 1] = char((i / 6 % 6) * 51);
        table[i * 3 + 2] = char((i % 6) * 51);
    }
    return table;
}

QByteArray indicesOf(const QImage& frame)
{
    const QImage argb = frame.convertToFormat(QImage::Format_ARGB32);
    QByteArray indices;
    indices.reserve(argb.width() * argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = line[x];
            if (qAlpha(p) < 128) {
                indices.append(char(kTransparentIndex));
                continue;
            }
            const int r = (qRed(p) + 25) / 51, g = (qGreen(p) + 25) / 51, b = (qBlue(p) + 25) / 51;
            indices.append(char(r * 36 + g * 6 + b));
        }
    }
    return indices;
}

// Variable-width codes, least significant bit first.
class CodeWriter
{
public:
    void write(int code, int width)
    {
        m_bits |= quint32(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_bytes.append(char(m_bits & 0xff));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    QByteArray finish()
    {
        if (m_count > 0)
            m_bytes.append(char(m_bits & 0xff));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_bits = 0;
    int m_count = 0;
};

QByteArray lzw(const QByteArray& indices)
{
    const int clearCode = 1 << kMinCodeSize;
    CodeWriter writer;
    QHash<quint32, int> table;
    int width = kMinCodeSize + 1;
    int maxCode = clearCode + 1;
    writer.write(clearCode, width);
    int current = quint8(indices.at(0));
    for (int i = 1; i < indices.size(); ++i) {
        const int next = quint8(indices.at(i));
        const quint32 key = (quint32(current) << 8) | quint32(next);
        const auto found = table.constFind(key);
        if (found != table.constEnd()) {
            current = *found;
            continue;
        }
        writer.write(current, width);
        table.insert(key, ++maxCode);
        if (maxCode >= (1 << width))
            ++width;
        if (maxCode == 4095) {
            writer.write(clearCode, width);
            table.clear();
            width = kMinCodeSize + 1;
            maxCode = clearCode + 1;
        }
        current = next;
    }
    writer.write(current, width);
    writer.write(clearCode, width);
    writer.write(clearCode + 1, kMinCodeSize + 1);
    return writer.finish();
}

void appendSubBlocks(QByteArray& out, const QByteArray& data)
{
    for (int at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append('\0');
}
} // namespace

QByteArray VDevGifWriter::encode(const QList<QImage>& frames, int delayCs)
{
    if (frames.isEmpty() || frames.first().isNull())
        return QByteArray();
    const int width = frames.first().width();
    const int height = frames.first().height();
    QByteArray out("GIF89a");
    appendLe16(out, width);
    appendLe16(out, height);
    out.append(char(0xF7)); // global table of 256 entries
    out.append('\0');
    out.append('\0');
    out.append(palette());
    out.append(QByteArray::fromHex("21FF0B4E45545343415045322E300301000000")); // loop for ever
    for (const QImage& frame : frames) {
        out.append(QByteArray::fromHex("21F904"));
        out.append(char(0x09)); // restore to background, transparent index set
        appendLe16(out, delayCs);
        out.append(char(kTransparentIndex));
        out.append('\0');
        out.append(char(0x2C));
        appendLe16(out, 0);
        appendLe16(out, 0);
        appendLe16(out, width);
        appendLe16(out, height);
        out.append('\0');
        out.append(char(kMinCodeSize));
        appendSubBlocks(out, lzw(indicesOf(frame.scaled(width, height))));
    }
    out.append(char(0x3B));
    return out;
}
