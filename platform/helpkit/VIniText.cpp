#include "VIniText.h"

#include <QByteArray>
#include <QHash>
#include <QMap>

#include <cctype>
#include <cstring>

namespace {
int iniHexDigit(char c)
{
    static const char digits[] = "0123456789abcdef";
    const char* found = c ? std::strchr(digits, std::tolower(static_cast<unsigned char>(c))) : nullptr;
    return found ? int(found - digits) : -1;
}

char simpleEscape(char c)
{
    switch (c) {
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'v':
        return '\v';
    case '"':
    case '?':
    case '\'':
    case '\\':
        return c;
    default:
        return 0;
    }
}

// Collects raw UTF-8 runs and escaped code points into one string.
class TextBuilder
{
public:
    void raw(char c) { m_pending.append(c); }
    void codePoint(uint value)
    {
        flush();
        if (value > 0xffff && value <= 0x10ffff) {
            const char32_t full = value;
            m_text += QString::fromUcs4(&full, 1);
        } else {
            m_text += QChar(ushort(value));
        }
    }
    void chopSpaces(int limit)
    {
        flush();
        while (m_text.size() > limit && (m_text.endsWith(QLatin1Char(' ')) || m_text.endsWith(QLatin1Char('\t'))))
            m_text.chop(1);
    }
    int size()
    {
        flush();
        return m_text.size();
    }
    // The text, a surrogate without its pair (from an escape) made U+FFFD.
    QString take()
    {
        flush();
        QString text;
        text.swap(m_text);
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
            else if (c.isSurrogate())
                text[i] = QChar::ReplacementCharacter;
        }
        return text;
    }

private:
    // fromUtf8 would take a leading byte order mark for a header and drop it.
    void flush()
    {
        static const QByteArray mark("\xEF\xBB\xBF");
        int from = 0;
        for (; m_pending.indexOf(mark, from) == from; from += mark.size())
            m_text += QChar(0xFEFF);
        if (from < m_pending.size())
            m_text += QString::fromUtf8(m_pending.constData() + from, m_pending.size() - from); // zero bytes kept
        m_pending.clear();
    }

    QByteArray m_pending;
    QString m_text;
};

// Reads a numeric escape starting at i (digits of `base`) into *value.
int readNumber(const QByteArray& text, int i, int base, uint* value)
{
    *value = 0;
    for (; i < text.size(); ++i) {
        const int digit = iniHexDigit(text.at(i));
        if (digit < 0 || digit >= base || *value > 0x10ffff)
            break;
        *value = *value * base + uint(digit);
    }
    return i;
}

// An escape after a backslash at i - 1; returns where the text goes on.
int readEscape(const QByteArray& text, int i, TextBuilder& out)
{
    const char c = text.at(i++);
    if (const char plain = simpleEscape(c)) {
        out.codePoint(uchar(plain));
        return i;
    }
    uint value = 0;
    if (c == 'x' && i < text.size() && iniHexDigit(text.at(i)) >= 0) {
        i = readNumber(text, i, 16, &value);
        out.codePoint(value);
        return i;
    }
    if (c >= '0' && c <= '7') {
        i = readNumber(text, i - 1, 8, &value);
        out.codePoint(value);
        return i;
    }
    return i; // any other escaped character is dropped
}

// A value as QSettings' IniFormat writes it: quotes, backslash escapes and
// unquoted commas separating list items (joined back with ", " here).
QStringList unescapeValue(const QByteArray& text)
{
    QStringList items;
    TextBuilder out;
    bool quoted = false;
    bool itemQuoted = false;
    int i = 0;
    int chopLimit = 0;
    const auto skipSpaces = [&text, &i] {
        while (i < text.size() && (text.at(i) == ' ' || text.at(i) == '\t'))
            ++i;
    };
    skipSpaces();
    while (i < text.size()) {
        const char c = text.at(i);
        if (c == '\\' && i + 1 < text.size()) {
            i = readEscape(text, i + 1, out);
            chopLimit = out.size(); // escaped spaces stay
        } else if (c == '\\') {
            ++i;
        } else if (c == '"') {
            ++i;
            itemQuoted = true;
            quoted = !quoted;
            if (!quoted)
                skipSpaces();
            chopLimit = out.size();
        } else if (c == ',' && !quoted) {
            if (!itemQuoted)
                out.chopSpaces(chopLimit);
            items.append(out.take());
            itemQuoted = false;
            ++i;
            skipSpaces();
            chopLimit = 0;
        } else {
            out.raw(c);
            ++i;
        }
    }
    if (!itemQuoted)
        out.chopSpaces(chopLimit);
    items.append(out.take());
    return items;
}

