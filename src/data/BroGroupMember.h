#pragma once

#include <QMetaType>
#include <QString>

// One member of a brothers group.
struct BroGroupMember
{
    QString userId;
    QString nickName;
    QString headUrl;
    QString title;
    // As in VGroupMgr::getRoleIcon.
    qint32 memberType = 0;
    qint64 exp = 0;
    // The member's live room.
    QString roomId;
    qint32 memberStatus = 0;
    QString headFrameId;
    QString useBubbleId;
    bool isVip = false;
    // The VIP plan's days: 30, 90, 180 or 360.
    qint32 vipType = 360;
};

Q_DECLARE_METATYPE(BroGroupMember)
