// The audio/video room as promises: enter, leave and role switch each wait
// for the wrapper's first answer, bounded by the media time-out.
#include "VLiveMgr.h"

#include "KxPromiseError.h"
#include "kxTRTCController.h"
#include "VImMgr.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {
using QtPromise::QPromise;

// Which failures of an operation count as done.
using VMediaFailRule = bool (*)(int code);

bool neverDone(int)
{
    return false;
}

// -1302: the room was entered, only a local device failed.
bool enteredAnyway(int code)
{
    return code == -1302;
}

struct VMediaWait
{
    const char* successLog;
    const char* failLog;
    VMediaFailRule failDone;
    int timeoutMs;
};

// Connects the answers of one operation to a parentless context object, runs
// start and settles with the first answer; the connections and the time-out
// go with the context.
template <class Success, class Failure, class Start>
QPromise<void> awaitMedia(const VMediaWait& wait, Success success, Failure failure, Start start,
                          std::function<void()> onSuccess = {})
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    return QPromise<void>(
        [=](const QtPromise::QPromiseResolve<void>& resolve, const QtPromise::QPromiseReject<void>& reject) {
            auto* context = new QObject;
            auto settled = std::make_shared<bool>(false);
            // For the first answer only: logs it, then drops the context with
            // both connections and the time-out.
            const auto first = [trtc, context, settled](const char* log) {
                if (*settled)
                    return false;
                *settled = true;
                qDebug() << log;
                QObject::disconnect(trtc, nullptr, context, nullptr);
                context->deleteLater();
                return true;
            };
            QObject::connect(trtc, success, context, [=] {
                if (!first(wait.successLog))
                    return;
                if (onSuccess)
                    onSuccess();
                resolve();
            });
            QObject::connect(trtc, failure, context, [=](int code, const QString& message) {
                if (!first(wait.failLog))
                    return;
                if (wait.failDone(code))
                    resolve();
                else
                    reject(KxPromiseError(message, code));
            });
            QObject::connect(trtc, &QObject::destroyed, context, [=] {
                if (first(wait.failLog))
                    reject(KxPromiseError(QStringLiteral("账号信息错误"), 0));
            });
            QTimer::singleShot(wait.timeoutMs, context, [=] {
                if (!first(wait.failLog))
                    return;
                reject(KxPromiseError(QStringLiteral("音视频服务无响应"), 0));
            });
            start(trtc);
        });
}
} // namespace

QPromise<void> VLiveMgr::joinRoomGroupAndMedia(int sdkRoomId, const QString& groupId)
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    if (!trtc->hasLoginInfo()) {
        qInfo() << "lambda:_joinLiveSdkRoom failed"
                << "账号信息错误";
        return QPromise<void>::reject(QStringLiteral("账号信息错误"));
    }
    if (!VImMgr::getInstance().joinGroup(groupId))
        return QPromise<void>::reject(QStringLiteral("加入聊天失败"));
    const VMediaWait wait { "lambda:_joinLiveSdkRoom Success", "lambda:_joinLiveSdkRoom failed", enteredAnyway,
                            mediaTimeoutMs };
    return awaitMedia(wait, &kxTRTCController::sigEnterSDKRoomSuc, &kxTRTCController::sigSDKError,
                      [sdkRoomId](kxTRTCController* engine) { engine->enterSDKRoom(sdkRoomId); });
}

QPromise<void> VLiveMgr::quitRoomGroupAndMedia(const QString& groupId)
{
    VImMgr::getInstance().quitGroup(groupId);
    const VMediaWait wait { "lambda:_quitLiveSdkRoom Success", "lambda:_quitLiveSdkRoom failed", neverDone,
                            mediaTimeoutMs };
    return awaitMedia(wait, &kxTRTCController::sigExitSDKRoomSuc, &kxTRTCController::sigSDKError,
                      [](kxTRTCController* engine) { engine->exitSDKRoom(); });
}

QPromise<void> VLiveMgr::switchSdkRole(int role)
{
    const VMediaWait wait { "switchSdkRole Success", "switchSdkRole failed", neverDone, mediaTimeoutMs };
    QPointer<VLiveMgr> self(this);
    return awaitMedia(
        wait, &kxTRTCController::sigSwitchSDKRoleSuc, &kxTRTCController::sigSwitchSDKRoleFail,
        [role](kxTRTCController* engine) { engine->switchSDKRole(role); },
        [self, role] {
            if (self && role == 20)
                emit self->sigChangeAnchorRole();
        });
}

void VLiveMgr::setMediaTimeoutMs(int ms)
{
    mediaTimeoutMs = ms;
}
