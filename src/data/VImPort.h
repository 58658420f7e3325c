#pragma once

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QtPromise>

class VImMsg;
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

    // ---- im ----

    // ---- mic ----

    // ---- pk ----

    // ---- activity ----
    // A line of the own user into the room's public chat, with its mentions.
    virtual QtPromise::QPromise<void> sendRoomChatText(const QString& text, const QStringList& atIds,
                                                       const QStringList& atNames) = 0;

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
