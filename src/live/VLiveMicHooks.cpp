// The mic widgets' hooks into the live manager.
#include "VLiveMgr.h"
#include "VMicLiveHooks.h"

void registerMicLiveHooks()
{
    VMicLiveHooks* hooks = VMicLiveHooks::getInstance();
    // Connect-mic road.
    hooks->requestConnectMic = [](int connType) { emit VLiveMgr::getInstance()->sigRequestConnectMic(connType); };
    hooks->confirmConnectMic = [](const QString& userId, int connType, const QString& cameraId) {
        VLiveMgr::getInstance()->confirmApplyConnectMic(userId, connType, cameraId);
    };
    hooks->refuseConfirmConnectMic = [](const QString& anchorId, int connType, bool invited) {
        VLiveMgr::getInstance()->refuseConfirmOrInviteConnectMic(anchorId, connType, invited);
    };

    // Disconnect and switch-room dialogs.

    // Anchor rows.
    hooks->sigEnterRoomByPanelExt = [](const QString& anchorId, bool checkFightRoom, E_IntoRoomType intoRoomType) {
        emit VLiveMgr::getInstance()->sigEnterRoomByPanelExt(anchorId, checkFightRoom, intoRoomType);
    };
    hooks->sigClearSearchText = [] { emit VLiveMgr::getInstance()->sigClearSearchText(); };
    hooks->sigConfirmEnterRoom = [](const QString& anchorId, const QString& roomId, const QString& unionId,
                                    const QString& nickName) {
        emit VLiveMgr::getInstance()->sigConfirmEnterRoom(anchorId, roomId, unionId, nickName);
    };
    hooks->connectUpdateAnchorMicListItem =
        [](QObject* context, std::function<void(const QString&, const QString&, const QString&)> slot) {
            QObject::connect(VLiveMgr::getInstance(), &VLiveMgr::sigUpdateAnchorMicListItem, context, slot);
        };
}
