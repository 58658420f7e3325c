#pragma once

#include <QMetaType>
#include <QString>

// The current user's level names, distances to the next level and VIP data.
struct MyLevelInfo
{
    QString userLevelName;
    int userLevelNextPoint = 0;
    QString funLevelName;
    int funLevelNextPoint = 0;
    QString charmLevelName;
    int charmLevelNextPoint = 0;
    qint64 vipOverTime = 0; // milliseconds since the epoch
    double vipRate = 0;
};

Q_DECLARE_METATYPE(MyLevelInfo)
