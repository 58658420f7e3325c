#pragma once

#include <QString>
#include <QVector>

#include <functional>

// Stable sort in the friend-list order: users without a record last, the
// customer-service account first, online before offline, unread before read,
// newer last message first, then by sort letter.
void sortFriendUserIds(QVector<QString>& ids);

// The time of the newest message with a user; the friend chat installs it
// (without it every time reads as 0).
using FriendLastMessageTime = std::function<quint64(const QString& userId)>;
void setFriendLastMessageTime(FriendLastMessageTime lookup);
