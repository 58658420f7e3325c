#pragma once

#include <QString>

// Animations of a wealth level: entrance and upgrade (names; empty = none).
struct stFunLevelItem
{
    QString entranceAnimation;
    QString upgradeAnimation;
};
