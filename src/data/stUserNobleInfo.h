#pragma once

#include <QMetaType>
#include <QVector>

// A user's nobility details; times in milliseconds since the epoch.
struct stUserNobleInfo
{
    int nobleId = 0;
    qint64 overTime = 0;
    QVector<int> nobleList;
    bool autoRenew = false;
    int experienceNobleId = 0;
    qint64 experienceOverTime = 0;
    bool experienceAuto = false;
    qint64 nobleVipOverTime = 0;
    qint64 godNobleOverTime = 0;
    int godNobleStatus = 0;
};

Q_DECLARE_METATYPE(stUserNobleInfo)
