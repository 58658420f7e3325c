#pragma once

#include <QMetaType>
#include <QString>

// A brothers group as "broGroupData" of "BroGroupCmd.getMyBroGroupInfo" describes it.
struct BroGroupDetail
{
    QString broGroupId;
    QString userId;
    QString broGroupName;
    QString headUrl;
    int level = 0;
    QString flagIcon;
    QString signature;
    QString nameplate;
    int memberLimit = 0;
    int memberCount = 0;
    qint64 totalExp = 0;
    // The prestige still missing for the next level.
    qint64 upgradeExp = 0;
    int upgradeMemberCount = 0;
    int rankingOfWeek = 0;
    int rankingOfLastWeek = 0;
    // Milliseconds since the epoch.
    qint64 createTime = 0;
    QString position;
    int funLevelLimit = 0;
    int type = 0;
    int memberType = 0;
};

Q_DECLARE_METATYPE(BroGroupDetail)
