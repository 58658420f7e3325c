/*
 * Checks one request in steps: it looks for the blank line, reads the request line and headers,
 * then waits until the declared body has arrived. Nothing is kept between calls, so the caller
 * passes the bytes from the start of the request each time, and drops `consumed` of them once the
 * status is Complete. The output may be partly filled when the status is Invalid.
 */
#include "VDevHttpParser.h"

#include "VDevHttpRequest.h"

#include <QList>
#include <QUrl>

namespace {
const QByteArray kHeaderEnd = QByteArrayLiteral("\r\n\r\n");

// Used for the method and the header names. A space is no token character, so a folded header
// line, which begins with one, makes the request Invalid.
bool isToken(const QByteArray& text)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
            || c == '_' || c == '.' || c == '!' || c == '#' || c == '$' || c == '%' || c == '&' || c == '\'' || c == '*'
            || c == '+' || c == '^' || c == '`' || c == '|' || c == '~';
        if (!ok)
            return false;
    }
    return true;
}

bool parseRequestLine(const QByteArray& line, VDevHttpRequest& out)
{
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 3 || !isToken(parts[0]) || !parts[2].startsWith("HTTP/1."))
        return false;
    const QByteArray& target = parts[1];
    if (!target.startsWith('/'))
        return false;
    const int mark = target.indexOf('?');
    const QByteArray path = mark < 0 ? target : target.left(mark);
    out.method = QString::fromLatin1(parts[0]).toUpper();
    out.path = QUrl::fromPercentEncoding(path);
    out.rawQuery = mark < 0 ? QString() : QString::fromUtf8(target.mid(mark + 1));
    out.query = QUrlQuery(out.rawQuery);
    return true;
}

bool parseHeaders(const QList<QByteArray>& lines, VDevHttpRequest& out)
{
    out.headers.clear();
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const int colon = line.indexOf(':');
        if (colon <= 0 || !isToken(line.left(colon)))
            return false;
        const QByteArray name = line.left(colon).toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // Repeated headers are joined in order. Two Content-Length lines of 5 become "5, 5", which
        // is no number, so parse() refuses the request.
        if (out.headers.contains(name))
            out.headers[name] += ", " + value;
        else
            out.headers.insert(name, value);
    }
    return true;
}
} // namespace

VDevHttpParser::Status VDevHttpParser::parse(const QByteArray& bytes, VDevHttpRequest& out, qint64& consumed)
{
    consumed = 0;
    const int end = bytes.indexOf(kHeaderEnd);
    // Without a blank line the limit applies to all bytes so far, which keeps a header that never
    // ends from growing the buffer without bound.
    if (end < 0)
        return bytes.size() > kMaxHeaderBytes ? TooLarge : Incomplete;
    if (end > kMaxHeaderBytes)
        return TooLarge;

    // The terminator holds the last line's "\r\n"; every other line ends in "\r".
    QList<QByteArray> trimmed = bytes.left(end).split('\n');
    for (int i = 0; i + 1 < trimmed.size(); ++i) {
        if (!trimmed[i].endsWith('\r'))
            return Invalid;
        trimmed[i].chop(1);
    }
    if (!parseRequestLine(trimmed.first(), out) || !parseHeaders(trimmed, out))
        return Invalid;
    if (out.headers.contains("transfer-encoding"))
        return Invalid; // chunked bodies are not supported

    qint64 length = 0;
    if (out.headers.contains("content-length")) {
        bool ok = false;
        length = out.headers.value("content-length").toLongLong(&ok);
        if (!ok || length < 0)
            return Invalid;
    }
    // Judged by the declared length, before the body has arrived.
    if (length > kMaxBodyBytes)
        return TooLarge;
    // With the blank line found at 100 and a length of 20, the request ends at 100 + 4 + 20 = 124;
    // bytes after that stay with the caller.
    const qint64 total = end + kHeaderEnd.size() + length;
    if (bytes.size() < total)
        return HeaderDone;
    out.body = bytes.mid(end + kHeaderEnd.size(), static_cast<int>(length));
    consumed = total;
    return Complete;
}

bool VDevHttpParser::isWebSocketUpgrade(const VDevHttpRequest& request)
{
    return request.method == QLatin1String("GET") && request.header("upgrade").toLower().contains("websocket");
}
