/*
 * Bundles the group, room and summon values of an arrival with its member list, in a form QVariant
 * can hold.
 */
#pragma once

#include "BroMemberEntry.h"

#include <QList>
#include <QMetaType>
#include <QString>

// One brothers-group arrival in a room.
struct RoomBorUserInfo
{
    QString groupName;
    QString roomId;
    int level = 0;
    QString senderName;
    int summonCount = 0;
    bool isSummon = false;
    QString flagEffect;
    QList<BroMemberEntry> brotherList;
};

Q_DECLARE_METATYPE(RoomBorUserInfo)
