/*
 * Sorts the member ids of a room in place, settling the anchor first and comparing the scores held
 * by vRoomInfoManager for the rest.
 */
#include "sortOnlineUserIds.h"

#include "vRoomInfoManager.h"
#include "vRoomUserInfo.h"
#include "VStableMergeSort.h"

#include <QDebug>

void sortOnlineUserIds(QVector<QString>& ids, const QString& roomId, const QString& anchorId)
{
    if (ids.isEmpty())
        return;
    qInfo() << "sort online";
    // Scores are read anew at each comparison; a missing member record is
    // made with score 0.
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    VStableMergeSort::sort(ids.begin(), ids.end(), [rooms, &roomId, &anchorId](const QString& a, const QString& b) {
        // Tested ahead of the scores, so an anchor with score 0 still precedes a member with 500.
        if (!anchorId.isEmpty()) {
            if (a == anchorId)
                return true;
            if (b == anchorId)
                return false;
        }
        const auto memberA = rooms->getRoomUserInfo(roomId, a);
        const auto memberB = rooms->getRoomUserInfo(roomId, b);
        // Without both records there is nothing to compare, and false leaves the pair unordered.
        if (!memberA || !memberB)
            return false;
        return memberA->score > memberB->score;
    });
}
