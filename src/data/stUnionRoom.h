#pragma once

#include <QMetaType>
#include <QString>

// One channel room of a union.
struct stUnionRoom
{
    QString roomId;
    QString roomName;
    bool needPwd = false;
};
Q_DECLARE_METATYPE(stUnionRoom)
