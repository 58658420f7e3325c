#pragma once

#include "E_DataUpdateType.h"
#include "MessageInfo.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QtPromise>
#include <QVector>

class QWidget;
class VFollowAnchorInfoModel;
class VImMsg;
class VMessageModel;
class VSearchUserInfoModel;
class vUserListModel;

// IM, friends and follows: what the areas ask the live manager to send or
// change. The live manager implements it; reached through VLiveSession::im().
class VImPort
{
public:
    virtual ~VImPort() = default;

    // ---- shared ----
    virtual QtPromise::QPromise<void> addFriend(const QString& friendId) = 0;
    virtual void delCloseFriend(const QString& userId) = 0;
    // Follows (follow true) or stops following a user.
    virtual QtPromise::QPromise<void> addFollow(const QString& userId, bool follow) = 0;
    // Group messages of a union group and of a brothers group.
    virtual QtPromise::QPromise<void> sendUnionGroupImMsg(QSharedPointer<VImMsg> msg) = 0;
    virtual QtPromise::QPromise<void> sendBroGroupImMsg(QSharedPointer<VImMsg> msg) = 0;
    // The friend chat window on a conversation (type: friend, group, ...).
    virtual void openChat(const QString& id, int type) = 0;

    // ---- gift, chat and shop ----
    // A custom text to one user, unfiltered and unreported.
    virtual void sendImCustomText(const QString& receiverId, const QString& text) = 0;
    // The customer-service chat window (serviceChat, the one of the window
    // holder) opened, inRoom: over the room window.
    virtual void openServiceChat(QWidget* serviceChat, bool inRoom) = 0;
    // The friend chat window on the customer-service conversation.
    virtual void openServiceConversation() = 0;

    // ---- im ----
    // Contacts: the list of a group type (1 strangers, 2 friends, 3 close
    // friends, 4 groups; null for another type), a contact's data changed
    // (the lists re-sort), the users the own account blocked, both friend
    // lists loaded again.
    virtual vUserListModel* contactListModel(int groupType) = 0;
    virtual void onUserInfoDataChanged(const QString& userId, E_DataUpdateType type) = 0;
    virtual QStringList blackFriendIds() = 0;
    virtual void reloadFriendLists() = 0;
    // Friends: delete one, set its remark (rejects with the server's
    // KxPromiseError), tell the lists of a new remark, greet a friend who
    // was just accepted.
    virtual QtPromise::QPromise<void> delFriend(const QString& friendId) = 0;
    virtual QtPromise::QPromise<void> setFriendRemark(const QString& userId, const QString& friendRemark) = 0;
    virtual void updataFriList(const QString& userId, const QString& remark) = 0;
    virtual void sendFriText(const QString& userId) = 0;
    // The follow list of a type (1 live, 2 not live) and a page of it from the server.
    virtual VFollowAnchorInfoModel* followModel(int listType) = 0;
    virtual QtPromise::QPromise<void> getMyFollowListInfo(const QString& userId, const QString& lastId, int type,
                                                          int pageSize)
        = 0;
    // The add-friend search: its model, filled page by page.
    virtual VSearchUserInfoModel* getSearchUserInfoModel() = 0;
    virtual QtPromise::QPromise<void> getRecommendUserInfoList(const QString& overLookUserId, const QString& keyword,
                                                               int start, int end, bool emitNoStyle)
        = 0;
    // A private message (settled when it went out or was refused with a
    // KxPromiseError) and the stranger check: may the user write to the id.
    virtual QtPromise::QPromise<void> sendFriendImMsg(QSharedPointer<VImMsg> msg) = 0;
    virtual QtPromise::QPromise<bool> addStrangerMsg(const QString& strangerId) = 0;
    // Groups: one left the group list; the brothers groups' data loaded again.
    virtual void removeGroupListUser(const QString& groupId) = 0;
    virtual void requestBroGroupBaseData() = 0;
    // The message centre: the newest message of tabs with the unread count,
    // a page of a tab into its model, that model (tabs 2 ... 20, 21 the
    // others; null for another tab) and the answers to a message (settled
    // when the server answered, rejected after the user was told).
    virtual QtPromise::QPromise<MessageInfo> getLastNewMsg(const QVector<int>& tabTypes, int origin) = 0;
    virtual QtPromise::QPromise<void> getMsgList(const QString& lastId, int msgNum, int tabType, int origin) = 0;
    virtual VMessageModel* messageModel(int tabType) = 0;
    virtual QtPromise::QPromise<void> confirmAddFriend(const QString& friendId, bool passed) = 0;
    virtual QtPromise::QPromise<void> opMsg(const QString& id, const QString& msgId, const QString& receiveId,
                                            const QString& senderId, const QString& thirdpartyId, int status)
        = 0;
    virtual QtPromise::QPromise<void> auditJoinBroGroup(const QString& broGroupId, const QString& claimerUserId,
                                                        int auditStatus, int auditType)
        = 0;

    // ---- mic ----

    // ---- pk ----

    // ---- activity ----
    // A line of the own user into the room's public chat, with its mentions.
    virtual QtPromise::QPromise<void> sendRoomChatText(const QString& text, const QStringList& atIds,
                                                       const QStringList& atNames)
        = 0;

    // ---- user, account, fans and the online lists ----
    virtual void addCloseFriend(const QString& userId) = 0;
    // A private chat with a user in the room's chat panel (sigBeginPrivateChat).
    virtual void beginPrivateChat(const QString& userId, bool onlyAddModel) = 0;
    // The sender data of an outgoing message.
    virtual QString buildSenderJson(bool animatedFace) = 0;
    // The list model of group conversations.
    virtual vUserListModel* getGroupListModel() = 0;

    // ---- room parts ----

    // ---- between feature areas ----

protected:
    VImPort() = default;
};
