#include "VLiveBrowsers.h"

#include "VLiveMgr.h"
#include "vActivityWebResultManager.h"
#include "vBrowser.h"

vBrowser* makeLiveBrowser()
{
    auto* browser = new vBrowser(nullptr);
    QObject::connect(VLiveMgr::getInstance(), &VLiveMgr::sigSendToastToJs, browser, &vBrowser::sltSendToastToJs);
    return browser;
}

void connectActivityBrowser(VLiveMgr* live)
{
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    results->setBrowserMaker([] { return makeLiveBrowser(); });
    QObject::connect(live, &VLiveMgr::sigOpenBrowser, results, &vActivityWebResultManager::sltOpenBrowser);
}
