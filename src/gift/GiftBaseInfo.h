#pragma once

#include <QMetaType>
#include <QString>
#include <Qt>

class QStandardItem;

// One gift inside a gift box or a lucky bag.
struct GiftBaseInfo
{
    QString giftName;
    QString giftId;
};

Q_DECLARE_TYPEINFO(GiftBaseInfo, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(GiftBaseInfo)

// Item roles of the gift-box and lucky-bag models.
enum GiftBaseItemRole
{
    // The item's GiftBaseInfo.
    GiftBaseInfoRole = Qt::UserRole + 1,
    // The container key: the gift box's gift id or the lucky bag's id.
    GiftBaseKeyRole = Qt::UserRole + 2,
};

// A new item holding info and its container key; the model it goes into owns it.
QStandardItem* makeGiftBaseItem(const QString& key, const GiftBaseInfo& info);
