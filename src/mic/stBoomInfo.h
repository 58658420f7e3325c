#pragma once

#include <QMetaType>
#include <QString>

// The flower bomb of a multi-anchor room.
struct stBoomInfo
{
    int boom = 0;
    QString userId;
    int leftTime = 0;
    int lastBoom = 0;
    QString lastBoomUserId;
    qint64 currScore = 0;
    qint64 scoreLimit = 0;
};

Q_DECLARE_METATYPE(stBoomInfo)
