// Room presence, room action, microphone, gift, friend and group pushes.
#include "VLiveMgr.h"

#include "VProtoBufMessage.h"

#include <QDebug>

void VLiveMgr::handleEnterRoomBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleEnterRoomBroadcast";
}

void VLiveMgr::handleLeaveRoomBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleLeaveRoomBroadcast";
}

void VLiveMgr::handleRoomActionBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleRoomActionBroadcast";
}

void VLiveMgr::handleLiveRoomSendGiftsBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleLiveRoomSendGiftsBroadcast";
}

void VLiveMgr::handleLiveRoomManagerMicBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleLiveRoomManagerMicBroadcast";
}

void VLiveMgr::handleLiveRoomControlMicBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleLiveRoomControlMicBroadcast";
}

void VLiveMgr::handleUpdateRoomModeBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleUpdateRoomModeBroadcast";
}

void VLiveMgr::handleChatMsgBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleChatMsgBroadcast";
}

void VLiveMgr::handleChangeUserFriendStatus(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleChangeUserFriendStatus";
}

void VLiveMgr::handleUserOnlineOrNot(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleUserOnlineOrNot";
}

void VLiveMgr::handleFriendInfo(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleFriendInfo";
}

void VLiveMgr::handleRoomReportBroadcast(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handleRoomReportBroadcast";
    processRoomReport(pbMsg);
}

void VLiveMgr::handleMemberInfo(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handleMemberInfo";
    processMemberInfo(pbMsg);
}

void VLiveMgr::handleAmendRoomOnlinesBroadcast(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handleAmendRoomOnlinesBroadcast";
    if (!playback)
        processAmendRoomOnlines(pbMsg);
}

void VLiveMgr::handleIntimateBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleIntimateBroadcast";
}

void VLiveMgr::handleBroGroupUpdateDataBroadCast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleBroGroupUpdateDataBroadCast";
}

void VLiveMgr::handleSummerBroBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleSummerBroBroadcast";
}

void VLiveMgr::handleUpdateBroGroupBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleUpdateBroGroupBroadcast";
}

void VLiveMgr::processRoomReport(VProtoMsgPtr)
{
    qInfo() << "VLiveMgr::processRoomReport";
}

void VLiveMgr::processMemberInfo(VProtoMsgPtr)
{
    qInfo() << "VLiveMgr::processMemberInfo";
}

void VLiveMgr::processAmendRoomOnlines(VProtoMsgPtr)
{
    qInfo() << "VLiveMgr::processAmendRoomOnlines";
}
