#pragma once

#include <QHash>
#include <QObject>
#include <QString>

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

private:
    VHeadStampDataMgr() = default;
    ~VHeadStampDataMgr() override = default;

    QHash<QString, QString> m_stamps;
};
