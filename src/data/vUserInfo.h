#pragma once

#include "E_DataUpdateType.h"
#include "VProtoBufMessage.h"

#include <QMap>
#include <QObject>
#include <QString>

// One user's record, shared by pointer; made only by vUserInfoManager.
// Setters store a changed value and announce it with dataChanged while the
// notify flag is on.
class vUserInfo : public QObject
{
    Q_OBJECT
public:
    explicit vUserInfo(const QString& userId);
    ~vUserInfo() override;

    QString getUserId() const { return userId; }
    QString getCuteNumber() const { return cuteNumber; }
    // The customer-service account has a fixed name.
    QString getNickName() const;
    QString getFriendRemark() const;
    QString getHeadFrameId() const { return headFrameId; }
    QString getHeadUrl() const { return headUrl; }
    QString getSortLetter() const;
    int getSex() const { return sex; }
    int getLogoTime() const { return logoTime; }
    int getLevel() const { return level; }
    int getLiveLevel() const { return liveLevel; }
    int getFunLevel() const { return funLevel; }
    int getNobleId() const { return nobleId; }
    int getPkLevel() const { return pkLevel; }
    int getVipLevel() const;
    int getVipType() const { return vipType; }
    int getCharmLevel() const { return charmLevel; }
    int getStampId() const;
    int getAnchorLevel() const { return anchorLevel; }
    // Anchor level, at most 10.
    int getCappedLevel() const;
    int getFriendStatus() const { return friendStatus; }
    int getAchievementLevel() const { return achievementLevel; }
    bool getIsNewUser() const { return isNewUser; }
    bool getIsWeekStar() const { return isWeekStar; }
    bool isOnline() const;
    bool getLiveFocus() const { return liveFocus; }
    bool isWarriorCloak() const { return warriorCloak; }
    bool isHighRiskProhibit() const { return highRiskProhibit; }
    QString getRoomId() const { return roomId; }
    // Anchor id to bought fans-club days.
    QMap<QString, int> getFansDays() const { return fansDays; }
    bool isNotifyEnabled() const { return notifyEnabled; }

    void setFriendRemark(const QString& value);
    void setHeadFrameId(const QString& value);
    // Reader of a room member entry: "headFrameId", empty when absent; no signal.
    void setHeadFrameId(const VProtoMsgPtr& msg);
    void setFriendStatus(int value);
    void setOnline(bool value);
    void setLiveFocus(bool value);
    void setLevel(int value);
    void setLiveLevel(int value);
    void setCharmLevel(int value);
    void setAnchorLevel(int value);
    void setNobleId(int value);
    void setPkLevel(int value);
    void setAchievementLevel(int value);
    void setHighRiskProhibit(bool value);
    void setWarriorCloak(bool value);
    // Only positive values are taken.
    void setFunLevel(int value);
    void setStamp(int stampId, qint64 overTime);
    void setFansClubDays(const QString& anchorId, int days);
    void setNotifyEnabled(bool value);

    // Readers of a user message (false for a null one).
    bool updateAll(const VProtoMsgPtr& msg, bool withFocus);
    bool updateFriendInfo(const VProtoMsgPtr& msg);

signals:
    void dataChanged(E_DataUpdateType type);

private:
    template<class T>
    void store(T& member, const T& value, E_DataUpdateType type = E_DataUpdate_Data);
    void announce(E_DataUpdateType type);
    void readTexts(const VProtoBufMessage& msg);
    void readNumbers(const VProtoBufMessage& msg);

    QString userId;
    QString cuteNumber;
    QString nickName;
    QString friendRemark;
    QString headFrameId;
    QString headUrl;
    qint64 stampOverTime = 0;
    int sex = 0;
    int logoTime = -1;
    int level = 0;
    int liveLevel = 0;
    int funLevel = 1;
    int nobleId = 0;
    int pkLevel = 0;
    int vipLv = 0;
    int vipType = 360;
    qint64 vipOverTime = 0;
    int charmLevel = 0;
    int stampId = 0;
    int anchorLevel = 0;
    int friendStatus = -1;
    bool isNewUser = false;
    bool isWeekStar = false;
    bool online = false;
    bool liveFocus = false;
    QString roomId;
    QMap<QString, int> fansDays;
    bool warriorCloak = false;
    int achievementLevel = 0;
    bool highRiskProhibit = false;
    bool notifyEnabled = true;
};
