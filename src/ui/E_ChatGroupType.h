#pragma once

#include <QMetaType>

// Contact groups of the friend chat lists.
enum E_ChatGroupType : int
{
    E_Stranger = 1,
    E_Friend = 2,
    E_CloseFriend = 3,
    E_GroupChat = 4,
};

Q_DECLARE_METATYPE(E_ChatGroupType)
