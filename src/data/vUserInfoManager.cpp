#include "vUserInfoManager.h"

#include "LiveRoomCmd.h"
#include "MyCmd.h"
#include "NobleCmd.h"
#include "UserDetailCmd.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VReplySettle.h"
#include "VSystemConfigMgr.h"
#include "vUserInfo.h"

#include <QDebug>
#include <QPointer>

namespace {

constexpr qint64 kUserInfoOptType = 544553016;
constexpr int kServiceAccountDefine = 146;
constexpr int kStreamInfoTimeoutMs = 1500;

QString configuredUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

} // namespace

vUserInfoManager* vUserInfoManager::getInstance()
{
    return VInstanceOwner::instance<vUserInfoManager>();
}

vUserInfoManager::vUserInfoManager()
{
    qRegisterMetaType<E_DataUpdateType>("E_DataUpdateType");
}

vUserInfoManager::~vUserInfoManager() = default;

QSharedPointer<vUserInfo> vUserInfoManager::getUserInfo(const QString& userId)
{
    if (userId.isEmpty())
        return {};
    if (const auto found = m_users.value(userId))
        return found;
    const auto record = insertRecord(userId);
    requestUserInfo(userId, true);
    return record;
}

bool vUserInfoManager::hasUserInfo(const QString& userId) const
{
    return m_users.contains(userId);
}

QSharedPointer<vUserInfo> vUserInfoManager::getMyUserInfo()
{
    return getUserInfo(configuredUserId());
}

QSharedPointer<vUserInfo> vUserInfoManager::insertRecord(const QString& userId)
{
    QSharedPointer<vUserInfo> record(new vUserInfo(userId), &QObject::deleteLater);
    m_users.insert(userId, record);
    connect(record.data(), &vUserInfo::dataChanged, this, &vUserInfoManager::sltUserInfoDataChanged,
            Qt::UniqueConnection);
    return record;
}

void vUserInfoManager::sltUserInfoDataChanged(E_DataUpdateType type)
{
    if (const auto* record = qobject_cast<vUserInfo*>(sender()))
        emit sigUserInfoDataChanged(record->getUserId(), type);
}

void vUserInfoManager::fillUserEntry(const QString& userId, const KxServerResponse& reply, bool reuse, bool notify)
{
    if (!reply.pbMsg)
        throw KxPromiseError(QStringLiteral("ProtoMessage为空，status = %1!").arg(reply.code), reply.code);
    const QList<VProtoMsgPtr> list = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"));
    if (list.isEmpty())
        throw KxPromiseError(QStringLiteral("用户列表为空"), 0);
    QSharedPointer<vUserInfo> record = reuse ? m_users.value(userId) : QSharedPointer<vUserInfo>();
    const bool isNew = !m_users.contains(userId);
    if (!record)
        record = insertRecord(userId);
    record->setNotifyEnabled(notify);
    record->updateAll(list.first(), true);
    record->setNotifyEnabled(true);
    if (isNew)
        emit sigUserInfoDataChanged(userId, E_DataUpdate_Data);
}

QtPromise::QPromise<void> vUserInfoManager::requestUserInfo(const QString& userId, bool inPlace,
                                                            bool strictInPlace, const bool& notifyWhileReading)
{
    if (userId.isEmpty()) {
        qInfo() << "用户ID为空!";
        return vRefused(QStringLiteral("用户ID为空!"));
    }
    const bool reuse = inPlace || (!strictInPlace && (userId == configuredUserId() || isServiceAccount(userId)));
    const bool notify = notifyWhileReading;
    auto request = MyCmd_getUserOptList({userId}, kUserInfoOptType);
    const QPointer<vUserInfoManager> self(this);
    return vSettleReply(request, QStringLiteral("requestUserInfo"), [self, userId, reuse, notify](const KxServerResponse& reply) {
        if (self)
            self->fillUserEntry(userId, reply, reuse, notify);
    });
}

QtPromise::QPromise<void> vUserInfoManager::requestNobleInfo(const QString& userId)
{
    if (!m_users.contains(userId))
        return vRefused(QStringLiteral("用户ID不存在:%1").arg(userId));
    qInfo() << "vUserInfoManager::requestNobleInfo" << userId;
    return vSettleReply(NobleCmd_getNobleInfo(userId), QStringLiteral("getNobleInfo"));
}

QtPromise::QPromise<void> vUserInfoManager::requestMuteMsg()
{
    const QPointer<vUserInfoManager> self(this);
    return vSettleReply(UserDetailCmd_getMuteMsg(), QStringLiteral("getMuteMsg"), [self](const KxServerResponse& reply) {
        if (!self || !reply.pbMsg)
            return;
        self->setUserAttr3(reply.pbMsg->stringValue(QStringLiteral("publicMuteMsg")));
        self->setUserAttr4(reply.pbMsg->stringValue(QStringLiteral("muteMsg")));
    });
}

