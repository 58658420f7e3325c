#pragma once

#include <QMetaType>
#include <QString>

// An anchor's PK statistics.
struct PKLevelInfo
{
    QString anchorId;
    int fightMonthLevel = 0;
    int lastFightRank = 0;
    int dayCount = 0;
    int monthCount = 0;
    int anchorStreakCount = 0;
    int fightWeekScore = 0;
    int fightWeekRank = 0;
    int fightMonthScore = 0;
    int fightMonthRank = 0;
    int monthWinCount = 0;
};
Q_DECLARE_METATYPE(PKLevelInfo)
