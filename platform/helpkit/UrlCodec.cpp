/*
 * Encodes and decodes percent escapes. urlDecode collects raw bytes through percentDecoded first
 * and converts them as a whole, since one character may span several escapes.
 */
#include "UrlCodec.h"

#include <QTextCodec>
#include <QUrl>

namespace {
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QByteArray percentDecoded(const QByteArray& input)
{
    QByteArray out;
    out.reserve(input.size());
    for (int i = 0; i < input.size(); ++i) {
        const char c = input.at(i);
        // Needs two more characters, so a "%4" at the end is copied as it is. "%41%zz" becomes
        // "A%zz".
        if (c == '%' && i + 2 < input.size()) {
            const int high = hexValue(input.at(i + 1));
            const int low = hexValue(input.at(i + 2));
            if (high >= 0 && low >= 0) {
                out.append(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.append(c);
    }
    return out;
}
} // namespace

QString urlEncode(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString urlDecode(const QString& text)
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    const QByteArray bytes = percentDecoded(text.toUtf8());
    QTextCodec::ConverterState state;
    const QString decoded = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    // remainingChars reveals a sequence cut off at the end: "%E4%BD" lacks its third byte, so the
    // text comes back undecoded.
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return text;
    return decoded;
}
