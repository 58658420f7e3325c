#pragma once

#include <QString>

// One pending PK box of a room, in the order the server listed it.
struct PkBoxInfo
{
    QString pkId;
    QString boxLogId;
    QString roomId;
    int countDown = 0;
    int boxLevel = 0;
};

// What an opened box gave.
struct PkBoxOpenInfo
{
    int boxLevel = 0;
    QString boxName;
    QString giftId;
    QString giftName;
    QString nickname;
};
