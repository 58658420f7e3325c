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
    // What the audience's waiting view shows: both anchors' names, the title and the text.
    QString inviterName;
    QString inviteeName;
    QString title;
    QString content;
};
Q_DECLARE_METATYPE(VFightInvite)
