#pragma once

#include <QMetaType>

// The kinds of package goods, as the package record's goodsType carries them;
// the "BagGiftType" property of a package cell. Values not listed have no use
// action and are sent like gifts.
enum E_BagGoodType : qint32
{
    E_BagGoodNone = 0,
    E_BagGenderCard = 6,
    E_BagH5Goods24 = 7,
    E_BagH5Goods16 = 8,
    E_BagGiftBox = 9,
    E_BagTreasureMap = 10,
    E_BagHornCard = 11,
    E_BagExpCard = 13,
    E_BagNobleTrialCard = 14,
    E_BagPkProp = 15,
    E_BagH5Goods43 = 16,
    E_BagProfileCard = 17,
    E_BagSuperNovaCard = 18,
    E_BagServiceGoods = 22,
    E_BagCarCard = 23,
    E_BagInvisibleCard = 24,
    E_BagH5Goods52 = 30,
    E_BagPlainUsable = 32,
    E_BagHeatCard = 33,
    E_BagPrankCard = 34,
    E_BagCuteNumberCard = 35,
    E_BagLuckyBagHelper = 36,
    // The voice rooms' timed (cupid) gift: neither used nor sent here.
    E_BagCupidGift = 1001,
};

Q_DECLARE_METATYPE(E_BagGoodType)
