#pragma once

#include <QString>

// A room stamp: name and price in diamonds.
struct VUserStamp
{
    QString name;
    int price = 0;
    QString stampId;
    QString image;
};
