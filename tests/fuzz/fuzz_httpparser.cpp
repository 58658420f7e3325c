// The local server's HTTP parser over the bytes received so far. A complete
// request must not depend on the bytes after it, and one byte less of it
// must not be complete.

#include "FuzzSupport.h"
#include "VDevHttpParser.h"
#include "VDevHttpRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = CvFuzz::bytesOf(data, size);
    VDevHttpRequest request;
    qint64 consumed = -1;
    const VDevHttpParser::Status status = VDevHttpParser::parse(bytes, request, consumed);
    VDevHttpParser::isWebSocketUpgrade(request);
    if (status != VDevHttpParser::Complete)
        return 0;
    if (consumed <= 0 || consumed > bytes.size())
        CvFuzz::fail("consumed outside the input");

    VDevHttpRequest alone;
    qint64 aloneConsumed = -1;
    if (VDevHttpParser::parse(bytes.left(static_cast<int>(consumed)), alone, aloneConsumed) != VDevHttpParser::Complete
        || aloneConsumed != consumed || alone.body != request.body || alone.headers != request.headers)
        CvFuzz::fail("the request depends on the bytes after it");

    VDevHttpRequest shorter;
    qint64 shorterConsumed = -1;
    const VDevHttpParser::Status cut
        = VDevHttpParser::parse(bytes.left(static_cast<int>(consumed) - 1), shorter, shorterConsumed);
    if (cut != VDevHttpParser::Incomplete && cut != VDevHttpParser::HeaderDone)
        CvFuzz::fail("a request one byte short is not incomplete");
    return 0;
}
