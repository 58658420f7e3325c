/*
 * Plain value record of a side's score, contributors, kill-moment and prop state, registered for
 * use in QVariant.
 */
#pragma once

#include "stFightUser.h"

#include <QList>
#include <QMetaType>
#include <QString>

// One side of a PK fight.
struct stFightScore
{
    QString roomId;
    int total = 0;
    bool isChange = false;
    QList<stFightUser> userInfos;
    // Starts at -1, so an untouched record differs from a status of 0.
    int killMomentStatus = -1;
    int remainSecondToEnterKillMoment = 0;
    int pkLeadValue = 0;
    int remainSecondToSuccessKill = 0;
    int targetPkValue = 0;
    QString propName;
    int propCountDown = 0;
    QString bufferText;
};
Q_DECLARE_METATYPE(stFightScore)
