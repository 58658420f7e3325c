/*
 * Registers the web action that opens the vote menu and the test for widgets inside a browser;
 * both fetch their singleton only when called.
 */
#include "vActivityPageActions.h"

#include "vActivityWebResultManager.h"
#include "voteMenu.h"
#include "VWebActionTable.h"

#include <QJsonObject>

void registerActivityPageActions()
{
    VWebActionTable::registerAction(VWebActionTable::VoteMenu, [](const QJsonObject&) {
        voteMenu::getInstance()->openVoteMenu(E_VoteTab_Voting, false);
    });
    VWebActionTable::setInBrowserCheck(
        [](const QWidget* view) { return vActivityWebResultManager::getInstance()->isInBrowser(view); });
}
