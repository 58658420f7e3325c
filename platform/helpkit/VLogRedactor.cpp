#include "VLogRedactor.h"

#include "VSecretNames.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {
const QString kMask = QStringLiteral("***");

QString keyAlternation()
{
    QStringList keys = VLogRedactor::sensitiveKeys();
    // Longer keys first so "passwordMd5" wins over "password".
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return keys.join(QLatin1Char('|'));
}

QRegularExpression makePattern(const QString& pattern)
{
    QRegularExpression re(pattern.arg(keyAlternation()), QRegularExpression::CaseInsensitiveOption);
    re.optimize();
    return re;
}

// \"key\":\"value\" as QDebug prints a JSON text inside a quoted string.
const QRegularExpression& escapedJsonPattern()
{
    static const QRegularExpression re
        = makePattern(QStringLiteral(R"re(\\"(%1)\\"(\s*:\s*)(\\"(?:(?!\\").)*\\"|[^\\",}\]\s]+))re"));
    return re;
}

// "key":"value", "key": "value" and "key": 123.
const QRegularExpression& jsonPattern()
{
    static const QRegularExpression re
        = makePattern(QStringLiteral(R"re("(%1)"(\s*:\s*)("(?:[^"\\]|\\.)*"|[^",}\]\s]+))re"));
    return re;
}

// key: value, also "key:" "value" (a quoted label followed by a quoted value).
const QRegularExpression& colonPattern()
{
    static const QRegularExpression re
        = makePattern(QStringLiteral(R"re((?<![A-Za-z0-9_])(%1)(\s*:(?:"\s+|\s*))("(?:[^"\\]|\\.)*"|\S+))re"));
    return re;
}

// key=value in query strings.
const QRegularExpression& queryPattern()
{
    static const QRegularExpression re = makePattern(QStringLiteral(R"re((?<![A-Za-z0-9_])(%1)(=)([^&\s"]+))re"));
    return re;
}

// "--key", "value" as QDebug prints an argument list.
const QRegularExpression& listedArgumentPattern()
{
    static const QRegularExpression re
        = makePattern(QStringLiteral(R"re((?<=")(--?(?:%1))("\s*,\s*")((?:[^"\\]|\\.)+)")re"));
    return re;
}

// --key value as a joined command line prints it.
const QRegularExpression& spacedArgumentPattern()
{
    static const QRegularExpression re
        = makePattern(QStringLiteral(R"re((?<![A-Za-z0-9_-])(--?(?:%1))(\s+)([^\s"]+))re"));
    return re;
}

using Rebuild = std::function<QString(const QRegularExpressionMatch&)>;

QString replaceAll(const QString& text, const QRegularExpression& re, const Rebuild& rebuild)
{
    QString result;
    int last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += text.midRef(last, match.capturedStart() - last);
        result += rebuild(match);
        last = match.capturedEnd();
    }
    if (last == 0)
        return text;
    result += text.midRef(last);
    return result;
}

// The secret names that hold no other one ("sig" stands for "tlsSig", "IMSign"...):
// every pattern needs one of the names in the text, so a line without any of
// these needs no pattern at all.
QStringList buildNeedles()
{
    const QStringList& names = VSecretNames::names();
    QStringList needles;
    for (const QString& name : names) {
        const bool covered = std::any_of(names.begin(), names.end(), [&name](const QString& other) {
            return other.size() < name.size() && name.contains(other, Qt::CaseInsensitive);
        });
        if (!covered && !needles.contains(name, Qt::CaseInsensitive))
            needles << name;
    }
    return needles;
}

// Lower-case ASCII needles; the names are ASCII.
std::vector<std::string> loweredNeedles()
{
    std::vector<std::string> needles;
    for (const QString& needle : buildNeedles())
        needles.push_back(needle.toLower().toStdString());
    return needles;
}

// Case folded to ASCII lower case; 0 for anything that folds to no ASCII letter or digit.
char foldedAscii(ushort unit)
{
    if (unit >= 0x80)
        unit = QChar(unit).toCaseFolded().unicode();
    if (unit >= 'A' && unit <= 'Z')
        return char(unit - 'A' + 'a');
    return unit < 0x80 ? char(unit) : 0;
}

// One pass over the text instead of a case-insensitive search per name: the
// test every log line takes.
bool mentionsSecretName(const QString& text)
{
    static const std::vector<std::string> needles = loweredNeedles();
    static const std::array<bool, 128> starts = [] {
        std::array<bool, 128> table {};
        for (const std::string& needle : needles)
            table[size_t(needle[0]) & 0x7f] = true;
        return table;
    }();
    const ushort* units = text.utf16();
    const int size = text.size();
    for (int at = 0; at < size; ++at) {
        const char first = foldedAscii(units[at]);
        if (!starts[size_t(first) & 0x7f])
            continue;
        for (const std::string& needle : needles) {
            if (needle[0] != first || int(needle.size()) > size - at)
                continue;
            size_t i = 1;
            while (i < needle.size() && foldedAscii(units[at + int(i)]) == needle[i])
                ++i;
            if (i == needle.size())
                return true;
        }
    }
    return false;
}

QString maskedValue(const QString& original, const QString& quote)
{
    return original.startsWith(quote) ? quote + kMask + quote : kMask;
}
} // namespace

const QStringList& VLogRedactor::sensitiveKeys()
{
    return VSecretNames::names();
}

QString VLogRedactor::redact(const QString& text)
{
    if (text.isEmpty() || !mentionsSecretName(text))
        return text;
    QString out = replaceAll(text, escapedJsonPattern(), [](const QRegularExpressionMatch& m) {
        const QString quote = QStringLiteral("\\\"");
        return quote + m.captured(1) + quote + m.captured(2) + maskedValue(m.captured(3), quote);
    });
    out = replaceAll(out, jsonPattern(), [](const QRegularExpressionMatch& m) {
        const QString quote = QStringLiteral("\"");
        return quote + m.captured(1) + quote + m.captured(2) + maskedValue(m.captured(3), quote);
    });
    out = replaceAll(out, colonPattern(), [](const QRegularExpressionMatch& m) {
        return m.captured(1) + m.captured(2) + maskedValue(m.captured(3), QStringLiteral("\""));
    });
    out = replaceAll(out, listedArgumentPattern(), [](const QRegularExpressionMatch& m) {
        return m.captured(1) + m.captured(2) + kMask + QLatin1Char('"');
    });
    out = replaceAll(out, spacedArgumentPattern(),
                     [](const QRegularExpressionMatch& m) { return m.captured(1) + m.captured(2) + kMask; });
    out = replaceAll(out, queryPattern(),
                     [](const QRegularExpressionMatch& m) { return m.captured(1) + m.captured(2) + kMask; });
    return out;
}
