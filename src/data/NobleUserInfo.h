#pragma once

#include <QMetaType>
#include <QString>

#include <tuple>

// One noble of a room.
struct NobleUserInfo
{
    QString userId;
    QString nickName;
    int funLevel = 0;
    int nobleId = 0;
    QString headUrl;
    QString headPath;
    QString headFrameId;
    bool isWarriorCloak = false;
};

inline bool operator==(const NobleUserInfo& a, const NobleUserInfo& b)
{
    return std::tie(a.userId, a.nickName, a.funLevel, a.nobleId, a.headUrl, a.headPath, a.headFrameId, a.isWarriorCloak)
        == std::tie(b.userId, b.nickName, b.funLevel, b.nobleId, b.headUrl, b.headPath, b.headFrameId,
                    b.isWarriorCloak);
}

Q_DECLARE_METATYPE(NobleUserInfo)
