#pragma once

#include <QMetaType>
#include <QString>

// One entry of a room's big-spender rank.
struct TyrantRankInfo
{
    int rank = 0;
    QString userId;
    QString userName;
    QString headUrl;
    QString headPath;
    QString roomId;
    int vipLevel = 0;
    int funLevel = 0;
    double rankScore = 0;
    bool isAnonymous = false;
};

Q_DECLARE_METATYPE(TyrantRankInfo)
