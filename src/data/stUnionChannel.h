#pragma once

#include "stUnionRoom.h"

#include <QList>
#include <QMetaType>
#include <QString>

// A union the user may go live in, with its channel rooms.
struct stUnionChannel
{
    QString unionId;
    QString unionName;
    QString familyId;
    bool isMember = false;
    QList<stUnionRoom> rooms;
    int jobId = -1;
};
Q_DECLARE_METATYPE(stUnionChannel)
