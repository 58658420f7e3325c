#pragma once

#include <QString>

// A sticker: group, index in the group (0 = tab icon), name, picture.
struct VDoutuInfo
{
    int group = 0;
    int index = 0;
    QString name;
    QString image;
};
