/*
 * Runs login, re-logon and logout as requests to KxServerComm and keeps the resulting session
 * state. A successful login stores the reply in the members, VLiveMgr, vUserInfoManager and the
 * global config, starts the heartbeat and only then sets online. logon later builds its request
 * from the saved config and the token in memory, so it depends on an earlier login; it then renews
 * the IM login and brings the room back in line with the server. Failures inside the reply
 * handlers are thrown, which turns them into promise rejections.
 */
#include "KxLoginOut.h"

#include "KxPromiseError.h"
#include "KxServerComm.h"
#include "KxServerResponse.h"
#include "kxUtility.h"
#include "MyMessageBox.h"
#include "promiseErrorMessage.h"
#include "VDataTableMgr.h"
#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VLoginFailure.h"
#include "VProtoBufMessage.h"
#include "vSignalsMgr.h"
#include "vUserInfoManager.h"
#include "VWsComm.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QPointer>

namespace {
const QString kUserProto = QStringLiteral("UserCmd.proto");
const QString kRoomProto = QStringLiteral("RoomCmd.proto");
const QString kLoginCmd = QStringLiteral("UserCmd.login");
const QString kLogonCmd = QStringLiteral("UserCmd.logon");
const QString kOfflineCmd = QStringLiteral("UserCmd.offline");
const QString kLogoutError = QStringLiteral("LogoutError");

QString loginConfig(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

void setLoginConfig(const char* key, const QString& value)
{
    VGlobalConfig::getInstance()->setConfig(QLatin1String(key), value);
}

// A reply without a body reads as empty text, so the re-logon handles it like a reply that names
// no room.
QString replyText(const VProtoBufMessage* reply, const char* field)
{
    return reply ? reply->stringValue(QLatin1String(field)) : QString();
}

// Key and value go into two separate fields, so they have to be added together and in the same
// order to stay a pair.
void addParam(VProtoBufMessage& message, const QString& key, const QString& value)
{
    message.addString(QStringLiteral("paramKey"), key);
    message.addString(QStringLiteral("paramValue"), value);
}

// getFileVersionInfo fills two strings; the second is the one sent as the version.
QString fileVersion()
{
    QString first;
    QString second;
    kxUtility::getFileVersionInfo(first, second);
    return second;
}
} // namespace

KxLoginOut::KxLoginOut(CancelledFn cancelledFn)
    : cancelled(std::move(cancelledFn))
{
}

void KxLoginOut::setNoticeHook(NoticeFn fn)
{
    noticeHook = std::move(fn);
}

QString KxLoginOut::passwordHash(const QString& password)
{
    // toHex writes lower-case letters, hence toUpper; the 16 digest bytes become 32 characters.
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex()).toUpper();
}

// Expects the password already hashed. A re-logon passes the stored user id as the account, which
// then goes out under both phoneNumber and userId. The token is ignored unless reLogon is set.
void KxLoginOut::fillLoginParams(VProtoBufMessage& message, const QString& account, const QString& hash, bool reLogon,
                                 const QString& token, int roleType)
{
    addParam(message, QStringLiteral("fromSite"), QStringLiteral("mobile"));
    addParam(message, QStringLiteral("phoneNumber"), account);
    addParam(message, QStringLiteral("password"), hash);
    addParam(message, QStringLiteral("version"), fileVersion());
    addParam(message, QStringLiteral("appId"), QStringLiteral("GL427"));
    addParam(message, QStringLiteral("deviceId"), loginConfig("deviceId"));
    addParam(message, QStringLiteral("deviceType"), QStringLiteral("4"));
    addParam(message, QStringLiteral("mcId"), QStringLiteral("M0"));
    addParam(message, QStringLiteral("scId"), QStringLiteral("M0_S0"));
    addParam(message, QStringLiteral("source"), QStringLiteral("2"));
    addParam(message, QStringLiteral("product"), QStringLiteral("pc_user"));
    addParam(message, QStringLiteral("osVersion"), QStringLiteral("win %1").arg(kxUtility::getWindowsVersion()));
    addParam(message, QStringLiteral("terminalType"), QStringLiteral("pc"));
    addParam(message, QStringLiteral("roleType"), QString::number(roleType));
    if (!reLogon)
        return;
    addParam(message, QStringLiteral("userId"), account);
    addParam(message, QStringLiteral("tickToken"), token);
    addParam(message, QStringLiteral("refToken"), QStringLiteral("false"));
    addParam(message, QStringLiteral("reLogon"), QStringLiteral("true"));
}

// The JSON keys are matched against the enumerator names of EDataTableType. A table that the text
// does not name, or names with something other than a number, keeps its present version, and
// unknown keys are ignored.
void KxLoginOut::parseDataTableVersions(const QString& text)
{
    if (text.isEmpty())
        qInfo() << "初始化静态表为空";
    // Empty or malformed text is logged but not returned on: the document then yields an empty
    // object, and the loop below sets nothing.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!text.isEmpty() && !document.isObject())
        qInfo() << "静态表结构错误" << text;
    const QJsonObject versions = document.object();
    const QMetaEnum types = QMetaEnum::fromType<EDataTable::EDataTableType>();
    for (int i = 0; i < types.keyCount(); ++i) {
        const QJsonValue value = versions.value(QLatin1String(types.key(i)));
        if (value.isDouble())
            VDataTableMgr::getInstance()->setTableVersion(types.value(i), value.toInt());
    }
}

