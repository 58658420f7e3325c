#include "LiveRoomCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_UseVideoPkProp(const QString& roomId, const QString& propId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.UseVideoPkProp"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setString(QStringLiteral("propId"), propId);
    });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_agreeConnectMic(const QString& inviterId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.agreeConnectMic"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("inviterId"), inviterId); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_canOpenLive(int pcType)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.canOpenLive"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setInt32(QStringLiteral("pcType"), pcType); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_canOpenVideoPk(bool isPC)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.canOpenVideoPk"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setBool(QStringLiteral("isPC"), isPC); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_cancelConnectMic(const QString& inviteeId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.cancelConnectMic"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("inviteeId"), inviteeId); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_checkConnectMicRoom(const QString& roomId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.checkConnectMicRoom"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_choosePeakedPkPrank(const QString& prank)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.choosePeakedPkPrank"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("prank"), prank); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_exitConnectMic()
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.exitConnectMic"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getAnchorPkYouthModeInfo()
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getAnchorPkYouthModeInfo"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getApplyUnionLiveAnchorList(const QString& roomId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getApplyUnionLiveAnchorList"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getCompereUnionRoomInfos()
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getCompereUnionRoomInfos"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getCurrentAnchorLevel(const QString& liveRoomId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getCurrentAnchorLevel"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("liveRoomId"), liveRoomId); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getFansGroupData(const QString& liveUserId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getFansGroupData"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("liveUserId"), liveUserId); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getHeatCardValue(const QString& roomId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getHeatCardValue"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getLiveMicTime(const QString& roomId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getLiveMicTime"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getLivePkBox(const QString& roomId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getLivePkBox"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getLiveRoomData(const QString& roomId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getLiveRoomData"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getLiveRoomLiveList(const QString& roomId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getLiveRoomLiveList"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getLiveUserInfo(const QString& userId, const QString& roomId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("userId"), userId);
        msg.setString(QStringLiteral("roomId"), roomId);
    });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getMultiConnectMicDataInfo(const QString& roomId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getMultiConnectMicDataInfo"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getMyFansGroupData()
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getMyFansGroupData"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getNameAndLogo()
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getNameAndLogo"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getPeakedPkInfo()
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getPeakedPkInfo"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getPeakedPkPrankInfo()
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getPeakedPkPrankInfo"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getPrankCardSwitch()
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getPrankCardSwitch"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getSelectedConnectMicFriendList()
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getSelectedConnectMicFriendList"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getSinglePushUrl(const QString& roomId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getSinglePushUrl"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getUnionChannelInfos(int pcType)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getUnionChannelInfos"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setInt32(QStringLiteral("pcType"), pcType); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_getUnionVideoRoomDetail(const QString& unionId, const QString& roomId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.getUnionVideoRoomDetail"), SendAs::Command,
                        [&](VProtoBufMessage& msg) {
                            msg.setString(QStringLiteral("unionId"), unionId);
                            msg.setString(QStringLiteral("roomId"), roomId);
                        });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_inviteConnectMic(const QString& inviteeId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.inviteConnectMic"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("inviteeId"), inviteeId); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_isInFansGroup(const QString& liveUserId, const QString& targetId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.isInFansGroup"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("liveUserId"), liveUserId);
        msg.setString(QStringLiteral("targetId"), targetId);
    });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_openLivePkBox(const QString& pkId, const QString& boxLogId,
                                                                const QString& roomId, int boxLevel)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.openLivePkBox"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("pkId"), pkId);
        msg.setString(QStringLiteral("boxLogId"), boxLogId);
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setInt32(QStringLiteral("boxLevel"), boxLevel);
    });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_openLiveRoom(const QString& name, int aspectRatioType, int pcType)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.openLiveRoom"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("name"), name);
        msg.setInt32(QStringLiteral("aspectRatioType"), aspectRatioType);
        msg.setInt32(QStringLiteral("pcType"), pcType);
    });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_randomInviteConnectMic()
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.randomInviteConnectMic"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_refuseConnectMic(const QString& inviterId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.refuseConnectMic"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("inviterId"), inviterId); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_reparedConnectMic(const QString& inviteeId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.reparedConnectMic"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("inviteeId"), inviteeId); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_setPrankCardSwitch(bool flag)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.setPrankCardSwitch"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setBool(QStringLiteral("flag"), flag); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_useHeatCard(const QString& roomId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.useHeatCard"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> LiveRoomCmd_usePrankCard(const QString& roomId)
{
    return buildAndSend(QStringLiteral("LiveRoomCmd.usePrankCard"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}
