#include "ActivityCmd.h"

#include "VCommandSend.h"
#include "VProtoBufMessage.h"

QtPromise::QPromise<KxServerResponse>
ActivityCmd_clickStarMoonLoveGift(const QString& giftId, const QString& sendUserId, const QString& receiverId)
{
    return buildAndSend(QStringLiteral("ActivityCmd.clickStarMoonLoveGift"), SendAs::MessageOnly,
                        [&](VProtoBufMessage& msg) {
                            msg.setString(QStringLiteral("giftId"), giftId);
                            msg.setString(QStringLiteral("sendUserId"), sendUserId);
                            msg.setString(QStringLiteral("receiverId"), receiverId);
                        });
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getActivityAwardResultInfo(const QString& targetId,
                                                                             const QString& activityId)
{
    return buildAndSend(QStringLiteral("ActivityCmd.getActivityAwardResultInfo"), SendAs::Command,
                        [&](VProtoBufMessage& msg) {
                            msg.setString(QStringLiteral("targetId"), targetId);
                            msg.setString(QStringLiteral("activityId"), activityId);
                        });
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getActivityBannerTip()
{
    return buildAndSend(QStringLiteral("ActivityCmd.getActivityBannerTip"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getActivityPopupBox()
{
    return buildAndSend(QStringLiteral("ActivityCmd.getActivityPopupBox"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getActivityPopupBoxDirect()
{
    return buildAndSend(QStringLiteral("ActivityCmd.getActivityPopupBoxDirect"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getAnnualPKInfos(const QString& roomId)
{
    return buildAndSend(QStringLiteral("ActivityCmd.getAnnualPKInfos"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getBannerTipsByType()
{
    return buildAndSend(QStringLiteral("ActivityCmd.getBannerTipsByType"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getCelebrationBurn(const QString& roomId)
{
    return buildAndSend(QStringLiteral("ActivityCmd.getCelebrationBurn"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getConnectMicBoxInfo(const QString& roomId)
{
    return buildAndSend(QStringLiteral("ActivityCmd.getConnectMicBoxInfo"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getCupidByUserId(const QString& userId)
{
    return buildAndSend(QStringLiteral("ActivityCmd.getCupidByUserId"), SendAs::MessageOnly,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("userId"), userId); });
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getLockGiftIdList()
{
    return buildAndSend(QStringLiteral("ActivityCmd.getLockGiftIdList"), SendAs::MessageOnly);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getRecreations(const QString& id, const QString& roomId,
                                                                 const QString& toUserId, bool imMsg)
{
    return buildAndSend(QStringLiteral("ActivityCmd.getRecreations"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("id"), id);
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setString(QStringLiteral("toUserId"), toUserId);
        msg.setBool(QStringLiteral("imMsg"), imMsg);
    });
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getRoomAngelInfo(const QString& roomId)
{
    return buildAndSend(QStringLiteral("ActivityCmd.getRoomAngelInfo"), SendAs::MessageOnly,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getRoomBuoyInfo(const QString& roomId)
{
    return buildAndSend(QStringLiteral("ActivityCmd.getRoomBuoyInfo"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getRoomRankDecoration(const QString& roomId)
{
    return buildAndSend(QStringLiteral("ActivityCmd.getRoomRankDecoration"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getShowConfigOpenLiveRoomId(int configId)
{
    return buildAndSend(QStringLiteral("ActivityCmd.getShowConfigOpenLiveRoomId"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setInt32(QStringLiteral("configId"), configId); });
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getSupserStarValue(const QString& anchorId)
{
    return buildAndSend(QStringLiteral("ActivityCmd.getSupserStarValue"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("anchorId"), anchorId); });
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getTaskRemindInfo(int actionType)
{
    return buildAndSend(QStringLiteral("ActivityCmd.getTaskRemindInfo"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setInt32(QStringLiteral("actionType"), actionType); });
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_getWishAngelInfo(const QString& giftId, const QString& anchorId)
{
    return buildAndSend(QStringLiteral("ActivityCmd.getWishAngelInfo"), SendAs::MessageOnly,
                        [&](VProtoBufMessage& msg) {
                            msg.setString(QStringLiteral("giftId"), giftId);
                            msg.setString(QStringLiteral("anchorId"), anchorId);
                        });
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_ignoreTaskRemind()
{
    return buildAndSend(QStringLiteral("ActivityCmd.ignoreTaskRemind"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_initGodNobleInfo()
{
    return buildAndSend(QStringLiteral("ActivityCmd.initGodNobleInfo"), SendAs::Command);
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_openCelebrationBox(const QString& roomId)
{
    return buildAndSend(QStringLiteral("ActivityCmd.openCelebrationBox"), SendAs::MessageOnly,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_openCelebrationRed(const QString& roomId)
{
    return buildAndSend(QStringLiteral("ActivityCmd.openCelebrationRed"), SendAs::MessageOnly,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("roomId"), roomId); });
}

QtPromise::QPromise<KxServerResponse> ActivityCmd_openConnectMicBox(const QString& roomId, int boxId)
{
    return buildAndSend(QStringLiteral("ActivityCmd.openConnectMicBox"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setInt32(QStringLiteral("boxId"), boxId);
    });
}
