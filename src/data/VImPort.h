#pragma once

#include <QSharedPointer>
#include <QString>
#include <QtPromise>

class QWidget;
class VImMsg;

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

    // ---- mic ----

    // ---- pk ----

    // ---- activity ----

    // ---- user, account, fans and the online lists ----

    // ---- room parts ----

    // ---- between feature areas ----

protected:
    VImPort() = default;
};
