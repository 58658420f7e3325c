#pragma once

#include <QByteArray>

struct VDevHttpRequest;

// Parses one HTTP/1.1 request (request line, headers, Content-Length body)
// from the bytes received so far.
class VDevHttpParser
{
public:
    enum Status
    {
        Incomplete, // more bytes needed
        HeaderDone, // headers complete, body still incomplete
        Complete, // request and body complete
        Invalid, // not a request we accept
        TooLarge, // header or body over the limits
    };

    static constexpr int kMaxHeaderBytes = 64 * 1024;
    // The largest body of any route: an upload (VDevUploadRoutes) with room for its form.
    static constexpr qint64 kMaxBodyBytes = 16 * 1024 * 1024;

    // Fills `out` as far as the bytes allow (headers from HeaderDone on, body
    // at Complete); `consumed` is the size of the whole request at Complete.
    static Status parse(const QByteArray& bytes, VDevHttpRequest& out, qint64& consumed);

    // True for a GET asking for a websocket upgrade.
    static bool isWebSocketUpgrade(const VDevHttpRequest& request);
};
