#pragma once

#include <QString>

// An activity stamp, on offer while start <= now <= end (server seconds).
struct vFunStampInfo
{
    QString id;
    QString name;
    qint64 start = 0;
    qint64 end = 0;
    qint64 price = 0; // diamonds
    QString image;
};
