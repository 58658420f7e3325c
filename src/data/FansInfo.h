#pragma once

#include <QMetaType>
#include <QString>

// One member of an anchor's fans group.
struct FansInfo
{
    QString userId;
    int reserved = 0;
    QString nickName;
    QString headUrl;
    QString reservedText;
    QString headPath;
    int contribute = 0;
    int buyFansMaxDay = 0;
    bool isWarriorCloak = false;
    bool userIsWarriorCloak = false;
};

Q_DECLARE_METATYPE(FansInfo)
