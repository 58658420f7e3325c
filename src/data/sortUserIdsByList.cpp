/*
 * Ranks ids by their first position in order: with order y, x the ids p, x, q, y become y, x, p,
 * q.
 */
#include "sortUserIdsByList.h"

#include "VStableMergeSort.h"

void sortUserIdsByList(QVector<QString>& ids, QStringList order)
{
    if (ids.isEmpty())
        return;
    VStableMergeSort::sort(ids.begin(), ids.end(), [order](const QString& a, const QString& b) {
        const int posA = order.indexOf(a);
        const int posB = order.indexOf(b);
        // An unlisted b yields only to a listed a; two unlisted ids compare equal.
        if (posB == -1)
            return posA != -1;
        return posA != -1 && posA < posB;
    });
}
