#pragma once

#include "E_DataUpdateType.h"
#include "LevelMedalInfo.h"
#include "MyLevelInfo.h"
#include "stBubbleId.h"
#include "stTRTCStreamIds.h"
#include "VProtoBufMessage.h"

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QtPromise>

class VInstanceOwner;
struct KxServerResponse;
class vUserInfo;

// The registry of user records and the current user's account state, with
// the requests that fill them. Lookups never block: an unknown id gives null
// and sends one request per lookup, whose reply registers the record and
// announces it with sigUserInfoDataChanged.
class vUserInfoManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static constexpr qint64 kUserOptType = 544553016;

    static vUserInfoManager* getInstance();

    // Registry.
    QSharedPointer<vUserInfo> getUserInfo(const QString& userId);
    QSharedPointer<vUserInfo> getMyUserInfo();
    bool hasUserInfo(const QString& userId) const;
    void addUserInfo(const QSharedPointer<vUserInfo>& info);
    void addFriendInfo(const VProtoMsgPtr& message);
    void addMemberInfo(const VProtoMsgPtr& message, bool withFocus = false);
    bool isMyWarriorCloak();
    // The cached record's warrior cloak; no record is made or asked for.
    bool wearsCloak(const QString& userId) const;
    // name, or the cloak's name while the user's cached record wears the cloak.
    QString shownName(const QString& userId, const QString& name) const;
    // Relays a record's dataChanged (connected by member pointer).
    void sltUserInfoDataChanged(E_DataUpdateType type);

    // Identity checks.
    static bool isReservedId(const QString& userId);
    bool isServiceAccount(const QString& userId);
    QString getServiceAccountId();

    // Current-user state.
    double getBeansCount() const { return m_beansCount; }
    void setBeansCount(double count);
    qint64 getDiamondCount() const { return m_diamondCount; }
    void setDiamondCount(qint64 count);
    bool isVipService() const { return m_vipService; }
    void setIsVipService(bool value);
    QString getMobile() const { return m_mobile; }
    void setMobile(const QString& mobile);
    bool hasMobile() const { return !m_mobile.isEmpty(); }
    const stBubbleId& getBubbleId() const { return m_bubble; }
    const MyLevelInfo& getBadgeRecord() const { return m_levelInfo; }
    LevelMedalInfo getLevelMedal() const { return m_levelMedal; }
    void setLevelMedal(const LevelMedalInfo& medal);
    QString getUserAttr3() const { return m_userAttr3; }
    bool hasUserAttr3() const { return !m_userAttr3.isEmpty(); }
    void setUserAttr3(const QString& value);
    QString getUserAttr4() const { return m_userAttr4; }
    bool hasUserAttr4() const { return !m_userAttr4.isEmpty(); }
    void setUserAttr4(const QString& value);
    bool isCheckSimplePwd() const { return m_checkSimplePwd; }
    void setCheckSimplePwd(bool value);
    bool getLoginFlag() const { return m_loginFlag; }
    void setLoginFlag(bool value);
    // A warrior-cloak change that waits for applyPendingWarriorCloak.
    void setPendingWarriorCloak(bool state);
    QtPromise::QPromise<void> resolvedRequest();

    // User data.
    QtPromise::QPromise<void> requestUserInfo(const QString& userId, bool inPlace = true, bool strictInPlace = false,
                                              const bool& notifyWhileReading = true);
    QtPromise::QPromise<void> requestUserDetail(const QString& userId, bool inPlace = true);
    QtPromise::QPromise<void> requestNobleInfo(const QString& userId);
    QtPromise::QPromise<void> requestMyLevelInfo();

    // Wallet, chat bubble and warrior cloak.
    void requestWallet();
    void requestMyBubbleInfo();
    void setUseBubble(const QString& bubbleId);
    void requestWarriorCloak();
    void updateWarriorCloak(bool state);
    void toggleWarriorCloak();
    void applyPendingWarriorCloak();

    // Fans groups, noble tips and account checks. The fire-and-forget
    // requests return a promise settled once their reply is handled; the
    // fans groups and the two account checks resolve after logging a failure.
    QtPromise::QPromise<void> requestMyFansGroupData();
    static QtPromise::QPromise<int> isInFansGroup(const QString& liveUserId, const QString& targetId);
    QtPromise::QPromise<QString> getNobleTips(int nobleId);
    QtPromise::QPromise<void> requestMuteMsg();
    QtPromise::QPromise<void> requestIsCustomerServiceVip();
    QtPromise::QPromise<void> checkSimplePwd();
    QtPromise::QPromise<void> requestSinglePushUrl(const QString& roomId);

signals:
    void sigUserInfoDataChanged(const QString& userId, E_DataUpdateType type = E_DataUpdate_Data);
    void sigDiamondCountUpdate(qlonglong diamond);
    void sigBeansCountUpdate(qlonglong diamond);
    void sigSetBubbleConfig(bool success);
    void sigIsVipService(bool value);
    void sigCloakVisible(bool status);
    // The stream ids of a broadcast, as the server answered them.
    void sigStreamIdsUpdate(const stTRTCStreamIds& ids);

private:
    vUserInfoManager();
    ~vUserInfoManager() override;

    // Stores record under userId, connects its relay; announces a new or
    // replaced record with kind 1.
    void registerRecord(const QString& userId, const QSharedPointer<vUserInfo>& record, bool announce);
    void fillUserList(const QString& userId, const KxServerResponse& reply, bool reuse, bool notify);
    void fillUserDetail(const QString& userId, const KxServerResponse& reply, bool reuse);
    void readLevelInfo(const VProtoBufMessage& reply);
    void readBubbleInfo(const VProtoBufMessage& reply);
    void readFansGroups(VProtoBufMessage& reply);

    QMap<QString, QSharedPointer<vUserInfo>> m_users;
    QString m_serviceAccountId;
    QString m_mobile;
    MyLevelInfo m_levelInfo;
    QString m_userAttr3;
    QString m_userAttr4;
    bool m_checkSimplePwd = false;
    qint64 m_diamondCount = 0;
    double m_beansCount = 0.0;
    stBubbleId m_bubble;
    bool m_vipService = false;
    bool m_cloakPending = false;
    bool m_pendingCloakState = false;
    LevelMedalInfo m_levelMedal;
    bool m_loginFlag = false;
};
