#pragma once

#include <QString>

// A mount: type ("1" = animated lane), validity date (ISO 8601), name (the
// third field), number; then id, picture and animation names.
struct VImageCarInfo
{
    QString type;
    QString date;
    QString name;
    int number = 0;
    QString carId;
    QString image;
    QString flashName;
};
