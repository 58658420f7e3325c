#pragma once

#include <QMetaType>
#include <QString>

// One hit of the in-room search: 9 a room, 3 a user.
struct stRoomSearchItem
{
    int type = 0;
    QString id;
    QString prettyNumber;
    QString name;
    QString roomId;
};

Q_DECLARE_METATYPE(stRoomSearchItem)
