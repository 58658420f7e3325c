#pragma once

#include "E_DataUpdateType.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QtPromise>

#include <functional>

class QObject;
class VFollowAnchorInfoModel;
class VImMsg;
class VInstanceOwner;
class vUserListModel;
struct stEnterRoom;

// What the friend chat asks of the live manager, which sits above this area.
// The live area fills the hooks at start-up (registerFriendChatLiveHooks); a
// hook left empty does nothing and is logged. Tests set the hooks they watch.
struct VFriendChatLiveHooks
{
    static VFriendChatLiveHooks* getInstance();
    // True when the hook is set; logs a call of an empty one.
    static bool isSet(bool set, const char* name);

    // Removes a group from the live manager's group list model.
    std::function<void(const QString& groupId)> removeGroupListUser;
    // The live manager's requestBroGroupBaseData.
    std::function<void()> requestBroGroupBaseData;

    // Remarks and the follow list: the live manager's sensitive-word check
    // (true = refused), its setFriendRemark (rejects with the server's
    // KxPromiseError), emitting sigUpdataFriList, the follow model of a list
    // type (1 live, 2 not live) and emitting sigEnterRoomByPanelExt.
    std::function<QtPromise::QPromise<bool>(const QString& text, int sourceType)> checkSensitiveWord;
    std::function<QtPromise::QPromise<void>(const QString& userId, const QString& remark)> setFriendRemark;
    std::function<void(const QString& userId, const QString& remark)> updataFriList;
    std::function<VFollowAnchorInfoModel*(int listType)> followModel;
    std::function<void(const QString& anchorId, bool checkFightRoom, int intoRoomType)> enterRoomByPanelExt;

    // The chat page's sends: the live manager's senders (settled when the
    // message went out or was refused with a KxPromiseError), its stranger
    // check ("MyCmd.addStrangerMsg": may the user write to the id)
    // and the phone-binding dialog of account security.
    std::function<QtPromise::QPromise<void>(QSharedPointer<VImMsg> msg)> sendFriendImMsg;
    std::function<QtPromise::QPromise<void>(QSharedPointer<VImMsg> msg)> sendUnionGroupImMsg;
    std::function<QtPromise::QPromise<void>(QSharedPointer<VImMsg> msg)> sendBroGroupImMsg;
    std::function<QtPromise::QPromise<bool>(const QString& id)> addStrangerMsg;
    std::function<void()> showPhoneBinding;

    // The friend chat window's live-manager signals, each connected to a
    // slot of context: sigRecvFriendMsg, sigDangerUserList,
    // sigStartOfficialBroadcast.
    std::function<void(QObject* context, std::function<void(QSharedPointer<VImMsg> msg)> slot)>
        connectRecvFriendMsg;
    std::function<void(QObject* context, std::function<void(bool banned, QStringList userIds)> slot)>
        connectDangerUserList;
    std::function<void(QObject* context, std::function<void(QString content, int playCount)> slot)>
        connectStartOfficialBroadcast;
    // Emits sigEnterRoomByPanel.
    std::function<void(const stEnterRoom& entry)> enterRoomByPanel;
    // Emits sigOpenBrowser.
    std::function<void(const QString& url, bool half, bool toastVisible)> openBrowser;
    std::function<void(const QString& userId, E_DataUpdateType type)> onUserInfoDataChanged;
    // The contact list of a group type: 1 strangers, 2 friends, 3 close
    // friends, 4 groups; null for another type.
    std::function<vUserListModel*(int groupType)> listModel;
    std::function<void(const QString& userId)> addFriend;
    // The contact menu's requests, fire-and-forget: follow (true) or
    // unfollow, delete a friend, delete a close-friend mark.
    std::function<void(const QString& userId, bool follow)> addFollow;
    std::function<void(const QString& userId)> delFriend;
    std::function<void(const QString& userId)> delCloseFriend;
    // sigFinishGetFirList connected to a slot of context.
    std::function<void(QObject* context, std::function<void()> slot)> connectFinishGetFirList;
    // The live manager's black-friend list (the users the own account blocked).
    std::function<QStringList()> blackList;

private:
    friend class VInstanceOwner;
    VFriendChatLiveHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerFriendChatLiveHooks();
