// The PK action bars' hooks into the live manager.
#include "VLiveMgr.h"
#include "VPkActionHooks.h"

void registerPkActionHooks()
{
    VPkActionHooks* hooks = VPkActionHooks::getInstance();
    VLiveMgr* live = VLiveMgr::getInstance();
    hooks->sendInquire = [](const QString& roomId) { return VLiveMgr::sendInquire(roomId); };
    hooks->checkFightRoom = [live](const QString& roomId) { return live->checkFightRoom(roomId); };
    hooks->tempValue = [live](const QString& group, const QString& key) {
        return live->tempSettings.getValue(group, key, QString());
    };
    hooks->setTempValue = [live](const QString& group, const QString& key, const QString& value) {
        live->tempSettings.setValue(group, key, value);
    };
    hooks->openRecharge = [live] { live->openRechargeOnLowBalance(); };
    hooks->enterRoomByPanelExt = [live](const QString& anchorId, bool checkFightRoom, int intoRoomType) {
        emit live->sigEnterRoomByPanelExt(anchorId, checkFightRoom, E_IntoRoomType(intoRoomType));
    };
    hooks->prankPeer = [live](const QString& peerId, bool isPeak) { emit live->sigPrankPeer(peerId, isPeak); };
    hooks->currentAnchorId = [live] { return live->getCurrentAnchorId(nullptr); };
    hooks->getAnchorFightInfo = [live](const QString& anchorId) { return live->getAnchorFightInfo(anchorId); };
    hooks->followPkLevelInfo = [live](QObject* context, std::function<void(const PKLevelInfo& info)> slot) {
        QObject::connect(live, &VLiveMgr::sigChangePkLevelInfo, context, std::move(slot));
    };
    hooks->getAllFightRoomList = [live] { return live->getAllFightRoomList(); };
    hooks->openBrowser = [live](const QString& url) { emit live->sigOpenBrowser(url, false, false); };
}
