#pragma once

#include <QMetaType>
#include <QString>

// The outcome of opening a rocket box.
struct RocketBoxOpenInfo
{
    QString boxId;
    QString awardName;
    int awardNum = 0;
};
Q_DECLARE_METATYPE(RocketBoxOpenInfo)
