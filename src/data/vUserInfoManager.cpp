#include "vUserInfoManager.h"

#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VSystemConfigMgr.h"
#include "vUserInfo.h"

#include <QDebug>

namespace {

constexpr int kServiceAccountDefine = 146;

QString loggedInUserId()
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
    const auto found = m_users.constFind(userId);
    if (found != m_users.constEnd())
        return found.value();
    // Each lookup of an unregistered id asks once more; its failure is the
    // request's own.
    requestUserInfo(userId, true, false, true).fail([] {});
    return m_users.value(userId);
}

QSharedPointer<vUserInfo> vUserInfoManager::getMyUserInfo()
{
    return getUserInfo(loggedInUserId());
}

bool vUserInfoManager::hasUserInfo(const QString& userId) const
{
    return m_users.contains(userId);
}

void vUserInfoManager::registerRecord(const QString& userId, const QSharedPointer<vUserInfo>& record, bool announce)
{
    m_users.insert(userId, record);
    connect(record.data(), &vUserInfo::dataChanged, this, &vUserInfoManager::sltUserInfoDataChanged,
            Qt::UniqueConnection);
    if (announce)
        emit sigUserInfoDataChanged(userId, E_DataUpdate_Data);
}

void vUserInfoManager::addUserInfo(const QSharedPointer<vUserInfo>& info)
{
    if (!info || info->getUserId().isEmpty() || info->getUserId() == loggedInUserId())
        return;
    registerRecord(info->getUserId(), info, true);
}

void vUserInfoManager::addFriendInfo(const VProtoMsgPtr& message)
{
    if (!message)
        return;
    const QString userId = message->stringValue(QStringLiteral("friendId"));
    if (userId.isEmpty())
        return;
    if (const auto record = m_users.value(userId)) {
        record->updateFriendInfo(message);
        return;
    }
    QSharedPointer<vUserInfo> record(new vUserInfo(userId));
    record->updateFriendInfo(message);
    addUserInfo(record);
}

void vUserInfoManager::addMemberInfo(const VProtoMsgPtr& message, bool withFocus)
{
    if (!message)
        return;
    QString userId = message->stringValue(QStringLiteral("userId"));
    if (userId.isEmpty())
        userId = message->stringValue(QStringLiteral("memberId"));
    if (userId.isEmpty())
        return;
    if (const auto record = m_users.value(userId)) {
        record->updateAll(message, withFocus);
        return;
    }
    QSharedPointer<vUserInfo> record(new vUserInfo(userId));
    record->updateAll(message, withFocus);
    addUserInfo(record);
}

bool vUserInfoManager::isMyWarriorCloak()
{
    const auto mine = getMyUserInfo();
    return mine && mine->isWarriorCloak();
}

bool vUserInfoManager::wearsCloak(const QString& userId) const
{
    const QSharedPointer<vUserInfo> record = m_users.value(userId);
    return record && record->isWarriorCloak();
}

QString vUserInfoManager::shownName(const QString& userId, const QString& name) const
{
    return wearsCloak(userId) ? vUserInfo::cloakName() : name;
}

void vUserInfoManager::sltUserInfoDataChanged(E_DataUpdateType type)
{
    if (const auto* record = qobject_cast<vUserInfo*>(sender()))
        emit sigUserInfoDataChanged(record->getUserId(), type);
}

bool vUserInfoManager::isReservedId(const QString& userId)
{
    const qint64 value = userId.toLongLong(nullptr, 10);
    return value >= 100000000 && value <= 109999999;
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

void vUserInfoManager::setBeansCount(double count)
{
    m_beansCount = count;
    emit sigBeansCountUpdate(qlonglong(count));
}

void vUserInfoManager::setDiamondCount(qint64 count)
{
    m_diamondCount = count;
    emit sigDiamondCountUpdate(count);
}

void vUserInfoManager::setIsVipService(bool value)
{
    m_vipService = value;
    qInfo() << "设置专属客服" << value;
    emit sigIsVipService(value);
}

void vUserInfoManager::setMobile(const QString& mobile)
{
    m_mobile = mobile;
}
void vUserInfoManager::setLevelMedal(const LevelMedalInfo& medal)
{
    m_levelMedal = medal;
}
void vUserInfoManager::setUserAttr3(const QString& value)
{
    m_userAttr3 = value;
}
void vUserInfoManager::setUserAttr4(const QString& value)
{
    m_userAttr4 = value;
}
void vUserInfoManager::setCheckSimplePwd(bool value)
{
    m_checkSimplePwd = value;
}
void vUserInfoManager::setLoginFlag(bool value)
{
    m_loginFlag = value;
}

void vUserInfoManager::setPendingWarriorCloak(bool state)
{
    m_cloakPending = true;
    m_pendingCloakState = state;
}

QtPromise::QPromise<void> vUserInfoManager::resolvedRequest()
{
    return QtPromise::resolve();
}
