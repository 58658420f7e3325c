#pragma once

#include <QMetaType>
#include <QString>

#include <tuple>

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

inline bool operator==(const FansInfo& a, const FansInfo& b)
{
    return std::tie(a.userId, a.reserved, a.nickName, a.headUrl, a.reservedText, a.headPath, a.contribute,
                    a.buyFansMaxDay, a.isWarriorCloak, a.userIsWarriorCloak)
        == std::tie(b.userId, b.reserved, b.nickName, b.headUrl, b.reservedText, b.headPath, b.contribute,
                    b.buyFansMaxDay, b.isWarriorCloak, b.userIsWarriorCloak);
}

Q_DECLARE_METATYPE(FansInfo)
