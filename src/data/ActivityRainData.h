#pragma once

#include <QMetaType>
#include <QString>

// One row of an activity-rain ranking.
struct ActivityRainData
{
    QString userId;
    QString headPath;
    QString nickName;
    int gotNum = 0;
};

Q_DECLARE_METATYPE(ActivityRainData)
