#pragma once

#include <QMetaType>
#include <QString>

// One contributor of a brothers group's level, as the level-up poster lists it.
struct BroContributorInfo
{
    QString broGroupId;
    QString userId;
    QString userHeadUrl;
    QString userNickname;
    int memberType = 0;
    QString memberTypeName;
    qint64 exp = 0;
    // 1-based position in the reply.
    QString rank;
};
Q_DECLARE_METATYPE(BroContributorInfo)
