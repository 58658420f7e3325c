#pragma once

#include "VProtoBufMessage.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtPromise>

class VInstanceOwner;
struct stHeadStampBroadcast;

// The head stamp each user wears, by user id: kept from the
// "HeadStampResult.HeadStampBroadcast" pushes (forwarded to the room through
// the signal hub while the viewer is in one), user records and live lists.
class VHeadStampDataMgr : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static VHeadStampDataMgr* getInstance();

    void onHeadStampBroadcast(const VProtoMsgPtr& msg);
    // Stores (non-empty) or clears the user's stamp; sigChangeHeadStamp on a change.
    void setUserStamp(const QString& stampId, const QString& userId);
    // The record's "headStampId"; a record without the field clears the stamp.
    void readHeadStamp(const QString& userId, const VProtoBufMessage* record);
    void readHeadStamp(const QString& userId, const VProtoMsgPtr& record) { readHeadStamp(userId, record.data()); }
    // "liveHeadStampList" of a live-list reply, parallel to the ids.
    void readHeadStampList(const QStringList& userIds, const VProtoBufMessage* reply);
    void readHeadStampList(const QStringList& userIds, const VProtoMsgPtr& reply)
    {
        readHeadStampList(userIds, reply.data());
    }
    void clearStamps();

    QString getUserStampId(const QString& userId) const;
    // The picture address of a stamp id on the image server; "" for none.
    static QString getStampImageUrl(const QString& stampId);
    QString getUserStampUrl(const QString& userId) const { return getStampImageUrl(getUserStampId(userId)); }
    static QString getStampLocalPath(const QString& url);
    // A file that exists and reads as a picture.
    static bool isValidImage(const QString& path);
    // The local picture of the user's head stamp; without one (or when it does
    // not read) the user's avatar when onlyStamp is false and fallback is not
    // empty, else "". A failed download rejects.
    QtPromise::QPromise<QString> loadUserStamp(const QString& userId, const QString& fallback, bool onlyStamp);
    // The local picture of a stamp address; "" when it does not read.
    QtPromise::QPromise<QString> loadStampImage(const QString& url);
    // The stamp's file when it is on disk (else one download per address and
    // period started, and ""), or with onlyStamp false the avatar.
    QString getUserStampPath(const QString& userId, bool onlyStamp);
    void setDownloadPeriodMs(int ms) { m_downloadPeriodMs = ms; }
    static void publishHeadStamp(const stHeadStampBroadcast& record);

signals:
    void sigChangeHeadStamp(const QString& userId);

private:
    VHeadStampDataMgr();
    ~VHeadStampDataMgr() override;

    void sltRecvBroadCast(int protoId, VProtoMsgPtr pbMsg);

    QMap<QString, QString> m_stamps;
    // When a download of each address last started (monotonic).
    QHash<QString, QElapsedTimer> m_downloads;
    int m_downloadPeriodMs = 60000;
};
