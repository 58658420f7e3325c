#pragma once

#include <QMetaType>
#include <QString>

// A PK invitation between two anchors.
struct VFightInvite
{
    QString inviteId;
    QString fromAnchorId;
    QString fromRoomId;
    QString toAnchorId;
    QString toRoomId;
    int fightType = 0;
    int fightDuration = 0;
};
Q_DECLARE_METATYPE(VFightInvite)
