#include "vUserPageActions.h"

#include "vUserInfoPanelManager.h"
#include "VWebActionTable.h"

#include <QJsonObject>

void registerUserPageActions()
{
    VWebActionTable::registerAction(VWebActionTable::UserCard, [](const QJsonObject& fields) {
        vUserInfoPanelManager::getInstance()->showUserInfoPanel(fields.value(QStringLiteral("userId")).toString(),
                                                                false);
    });
}
