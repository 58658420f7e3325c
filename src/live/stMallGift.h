#pragma once

#include <QMetaType>
#include <QString>

// A horn prop offered in the mall.
struct stMallGift
{
    QString id;
    QString name;
    QString iconUrl;
    qint64 price = 0;
    int count = 0;
    QString description;
    qint64 originalPrice = 0;
    int validDays = 0;
    QString imagePath;
};
Q_DECLARE_METATYPE(stMallGift)
