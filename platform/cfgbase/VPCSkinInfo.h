#pragma once

#include <QString>

// A window skin picture for a location (0 border / frame, 1 overlay /
// ornament), shown while start <= now <= end (seconds; 0 = open).
struct VPCSkinInfo
{
    int id = 0;
    int location = 0;
    QString image;
    qint64 startTime = 0;
    qint64 endTime = 0;
};
