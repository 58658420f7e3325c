#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

class VProtoBufMessage;

// One wish of an anchor's wish pool: a gift and how many of it are wanted
// and received so far.
struct VWishPoolItemInfo
{
    QString giftId;
    QString giftName;
    qint64 price = 0;
    // 1 or more: the wish no longer takes gifts.
    int putGreyStatus = 0;
    int completeNum = 0;
    int currentNum = 0;
    // Place of the wish in the pool.
    int index = 0;

    // An element of a wish-pool message's "infos"; the name only when asked.
    static VWishPoolItemInfo fromMessage(const VProtoBufMessage& info, bool withName = false);
};

Q_DECLARE_METATYPE(VWishPoolItemInfo)
