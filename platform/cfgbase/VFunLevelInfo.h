#pragma once

#include "stFunLevelItem.h"

#include <QString>

// One wealth level of the level table.
struct VFunLevelInfo
{
    int level = 0;
    QString levelName; // e.g. "富豪3"
    QString shortName; // badge text
    QString tierName; // e.g. "富豪"
    QString image; // still picture file name
    QString flashName; // badge animation name
    stFunLevelItem item;
};
