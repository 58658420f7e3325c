// The mic widgets' requests of the live manager.
#include "stChannelDetail.h"
#include "VLiveMgr.h"
#include "VRoomPassword.h"

#include <QObject>
#include <QWidget>

void VLiveMgr::requestConnectMic(int connType)
{
    emit sigRequestConnectMic(connType);
}

bool VLiveMgr::isRoomChannelManager()
{
    return isChannelManager();
}

void VLiveMgr::closeLiveRoom()
{
    emit sigCloseLiveRoom(true);
}

QtPromise::QPromise<int> VLiveMgr::channelAccess(const QString& roomId, const QString& unionId)
{
    return getChannelDetail(unionId, roomId).then([](const stChannelDetail& detail) { return detail.result; });
}

QVector<stUnionChannel> VLiveMgr::unionChannelList()
{
    return unionChannels;
}

void VLiveMgr::connectAnchorRoom(const QString& anchorId)
{
    connectOtherRoom(anchorId);
}

void VLiveMgr::closeConnectMicBroadCast(bool full)
{
    if (full)
        emit sigCloseConnectMicBroadCastFull();
    else
        emit sigCloseConnectMicBroadCast();
}

// The dialog is the owner's child, its password handed to the owner's sltInputRoomPassword.
QtPromise::QPromise<int> VLiveMgr::askRoomPassword(QWidget* owner, const QString& roomId)
{
    auto* dialog = owner->findChild<VRoomPassword*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new VRoomPassword(owner);
        QObject::connect(dialog, SIGNAL(sigInputRoomPassword(QString)), owner, SLOT(sltInputRoomPassword(QString)));
    }
    dialog->setRoomId(roomId, false);
    return runRoomPasswordDialog(dialog, roomId);
}

void VLiveMgr::updateAnchorMicListItem(const QString& anchorId, const QString& roomId, const QString& unionId)
{
    emit sigUpdateAnchorMicListItem(anchorId, roomId, unionId);
}

void VLiveMgr::clearSearchAnchorList()
{
    emit sigClearSearchAnchorList();
}

void VLiveMgr::clearSearchText()
{
    emit sigClearSearchText();
}

void VLiveMgr::confirmEnterRoom(const QString& anchorId, const QString& roomId, const QString& unionId,
                                const QString& nickName)
{
    emit sigConfirmEnterRoom(anchorId, roomId, unionId, nickName);
}

void VLiveMgr::askMsgToConnectMic(const QString& text)
{
    emit sigAskMsgToConnetMic(text);
}
