// The real-name windows' hooks into the live manager.
#include "VLiveMgr.h"
#include "VRealNameLiveHooks.h"

#include <QWidget>

// Fills the callbacks of the VRealNameLiveHooks instance with lambdas that forward to VLiveMgr.
// Each lambda looks the manager up when it runs, not at registration.
void registerRealNameLiveHooks()
{
    VRealNameLiveHooks* hooks = VRealNameLiveHooks::getInstance();
    // The cast yields null when roomPanel is empty or holds something other than a widget, so a
    // caller has to check the result.
    hooks->roomWindow = [] { return qobject_cast<QWidget*>(VLiveMgr::getInstance()->roomPanel.data()); };
    hooks->centerOnLivePanel = [](QWidget* widget, int yOffset) {
        return VLiveMgr::getInstance()->centerOnLivePanel(widget, yOffset);
    };
    hooks->connectChecking = [](QObject* context, std::function<void(const sendGiftData&, int)> slot) {
        // The context object bounds the connection: Qt drops it when context is destroyed. Each
        // call adds one more connection, because Qt cannot make a functor slot unique.
        QObject::connect(VLiveMgr::getInstance(), &VLiveMgr::sigChecking, context, slot);
    };
    hooks->createUploadChannel = [](int type, const QStringList& names) {
        return VLiveMgr::getInstance()->createUploadChannel(type, names);
    };
    hooks->uploadImage = [](const QList<stUploadInfo>& channels, const QList<QByteArray>& files) {
        return VLiveMgr::getInstance()->uploadImage(channels, files);
    };
    hooks->sendGetMsgCode = [](const QString& phone, int type) {
        return VLiveMgr::getInstance()->sendGetMsgCode(phone, type);
    };
}
