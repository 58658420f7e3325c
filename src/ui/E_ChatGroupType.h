#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>

// Contact groups of the friend chat lists.
enum E_ChatGroupType : int
{
    E_Stranger = 1,
    E_Friend = 2,
    E_CloseFriend = 3,
    E_GroupChat = 4,
};

Q_DECLARE_METATYPE(E_ChatGroupType)

// The groups' titles, built at start-up and never changed.
inline const QMap<int, QString> kChatGroupTitles {
    { E_Stranger, QStringLiteral("陌生人") },
    { E_Friend, QStringLiteral("好友") },
    { E_CloseFriend, QStringLiteral("亲密好友") },
    { E_GroupChat, QStringLiteral("群聊") },
};

// The title of a group; empty for any other value.
inline QString chatGroupTitle(int type)
{
    return kChatGroupTitles.value(type);
}
