#pragma once

#include <QString>

// A guard duration: id "1".."4", name, total price in diamonds (the third
// member), days.
struct vFansInfo
{
    QString id;
    QString name;
    QString price;
    int days = 0;
};