QtPromise::QPromise<void> vUserInfoManager::requestIsCustomerServiceVip()
{
    auto request = MyCmd_getIsCustomerServiceVip();
    const QPointer<vUserInfoManager> self(this);
    return vSettleReply(request, QStringLiteral("getIsCustomerServiceVip"), [self](const KxServerResponse& reply) {
        if (self && reply.pbMsg)
            self->setIsVipService(reply.pbMsg->boolValue(QStringLiteral("isVip")));
    });
}

QtPromise::QPromise<void> vUserInfoManager::checkSimplePwd()
{
    if (!m_checkSimplePwd)
        return QtPromise::QPromise<void>::resolve();
    qInfo() << "request MyCmd_checkSimplePwd";
    return vSettleReply(MyCmd_checkSimplePwd(), QStringLiteral("checkSimplePwd"));
}

QtPromise::QPromise<void> vUserInfoManager::requestSinglePushUrl(const QString& roomId)
{
    if (roomId.isEmpty())
        return vRefused(QStringLiteral("房间ID为空!"));
    auto request = LiveRoomCmd_getSinglePushUrl(roomId).timeout(kStreamInfoTimeoutMs);
    return vSettleReply(request, QStringLiteral("getSinglePushUrl"));
}

void vUserInfoManager::addMemberInfo(const VProtoMsgPtr& element, bool withFocus)
{
    if (!element)
        return;
    QString userId = element->stringValue(QStringLiteral("userId"));
    if (userId.isEmpty())
        userId = element->stringValue(QStringLiteral("memberId"));
    if (userId.isEmpty())
        return;
    auto record = m_users.value(userId);
    if (!record)
        record = insertRecord(userId);
    record->updateAll(element, withFocus);
}

void vUserInfoManager::addFriendInfo(const VProtoMsgPtr& element)
{
    if (!element)
        return;
    const QString userId = element->stringValue(QStringLiteral("friendId"));
    if (userId.isEmpty())
        return;
    auto record = m_users.value(userId);
    if (!record)
        record = insertRecord(userId);
    record->updateFriendInfo(element);
}

bool vUserInfoManager::isReservedId(const QString& userId)
{
    bool ok = false;
    const qint64 value = userId.toLongLong(&ok, 10);
    return ok && value >= 100000000 && value <= 109999999;
}

bool vUserInfoManager::isServiceAccount(const QString& userId)
{
    return !userId.isEmpty() && userId == getServiceAccountId();
}

QString vUserInfoManager::getServiceAccountId()
{
    if (m_serviceAccountId.isEmpty())
        m_serviceAccountId = VSystemConfigMgr::getInstance()->getInfoByDefine(kServiceAccountDefine).value;
    return m_serviceAccountId;
}

void vUserInfoManager::setMobile(const QString& mobile) { m_bindMobile = mobile; }
QString vUserInfoManager::getMobile() const { return m_bindMobile; }
void vUserInfoManager::setCheckSimplePwd(bool value) { m_checkSimplePwd = value; }
bool vUserInfoManager::getCheckSimplePwd() const { return m_checkSimplePwd; }
void vUserInfoManager::setLoginFlag(bool value) { m_loginFlag = value; }
bool vUserInfoManager::getLoginFlag() const { return m_loginFlag; }

void vUserInfoManager::setIsVipService(bool value)
{
    m_vipService = value;
    qInfo() << "设置专属客服" << value;
    emit sigIsVipService(value);
}

bool vUserInfoManager::isVipService() const { return m_vipService; }
stBubbleId vUserInfoManager::getBubbleId() const { return m_bubble; }

void vUserInfoManager::setLevelMedal(int level, int size, const QString& icon)
{
    m_levelMedal = {level, size, icon};
}

stLevelMedal vUserInfoManager::getLevelMedal() const { return m_levelMedal; }

void vUserInfoManager::setDiamondCount(qint64 count)
{
    m_diamondCount = count;
    emit sigDiamondCountUpdate(count);
}

qint64 vUserInfoManager::getDiamondCount() const { return m_diamondCount; }

void vUserInfoManager::setBeansCount(double count)
{
    m_beansCount = count;
    emit sigBeansCountUpdate(qlonglong(count));
}

double vUserInfoManager::getBeansCount() const { return m_beansCount; }
void vUserInfoManager::setUserAttr3(const QString& value) { m_userAttr3 = value; }
QString vUserInfoManager::getUserAttr3() const { return m_userAttr3; }
void vUserInfoManager::setUserAttr4(const QString& value) { m_userAttr4 = value; }
QString vUserInfoManager::getUserAttr4() const { return m_userAttr4; }
