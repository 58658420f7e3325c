#pragma once

#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QtPromise>

class VInstanceOwner;
class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// What the chat needs of a partner beyond the user cache.
struct ContactInfo
{
    QString userId;
    QString useBubbleId;
    QString headFrameId;
    QString headUrl;
};

Q_DECLARE_METATYPE(ContactInfo)

// The friend chat's contact cache, the sender record of outgoing IM messages
// and the relay of the intimacy push.
class vContactManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vContactManager* getInstance();

    // Makes sure the cache holds a record of userId: resolved at once for ""
    // and, with useCache, for a cached user; otherwise after the reply of
    // "UserDetailCmd.getUserChatInfo". A refused or failed request rejects
    // with the server's text and code. Callers asking for the same user
    // while a request is out share it.
    QtPromise::QPromise<void> requestContactInfo(const QString& userId, const bool& useCache);
    // A copy of the cached record; empty fields when the user is not cached.
    ContactInfo getContactInfo(const QString& userId) const;
    void clearCache();

    // Compact JSON of the current user ("_id", "headFrameId",
    // "isAnimtedFace", "name", "thirdIconurl", "useBubbleId", "viplv");
    // empty while the own record is not loaded.
    QString buildSenderJson(bool isAnimatedFace) const;

    // "InteractiveResult.IntimateBroadcast": relayed when it is addressed to
    // the current user.
    void onIntimateBroadcast(VProtoMsgPtr pbMsg);

signals:
    void sigIntimateBroadcast(QString userId, int num);

private:
    vContactManager();
    ~vContactManager() override;

    void storeReply(const VProtoMsgPtr& reply);

    QMap<QString, ContactInfo> m_contacts;
};
