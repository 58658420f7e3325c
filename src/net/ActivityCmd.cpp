#include "ActivityCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse> ActivityCmd_clickStarMoonLoveGift(const QString& giftId,
                                                                        const QString& sendUserId,
                                                                        const QString& receiverId)
{
    const QString command = QStringLiteral("ActivityCmd.clickStarMoonLoveGift");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("giftId"), giftId);
    msg.setString(QStringLiteral("sendUserId"), sendUserId);
    msg.setString(QStringLiteral("receiverId"), receiverId);
    return sendMessageOnly(msg);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getActivityAwardResultInfo(const QString& targetId,
                                                                             const QString& activityId)
{
    const QString command = QStringLiteral("ActivityCmd.getActivityAwardResultInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("targetId"), targetId);
    msg.setString(QStringLiteral("activityId"), activityId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getActivityBannerTip()
{
    return sendEmptyCommand(QStringLiteral("ActivityCmd.getActivityBannerTip"));
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getActivityPopupBox()
{
    return sendEmptyCommand(QStringLiteral("ActivityCmd.getActivityPopupBox"));
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getActivityPopupBoxDirect()
{
    return sendEmptyCommand(QStringLiteral("ActivityCmd.getActivityPopupBoxDirect"));
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getAnnualPKInfos(const QString& roomId)
{
    const QString command = QStringLiteral("ActivityCmd.getAnnualPKInfos");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getBannerTipsByType()
{
    return sendEmptyCommand(QStringLiteral("ActivityCmd.getBannerTipsByType"));
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getCelebrationBurn(const QString& roomId)
{
    const QString command = QStringLiteral("ActivityCmd.getCelebrationBurn");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getConnectMicBoxInfo(const QString& roomId)
{
    const QString command = QStringLiteral("ActivityCmd.getConnectMicBoxInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getCupidByUserId(const QString& userId)
{
    const QString command = QStringLiteral("ActivityCmd.getCupidByUserId");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("userId"), userId);
    return sendMessageOnly(msg);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getLockGiftIdList()
{
    return sendEmptyMessageOnly(QStringLiteral("ActivityCmd.getLockGiftIdList"));
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getHornDefaultContent(const QString& giftId)
{
    const QString command = QStringLiteral("ActivityCmd.getHornDefaultContent");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("giftId"), giftId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_useHornGift(const QString& content, const QString& roomId,
                                                              const QString& giftId)
{
    const QString command = QStringLiteral("ActivityCmd.useHornGift");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("content"), content);
    msg.setString(QStringLiteral("roomId"), roomId);
    msg.setString(QStringLiteral("giftId"), giftId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getRecreations(const QString& id, const QString& roomId,
                                                                 const QString& toUserId, bool imMsg)
{
    const QString command = QStringLiteral("ActivityCmd.getRecreations");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("id"), id);
    msg.setString(QStringLiteral("roomId"), roomId);
    msg.setString(QStringLiteral("toUserId"), toUserId);
    msg.setBool(QStringLiteral("imMsg"), imMsg);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getRoomAngelInfo(const QString& roomId)
{
    const QString command = QStringLiteral("ActivityCmd.getRoomAngelInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendMessageOnly(msg);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getRoomBuoyInfo(const QString& roomId)
{
    const QString command = QStringLiteral("ActivityCmd.getRoomBuoyInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getRoomRankDecoration(const QString& roomId)
{
    const QString command = QStringLiteral("ActivityCmd.getRoomRankDecoration");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getShowConfigOpenLiveRoomId(int configId)
{
    const QString command = QStringLiteral("ActivityCmd.getShowConfigOpenLiveRoomId");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt32(QStringLiteral("configId"), configId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getSupserStarValue(const QString& anchorId)
{
    const QString command = QStringLiteral("ActivityCmd.getSupserStarValue");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("anchorId"), anchorId);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getTaskRemindInfo(int actionType)
{
    const QString command = QStringLiteral("ActivityCmd.getTaskRemindInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setInt32(QStringLiteral("actionType"), actionType);
    return sendCommand(msg, command);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getWishAngelInfo(const QString& giftId,
                                                                   const QString& anchorId)
{
    const QString command = QStringLiteral("ActivityCmd.getWishAngelInfo");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("giftId"), giftId);
    msg.setString(QStringLiteral("anchorId"), anchorId);
    return sendMessageOnly(msg);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_ignoreTaskRemind()
{
    return sendEmptyCommand(QStringLiteral("ActivityCmd.ignoreTaskRemind"));
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_initGodNobleInfo()
{
    return sendEmptyCommand(QStringLiteral("ActivityCmd.initGodNobleInfo"));
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_openCelebrationBox(const QString& roomId)
{
    const QString command = QStringLiteral("ActivityCmd.openCelebrationBox");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendMessageOnly(msg);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_openCelebrationRed(const QString& roomId)
{
    const QString command = QStringLiteral("ActivityCmd.openCelebrationRed");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    return sendMessageOnly(msg);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_openConnectMicBox(const QString& roomId, int boxId)
{
    const QString command = QStringLiteral("ActivityCmd.openConnectMicBox");
    VProtoBufMessage msg;
    makeCommandMessage(msg, command);
    msg.setString(QStringLiteral("roomId"), roomId);
    msg.setInt32(QStringLiteral("boxId"), boxId);
    return sendCommand(msg, command);
}
