#pragma once

#include <QString>

// A room game animation. playType is ","-separated; part 2 is the base frame.
struct VRecreationInfo
{
    QString id;
    QString name;
    QString animationName;
    QString playType;
    int version = 0;
};
