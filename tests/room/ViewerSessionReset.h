#pragma once

// What a room-window test that keeps one login and window across its
// functions puts back between them: the live manager's room fields, the
// changed fields of cached users, the commands still in flight.

#include "CvKeptSession.h"
#include "PromiseOutcome.h"
#include "VLiveMgr.h"
#include "VProtoBufMessage.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QUrl>

#include <initializer_list>

// True once every command sent before has been answered and its reply
// handled: the server answers the commands in order (a reply it holds back
// on purpose excepted).
inline bool settleCommands(int waitMs)
{
    const auto marker = trackPromise(VLiveMgr::getInstance()->getLiveRoomSpeakSpend(QStringLiteral("LP0")));
    return QTest::qWaitFor([marker] { return marker->settled; }, waitMs);
}

// The cached record of the user, null when there is none (no lookup is started).
inline QSharedPointer<vUserInfo> cachedRecord(const QString& userId)
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    return users->hasUserInfo(userId) ? users->getUserInfo(userId) : QSharedPointer<vUserInfo>();
}

// The live manager's room fields that the tests set.
struct SessionRoomFields
{
    QString currentRoomId;
    QString currentUnionId;
    QString roomPassword;
    QString micAdminId;
    QString liveRoomId;
    QString liveUserId;
    QString micUserId;
    bool roomEntered = false;
    bool inRoom = false;
    bool panelClosed = true;
    bool isInPkVideo = false;
    bool coverImageChanged = false;
    int roomMode = -1;
    int roomType = 0;
    int roomState = 0;
    int ownMicPosition = 0;
    int micPosition = 0;
    int liveType = 0;

    static SessionRoomFields take()
    {
        const VLiveMgr* live = VLiveMgr::getInstance();
        SessionRoomFields f;
        f.currentRoomId = live->currentRoomId;
        f.currentUnionId = live->currentUnionId;
        f.roomPassword = live->roomPassword;
        f.micAdminId = live->micAdminId;
        f.liveRoomId = live->liveRoomId;
        f.liveUserId = live->liveUserId;
        f.micUserId = live->micUserId;
        f.roomEntered = live->roomEntered;
        f.inRoom = live->inRoom;
        f.panelClosed = live->panelClosed;
        f.isInPkVideo = live->isInPkVideo;
        f.coverImageChanged = live->coverImageChanged;
        f.roomMode = live->roomMode;
        f.roomType = live->roomType;
        f.roomState = live->roomState;
        f.ownMicPosition = live->ownMicPosition;
        f.micPosition = live->micPosition;
        f.liveType = live->liveType;
        return f;
    }

    // Back to the values taken; an entry still marked as running is ended.
    void restore() const
    {
        VLiveMgr* live = VLiveMgr::getInstance();
        if (live->enteringRoom)
            live->clearEnteringRoom();
        live->currentRoomId = currentRoomId;
        live->currentUnionId = currentUnionId;
        live->roomPassword = roomPassword;
        live->micAdminId = micAdminId;
        live->liveRoomId = liveRoomId;
        live->liveUserId = liveUserId;
        live->micUserId = micUserId;
        live->roomEntered = roomEntered;
        live->inRoom = inRoom;
        live->panelClosed = panelClosed;
        live->isInPkVideo = isInPkVideo;
        live->coverImageChanged = coverImageChanged;
        live->roomMode = roomMode;
        live->roomType = roomType;
        live->roomState = roomState;
        live->ownMicPosition = ownMicPosition;
        live->micPosition = micPosition;
        live->liveType = liveType;
    }
};

// The fields of a cached user that pushes and tests change: name and levels.
struct SessionUserFields
{
    QString userId;
    QString nickName;
    int level = 0;
    int funLevel = 1;
    int charmLevel = 0;
    int anchorLevel = 0;
    int nobleId = 0;
    int achievementLevel = 0;

    static SessionUserFields take(const vUserInfo& user)
    {
        SessionUserFields f;
        f.userId = user.getUserId();
        f.nickName = user.getNickName();
        f.level = user.getLevel();
        f.funLevel = user.getFunLevel();
        f.charmLevel = user.getCharmLevel();
        f.anchorLevel = user.getAnchorLevel();
        f.nobleId = user.getNobleId();
        f.achievementLevel = user.getAchievementLevel();
        return f;
    }

    // Into the cached record of the same user; false when it is gone.
    bool restore() const
    {
        const QSharedPointer<vUserInfo> user = cachedRecord(userId);
        if (!user)
            return false;
        const VProtoMsgPtr entry = VProtoBufMessage::createByTypeName(QStringLiteral("UserBase.UserEntry"));
        entry->setString(QStringLiteral("nickName"), QString::fromLatin1(QUrl::toPercentEncoding(nickName)));
        user->updateUserInfo(entry);
        user->setLevel(level);
        user->setFunLevel(funLevel);
        user->setCharmLevel(charmLevel);
        user->setAnchorLevel(anchorLevel);
        user->setNobleId(nobleId);
        user->setAchievementLevel(achievementLevel);
        user->setNotifyEnabled(true);
        return true;
    }
};

// The fields of those users that are cached.
inline QList<SessionUserFields> takeCachedUsers(const QStringList& userIds)
{
    QList<SessionUserFields> users;
    for (const QString& userId : userIds) {
        if (const QSharedPointer<vUserInfo> user = cachedRecord(userId))
            users.append(SessionUserFields::take(*user));
    }
    return users;
}

// Back into the cache; false when one of them is gone.
inline bool restoreCachedUsers(const QList<SessionUserFields>& users)
{
    bool all = true;
    for (const SessionUserFields& user : users)
        all = user.restore() && all;
    return all;
}
