#pragma once

#include <QMetaType>
#include <QString>

// State of one of the room's timed activities (rocket box, rains, countdown
// tips), as the live manager and the room window publish it. A fresh record
// has every number 0, the flag false and every text empty.
struct ActivityInfo
{
    int boxNum = 0; // boxes waiting, or rains still to come
    qint64 leftTime = 0; // milliseconds to the next rain
    int overTime = 0; // seconds left of the current box or countdown
    bool isOpen = false; // the user has opened the current box
    QString boxId; // box id, or the activity id
    QString h5url; // page path below the H5 server
    int level = 0;
    QString pcShowClock; // clock animation name
    QString pcRainIcon; // file name of the rain's skin icon
    QString animation; // animation name in the animation configuration
    QString currentRainH5Url; // path of the rain's H5 page
    QString roomId; // the room the state belongs to
};

Q_DECLARE_METATYPE(ActivityInfo)
