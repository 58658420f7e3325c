#pragma once

#include <QMetaType>
#include <QString>

// Fresh cool-down data of one gift.
struct stCooldownGiftData
{
    QString giftId;
    // Free gift: free sends left; interval gift: 0.
    qint32 count = 0;
    // Free gift: when the allowance renews, server milliseconds; interval gift: seconds of cooling left.
    qint64 endTime = 0;
};

Q_DECLARE_METATYPE(stCooldownGiftData)
