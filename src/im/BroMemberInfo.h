#pragma once

#include <QMetaType>
#include <QString>

// One position of a brothers group, an entry of "broMemberList" of
// "BroGroupCmd.getMyBroGroupInfo"; an empty userId is a vacant position.
struct BroMemberInfo
{
    QString userId;
    QString nickName;
    QString headUrl;
    QString title;
    // One bit per role: 1 leader, 2 vice leader, 4 a third role, 8 ordinary member.
    int memberType = 0;
    // The member's prestige contribution.
    qint64 exp = 0;
    int nobleId = 0;
    // Not empty while the member is live in a room.
    QString roomId;
    // A vacant position: 0 open for invitation, 1 taken ("已存在"), 2 invitation sent.
    int memberStatus = 0;
    QString headFrameId;
};

Q_DECLARE_METATYPE(BroMemberInfo)
