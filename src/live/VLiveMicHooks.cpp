// The mic widgets' hooks into the live manager.
#include "VLiveMgr.h"
#include "VMicLiveHooks.h"

void registerMicLiveHooks()
{
    VMicLiveHooks* hooks = VMicLiveHooks::getInstance();
    Q_UNUSED(hooks)
    // Connect-mic road.
    hooks->requestConnectMic = [](int connType) { emit VLiveMgr::getInstance()->sigRequestConnectMic(connType); };
    hooks->confirmConnectMic = [](const QString& userId, int connType, const QString& cameraId) {
        VLiveMgr::getInstance()->confirmApplyConnectMic(userId, connType, cameraId);
    };
    hooks->refuseConfirmConnectMic = [](const QString& anchorId, int connType, bool invited) {
        VLiveMgr::getInstance()->refuseConfirmOrInviteConnectMic(anchorId, connType, invited);
    };

    // Disconnect and switch-room dialogs.
}
