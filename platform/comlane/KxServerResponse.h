#pragma once

#include "VProtoBufMessage.h"

#include <QMetaType>
#include <QString>

// Result codes the channel produces itself; every other code is the server's.
namespace KxResultCode {
constexpr int Success = 1;
// Could not be sent, or the connection dropped before the reply.
constexpr int NetworkError = -200;
// Sent, but no reply within the request time-out.
constexpr int Timeout = -1301;

// The texts a user sees for the channel's own failures.
inline QString networkErrorText()
{
    return QStringLiteral("网络错误，请稍后再试");
}
inline QString timeoutText()
{
    return QStringLiteral("超时，请稍后再试");
}
} // namespace KxResultCode

// Outcome of one command: result code (1 success), the decoded reply (may be
// null, even with code 1) and the server's text.
struct KxServerResponse
{
    int code = 0;
    VProtoMsgPtr pbMsg;
    QString text;
};

Q_DECLARE_METATYPE(KxServerResponse)
