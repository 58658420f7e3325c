#include "sortOnlineUserIds.h"

#include "vRoomInfoManager.h"
#include "vRoomUserInfo.h"
#include "VStableMergeSort.h"

#include <QDebug>
#include <QHash>

namespace {

// Score of each id with a member record in the room (made when missing);
// ids without one (empty id or room) are left out.
QHash<QString, qint64> memberScores(const QVector<QString>& ids, const QString& roomId)
{
    QHash<QString, qint64> scores;
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    scores.reserve(ids.size());
    for (const QString& id : ids) {
        if (const auto member = rooms->getRoomUserInfo(roomId, id))
            scores.insert(id, member->score);
    }
    return scores;
}

} // namespace

void sortOnlineUserIds(QVector<QString>& ids, const QString& roomId, const QString& anchorId)
{
    if (ids.isEmpty())
        return;
    qInfo() << "sort online";
    // Scores do not change during a sort, so they are read once, not per comparison.
    const QHash<QString, qint64> scores = memberScores(ids, roomId);
    VStableMergeSort::sort(ids.begin(), ids.end(), [&scores, &anchorId](const QString& a, const QString& b) {
        if (!anchorId.isEmpty()) {
            if (a == anchorId)
                return true;
            if (b == anchorId)
                return false;
        }
        const auto scoreA = scores.constFind(a);
        const auto scoreB = scores.constFind(b);
        if (scoreA == scores.cend() || scoreB == scores.cend())
            return false;
        return scoreA.value() > scoreB.value();
    });
}
