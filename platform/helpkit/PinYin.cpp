/*
 * Finds the sort letter of a text from its first character that is not white space.
 * firstPinYinLetter settles ASCII and surrogates itself and passes the rest to initialOfHanzi,
 * which converts the character with gbCode and looks the code up in kRanges.
 */
#include "PinYin.h"

#include <QTextCodec>

#include <iterator>

namespace {
// A range ends where the next entry starts, so kRanges must stay in ascending order of firstCode.
struct InitialRange
{
    int firstCode; // GB2312 code (high byte * 256 + low byte) where the initial starts
    char letter;
};

// First-level GB2312 hanzi are ordered by pinyin; no readings start with I, U or V.
constexpr InitialRange kRanges[] = {
    { 0xB0A1, 'A' }, { 0xB0C5, 'B' }, { 0xB2C1, 'C' }, { 0xB4EE, 'D' }, { 0xB6EA, 'E' }, { 0xB7A2, 'F' },
    { 0xB8C1, 'G' }, { 0xB9FE, 'H' }, { 0xBBF7, 'J' }, { 0xBFA6, 'K' }, { 0xC0AC, 'L' }, { 0xC2E8, 'M' },
    { 0xC4C3, 'N' }, { 0xC5B6, 'O' }, { 0xC5BE, 'P' }, { 0xC6DA, 'Q' }, { 0xC8BB, 'R' }, { 0xC8F6, 'S' },
    { 0xCBFA, 'T' }, { 0xCDDA, 'W' }, { 0xCEF4, 'X' }, { 0xD1B9, 'Y' }, { 0xD4D1, 'Z' },
};
// Codes above this one get "#"; without the limit they would all fall into the open-ended Z range.
constexpr int kLastFirstLevelCode = 0xD7F9;

const QString kOther = QStringLiteral("#");

int gbCode(QChar c)
{
    static QTextCodec* const codec = QTextCodec::codecForName("GB18030");
    if (!codec)
        return -1;
    const QByteArray bytes = codec->fromUnicode(QString(c));
    // GB18030 codes are one, two or four bytes long; only a two-byte code can be compared with the
    // table. The -1 lies below the first range and so ends as "#".
    if (bytes.size() != 2)
        return -1;
    return (static_cast<unsigned char>(bytes.at(0)) << 8) | static_cast<unsigned char>(bytes.at(1));
}

QString initialOfHanzi(QChar c)
{
    const int code = gbCode(c);
    if (code < kRanges[0].firstCode || code > kLastFirstLevelCode)
        return kOther;
    char letter = kRanges[0].letter;
    // Keeps the letter of the last range starting at or below code: 0xB0C4 is still A, 0xB0C5 is
    // already B.
    for (const InitialRange& range : kRanges) {
        if (code < range.firstCode)
            break;
        letter = range.letter;
    }
    return QString(QLatin1Char(letter));
}
} // namespace

QString firstPinYinLetter(const QString& text)
{
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i >= text.size())
        return kOther;
    const QChar c = text.at(i);
    if (c.unicode() < 0x80) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return QString(c.toUpper());
        return kOther;
    }
    // Half of a surrogate pair is no character by itself and cannot be converted alone.
    if (c.isHighSurrogate() || c.isLowSurrogate())
        return kOther;
    return initialOfHanzi(c);
}
