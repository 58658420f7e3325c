#pragma once

#include <QMetaType>
#include <QString>

// One level-locked gift of the advanced-gift list.
struct AuthorityGiftInfo
{
    QString giftId;
    qint32 levelType = 0;
    qint32 levelLimit = -1;
    bool isLock = false;
    double giftRadio = 0.0;
    qint32 releaseLockNobleId = 0;
    QString tagName;
};

Q_DECLARE_METATYPE(AuthorityGiftInfo)
