#include "promiseErrorMessage.h"

namespace {
constexpr int kSoundCardError = -1302;
constexpr int kTimeoutBelow = -1300;
constexpr int kPlainFailure = 2000;
} // namespace

QString promiseErrorMessage(KxServerResponse reply)
{
    if (reply.code == KxResultCode::NetworkError)
        return QStringLiteral("网络错误，请稍后再试");
    if (reply.code == kSoundCardError)
        return QStringLiteral("检测声卡失败，请检查本地声卡!");
    if (reply.code < kTimeoutBelow)
        return QStringLiteral("超时，请稍后再试");
    if (reply.code == kPlainFailure)
        return QStringLiteral("失败");
    return reply.text;
}
