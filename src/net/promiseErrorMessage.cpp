#include "promiseErrorMessage.h"

namespace {
constexpr int kSoundCardError = -1302;
constexpr int kTimeoutBelow = -1300;
constexpr int kPlainFailure = 2000;
} // namespace

QString promiseErrorMessage(KxServerResponse reply)
{
    if (reply.code == KxResultCode::NetworkError)
        return KxResultCode::networkErrorText();
    if (reply.code == kSoundCardError)
        return QStringLiteral("检测声卡失败，请检查本地声卡!");
    if (reply.code < kTimeoutBelow)
        return KxResultCode::timeoutText();
    if (reply.code == kPlainFailure)
        return QStringLiteral("失败");
    return reply.text;
}
