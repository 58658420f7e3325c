#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Stable sort that puts the ids of order first, in its order; the others
// follow in their previous order.
void sortUserIdsByList(QVector<QString>& ids, QStringList order);
