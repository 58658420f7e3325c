#pragma once

#include <QMetaType>
#include <QString>

// A run of the same gift to the same receiver in one room and group count.
struct GiftComboInfo
{
    QString roomId;
    // The single receiver; empty for gifts to several receivers at once.
    QString userId;
    QString giftId;
    // Gifts of one send; in the pending run, the total so far.
    int giftNum = 0;
    int groupNum = 0;
};

Q_DECLARE_METATYPE(GiftComboInfo)
