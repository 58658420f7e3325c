#pragma once

// Small readers shared by the push bodies of the live manager.

#include "VLiveConfigIds.h"
#include "VProtoBufMessage.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QString>

#include <initializer_list>

inline QString pushOwnId()
{
    return liveOwnId();
}

inline QString pushShownRoomId()
{
    return liveShownRoomId();
}

inline bool pushIsOwn(const QString& userId)
{
    return !userId.isEmpty() && userId == pushOwnId();
}

// The cached nickname of a user, or the id itself.
inline QString pushNick(const QString& userId)
{
    if (userId.isEmpty() || !vUserInfoManager::getInstance()->hasUserInfo(userId))
        return userId;
    const QString nick = vUserInfoManager::getInstance()->getUserInfo(userId)->getNickName();
    return nick.isEmpty() ? userId : nick;
}

// A push that lacks one of these fields is logged and dropped: only for a
// field whose default would do harm (an absent field reads as its default).
inline bool pushHasFields(const VProtoBufMessage& push, std::initializer_list<const char*> names, const char* body)
{
    for (const char* name : names) {
        if (!push.hasField(QLatin1String(name))) {
            qInfo() << body << "push dropped, missing field" << name;
            return false;
        }
    }
    return true;
}
