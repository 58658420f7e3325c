#pragma once

#include <QMetaType>

// The kinds of gift cool-down: the daily free gift, or a gift with a send interval.
enum CooldownGiftType : qint32
{
    CooldownFreeGift = 0,
    CooldownIntervalGift = 1,
};

Q_DECLARE_METATYPE(CooldownGiftType)
