#pragma once

#include <QMetaType>
#include <QString>

// A horn prop offered in the mall.
struct stMallGift
{
    QString id;
    QString name;
    QString displayName;
    qint64 price = 0; // diamonds
    int count = 0;
    QString pictureName; // file name under the resource server's declaration pictures
    qint64 originalPrice = 0;
    int purchasesLeft = 0; // today
    QString usageNotes; // rich text
};
Q_DECLARE_METATYPE(stMallGift)