QtPromise::QPromise<KxServerResponse> KxLoginOut::requestLogin(const QString& account, const QString& password)
{
    VProtoBufMessage message;
    message.make(kUserProto, kLoginCmd);
    fillLoginParams(message, account, passwordHash(password), false, QString(), VLiveMgr::getInstance()->roleType);
    return KxServerComm::getInstance()->requestKxServer(kLoginCmd, message, false, false);
}

QtPromise::QPromise<void> KxLoginOut::login(const QString& account, const QString& password)
{
    // The failure handlers may run after this object is gone, so they reach it through a QPointer.
    const QPointer<KxLoginOut> self(this);
    const auto resetSelf = [self] {
        if (self)
            self->reset();
    };
    const auto reply = requestLogin(account, password).then(this, [this](const KxServerResponse& response) {
        onLoginReply(response);
    });
    // Each kind of failure clears the session first, so a login that breaks off halfway leaves no
    // half-stored members. A KxPromiseError keeps its own text and code; the other two kinds are
    // replaced by the general text.
    return routeLoginFailure(
        reply,
        [resetSelf](const KxPromiseError& error) {
            resetSelf();
            return error;
        },
        [resetSelf](const QString&) {
            resetSelf();
            return QStringLiteral("未知错误");
        },
        [resetSelf] {
            resetSelf();
            return QStringLiteral("未知错误");
        });
}

void KxLoginOut::onLoginReply(const KxServerResponse& response)
{
    // Asked before anything is stored, so a login cancelled while the request was under way leaves
    // config, managers and heartbeat untouched. An empty callback means it cannot be cancelled.
    if (cancelled && cancelled())
        throw KxPromiseError(QStringLiteral("CancelLogin"), 0);
    if (response.code != KxResultCode::Success)
        throw KxPromiseError(promiseErrorMessage(response), response.code);
    // Success without a body is thrown as a plain QString, not as a KxPromiseError, and so is
    // reported by login as an unknown error.
    if (!response.pbMsg)
        throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.code);
    storeLoginReply(*response.pbMsg);
    KxServerComm::getInstance()->startHeartBeat();
    // Set after the reply is stored, because logout takes this flag as proof of a session.
    online = true;
    leaveReportedRoom(response.pbMsg->stringValue(QStringLiteral("roomId")));
}

// Some values are kept twice on purpose of use: tickToken stays in memory for logon, while the
// user id goes to the config, where logon reads its account.
void KxLoginOut::storeLoginReply(const VProtoBufMessage& reply)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    vUserInfoManager* users = vUserInfoManager::getInstance();
    userId = reply.stringValue(QStringLiteral("userId"));
    tickToken = reply.stringValue(QStringLiteral("tickToken"));
    live->tickToken = tickToken;
    live->isWhiteHorse = reply.boolValue(QStringLiteral("isWhiteHorse"));
    // A reply without the field leaves the known mobile number as it is.
    if (reply.hasField(QStringLiteral("phoneNumber")))
        users->setMobile(reply.stringValue(QStringLiteral("phoneNumber")));
    users->setCheckSimplePwd(reply.boolValue(QStringLiteral("checkSimplePwd")));
    parseDataTableVersions(reply.stringValue(QStringLiteral("dataVersionInfo")));
    setLoginConfig("userId", userId);
    trtcUserSig = reply.stringValue(QStringLiteral("trtcUserSig"));
    setLoginConfig("TRTCSign", trtcUserSig);
    setLoginConfig("IMSign", reply.stringValue(QStringLiteral("tlsSig")));
    setLoginConfig("sessionId", reply.stringValue(QStringLiteral("sessionId")));
    users->setLoginFlag(reply.boolValue(QStringLiteral("isSignAnchor")));
}

// A room the server still counts the user in is left; the login does not wait.
void KxLoginOut::leaveReportedRoom(const QString& roomId)
{
    if (roomId.isEmpty())
        return;
    qInfo() << "发现已在某个房间中，退出该房间";
    // The result is logged and nothing else; a refusal does not turn the finished login into a
    // failure.
    VLiveMgr::getInstance()->leaveRoom(roomId).then([](const KxServerResponse& response) {
        if (response.code == KxResultCode::Success)
            qInfo() << "退出该房间成功";
    });
}

