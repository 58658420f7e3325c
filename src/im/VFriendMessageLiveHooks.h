#pragma once

#include "MessageInfo.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtPromise>

#include <functional>

class QObject;
class VInstanceOwner;
class VFollowAnchorInfoModel;
class VMessageModel;

// What the friends and messages panel asks of the live manager, which sits
// above this area. The live area fills the hooks at start-up
// (registerFriendMessageLiveHooks); an empty hook does nothing and is logged.
// Tests set the hooks they watch.
struct VFriendMessageLiveHooks
{
    static VFriendMessageLiveHooks* getInstance();
    // True when the hook is set; logs a call of an empty one.
    static bool isSet(bool set, const char* name);

    // getLastNewMsg: the newest notice of the tabs with the unread count.
    std::function<QtPromise::QPromise<MessageInfo>(const QVector<int>& tabTypes, int origin)> lastNewMsg;
    // getMyFollowListInfo: a page of the live (1) or not-live (2) follows.
    std::function<QtPromise::QPromise<void>(const QString& userId, const QString& lastId, int type, int pageSize)>
        followListInfo;
    // getCloseFriendPageList, then getFriendPageList.
    std::function<void()> reloadFriendLists;
    std::function<void(const QString& url)> openAnchorHealthPage;
    // sigEnterRoomByPanel with a room id as the record's second string.
    std::function<void(const QString& roomId)> enterRoom;
    // sigToChangeFriMessagePonit connected to slot of context.
    std::function<void(QObject* context, std::function<void(const QString& nickName)> slot)> connectFriendRequest;
    // sigSysMessageRedPoint connected to slot of context.
    std::function<void(QObject* context, std::function<void(const QString& msgId, const QStringList& params)> slot)>
        connectNoticePush;

private:
    friend class VInstanceOwner;
    VFriendMessageLiveHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerFriendMessageLiveHooks();
