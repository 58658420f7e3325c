#pragma once

#include <QJsonObject>
#include <QString>
#include <QtGlobal>

// What a banner title shows: the room buoy's stage fields, or the angel
// activity's values in extra ("roomId", "currentNum", "completeNum",
// "status", "startNum").
struct vBannerTitleInfo
{
    QString roomId;
    QString currTargetId;
    qint64 leftTime = 0; // seconds of the stage still to run
    qint32 targetNum = 0; // 2: the stage is over
    QString activityId;
    qint32 periodIndex = 0;
    QString resource;
    QString jumpUrl;
    QString userId; // the stage's holder; empty while nobody holds it
    QString userName;
    QString userIcon;
    QJsonObject extra;
};
