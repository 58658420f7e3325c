/*
 * Binds two web page actions to vGiftManager: one opens the gift panel, the other sends a gift
 * directly. Both handlers read their arguments from the JSON fields, where a missing key yields 0
 * or an empty string.
 */
#include "vGiftPageActions.h"

#include "vGiftManager.h"
#include "VWebActionTable.h"

#include <QJsonObject>

void registerGiftPageActions()
{
    using T = VWebActionTable;
    T::registerAction(T::GiftPanel, [](const QJsonObject& fields) {
        vGiftManager::getInstance()->showGiftPanel(fields.value(QStringLiteral("type")).toInt(), QString(),
                                                   fields.value(QStringLiteral("giftId")).toString());
    });
    // A page's gift (page action 16), sent as the page asked.
    T::registerAction(T::SendGift, [](const QJsonObject& fields) {
        vGiftManager* gifts = vGiftManager::getInstance();
        // Nothing is sent unless updateAnonymous(false) returns true.
        if (gifts->updateAnonymous(false))
            gifts
                ->sendGift(fields.value(QStringLiteral("anchorId")).toString(),
                           fields.value(QStringLiteral("giftId")).toString(),
                           fields.value(QStringLiteral("num")).toInt(),
                           fields.value(QStringLiteral("roomId")).toString(), 1, QString())
                .fail([] {});
    });
}
