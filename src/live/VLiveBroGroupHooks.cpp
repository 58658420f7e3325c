// The brothers-group windows' hooks into the live manager and the friend chat window.
#include "VBroGroupHooks.h"
#include "VLiveMgr.h"
#include "vContactManager.h"
#include "vFriendChatManager.h"

#include <QWidget>

// Assigns each hook a lambda that captures nothing and looks its manager up when called. Browser
// and room-entry requests leave as live manager signals, so they take effect through whatever is
// connected to those, while the message and model hooks return the manager's own result.
void registerBroGroupHooks()
{
    VBroGroupHooks* hooks = VBroGroupHooks::getInstance();
    hooks->openBrowser = [](const QString& url, bool half, bool toastVisible) {
        emit VLiveMgr::getInstance()->sigOpenBrowser(url, half, toastVisible);
    };
    hooks->openBrowserSetWidth = [](const QString& url, int width, bool half, bool toastVisible) {
        emit VLiveMgr::getInstance()->sigOpenBrowserSetWidth(url, width, half, toastVisible);
    };
    // Reads the panel afresh on each call, so callers should not keep the result; it is null when
    // there is no panel or it is not a widget.
    hooks->roomWindow = [] { return qobject_cast<QWidget*>(VLiveMgr::getInstance()->roomPanel.data()); };
    hooks->openChat = [](const QString& id, int type) { vFriendChatManager::getInstance()->openChat(id, type); };
    hooks->sendUnionGroupImMsg = [](QSharedPointer<VImMsg> msg) {
        return VLiveMgr::getInstance()->sendUnionGroupImMsg(msg);
    };
    hooks->sendBroGroupImMsg = [](QSharedPointer<VImMsg> msg) {
        return VLiveMgr::getInstance()->sendBroGroupImMsg(msg);
    };
    hooks->buildSenderJson = [](bool animatedFace) {
        return vContactManager::getInstance()->buildSenderJson(animatedFace);
    };
    hooks->groupListModel = [] { return VLiveMgr::getInstance()->getGroupListModel(); };
    hooks->enterRoom = [](const stEnterRoom& room) { emit VLiveMgr::getInstance()->sigEnterRoomByPanel(room); };
}
