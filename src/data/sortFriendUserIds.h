#pragma once

#include <QString>
#include <QVector>

// Stable sort in the friend-list order: users without a record last, the
// customer-service account first, online before offline, unread before read,
// newer last message first, then by sort letter.
void sortFriendUserIds(QVector<QString>& ids);
