#pragma once

#include <QMetaType>
#include <QString>

// One live member of a group as the live-members column shows it.
struct StuLiveRoomInfo
{
    QString userId;
    // Entries without a room are not shown.
    QString roomId;
    QString headUrl;
    QString nickName;
    // The cache key of the avatar.
    QString imageKey;

    bool operator==(const StuLiveRoomInfo& other) const
    {
        return userId == other.userId && roomId == other.roomId && headUrl == other.headUrl
            && nickName == other.nickName && imageKey == other.imageKey;
    }
    bool operator!=(const StuLiveRoomInfo& other) const { return !(*this == other); }
};
Q_DECLARE_METATYPE(StuLiveRoomInfo)
