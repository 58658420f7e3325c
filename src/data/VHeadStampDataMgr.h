#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtPromise>

class VInstanceOwner;
class VProtoBufMessage;

// Head stamps of the users seen in server messages, by user id.
class VHeadStampDataMgr : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static VHeadStampDataMgr* getInstance();

    // Stores the entry's "headStampId" (empty when absent) as the user's head stamp.
    void readHeadStamp(const QString& userId, const VProtoBufMessage* msg);
    QString getHeadStamp(const QString& userId) const { return m_stamps.value(userId); }
    void clearStamps();
    // The head stamps of a live-list reply ("liveHeadStampList": userId, headStampId) of the anchors listed.
    void readHeadStampList(const QStringList& anchors, VProtoBufMessage& msg);

    // Local path of a downloaded stamp picture; "" at once for an empty address.
    QtPromise::QPromise<QString> requestStampImage(const QString& url);
    // The picture address of a stamp id on the image server; "" for none.
    static QString getStampImageUrl(const QString& stampId);
    QString getUserStampUrl(const QString& userId) const { return getStampImageUrl(getHeadStamp(userId)); }
    // A file that exists and reads as a picture.
    static bool isValidImage(const QString& path);
    // The local picture of the user's head stamp; without one (or when it does
    // not read) the user's avatar when onlyStamp is false and fallback is not
    // empty, else "". A failed download rejects.
    QtPromise::QPromise<QString> loadUserStamp(const QString& userId, const QString& fallback, bool onlyStamp);

signals:
    void sigChangeHeadStamp(const QString& userId);

private:
    VHeadStampDataMgr() = default;
    ~VHeadStampDataMgr() override = default;

    QHash<QString, QString> m_stamps;
};
