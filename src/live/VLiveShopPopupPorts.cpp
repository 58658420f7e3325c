// What the recharge popups and the customer-service links ask of the live manager.
#include "vBrowser.h"
#include "vFriendChatManager.h"
#include "vGiftManager.h"
#include "VLiveBrowsers.h"
#include "VLiveMgr.h"
#include "vServiceChatWidget.h"

#include <QWidget>

// Members of VLiveMgr that pass calls on to the service chat, the friend chat, the gift manager
// and the browser window. makeBrowserWindow returns the browser as a plain QWidget, and
// loadBrowserUrl casts it back before loading.
void VLiveMgr::openServiceChat(QWidget* serviceChat, bool inRoom)
{
    if (auto* chat = qobject_cast<vServiceChatWidget*>(serviceChat))
        chat->openServiceChat(inRoom);
}

void VLiveMgr::openServiceConversation()
{
    vFriendChatManager::getInstance()->openServiceConversation();
}

void VLiveMgr::hideGiftPanel()
{
    vGiftManager::getInstance()->hideGiftPanel();
}

QWidget* VLiveMgr::makeBrowserWindow()
{
    return makeLiveBrowser();
}

void VLiveMgr::loadBrowserUrl(QWidget* browser, const QString& url, bool hideTitleButtons)
{
    // Null or a widget that is not a vBrowser is ignored, and the caller gets no notice that
    // nothing was loaded.
    if (auto* page = qobject_cast<vBrowser*>(browser))
        page->loadUrl(url, hideTitleButtons);
}
