#pragma once

#include <QString>
#include <QVector>

// Stable sort in the online order of a room: the anchor first (when
// anchorId is given), then by falling member score.
void sortOnlineUserIds(QVector<QString>& ids, const QString& roomId, const QString& anchorId);
