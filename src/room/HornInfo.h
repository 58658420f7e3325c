#pragma once

#include <QMetaType>
#include <QString>

// One horn message of the room: a mall horn or an annual horn.
struct HornInfo
{
    QString userId;
    QString nickName;
    QString content;
    QString roomId;
    QString giftId;
};

Q_DECLARE_METATYPE(HornInfo)
