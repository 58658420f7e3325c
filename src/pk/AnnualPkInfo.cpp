#include "AnnualPkInfo.h"

#include "VProtoBufMessage.h"

AnnualPkInfo AnnualPkInfo::fromMessage(const VProtoBufMessage& msg)
{
    AnnualPkInfo info;
    info.isInPK = msg.boolValue(QStringLiteral("isInPK"), true);
    if (!info.isInPK)
        return info;
    info.isUnionPK = msg.boolValue(QStringLiteral("isUnionPK"), true);
    info.memberIcon = msg.stringValue(QStringLiteral("memberIcon"));
    info.targetIcon = msg.stringValue(QStringLiteral("targetIcon"));
    info.highScoreRate = msg.stringValue(QStringLiteral("highScoreRate"));
    info.scoreGap = msg.intValue(QStringLiteral("scoreGap"));
    info.jumpUrl = msg.stringValue(QStringLiteral("jumpUrl"));
    info.memberScore = msg.intValue(QStringLiteral("memberScore"));
    info.targetScore = msg.intValue(QStringLiteral("targetScore"));
    return info;
}

int AnnualPkInfo::refreshIntervalMs() const
{
    if (!isInPK)
        return 0;
    return isUnionPK ? 5000 : 60000;
}
