// vUserInfoManager: the user-data requests.
#include "vUserInfoManager.h"

#include "MyCmd.h"
#include "NobleCmd.h"
#include "VCommandSend.h"
#include "VGlobalConfig.h"
#include "VHeadStampDataMgr.h"
#include "VReplySettle.h"
#include "vSignalsMgr.h"
#include "vUserInfo.h"
#include "VUserRequestFailures.h"

#include <QPointer>

namespace {

QString currentUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

// Code 1 with a message, else the failure the request pattern throws.
VProtoBufMessage& checkedReply(const KxServerResponse& reply, const char* emptyText)
{
    vCheckCode(reply);
    if (!reply.pbMsg)
        throw QString::fromUtf8(emptyText).arg(reply.code);
    return *reply.pbMsg;
}

const char kEmptyReplyText[] = "ProtoMessage为空，status = %1!";

} // namespace

void vUserInfoManager::fillUserList(const QString& userId, const KxServerResponse& reply, bool reuse, bool notify)
{
    VProtoBufMessage& msg = checkedReply(reply, kEmptyReplyText);
    const QList<VProtoMsgPtr> list = msg.getMutableRepeatedPtrField(QStringLiteral("list"));
    if (list.isEmpty())
        throw QStringLiteral("用户列表为空");
    const VProtoMsgPtr entry = list.first();
    QSharedPointer<vUserInfo> record = reuse ? m_users.value(userId) : QSharedPointer<vUserInfo>();
    const bool replaced = !record;
    if (!record)
        record.reset(new vUserInfo(userId));
    record->setNotifyEnabled(notify);
    if (!record->updateAll(entry, true)) {
        record->setNotifyEnabled(true);
        throw QStringLiteral("未知错误，status = %1!").arg(reply.code);
    }
    VHeadStampDataMgr::getInstance()->readHeadStamp(userId, entry.data());
    registerRecord(userId, record, replaced);
    record->setNotifyEnabled(true);
}

QtPromise::QPromise<void> vUserInfoManager::requestUserInfo(const QString& userId, bool inPlace, bool strictInPlace,
                                                            const bool& notifyWhileReading)
{
    const bool own = userId == currentUserId();
    const bool reuse = inPlace || (!strictInPlace && (own || isServiceAccount(userId)));
    if (userId.isEmpty())
        return QtPromise::QPromise<void>::reject(QStringLiteral("用户ID为空!"));
    const bool notify = notifyWhileReading;
    const QPointer<vUserInfoManager> self(this);
    return QtPromise::QPromise<void>([=](const QtPromise::QPromiseResolve<void>& resolve,
                                         const QtPromise::QPromiseReject<void>& reject) {
        auto chain = MyCmd_getUserOptList({ userId }, kUserOptType)
                         .then([self, userId, reuse, notify, resolve](const KxServerResponse& reply) {
                             if (!self)
                                 throw QStringLiteral("用户管理已销毁");
                             self->fillUserList(userId, reply, reuse, notify);
                             resolve();
                         })
                         .then([self, own] { return own && self ? self->requestMyLevelInfo() : QtPromise::resolve(); });
        vUserRequestFailures(
            chain,
            { QStringLiteral("请求用户信息失败===>%1 %2 %3"), QStringLiteral("请求用户信息失败===>%1 %2"),
              QStringLiteral("请求用户信息失败===>%1 unknown error"), userId },
            [reject](const auto& failure) { reject(failure); }, QStringLiteral("获取个人信息失败: 未知错误"));
    });
}

void vUserInfoManager::fillUserDetail(const QString& userId, const KxServerResponse& reply, bool reuse)
{
    if (reply.code == 4062) {
        QString text = promiseErrorMessage(reply);
        text.replace(QStringLiteral("你被"), QStringLiteral("该用户被"));
        throw KxPromiseError(text, 4062);
    }
    vCheckCode(reply);
    if (!reply.pbMsg)
        return;
    QSharedPointer<vUserInfo> record = reuse ? m_users.value(userId) : QSharedPointer<vUserInfo>();
    const bool replaced = !record;
    if (!record)
        record.reset(new vUserInfo(userId));
    if (!record->updateAll(reply.pbMsg, true))
        throw QStringLiteral("未知错误，status = %1!").arg(reply.code);
    registerRecord(userId, record, replaced);
}

