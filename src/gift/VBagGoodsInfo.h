#pragma once

#include <QMetaType>
#include <QString>

// One entry of the user's package: goods, or a timed gift of the cupid activity.
struct VBagGoodsInfo
{
    // goodsId followed by the decimal status; empty for timed gifts.
    QString key;
    // The goods id; for a timed gift the gift id.
    QString goodsId;
    // The range text a lucky-bag helper shows.
    QString luckyBagScope;
    qint32 num = 0;
    // Goods: remaining seconds; timed gift: end of validity, seconds since the epoch.
    qint64 remainTime = 0;
    // Timed gift: as the server sent it; goods: 0.
    qint64 coolingTime = 0;
    // Every timed gift has 1001.
    qint32 goodsType = 0;
    qint32 status = 0;
    // 1 for goods; for a timed gift its entry's status.
    qint32 giftCanUse = 1;
    bool isTimedGift = false;
};

Q_DECLARE_METATYPE(VBagGoodsInfo)
