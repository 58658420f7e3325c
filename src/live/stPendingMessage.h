#pragma once

#include <QMetaType>
#include <QString>

// A one-to-one message held back for later delivery: three texts, each with a number.
struct stPendingMessage
{
    QString text1;
    int value1 = 0;
    QString text2;
    int value2 = 0;
    QString text3;
    int value3 = 0;
};
Q_DECLARE_METATYPE(stPendingMessage)