// Takes account and password from the config and the token from the last login. The reply renews
// the session id but neither userId nor tickToken.
void KxLoginOut::logon()
{
    VProtoBufMessage message;
    message.make(kUserProto, kLogonCmd);
    const QString account = loginConfig("userId");
    fillLoginParams(message, account, passwordHash(loginConfig("password")), true, tickToken,
                    VLiveMgr::getInstance()->roleType);
    KxServerComm::getInstance()
        ->requestKxServer(kLogonCmd, message, true, true)
        .then(this,
              [this](const KxServerResponse& response) {
                  // The throw skips reenterRoom and lands in the fail handler, which also receives
                  // transport errors and anything thrown during the re-entry itself.
                  if (response.code != KxResultCode::Success)
                      throw KxPromiseError(promiseErrorMessage(response), response.code);
                  reenterRoom(response);
              })
        .fail(this, [this] { failReLogon(); });
}

void KxLoginOut::reenterRoom(const KxServerResponse& response)
{
    KxServerComm::getInstance()->startHeartBeat();
    setLoginConfig("sessionId", replyText(response.pbMsg.data(), "sessionId"));
    VLiveMgr* live = VLiveMgr::getInstance();
    // The local server's IM sessions go down with it: without a new IM login
    // no room's chat group can be joined again.
    live->loginIm();
    const QString roomId = replyText(response.pbMsg.data(), "roomId");
    if (!roomId.isEmpty()) {
        qInfo() << "发现已在某个房间中";
        // Only the room that is open here is entered again. If the server reports "7" while
        // currentRoomId is "9", nothing more happens.
        if (roomId == live->currentRoomId)
            reenterLastRoom(roomId);
        return;
    }
    // The server reports no room from here on. With roomState 0 there is nothing to close, so the
    // reconnect is merely logged; otherwise the local room is closed to match the server.
    if (live->roomState == 0) {
        qInfo() << "网络出现异常，已自动重连";
        return;
    }
    emit live->sigCloseLiveRoom(true);
    qInfo() << "网络出现异常，已强制退出房间";
    showNotice(QStringLiteral("网络出现异常，已强制退出房间"), false);
}

// Sends the enter command again with the room password VLiveMgr still holds.
void KxLoginOut::reenterLastRoom(const QString& roomId)
{
    qInfo() << "重连后，重新进入直播间";
    VLiveMgr* live = VLiveMgr::getInstance();
    VProtoBufMessage message;
    message.make(kRoomProto, QStringLiteral("RoomCmd.enter"));
    message.setString(QStringLiteral("roomId"), roomId);
    message.setString(QStringLiteral("password"), live->roomPassword);
    message.setInt32(QStringLiteral("pcType"), live->getEnterPcType(false, true));
    KxServerComm::getInstance()
        ->requestKxServer(QStringLiteral("RoomCmd.enter"), message, false, true)
        .then([](const KxServerResponse& response) {
            if (response.code == KxResultCode::Success)
                qInfo() << "重新进入直播间成功"
                        << "网络出现异常，已自动重连";
        });
}

// Ends the session for good: the live room, the socket and the heartbeat are stopped before the
// user is told, and the restart signal goes out last, once the notice call has returned.
void KxLoginOut::failReLogon()
{
    VLiveMgr::getInstance()->stopLive_Exit();
    VWsComm::getInstance()->destroy();
    KxServerComm::getInstance()->stopHeartBeat();
    qInfo() << "网络出现异常，请重新登录";
    showNotice(QStringLiteral("网络出现异常，请重新登录"), true);
    emit vSignalsMgr::getInstance()->sigReStart();
}

// Without a session it rejects at once and sends nothing to the server.
QtPromise::QPromise<void> KxLoginOut::logout()
{
    if (!online) {
        qInfo() << "用户未登录，无需注销";
        return QtPromise::QPromise<void>::reject(KxPromiseError(kLogoutError, 0));
    }
    return offline();
}

QtPromise::QPromise<void> KxLoginOut::offline()
{
    VProtoBufMessage message;
    message.make(kUserProto, kOfflineCmd);
    return KxServerComm::getInstance()
        ->requestKxServer(kOfflineCmd, message, false, false)
        .then(this,
              [this](const KxServerResponse& response) {
                  qDebug() << "Logout";
                  if (response.code != KxResultCode::Success)
                      throw KxPromiseError(kLogoutError, 0);
                  // Heartbeat and flag change only after the server has agreed, so a refused
                  // logout leaves the client online. The ids and tokens stay until reset is
                  // called.
                  KxServerComm::getInstance()->stopHeartBeat();
                  online = false;
              })
        .fail([] { throw KxPromiseError(kLogoutError, 0); });
}

// Clears the members alone; the copies in the config and in VLiveMgr stay, and the heartbeat is
// not touched.
void KxLoginOut::reset()
{
    userId.clear();
    tickToken.clear();
    trtcUserSig.clear();
    online = false;
}

void KxLoginOut::showNotice(const QString& text, bool modal)
{
    // A hook replaces the message box entirely and receives the same text and modal flag.
    if (noticeHook) {
        noticeHook(text, modal);
        return;
    }
    MyMessageBox::information(nullptr, QStringLiteral("提示"), text, modal);
}