// QSettings' typed forms, read as text: "@@x" is the text "@x", "@String(x)"
// and "@ByteArray(x)" are x, "@Invalid()" is empty; the other "@Type(…)"
// forms (a serialized variant among them) stay as written and are *typed.
QString textOf(const QString& item, bool* typed)
{
    if (!item.startsWith(QLatin1Char('@')))
        return item;
    if (item.startsWith(QLatin1String("@@")))
        return item.mid(1);
    if (item == QLatin1String("@Invalid()"))
        return QString();
    if (!item.endsWith(QLatin1Char(')')))
        return item;
    for (const QLatin1String plain : { QLatin1String("@String("), QLatin1String("@ByteArray(") }) {
        if (item.startsWith(plain))
            return item.mid(plain.size(), item.size() - plain.size() - 1);
    }
    for (const QLatin1String form : { QLatin1String("@Variant("), QLatin1String("@DateTime("), QLatin1String("@Rect("),
                                      QLatin1String("@Size("), QLatin1String("@Point(") }) {
        if (item.startsWith(form))
            *typed = true;
    }
    return item;
}

// Keys and sections: "%XX" and "%UXXXX" escapes, '\' for '/'.
QString unescapeKey(const QByteArray& text)
{
    TextBuilder out;
    for (int i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        uint value = 0;
        if (c == '%' && i + 5 < text.size() && text.at(i + 1) == 'U'
            && readNumber(text.mid(i + 2, 4), 0, 16, &value) == 4) {
            out.codePoint(value);
            i += 5;
        } else if (c == '%' && i + 2 < text.size() && readNumber(text.mid(i + 1, 2), 0, 16, &value) == 2) {
            out.codePoint(value);
            i += 2;
        } else {
            out.raw(c == '\\' ? '/' : c);
        }
    }
    return out.take();
}

QString sectionPrefix(const QByteArray& header)
{
    if (header.compare("general", Qt::CaseInsensitive) == 0)
        return QString();
    if (header.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(header.mid(1)) + QLatin1Char('/');
    return unescapeKey(header) + QLatin1Char('/');
}

// Physical lines joined where a value ends in an escaped line break.
QList<QByteArray> logicalLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    QByteArray current;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        int backslashes = 0;
        while (backslashes < line.size() && line.at(line.size() - 1 - backslashes) == '\\')
            ++backslashes;
        if (backslashes % 2 == 1) {
            current += line.left(line.size() - 1);
            continue;
        }
        lines.append(current + line);
        current.clear();
    }
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

// Writing, as QSettings' IniFormat writes text and QStringList values.
const char kUpperHex[] = "0123456789ABCDEF";

// A key or section name: '/' as '\', other characters outside [A-Za-z0-9_.-]
// as "%XX" or "%UXXXX".
void escapeKey(const QString& key, QByteArray& out)
{
    for (const QChar qc : key) {
        const ushort c = qc.unicode();
        if (c == '/') {
            out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
                   || c == '.') {
            out += char(c);
        } else if (c <= 0xff) {
            out += '%';
            out += kUpperHex[c >> 4];
            out += kUpperHex[c & 0xf];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kUpperHex[(c >> shift) & 0xf];
        }
    }
}

QByteArray sectionHeader(const QString& section)
{
    QByteArray name;
    escapeKey(section, name);
    if (name.isEmpty())
        return "[General]\n";
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return "[%General]\n";
    return '[' + name + "]\n";
}

// The escape of a character QSettings writes as "\x…" (lowercase hex).
void hexEscape(uint c, QByteArray& out)
{
    out += "\\x" + QByteArray::number(c, 16);
}

