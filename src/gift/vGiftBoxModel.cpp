/*
 * Mirrors the gift manager's boxes as flat rows by comparing the present rows with the new list.
 * Each row is identified by the pair of box id and gift id, so one gift may stand under several
 * boxes. An update first indexes the rows, then inserts what is new, and removes what is left over
 * last.
 */
#include "vGiftBoxModel.h"

#include "GiftBaseInfo.h"
#include "GiftBoxInfo.h"
#include "vGiftManager.h"

#include <QHash>
#include <QList>
#include <QStandardItem>
#include <QVariant>
#include <QVector>

vGiftBoxModel::vGiftBoxModel(QObject* parent)
    : QStandardItemModel(parent)
{
    connect(vGiftManager::getInstance(), &vGiftManager::sigGiftBoxInfoUpdate, this,
            &vGiftBoxModel::sltGiftBoxInfoUpdate);
    // Fills the model at once, as the signal reports only later updates.
    sltGiftBoxInfoUpdate();
}

void vGiftBoxModel::sltGiftBoxInfoUpdate()
{
    const QVector<GiftBoxInfo> boxes = vGiftManager::getInstance()->getGiftBoxInfos();
    // Present items by box id, then gift id; a second row of one pair is obsolete.
    QHash<QString, QHash<QString, QStandardItem*>> present;
    QList<QStandardItem*> obsolete;
    for (int row = 0; row < rowCount(); ++row) {
        QStandardItem* cell = item(row, 0);
        if (!cell)
            continue;
        const QString giftId = cell->data(GiftBaseInfoRole).value<GiftBaseInfo>().giftId;
        // A reference into the hash, null for a pair met for the first time. When two rows have
        // the same pair, the earlier one becomes obsolete and the later one takes the slot.
        QStandardItem*& slot = present[cell->data(GiftBaseKeyRole).toString()][giftId];
        if (slot)
            obsolete.append(slot);
        slot = cell;
    }
    int position = 0;
    for (const GiftBoxInfo& box : boxes) {
        for (const GiftBaseInfo& gift : box.giftBoxGiftInfos) {
            const auto inBox = present.find(box.giftId);
            // remove() tests and consumes in one step: what remains in the hash after the loops is
            // no longer in the list.
            const bool kept = inBox != present.end() && inBox->remove(gift.giftId) > 0;
            if (!kept)
                insertRow(position, makeGiftBaseItem(box.giftId, gift));
            ++position;
        }
    }
    for (const QHash<QString, QStandardItem*>& inBox : qAsConst(present))
        obsolete.append(inBox.values());
    // row() is asked anew for each item, since every removal shifts the rows below it.
    for (QStandardItem* cell : qAsConst(obsolete))
        removeRow(cell->row());
}
