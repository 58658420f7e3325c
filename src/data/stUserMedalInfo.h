#pragma once

#include "stUserMedal.h"

#include <QMetaType>
#include <QString>
#include <QVector>

// A user's activity medals, in server order, and the effect data with them.
struct stUserMedalInfo
{
    QVector<stUserMedal> medals;
    QString activityEffectTargetId;
    bool hasFreeGift = false;
    QString forWhoUserId;
    QString forWhoNickName;
    QString fontColor;
};

Q_DECLARE_METATYPE(stUserMedalInfo)
