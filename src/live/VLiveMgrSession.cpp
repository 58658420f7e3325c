#include "VLiveMgr.h"

#include "KxPromiseError.h"
#include "KxServerComm.h"
#include "kxTRTCController.h"
#include "MyMessageBox.h"
#include "vActivityWebResultManager.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VGroupNotify.h"
#include "VImMgr.h"
#include "VImMsg.h"
#include "VLoginOutMgr.h"
#include "vPayMentMgr.h"
#include "VProtoBufMessage.h"
#include "VRestartGuard.h"
#include "vSafeModePopup.h"
#include "vUserInfoManager.h"
#include "VWsComm.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QPointer>

namespace {
QString sessionConfig(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}
} // namespace

void VLiveMgr::sltHeartBeatStatus(int status, qlonglong serverTime)
{
    if (status == 1)
        updateServerClock(serverTime);
}

// The managers' first requests, the audio/video login and the IM login.
QtPromise::QPromise<void> VLiveMgr::initAfterLogin()
{
    VGroupNotify::getInstance()->start();
    vPayMentMgr::getInstance()->requestRechargeData();
    vGiftManager::getInstance()->updateWeekStarTag();
    vActivityWebResultManager::getInstance()->requestEverChargeInfo();
    vUserInfoManager::getInstance()->requestIsCustomerServiceVip();

    const QString userId = sessionConfig("userId");
    stTRTCLoginInfo login;
    login.sdkAppId = sessionConfig("tencentAppId").toInt();
    login.appId = sessionConfig("TRTCAppId").toUInt();
    login.bizId = sessionConfig("TRTCBizId").toUInt();
    login.userId = userId;
    login.userSig = sessionConfig("TRTCSign");
    kxTRTCController* trtc = kxTRTCController::getInstance();
    trtc->setLoginInfo(login);
    // The own volume counts as a room's only while a room is open.
    QPointer<VLiveMgr> self(this);
    trtc->setRoomOpenQuery([self] { return self && self->inRoom; });
    return initAndLoginIm(userId, sessionConfig("IMSign"));
}

QtPromise::QPromise<void> VLiveMgr::initAndLoginIm(const QString& userId, const QString& imSign)
{
    VImMgr& im = VImMgr::getInstance();
    if (!im.initIM(userId) || !im.loginIM(userId, imSign))
        return QtPromise::QPromise<void>::reject(QStringLiteral("IM初始化失败"));
    return QtPromise::resolve();
}

QtPromise::QPromise<void> VLiveMgr::logoutIm()
{
    imRetryTimer.stop();
    VImMgr::getInstance().logoutIM(false);
    return QtPromise::resolve();
}

void VLiveMgr::loginIm()
{
    VImMgr::getInstance().loginIM(sessionConfig("userId"), sessionConfig("IMSign"));
}

void VLiveMgr::onImLoginFinished(bool success, const QString&)
{
    if (!success) {
        imRetryTimer.start();
        return;
    }
    const QString roomId = sessionConfig("roomId");
    if (!roomId.isEmpty())
        VImMgr::getInstance().joinGroup(roomId);
}

void VLiveMgr::onImForceOffline(const QString&)
{
    emit sigForceOffLine(QStringLiteral("你的账户已在其他设备上登录"));
}

void VLiveMgr::onWsForceOffline(const QString& text)
{
    VLoginOutMgr* session = VLoginOutMgr::getInstance();
    const bool loggedIn = session->isLoggedIn();
    qInfo() << "websocket forceOffLine" << loggedIn;
    if (loggedIn) {
        emit sigForceOffLine(text);
        return;
    }
    session->setCancelled();
    VWsComm::getInstance()->destroy();
    // The plain message box here; the safe-mode box belongs to the parse error.
    if (noticeHook)
        noticeHook(QStringLiteral("提示"), text);
    else
        MyMessageBox::information(nullptr, QStringLiteral("提示"), text, true);
    endProcess(0);
}

void VLiveMgr::OnMessage(QSharedPointer<VImMsg> msg)
{
    if (!msg)
        return;
    const int convType = msg->getConvType();
    if (convType == 1 || convType == 2)
        onC2CMessage(msg);
    if (convType == 2)
        onGroupMessage(msg);
}

QtPromise::QPromise<KxServerResponse> VLiveMgr::leaveRoom(const QString& roomId)
{
    VProtoBufMessage msg;
    msg.make(QStringLiteral("RoomCmd.proto"), QStringLiteral("RoomCmd.leave"));
    msg.setString(QStringLiteral("roomId"), roomId);
    return KxServerComm::getInstance()->requestKxServer(QStringLiteral("RoomCmd.leave"), msg, false, false);
}

// Leaves the room last entered (server room, IM group, audio/video room)
// without waiting for any answer, also when no room is known.
void VLiveMgr::stopLive_Exit()
{
    const QString roomId = currentRoomId;
    leaveRoom(roomId);
    quitRoomGroupAndMedia(roomId).fail([] {});
}

void VLiveMgr::sltParseError()
{
    if (exiting)
        return;
    exiting = true;
    showNotice(QStringLiteral("提示"), QStringLiteral("系统配置文件被损坏，现在为您关闭程序，请您重新登录。"));
    restartWithAccount();
    leaveRoomThenExit();
}

// The restart program "Phoenixer" lies beside the client. The password goes
// to its standard input, never on its command line.
void VLiveMgr::restartWithAccount()
{
    const QStringList arguments { QStringLiteral("--username"), sessionConfig("username"),
                                  QStringLiteral("--password-stdin"), QStringLiteral("--role"), sessionConfig("role") };
    const QString program = restartProgram.isEmpty()
        ? QCoreApplication::applicationDirPath() + QStringLiteral("/Phoenixer")
        : restartProgram;
    restartGuard->start(program, arguments, sessionConfig("password").toUtf8());
}

// Room leave and IM quit get a short, bounded wait before the process ends.
void VLiveMgr::leaveRoomThenExit()
{
    const QString roomId = currentRoomId;
    if (roomId.isEmpty()) {
        endProcess(0);
        return;
    }
    auto leave = leaveRoom(roomId);
    quitRoomGroupAndMedia(roomId).fail([] {});
    leave.timeout(exitWaitMs)
        .then(
            this, [this](const KxServerResponse&) { endProcess(0); }, [this] { endProcess(0); });
}

void VLiveMgr::sltReStart()
{
    const QString own = restartProgram.isEmpty() ? QCoreApplication::applicationFilePath() : restartProgram;
    qInfo() << "重启程序开始" << QStringLiteral("\"%1\"").arg(own);
    const bool started = restartGuard->start(own, {}, {});
    qInfo() << "重启程序结束" << started;
    endProcess(0);
}

void VLiveMgr::endProcess(int code)
{
    if (exitHook) {
        exitHook(code);
        return;
    }
    // main shuts the platform down and stops the log once the loop returns.
    QCoreApplication::exit(code);
}

void VLiveMgr::endProcessAtOnce(int code)
{
    if (atOnceExitHook) {
        atOnceExitHook(code);
        return;
    }
    endProcess(code);
}

void VLiveMgr::showNotice(const QString& title, const QString& text)
{
    if (noticeHook) {
        noticeHook(title, text);
        return;
    }
    Q_UNUSED(title)
    vSafeModePopup::showTipNoLog(text);
}
