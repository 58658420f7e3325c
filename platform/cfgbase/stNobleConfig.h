#pragma once

#include <QString>

// Configuration of one nobility level: its car (empty = none) and more.
struct stNobleConfig
{
    QString carId;
    QString nobleId;
    QString nobleName;
    QString badgeImage;
};
