/*
 * Packs a gift and its container key into one model item under separate roles.
 */
#include "GiftBaseInfo.h"

#include <QStandardItem>
#include <QVariant>

QStandardItem* makeGiftBaseItem(const QString& key, const GiftBaseInfo& info)
{
    auto* item = new QStandardItem;
    item->setData(QVariant::fromValue(info), GiftBaseInfoRole);
    item->setData(key, GiftBaseKeyRole);
    return item;
}
