#pragma once

#include <QMetaType>
#include <QString>

// One rocket-box win announced to the room.
struct RocketBoxResult
{
    QString awardId;
    int awardNum = 0;
    QString userId;
    QString nickName;
};

Q_DECLARE_METATYPE(RocketBoxResult)
