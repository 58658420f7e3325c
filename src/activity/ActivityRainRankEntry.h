#pragma once

#include <QMetaType>
#include <QString>

// One row of an activity-rain ranking; userId is the row's key. Only the
// nickname and the avatar are shown, the award fields ride along.
struct ActivityRainRankEntry
{
    QString userId;
    QString nickName;
    QString awardId;
    QString awardImage; // as the server sent it
    QString awardName;
    QString awardTime;
    QString headPath; // the avatar's cache path; the file may not be there yet
};

Q_DECLARE_METATYPE(ActivityRainRankEntry)
