#pragma once

#include <QMetaType>
#include <QString>

// One prank of the prank menu.
struct NewPrankInfo
{
    QString id;
    QString prankContent;
    QString giftId;
    int giftNum = 0;
};

Q_DECLARE_METATYPE(NewPrankInfo)
