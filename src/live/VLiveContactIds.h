#pragma once

#include "SharedTables.h"

#include <QString>

// Fixed ids and codes of the contact requests.

// "MyCmd.addFriend": the request was already made.
constexpr int kFriendAlreadyApplied = 134;
// "MyCmd.getUserOptList" type of the stranger rows.
constexpr qint64 kStrangerInfoType = 8224;
// "LiveRoomCmd.addFollow": already followed, counted as success.
constexpr int kFollowAlreadySet = 1016;

// The two system IM accounts (admin and notices): never strangers.
inline bool isSystemImAccount(const QString& userId)
{
    return userId == systemAdminAccount || userId == systemNoticeAccount;
}
