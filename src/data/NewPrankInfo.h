#pragma once

#include <QMetaType>
#include <QString>

#include <tuple>

// One prank of the prank menu.
struct NewPrankInfo
{
    QString id;
    QString prankContent;
    QString giftId;
    int giftNum = 0;
};

inline bool operator==(const NewPrankInfo& a, const NewPrankInfo& b)
{
    return std::tie(a.id, a.prankContent, a.giftId, a.giftNum) == std::tie(b.id, b.prankContent, b.giftId, b.giftNum);
}

Q_DECLARE_METATYPE(NewPrankInfo)
