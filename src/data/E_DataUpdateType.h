#pragma once

#include <QMetaType>

// What changed in a user record.
enum E_DataUpdateType
{
    E_DataUpdate_Data = 1,
    E_DataUpdate_Online = 2,
    E_DataUpdate_Room = 3,
};

Q_DECLARE_METATYPE(E_DataUpdateType)
