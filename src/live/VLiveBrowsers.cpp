/*
 * Supplies the activity web windows with their browsers and their position over the room, and
 * routes the live manager's open requests to them. The maker and the centring function are
 * installed before the signals are connected, so a request finds both in place.
 */
#include "VLiveBrowsers.h"

#include "vActivityWebResultManager.h"
#include "vBrowser.h"
#include "VLiveMgr.h"

vBrowser* makeLiveBrowser()
{
    // Created without a parent, so no parent object will delete it.
    auto* browser = new vBrowser(nullptr);
    QObject::connect(VLiveMgr::getInstance(), &VLiveMgr::sigSendToastToJs, browser, &vBrowser::sltSendToastToJs);
    return browser;
}

void connectActivityBrowser(VLiveMgr* live)
{
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    results->setBrowserMaker([] { return makeLiveBrowser(); });
    results->setCentreOnRoomWindow(
        [](QWidget* widget, int yOffset) { return VLiveMgr::getInstance()->centerOnLivePanel(widget, yOffset); });
    // qOverload picks the three-argument slot, as the bare name would be ambiguous.
    QObject::connect(live, &VLiveMgr::sigOpenBrowser, results,
                     qOverload<const QString&, bool, bool>(&vActivityWebResultManager::sltOpenBrowser));
    QObject::connect(live, &VLiveMgr::sigOpenBrowserSetWidth, results,
                     &vActivityWebResultManager::sltOpenBrowserSetWidth);
    QObject::connect(live, &VLiveMgr::sigOpenGodBrowser, results, &vActivityWebResultManager::sltOpenGodBrowser);
}
