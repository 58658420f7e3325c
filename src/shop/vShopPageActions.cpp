/*
 * Lets a web page's Payment action open the payment window.
 */
#include "vShopPageActions.h"

#include "vPayment.h"
#include "VWebActionTable.h"

#include <QJsonObject>

void registerShopPageActions()
{
    VWebActionTable::registerAction(VWebActionTable::Payment, [](const QJsonObject& fields) {
        // A missing or non-numeric type becomes 0.
        vPayment::getInstance()->showPayment(fields.value(QStringLiteral("type")).toInt());
    });
}
