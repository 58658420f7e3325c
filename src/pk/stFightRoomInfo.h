#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// One running PK between an inviting and an invited anchor.
struct stFightRoomInfo
{
    QString inviterRoomId;
    QString inviterId;
    QString inviterName;
    QString inviterAvatar;
    qint32 inviterMonthLevel = 0;
    QString inviteeRoomId;
    QString inviteeId;
    QString inviteeName;
    QString inviteeAvatar;
    qint32 inviteeMonthLevel = 0;
};
Q_DECLARE_METATYPE(stFightRoomInfo)
Q_DECLARE_METATYPE(QVector<stFightRoomInfo>)
