#pragma once

#include <QString>
#include <QVector>

// Stable sort in the friend-list order: users without record last, the
// customer-service account first, online before offline, then by sort letter.
void sortFriendUserIds(QVector<QString>& ids);
