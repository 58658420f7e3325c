#pragma once

#include <QMetaType>
#include <QString>

// The room's fans-club medal that the public chat shows beside the sender.
struct stRoomMedal
{
    int renderKind = 0;
    QString level;
    QString name;
    QString icon;
    QString background;
    bool isCustom = false;
    QString customIcon;
};
Q_DECLARE_METATYPE(stRoomMedal)
