#pragma once

#include "stUploadInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtPromise>

struct sendGiftData;

// Checks and uploads the areas ask the live manager for. The live manager
// implements it; reached through VLiveSession::checks().
class VCheckPort
{
public:
    virtual ~VCheckPort() = default;

    // ---- shared ----
    // The server's sensitive-word check: true when it flags the text, which is then not sent.
    virtual QtPromise::QPromise<bool> checkSensitiveWord(const QString& text, int sourceType) = 0;
    // Upload channels for files of a type, and an upload of files through them (the first address).
    virtual QtPromise::QPromise<QList<stUploadInfo>> createUploadChannel(int type, const QStringList& files) = 0;
    virtual QtPromise::QPromise<QString> uploadImage(const QList<stUploadInfo>& channels,
                                                     const QList<QByteArray>& files)
        = 0;
    // Empties the live manager's list of the last upload channels.
    virtual void clearUploadChannels() = 0;

    // ---- gift, chat and shop ----
    // The real-name hold of a gift send: true when held (the check window opens).
    virtual bool interceptForRealNameCheck(const sendGiftData& data, int flag) = 0;
    // The text as the server's word filter lets it through (4008: refused).
    virtual QtPromise::QPromise<QString> sensitiveWordFilter(const QString& checkContent, const QString& senderId,
                                                             const QString& receiverId, int sensitiveType,
                                                             int sourceType)
        = 0;

    // ---- im ----

    // ---- mic ----

    // ---- pk ----

    // ---- activity ----

    // ---- user, account, fans and the online lists ----
    // "MyCmd.bindMobile": on success the number is kept as the user's.
    virtual QtPromise::QPromise<void> bindMobile(const QString& mobile, const QString& msgCode) = 0;
    // "ServiceCmd.sendGetMsgCode" to the number (5 phone binding, 16 password change).
    virtual QtPromise::QPromise<void> sendGetMsgCode(const QString& phoneNumber, int msgType) = 0;
    // "MyCmd.reportUserWarn"; imgsUrl the server paths of the report's own uploads.
    virtual QtPromise::QPromise<void> reportUser(const QString& illegalId, int entrance, int reason, qint64 reportTime,
                                                 const QString& content, bool isBlock, const QString& chatContent,
                                                 const QStringList& imgsUrl)
        = 0;

    // ---- room parts ----

    // ---- between feature areas ----

protected:
    VCheckPort() = default;
};