bool isHexDigit(ushort c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Escapes one character of a value (not '\0', which the caller writes);
// true when the character was written as a "\x…" escape.
bool escapeChar(const QString& text, int* i, bool utf8, QByteArray& out)
{
    const ushort c = text.at(*i).unicode();
    static const char plain[] = "\a\b\f\n\r\t\v";
    static const char named[] = "abfnrtv";
    if (const char* at = c && c < 0x80 ? std::strchr(plain, char(c)) : nullptr) {
        out += '\\';
        out += named[at - plain];
    } else if (c == '"' || c == '\\') {
        out += '\\';
        out += char(c);
    } else if (c <= 0x1f || (c >= 0x7f && !utf8)) {
        hexEscape(c, out);
        return true;
    } else if (c < 0x80) {
        out += char(c);
    } else if (QChar::isHighSurrogate(c) && *i + 1 < text.size() && text.at(*i + 1).isLowSurrogate()) {
        out += text.mid(*i, 2).toUtf8(); // a pair as one character (QSettings drops it)
        ++*i;
    } else if (!QChar::isSurrogate(c)) { // a lone surrogate is dropped
        out += QString(QChar(c)).toUtf8();
    }
    return false;
}

// One text as QSettings writes a QString: a leading '@' doubled, a text with
// a zero character as "@String(…)", escapes, and quotes around a text with
// ',', ';' or '=' or with a space at either end.
void escapeText(const QString& value, bool utf8, QByteArray& out)
{
    const QString text = value.contains(QChar::Null) ? QStringLiteral("@String(") + value + QLatin1Char(')')
        : value.startsWith(QLatin1Char('@'))         ? QLatin1Char('@') + value
                                                     : value;
    const int start = out.size();
    bool quotes = false;
    bool escapeDigit = false;
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        quotes = quotes || c == ';' || c == ',' || c == '=';
        if (escapeDigit && isHexDigit(c)) {
            hexEscape(c, out);
        } else if (c == 0) {
            out += "\\0";
            escapeDigit = true;
        } else {
            escapeDigit = escapeChar(text, &i, utf8, out);
        }
    }
    if (quotes || (out.size() > start && (out.at(start) == ' ' || out.endsWith(' ')))) {
        out.insert(start, '"');
        out += '"';
    }
}

// A QStringList value: "@Invalid()" when empty, else the items joined by ", ".
void escapeList(const QStringList& items, bool utf8, QByteArray& out)
{
    if (items.isEmpty())
        out += "@Invalid()";
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ", ";
        escapeText(items.at(i), utf8, out);
    }
}
} // namespace

VIniText::Items VIniText::parseItems(const QByteArray& text)
{
    Items items;
    QHash<QString, int> index; // key -> its place in items; a repeated key takes the last value
    QString prefix;
    for (const QByteArray& raw : logicalLines(text)) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            const int end = line.indexOf(']');
            prefix = sectionPrefix(line.mid(1, end < 0 ? -1 : end - 1));
            continue;
        }
        const int equals = line.indexOf('=');
        const QString key = unescapeKey(line.left(equals < 0 ? line.size() : equals).trimmed());
        if (key.isEmpty())
            continue;
        Item item;
        // As QSettings forms keys: empty parts and stray slashes dropped.
        item.key = (prefix + key).split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
        if (item.key.isEmpty())
            continue;
        const QByteArray value = equals < 0 ? QByteArray() : line.mid(equals + 1);
        if (value.trimmed() != "@Invalid()") { // QSettings' empty list
            item.items = unescapeValue(value);
            for (QString& text : item.items)
                text = textOf(text, &item.typed);
        }
        const auto known = index.constFind(item.key);
        if (known == index.constEnd()) {
            index.insert(item.key, items.size());
            items.append(item);
        } else {
            items[known.value()] = item;
        }
    }
    return items;
}

VIniText::Entries VIniText::parse(const QByteArray& text)
{
    Entries entries;
    for (const Item& item : parseItems(text))
        entries.append({ item.key, item.items.join(QStringLiteral(", ")) });
    return entries;
}

QByteArray VIniText::formatItems(const Items& items, bool utf8)
{
    // Sections by the key's first part, each holding its keys' value lines,
    // both in QSettings' order (by text).
    QMap<QString, QMap<QString, QByteArray>> sections;
    for (const Item& item : items) {
        const QString key = item.key.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
        if (key.isEmpty())
            continue;
        const int slash = key.indexOf(QLatin1Char('/'));
        QByteArray value;
        escapeList(item.items, utf8, value);
        sections[slash < 0 ? QString() : key.left(slash)].insert(key.mid(slash + 1), value);
    }
    QByteArray text;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        if (!text.isEmpty())
            text += '\n';
        text += sectionHeader(section.key());
        for (auto line = section.value().cbegin(); line != section.value().cend(); ++line) {
            escapeKey(line.key(), text);
            text += '=' + line.value() + '\n';
        }
    }
    return text;
}

QByteArray VIniText::format(const Entries& entries)
{
    Items items;
    for (const auto& entry : entries)
        items.append({ entry.first, QStringList { entry.second }, false });
    return formatItems(items);
}

QString VIniText::value(const Entries& entries, const QString& key, const QString& defaultValue)
{
    for (const auto& entry : entries) {
        if (entry.first == key)
            return entry.second;
    }
    return defaultValue;
}

void VIniText::setValue(Entries& entries, const QString& key, const QString& value)
{
    for (auto& entry : entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    entries.append({ key, value });
}
