// The mic widgets' hooks into the live manager.
#include "VLiveMgr.h"
#include "VMicLiveHooks.h"

void registerMicLiveHooks()
{
    VMicLiveHooks* hooks = VMicLiveHooks::getInstance();
    Q_UNUSED(hooks)
    // Connect-mic road.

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
