// The mic widgets' hooks into the live manager.
#include "VEvenWheatLiveHooks.h"
#include "VLiveMgr.h"
#include "VMicLiveHooks.h"
#include "VRoomPassword.h"
#include "stChannelDetail.h"

#include <QObject>
#include <QWidget>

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

    // Multi-anchor rooms.
    hooks->connectOtherRoom = [](const QString& anchorId) { VLiveMgr::connectOtherRoom(anchorId); };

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
    VLiveMgr* live = VLiveMgr::getInstance();
    hooks->disconnectOwnMic = [live](const QString& userId, int position) {
        live->disconnectMic(userId, position, false, true).fail([] {});
    };
    hooks->withdrawMicApplication = [live](const QString& userId, int position) {
        live->refuseConnectMic(userId, position, true);
    };
    hooks->closeConnectMicBroadCast = [live](bool full) {
        if (full)
            emit live->sigCloseConnectMicBroadCastFull();
        else
            emit live->sigCloseConnectMicBroadCast();
    };
    hooks->closeLiveRoom = [live] { emit live->sigCloseLiveRoom(true); };
    hooks->searchAnchor = [live](const QString& anchorId) { return live->getAnchorMicSearch(anchorId); };
    hooks->channelAccess = [live](const QString& roomId, const QString& unionId) {
        return live->getChannelDetail(unionId, roomId).then([](const stChannelDetail& detail) { return detail.result; });
    };
    // The dialog is the owner's child, its password handed to the owner's sltInputRoomPassword.
    hooks->askRoomPassword = [live](QWidget* owner, const QString& roomId) {
        auto* dialog = owner->findChild<VRoomPassword*>(QString(), Qt::FindDirectChildrenOnly);
        if (!dialog) {
            dialog = new VRoomPassword(owner);
            QObject::connect(dialog, SIGNAL(sigInputRoomPassword(QString)), owner, SLOT(sltInputRoomPassword(QString)));
        }
        dialog->setRoomId(roomId, false);
        return live->runRoomPasswordDialog(dialog, roomId);
    };
    hooks->updateAnchorMicListItem = [live](const QString& anchorId, const QString& roomId, const QString& unionId) {
        emit live->sigUpdateAnchorMicListItem(anchorId, roomId, unionId);
    };
    hooks->clearSearchAnchorList = [live] { emit live->sigClearSearchAnchorList(); };
    // Going live and the live level.
    hooks->unionChannels = [live] { return live->unionChannels; };
    hooks->currentAnchorLevel = [live] { return live->getCurrentAnchorLevel(live->currentRoomId); };
    hooks->anchorsLevel = [live](bool flag) { live->getAnchorsLevel(flag); };
    hooks->unionGradeModel = [live] { return live->getUnionGradeModel(); };
    hooks->buildH5Url = [](QUrl& url) { VLiveMgr::buildH5Url(url); };

    // The host's mic queue.
    hooks->acceptConnectMic = [live](const QString& userId, int micType) { live->acceptConnectMic(userId, micType); };
    hooks->refuseConnectMic = [live](const QString& userId, int micType) {
        live->refuseConnectMic(userId, micType, false);
    };
    hooks->addMicTime = [live](const QString& userId, int micType) { live->doubleLiveTime(userId, micType); };
    hooks->muteMic = [live](const QString& userId, int micType) { return live->closeMic(userId, micType); };
    hooks->unmuteMic = [live](const QString& userId, int micType) { return live->openMic(userId, micType); };
    hooks->takeOffMic = [live](const QString& userId, int micType) {
        live->disconnectMic(userId, micType, false, false).fail([] {});
    };
    hooks->micList = [live] { return live->getMicUserIds(); };
    hooks->isChannelManager = [] { return VLiveMgr::isChannelManager(); };
    hooks->askMsgToConnectMic = [live](const QString& text) { emit live->sigAskMsgToConnetMic(text); };
    hooks->connectControlMic = [live](QObject* context, std::function<void(bool)> slot) {
        QObject::connect(live, &VLiveMgr::sigLiveRoomControlMic, context, slot);
    };
    hooks->connectGotoMicListTab = [live](QObject* context, std::function<void()> slot) {
        QObject::connect(live, &VLiveMgr::sigGotoMicListTab, context, slot);
    };
    hooks->connectClearSearchAnchorList = [live](QObject* context, std::function<void()> slot) {
        QObject::connect(live, &VLiveMgr::sigClearSearchAnchorList, context, slot);
    };
    hooks->connectConfirmEnterRoom =
        [live](QObject* context,
               std::function<void(const QString&, const QString&, const QString&, const QString&)> slot) {
            QObject::connect(live, &VLiveMgr::sigConfirmEnterRoom, context, slot);
        };
    registerEvenWheatLiveHooks();
}
