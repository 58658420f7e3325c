#pragma once

#include <QMetaType>
#include <QString>

// The outcome of opening a rocket box.
struct RocketBoxOpenInfo
{
    QString giftId;
    int count = 0;
    int worth = 0;
};
Q_DECLARE_METATYPE(RocketBoxOpenInfo)
