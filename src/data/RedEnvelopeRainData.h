#pragma once

#include <QString>

// One row of a red-envelope-rain ranking.
struct RedEnvelopeRainData
{
    QString userId;
    QString headPath;
    QString nickName;
    int gotNum = 0;
};
