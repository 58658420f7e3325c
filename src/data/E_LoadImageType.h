#pragma once

#include <QMetaType>

// Image kinds of the image cache; any other value is no kind.
enum E_LoadImageType
{
    E_LoadImage_Avatar = 1,
    E_LoadImage_HeadFrame = 2,
    E_LoadImage_Mount = 3,
    E_LoadImage_CuteIcon = 4,
};

Q_DECLARE_METATYPE(E_LoadImageType)