QtPromise::QPromise<void> vUserInfoManager::requestUserDetail(const QString& userId, bool inPlace)
{
    const bool reuse = inPlace || userId == currentUserId() || isServiceAccount(userId);
    if (userId.isEmpty())
        return QtPromise::QPromise<void>::reject(QStringLiteral("用户ID为空!"));
    const QPointer<vUserInfoManager> self(this);
    return QtPromise::QPromise<void>(
        [=](const QtPromise::QPromiseResolve<void>& resolve, const QtPromise::QPromiseReject<void>& reject) {
            auto chain
                = MyCmd_getUserDetail(userId, true).then([self, userId, reuse, resolve](const KxServerResponse& reply) {
                      if (!self)
                          throw QStringLiteral("用户管理已销毁");
                      self->fillUserDetail(userId, reply, reuse);
                      resolve();
                  });
            vUserRequestFailures(
                chain,
                { QStringLiteral("请求用户资料失败===>%1 %2 %3"), QStringLiteral("请求用户资料失败===>%1 %2"),
                  QStringLiteral("请求用户资料失败===>%1 unknown error"), userId },
                [reject](const auto& failure) { reject(failure); }, QStringLiteral("获取用户资料失败: 未知错误"));
        });
}

QtPromise::QPromise<void> vUserInfoManager::requestNobleInfo(const QString& userId)
{
    if (!m_users.contains(userId))
        return QtPromise::QPromise<void>::reject(QStringLiteral("用户ID不存在:%1").arg(userId));
    const QPointer<vUserInfoManager> self(this);
    return QtPromise::QPromise<void>(
        [=](const QtPromise::QPromiseResolve<void>& resolve, const QtPromise::QPromiseReject<void>& reject) {
            auto chain = NobleCmd_getNobleInfo(userId).then([self, userId, resolve](const KxServerResponse& reply) {
                checkedReply(reply, kEmptyReplyText);
                const auto record = self ? self->m_users.value(userId) : QSharedPointer<vUserInfo>();
                if (!record || !record->updateNobleInfo(reply.pbMsg))
                    throw QStringLiteral("未知错误，status = %1!").arg(reply.code);
                resolve();
            });
            vUserRequestFailures(
                chain,
                { QStringLiteral("请求贵族信息失败===>%1 %2 %3"), QStringLiteral("请求贵族信息失败===>%1 %2"),
                  QStringLiteral("请求贵族信息失败===>%1 unknown error"), userId },
                [reject](const auto& failure) { reject(failure); }, QStringLiteral("获取贵族信息失败: 未知错误"));
        });
}

void vUserInfoManager::readLevelInfo(const VProtoBufMessage& reply)
{
    reply.getString(QStringLiteral("userLevelName"), &m_levelInfo.userLevelName);
    reply.getInt32(QStringLiteral("userLevelNextPoint"), &m_levelInfo.userLevelNextPoint);
    reply.getString(QStringLiteral("funLevelName"), &m_levelInfo.funLevelName);
    reply.getInt32(QStringLiteral("funLevelNextPoint"), &m_levelInfo.funLevelNextPoint);
    reply.getString(QStringLiteral("charmLevelName"), &m_levelInfo.charmLevelName);
    reply.getInt32(QStringLiteral("charmLevelNextPoint"), &m_levelInfo.charmLevelNextPoint);
    reply.getInt64(QStringLiteral("vipOverTime"), &m_levelInfo.vipOverTime);
    reply.getDouble(QStringLiteral("vipRate"), &m_levelInfo.vipRate);
}

QtPromise::QPromise<void> vUserInfoManager::requestMyLevelInfo()
{
    m_levelInfo = MyLevelInfo();
    const QPointer<vUserInfoManager> self(this);
    return QtPromise::QPromise<void>([self](const QtPromise::QPromiseResolve<void>& resolve,
                                            const QtPromise::QPromiseReject<void>& reject) {
        sendEmptyCommand(QStringLiteral("MyCmd.getMyLevelInfo"))
            .then([self, resolve](const KxServerResponse& reply) {
                VProtoBufMessage& body = checkedReply(reply, "ProtoMessage is null, state = %1");
                if (self)
                    self->readLevelInfo(body);
                emit vSignalsMgr::getInstance()->sigUpdateMyLevelInfo();
                resolve();
            })
            .fail([reject](const KxPromiseError& error) {
                qInfo() << "getMyLevelInfo fail" << error.message() << error.code();
                reject(error);
            })
            .fail([reject](const QString& text) {
                qInfo().noquote() << QStringLiteral(
                                         "获取登录用户当前平台等级、财富等级、魅力等级信息以及距离下一等级经验差失败: ")
                        + text;
                reject(KxPromiseError(text, 0));
            })
            .fail([reject] { reject(std::current_exception()); });
    });
}
