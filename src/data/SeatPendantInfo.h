#pragma once

#include <QMetaType>
#include <QString>

// What a seat view shows in its corner pendant.
struct SeatPendantInfo
{
    bool isSelf = false;
    bool isDrumFlower = false;
    QString title;
    QString value;
    QString bombValue;
    int seatNo = 0;
    QString userId;
};

Q_DECLARE_METATYPE(SeatPendantInfo)
