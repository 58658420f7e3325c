#include "LiveRoomCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_UseVideoPkProp(const QString& roomId, const QString& propId)
{
    const QString command = QStringLiteral("LiveRoomCmd.UseVideoPkProp");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    msg.setString(QStringLiteral("propId"), propId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_agreeConnectMic(const QString& inviterId)
{
    const QString command = QStringLiteral("LiveRoomCmd.agreeConnectMic");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("inviterId"), inviterId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_canOpenLive(int pcType)
{
    const QString command = QStringLiteral("LiveRoomCmd.canOpenLive");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt32(QStringLiteral("pcType"), pcType);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_canOpenVideoPk(bool isPC)
{
    const QString command = QStringLiteral("LiveRoomCmd.canOpenVideoPk");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setBool(QStringLiteral("isPC"), isPC);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_cancelConnectMic(const QString& inviteeId)
{
    const QString command = QStringLiteral("LiveRoomCmd.cancelConnectMic");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("inviteeId"), inviteeId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_checkConnectMicRoom(const QString& roomId)
{
    const QString command = QStringLiteral("LiveRoomCmd.checkConnectMicRoom");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_choosePeakedPkPrank(const QString& prank)
{
    const QString command = QStringLiteral("LiveRoomCmd.choosePeakedPkPrank");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("prank"), prank);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_exitConnectMic()
{
    return sendEmptyCommand(QStringLiteral("LiveRoomCmd.exitConnectMic"));
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getAnchorPkYouthModeInfo()
{
    return sendEmptyCommand(QStringLiteral("LiveRoomCmd.getAnchorPkYouthModeInfo"));
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getApplyUnionLiveAnchorList(const QString& roomId)
{
    const QString command = QStringLiteral("LiveRoomCmd.getApplyUnionLiveAnchorList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getCompereUnionRoomInfos()
{
    return sendEmptyCommand(QStringLiteral("LiveRoomCmd.getCompereUnionRoomInfos"));
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getCurrentAnchorLevel(const QString& liveRoomId)
{
    const QString command = QStringLiteral("LiveRoomCmd.getCurrentAnchorLevel");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("liveRoomId"), liveRoomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getFansGroupData(const QString& liveUserId)
{
    const QString command = QStringLiteral("LiveRoomCmd.getFansGroupData");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("liveUserId"), liveUserId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getHeatCardValue(const QString& roomId)
{
    const QString command = QStringLiteral("LiveRoomCmd.getHeatCardValue");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getLiveMicTime(const QString& roomId)
{
    const QString command = QStringLiteral("LiveRoomCmd.getLiveMicTime");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getLivePkBox(const QString& roomId)
{
    const QString command = QStringLiteral("LiveRoomCmd.getLivePkBox");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getLiveRoomData(const QString& roomId)
{
    const QString command = QStringLiteral("LiveRoomCmd.getLiveRoomData");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getLiveRoomLiveList(const QString& roomId)
{
    const QString command = QStringLiteral("LiveRoomCmd.getLiveRoomLiveList");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getLiveUserInfo(const QString& userId, const QString& roomId)
{
    const QString command = QStringLiteral("LiveRoomCmd.getLiveUserInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("userId"), userId);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getMultiConnectMicDataInfo(const QString& roomId)
{
    const QString command = QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getMyFansGroupData()
{
    return sendEmptyCommand(QStringLiteral("LiveRoomCmd.getMyFansGroupData"));
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getNameAndLogo()
{
    return sendEmptyCommand(QStringLiteral("LiveRoomCmd.getNameAndLogo"));
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getPeakedPkInfo()
{
    return sendEmptyCommand(QStringLiteral("LiveRoomCmd.getPeakedPkInfo"));
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getPeakedPkPrankInfo()
{
    return sendEmptyCommand(QStringLiteral("LiveRoomCmd.getPeakedPkPrankInfo"));
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getPrankCardSwitch()
{
    return sendEmptyCommand(QStringLiteral("LiveRoomCmd.getPrankCardSwitch"));
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getSelectedConnectMicFriendList()
{
    return sendEmptyCommand(QStringLiteral("LiveRoomCmd.getSelectedConnectMicFriendList"));
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getSinglePushUrl(const QString& roomId)
{
    const QString command = QStringLiteral("LiveRoomCmd.getSinglePushUrl");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getUnionChannelInfos(int pcType)
{
    const QString command = QStringLiteral("LiveRoomCmd.getUnionChannelInfos");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt32(QStringLiteral("pcType"), pcType);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getUnionVideoRoomDetail(const QString& unionId, const QString& roomId)
{
    const QString command = QStringLiteral("LiveRoomCmd.getUnionVideoRoomDetail");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("unionId"), unionId);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_inviteConnectMic(const QString& inviteeId)
{
    const QString command = QStringLiteral("LiveRoomCmd.inviteConnectMic");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("inviteeId"), inviteeId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_isInFansGroup(const QString& liveUserId, const QString& targetId)
{
    const QString command = QStringLiteral("LiveRoomCmd.isInFansGroup");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("liveUserId"), liveUserId);
    msg.setString(QStringLiteral("targetId"), targetId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_openLivePkBox(const QString& pkId, const QString& boxLogId,
                                                                const QString& roomId, int boxLevel)
{
    const QString command = QStringLiteral("LiveRoomCmd.openLivePkBox");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("pkId"), pkId);
    msg.setString(QStringLiteral("boxLogId"), boxLogId);
    msg.setString(QStringLiteral("roomId"), roomId);
    msg.setInt32(QStringLiteral("boxLevel"), boxLevel);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_openLiveRoom(const QString& name, int aspectRatioType, int pcType)
{
    const QString command = QStringLiteral("LiveRoomCmd.openLiveRoom");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("name"), name);
    msg.setInt32(QStringLiteral("aspectRatioType"), aspectRatioType);
    msg.setInt32(QStringLiteral("pcType"), pcType);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_randomInviteConnectMic()
{
    return sendEmptyCommand(QStringLiteral("LiveRoomCmd.randomInviteConnectMic"));
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_refuseConnectMic(const QString& inviterId)
{
    const QString command = QStringLiteral("LiveRoomCmd.refuseConnectMic");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("inviterId"), inviterId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_reparedConnectMic(const QString& inviteeId)
{
    const QString command = QStringLiteral("LiveRoomCmd.reparedConnectMic");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("inviteeId"), inviteeId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_setPrankCardSwitch(bool flag)
{
    const QString command = QStringLiteral("LiveRoomCmd.setPrankCardSwitch");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setBool(QStringLiteral("flag"), flag);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_useHeatCard(const QString& roomId)
{
    const QString command = QStringLiteral("LiveRoomCmd.useHeatCard");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_usePrankCard(const QString& roomId)
{
    const QString command = QStringLiteral("LiveRoomCmd.usePrankCard");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}
