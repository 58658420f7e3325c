#pragma once

#include "E_DataUpdateType.h"
#include "stUserMedalInfo.h"
#include "stUserNobleInfo.h"
#include "VProtoBufMessage.h"

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// One user's record, shared by pointer; made only by vUserInfoManager.
// Setters store a changed value and announce it with dataChanged while the
// notify flag is on; the readers copy the fields a server message carries.
class vUserInfo : public QObject
{
    Q_OBJECT
public:
    explicit vUserInfo(const QString& userId);
    ~vUserInfo() override;

    QString getUserId() const { return userId; }
    QString getCuteNumber() const { return cuteNumber; }
    QString getCuteType() const { return cuteType; }
    QString getCuteIcon() const { return cuteIcon; }
    // The customer-service account has a fixed name.
    QString getNickName() const;
    QString getFriendRemark() const;
    QString getHeadFrameId() const { return headFrameId; }
    QString getSlogan() const { return slogan; }
    QString getHeadUrl() const { return headUrl; }
    QString getStampUserId() const { return stampUserId; }
    QString getStampNickName() const { return stampNickName; }
    qint64 getStampOverTime() const { return stampOverTime; }
    int getSex() const { return sex; }
    int getAge() const { return age; }
    int getFunsGroup() const { return funsGroup; }
    int getLogoTime() const { return logoTime; }
    int getLevel() const { return level; }
    int getLiveLevel() const { return liveLevel; }
    int getHotLevel() const { return hotLevel; }
    int getFunLevel() const { return funLevel; }
    int getNobleId() const { return nobleId; }
    int getPkLevel() const { return pkLevel; }
    // 0 once the VIP end (server milliseconds) has passed.
    int getVipLevel() const;
    int getVipType() const { return vipType; }
    qint64 getVipOverTime() const { return vipOverTime; }
    int getCharmLevel() const { return charmLevel; }
    int getPetLevel() const { return petLevel; }
    int getPetVipLv() const { return petVipLv; }
    // 0 from the stamp's end (server seconds) on.
    int getStampId() const;
    int getFriends() const { return friends; }
    int getAnchorLevel() const { return anchorLevel; }
    // Anchor level, at most 10.
    int getCappedLevel() const;
    int getFriendStatus() const { return friendStatus; }
    bool getIsNewUser() const { return isNewUser; }
    bool getIsWeekStar() const { return isWeekStar; }
    // Always true for the customer-service account.
    bool isOnline() const;
    bool getLiveFocus() const { return liveFocus; }
    QString getRoomId() const { return roomId; }
    const stUserMedalInfo& getMedalInfo() const { return medalInfo; }
    QSharedPointer<stUserNobleInfo> getNobleInfo() const { return nobleInfo; }
    // Anchor id to bought fans-club days.
    QMap<QString, int> getFansDays() const { return fansDays; }
    bool isWarriorCloak() const { return warriorCloak; }
    // The name others see of a user who wears the warrior cloak.
    static QString cloakName();
    int getAchievementLevel() const { return achievementLevel; }
    bool isHighRiskProhibit() const { return highRiskProhibit; }
    bool getIsBroUser() const { return isBroUser; }
    int getBroGroupLevel() const { return broGroupLevel; }
    QString getBroGroupName() const { return broGroupName; }
    bool getShowBroMedal() const { return showBroMedal; }
    QString getBroMedalIcon() const { return broMedalIcon; }
    bool isNotifyEnabled() const { return notifyEnabled; }
    // The first letter of the remark, else of the nickname.
    QString getSortLetter() const;

    void setFriendRemark(const QString& value);
    void setHeadFrameId(const QString& value);
    void setFriendStatus(int value);
    void setOnline(bool value);
    void setLiveFocus(bool value);
    void setLevel(int value);
    void setLiveLevel(int value);
    void setCharmLevel(int value);
    void setAnchorLevel(int value);
    void setNobleId(int value);
    void setPkLevel(int value);
    void setVipLevel(int value);
    void setAchievementLevel(int value);
    void setHighRiskProhibit(bool value);
    // Announces even an unchanged value.
    void setWarriorCloak(bool value);
    // Only positive values are taken; announces nothing.
    void setFunLevel(int value);
    // overTime in absolute server seconds, kept only for a positive id.
    void setStamp(int stampId, qint64 overTime);
    // kind 1 the nobility, 2 the trial; switching one on switches the other off.
    void setNobleShowFlag(bool on, int kind);
    void setNotifyEnabled(bool value);
    // The current user's fans-group memberships, replaced as a whole.
    void setFansDays(const QMap<QString, int>& days);
    // One room's entry of the same list, added or replaced.
    void setFansClubDays(const QString& roomId, int days);

    // Readers of server messages (false for a null message).
    bool updateUserInfo(const VProtoMsgPtr& msg);
    bool updateLiveFocus(const VProtoMsgPtr& msg);
    bool updateFansList(const VProtoMsgPtr& msg);
    bool updateHeadImage(const VProtoMsgPtr& msg);
    bool updateMedals(const VProtoMsgPtr& msg);
    bool updateAll(const VProtoMsgPtr& msg, bool withFocus);
    bool updateFriendInfo(const VProtoMsgPtr& msg);
    bool updateNobleInfo(const VProtoMsgPtr& msg);
    // A room member entry: the head frame, cleared when absent.
    void setHeadFrameId(const VProtoMsgPtr& msg);

signals:
    void dataChanged(E_DataUpdateType type = E_DataUpdate_Data);

private:
    template <class T> void store(T& member, const T& value, E_DataUpdateType type = E_DataUpdate_Data);
    void announce(E_DataUpdateType type);
    void readNames(const VProtoBufMessage& msg);
    void readLevels(const VProtoBufMessage& msg);
    void readVipAndStamp(const VProtoBufMessage& msg);
    void readFlags(const VProtoBufMessage& msg);
    void readCute(VProtoBufMessage& msg, const QString& field);
    void readRoom(VProtoBufMessage& msg);
    void readBrothers(const VProtoBufMessage& msg);
    void readNobleUserBase(VProtoBufMessage& msg);

    QString userId;
    QString cuteNumber;
    QString cuteType;
    QString cuteIcon;
    QString nickName;
    QString friendRemark;
    QString headFrameId;
    QString slogan;
    QString headUrl;
    QString stampUserId;
    QString stampNickName;
    qint64 stampOverTime = 0;
    int sex = 0;
    int age = 0;
    int funsGroup = 0;
    int logoTime = -1;
    int level = 0;
    int liveLevel = 0;
    int hotLevel = 0;
    int funLevel = 1;
    int nobleId = 0;
    int pkLevel = 0;
    int vipLv = 0;
    int vipType = 360;
    qint64 vipOverTime = 0;
    int charmLevel = 0;
    int petLevel = 0;
    int petVipLv = 0;
    int stampId = 0;
    int friends = 0;
    int anchorLevel = 0;
    int friendStatus = -1;
    bool isNewUser = false;
    bool isWeekStar = false;
    bool online = false;
    bool liveFocus = false;
    QString roomId;
    stUserMedalInfo medalInfo;
    QSharedPointer<stUserNobleInfo> nobleInfo;
    QMap<QString, int> fansDays;
    bool warriorCloak = false;
    int achievementLevel = 0;
    bool highRiskProhibit = false;
    bool isBroUser = false;
    int broGroupLevel = 0;
    QString broGroupName;
    bool showBroMedal = false;
    QString broMedalIcon = QStringLiteral("");
    bool notifyEnabled = true;
};
