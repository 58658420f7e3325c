#pragma once

#include <QMetaType>
#include <QString>

// One friend of "BroGroupCmd.getFriendList" as the invitation window hands it
// to a row: the reply's fields and the position being filled.
struct BroFriendInfo
{
    // The group being filled (from the request).
    QString broGroupId;
    QString nickName;
    QString headUrl;
    QString userId;
    int nobleId = 0;
    // 0: may be invited; any other value: an invitation was sent.
    int inviteStatus = 0;
    // The role of the vacant position (from the request), passed through.
    int memberType = 0;
};

Q_DECLARE_METATYPE(BroFriendInfo)
