#pragma once

#include "BroGroupMember.h"

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

// A brothers group of the user.
struct BroGroupInfo
{
    QStringList headUrls;
    QString roomId;
    QString roomName;
    QString nameplate;
    int memberCount = 0;
    int memberType = 0;
    int onLineCount = 0;
    qint64 inRoomCount = 0;
    bool isAllForbid = false;
    int forbidCount = 0;
    bool myForbid = false;
    bool msgFlag = false;
    qint64 enterTime = 0;
    qint64 lastApplyTime = 0;
    QString chatBackground;
    // Members in a live room now, in the server's order.
    QVector<BroGroupMember> inRoomMembers;
    // Every member known, by user id.
    QMap<QString, BroGroupMember> memberMap;
};

Q_DECLARE_METATYPE(BroGroupInfo)
