#pragma once

#include <QObject>
#include <QString>

// One member of a room: its role and contribution score, written directly
// by the member lists and the push handlers.
class vRoomUserInfo : public QObject
{
    Q_OBJECT
public:
    explicit vRoomUserInfo(const QString& userId)
        : userId(userId)
    {
    }

    QString userId;
    qint32 jobId = 30;
    qint64 score = 0;
};
