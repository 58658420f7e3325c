#pragma once

#include <QMetaType>

// The user's recharge-level progress. shownLevel is the level whose picture
// the gift panel shows: 1 while level 1 is open, else 2 while level 2 is
// open, else 0.
struct EverChargeInfo
{
    bool level1Reached = false;
    bool level2Reached = false;
    int shownLevel = 1;

    static int shownLevelOf(bool level1Reached, bool level2Reached)
    {
        return !level1Reached ? 1 : !level2Reached ? 2 : 0;
    }
    void updateShownLevel() { shownLevel = shownLevelOf(level1Reached, level2Reached); }
};

Q_DECLARE_METATYPE(EverChargeInfo)
