#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// A gift or stamp send held for the real-name check.
struct sendGiftData
{
    QString userId;
    QString giftId;
    int giftNum = 0;
    QString roomId;
    int groupNum = 0;
    QString prankId;
    QStringList userIds;
    QString stampId;
    int stampActionType = 0;
};

Q_DECLARE_METATYPE(sendGiftData)
