#pragma once

#include "GiftBaseInfo.h"

#include <QMetaType>
#include <QString>
#include <QVector>

// One gift box: the box gift's name, id and price, and the gifts it holds in list order.
struct GiftBoxInfo
{
    QString giftName;
    QString giftId;
    qint32 price = 0;
    QVector<GiftBaseInfo> giftBoxGiftInfos;
};

Q_DECLARE_METATYPE(GiftBoxInfo)
