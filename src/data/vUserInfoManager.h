#pragma once

#include "E_DataUpdateType.h"
#include "stBubbleId.h"
#include "stLevelMedal.h"
#include "VProtoBufMessage.h"

#include <QHash>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QtPromise>

class VInstanceOwner;
struct KxServerResponse;
class vUserInfo;

// The registry of user records and the current user's account state.
class vUserInfoManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vUserInfoManager* getInstance();

    // Cached record; a new id creates it and requests its data. Null for "".
    QSharedPointer<vUserInfo> getUserInfo(const QString& userId);
    bool hasUserInfo(const QString& userId) const;
    QSharedPointer<vUserInfo> getMyUserInfo();

    // "MyCmd.getUserOptList" for one user into its record.
    QtPromise::QPromise<void> requestUserInfo(const QString& userId, bool inPlace = false,
                                              bool strictInPlace = false, const bool& notifyWhileReading = true);
    // "NobleCmd.getNobleInfo" for a user already in the registry.
    QtPromise::QPromise<void> requestNobleInfo(const QString& userId);
    // "UserDetailCmd.getMuteMsg" for the current user (user attributes 3 and 4).
    QtPromise::QPromise<void> requestMuteMsg();
    // "MyCmd.getIsCustomerServiceVip" into the customer-service VIP flag.
    QtPromise::QPromise<void> requestIsCustomerServiceVip();
    // "MyCmd.checkSimplePwd" while the simple-password flag is set.
    QtPromise::QPromise<void> checkSimplePwd();
    // "LiveRoomCmd.getSinglePushUrl" (1500 ms) for the room's stream ids.
    QtPromise::QPromise<void> requestSinglePushUrl(const QString& roomId);

    void addMemberInfo(const VProtoMsgPtr& element, bool withFocus = false);
    void addFriendInfo(const VProtoMsgPtr& element);

    static bool isReservedId(const QString& userId);
    bool isServiceAccount(const QString& userId);
    QString getServiceAccountId();

    void setMobile(const QString& mobile);
    QString getMobile() const;
    void setCheckSimplePwd(bool value);
    bool getCheckSimplePwd() const;
    void setLoginFlag(bool value);
    bool getLoginFlag() const;
    void setIsVipService(bool value);
    bool isVipService() const;
    stBubbleId getBubbleId() const;
    void setLevelMedal(int level, int size, const QString& icon);
    stLevelMedal getLevelMedal() const;
    void setDiamondCount(qint64 count);
    qint64 getDiamondCount() const;
    void setBeansCount(double count);
    double getBeansCount() const;
    void setUserAttr3(const QString& value);
    QString getUserAttr3() const;
    void setUserAttr4(const QString& value);
    QString getUserAttr4() const;

signals:
    void sigUserInfoDataChanged(const QString& userId, E_DataUpdateType type);
    void sigIsVipService(bool value);
    void sigDiamondCountUpdate(qlonglong diamond);
    void sigBeansCountUpdate(qlonglong beans);
    void sigCloakVisible(bool status);

public slots:
    void sltUserInfoDataChanged(E_DataUpdateType type);

private:
    vUserInfoManager();
    ~vUserInfoManager() override;

    QSharedPointer<vUserInfo> insertRecord(const QString& userId);
    void fillUserEntry(const QString& userId, const KxServerResponse& reply, bool reuse, bool notify);

    QHash<QString, QSharedPointer<vUserInfo>> m_users;
    QString m_serviceAccountId;
    QString m_bindMobile;
    bool m_checkSimplePwd = false;
    bool m_loginFlag = false;
    bool m_vipService = false;
    stBubbleId m_bubble;
    stLevelMedal m_levelMedal;
    qint64 m_diamondCount = 0;
    double m_beansCount = 0;
    QString m_userAttr3;
    QString m_userAttr4;
};
