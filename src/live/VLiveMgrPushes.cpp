#include "VLiveMgr.h"

#include "KxPromiseError.h"
#include "VLivePanel.h"
#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"
#include "vDailyComsumptionLimitWidget.h"

#include <QDebug>

#include <exception>

// The pushes the live manager handles itself, by name as in Config/ProtoKey.json.
void VLiveMgr::registerBroadcastHandlers()
{
    registerRoomPushes();
    registerNoticePushes();
    registerUserPushes();
}
void VLiveMgr::registerRoomPushes()
{
    registerBroadcastHandler(QStringLiteral("RoomResult.EnterRoomBroadcast"), &VLiveMgr::handleEnterRoomBroadcast);
    registerBroadcastHandler(QStringLiteral("RoomResult.LeaveRoomBroadcast"), &VLiveMgr::handleLeaveRoomBroadcast);
    registerBroadcastHandler(QStringLiteral("RoomResult.RoomActionBroadcast"), &VLiveMgr::handleRoomActionBroadcast);
    registerBroadcastHandler(QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast"), &VLiveMgr::handleLiveRoomSendGiftsBroadcast);
    registerBroadcastHandler(QStringLiteral("LiveResult.LiveRoomManagerMicBroadcast"), &VLiveMgr::handleLiveRoomManagerMicBroadcast);
    registerBroadcastHandler(QStringLiteral("LiveResult.LiveRoomControlMicBroadcast"), &VLiveMgr::handleLiveRoomControlMicBroadcast);
    registerBroadcastHandler(QStringLiteral("LiveResult.UpdateRoomModeBroadcast"), &VLiveMgr::handleUpdateRoomModeBroadcast);
    registerBroadcastHandler(QStringLiteral("MessageResult.ChatMsgBroadcast"), &VLiveMgr::handleChatMsgBroadcast);
    registerBroadcastHandler(QStringLiteral("UserResult.UserServiceBroadcast"), &VLiveMgr::handleUserServiceBroadcast);
    registerBroadcastHandler(QStringLiteral("UserResult.ChangeUserFriendStatus"), &VLiveMgr::handleChangeUserFriendStatus);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.OfficialBroadcast"), &VLiveMgr::handleOfficialBroadcast);
    registerBroadcastHandler(QStringLiteral("UserResult.UserOnlineOrNot"), &VLiveMgr::handleUserOnlineOrNot);
    registerBroadcastHandler(QStringLiteral("PetResult.FriendInfo"), &VLiveMgr::handleFriendInfo);
    registerBroadcastHandler(QStringLiteral("RoomResult.HandleRoomReportBroadcast"), &VLiveMgr::handleRoomReportBroadcast);
    registerBroadcastHandler(QStringLiteral("ActivityResult.ActivityInTimeBroadcat"), &VLiveMgr::handleActivityInTimeBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.CommonBroadCast"), &VLiveMgr::handleCommonBroadCast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.CPMData"), &VLiveMgr::handleCPMData);
    registerBroadcastHandler(QStringLiteral("UserResult.UpdateAttributes"), &VLiveMgr::handleUpdateAttributes);
}

void VLiveMgr::registerNoticePushes()
{
    registerBroadcastHandler(QStringLiteral("MessageResult.ShowMessageBroadcast"), &VLiveMgr::handleShowMessageBroadcast);
    registerBroadcastHandler(QStringLiteral("LiveResult.AnchorFightInfo"), &VLiveMgr::handleAnchorFightInfo);
    registerBroadcastHandler(QStringLiteral("CommonResult.UploadLogBroadcast"), &VLiveMgr::handleUploadLogBroadcast);
    registerBroadcastHandler(QStringLiteral("MessageResult.NewMessageBroadcast"), &VLiveMgr::handleNewMessageBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.ToastBroadcast"), &VLiveMgr::handleToastBroadcast);
    registerBroadcastHandler(QStringLiteral("RoomResult.MemberInfo"), &VLiveMgr::handleMemberInfo);
    registerBroadcastHandler(QStringLiteral("RoomResult.AmendRoomOnlinesBroadcast"), &VLiveMgr::handleAmendRoomOnlinesBroadcast);
    registerBroadcastHandler(QStringLiteral("ActivityResult.PopupBox"), &VLiveMgr::handlePopupBox);
    registerBroadcastHandler(QStringLiteral("ActivityResult.PopupBoxs"), &VLiveMgr::handlePopupBoxs);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.PopupBoxBroadcast"), &VLiveMgr::handlePopupBoxBroadcast);
    registerBroadcastHandler(QStringLiteral("MessageResult.ShowDialoagOrToastBroadcast"), &VLiveMgr::handleShowDialogOrToastBroadcast);
    registerBroadcastHandler(QStringLiteral("UserResult.UserCommonInfoBroadcast"), &VLiveMgr::handleUserCommonInfoBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.FirstRechargeBroadcast"), &VLiveMgr::handleFirstRechargeBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.ShowConfirmWindowsBroadcast"), &VLiveMgr::handleShowConfirmWindowsBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.UpdateCheckSimplePassword"), &VLiveMgr::handleUpdateCheckSimplePassword);
    registerBroadcastHandler(QStringLiteral("UserResult.PlatHonorVipBroadcast"), &VLiveMgr::handlePlatHonorVipBroadcast);
    registerBroadcastHandler(QStringLiteral("InteractiveResult.IntimateBroadcast"), &VLiveMgr::handleIntimateBroadcast);
    registerBroadcastHandler(QStringLiteral("LiveResult.IsExistGuardBroadcast"), &VLiveMgr::handleIsExistGuardBroadcast);
}

void VLiveMgr::registerUserPushes()
{
    registerBroadcastHandler(QStringLiteral("BroadcastResult.getWarriorCloakPropBroadcast"), &VLiveMgr::handleGetWarriorCloakPropBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.LevelMedalChangeBroadcast"), &VLiveMgr::handleLevelMedalChangeBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.UserExceptionStatusBroadcast"), &VLiveMgr::handleUserExceptionStatusBroadcast);
    registerBroadcastHandler(QStringLiteral("LiveResult.PkPropMessageBroadcast"), &VLiveMgr::handlePkPropMessageBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.AnchorUpgradeBroadcast"), &VLiveMgr::handleAnchorUpgradeBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.BroGroupUpdateDataBroadCast"), &VLiveMgr::handleBroGroupUpdateDataBroadCast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.consumeTipsBroadCast"), &VLiveMgr::handleConsumeTipsBroadCast);
    registerBroadcastHandler(QStringLiteral("BrotherGroupResult.summerBroBroadcast"), &VLiveMgr::handleSummerBroBroadcast);
    registerBroadcastHandler(QStringLiteral("BrotherGroupResult.broGroupArrivalBroadcast"), &VLiveMgr::handleBroGroupArrivalBroadcast);
    registerBroadcastHandler(QStringLiteral("ActivityResult.ActivityHoldingTimeNotifyBroadcast"), &VLiveMgr::handleActivityHoldingTimeNotifyBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.SafeModeNoticeBroadcast"), &VLiveMgr::handleSafeModeNoticeBroadcast);
    registerBroadcastHandler(QStringLiteral("BrotherGroupResult.updateBroGroupBroadcast"), &VLiveMgr::handleUpdateBroGroupBroadcast);
    registerBroadcastHandler(QStringLiteral("NobleResult.GodNobleNotifyBroadcast"), &VLiveMgr::godPopupHandle);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.PKBigShotLevelUpBroadCast"), &VLiveMgr::handlePKBigShotLevelUpBroadCast);
    registerBroadcastHandler(QStringLiteral("ActivityResult.RoomBuoyInfo"), &VLiveMgr::handleRoomBuoyInfo);
    registerBroadcastHandler(QStringLiteral("ActivityResult.CommonCountDownTipsBroadcast"), &VLiveMgr::handleCommonCountDownTipsBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.TrueLoveAndFreezeFrameCameraBroadcast"), &VLiveMgr::handleTrueLoveAndFreezeFrameCameraBroadcast);
}

void VLiveMgr::registerBroadcastHandler(const QString& name, PushHandler handler)
{
    // A name the key file does not know gives 0, which is never dispatched.
    const int key = VProtoKeyMgr::getInstance()->value(name).toInt();
    pushHandlers.insert(key, std::move(handler));
}

bool VLiveMgr::hasPushHandler(int protoId) const
{
    return protoId != 0 && static_cast<bool>(pushHandlers.value(protoId));
}

void VLiveMgr::sltRecvBroadCast(int protoId, VProtoMsgPtr pbMsg)
{
    if (protoId == 0 || !pbMsg || !pbMsg->isValid())
        return;
    const PushHandler handler = pushHandlers.value(protoId);
    if (!handler) {
        qInfo() << QStringLiteral("全局广播为空 ProtoID: %1").arg(protoId);
        return;
    }
    // One bad push must not stop the pushes after it.
    try {
        handler(this, protoId, pbMsg);
    } catch (const KxPromiseError& error) {
        qInfo() << "VLiveMgr::sltRecvBroadCast handler failed ProtoID:" << protoId << error.message() << error.code();
    } catch (const std::exception& error) {
        qInfo() << "VLiveMgr::sltRecvBroadCast handler failed ProtoID:" << protoId << error.what();
    } catch (...) {
        qInfo() << "VLiveMgr::sltRecvBroadCast handler failed ProtoID:" << protoId;
    }
}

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

void VLiveMgr::handleUserServiceBroadcast(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handleUserServiceBroadcast";
    processUserService(pbMsg);
}

void VLiveMgr::handleChangeUserFriendStatus(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleChangeUserFriendStatus";
}

void VLiveMgr::handleOfficialBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleOfficialBroadcast";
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

void VLiveMgr::handleActivityInTimeBroadcast(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handleActivityInTimeBroadcast";
    processActivityInTime(pbMsg);
}

void VLiveMgr::handleCommonBroadCast(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handleCommonBroadCast";
    processCommonBroadCast(pbMsg);
}

void VLiveMgr::handleCPMData(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleCPMData";
}

void VLiveMgr::handleUpdateAttributes(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handleUpdateAttributes";
    processUpdateAttributes(pbMsg);
}

void VLiveMgr::handleShowMessageBroadcast(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handleShowMessageBroadcast";
    processShowMessage(pbMsg);
}

void VLiveMgr::handleAnchorFightInfo(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleAnchorFightInfo";
}

void VLiveMgr::handleUploadLogBroadcast(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handleUploadLogBroadcast";
    if (!playback)
        processUploadLog(pbMsg);
}

void VLiveMgr::handleNewMessageBroadcast(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handleNewMessageBroadcast";
    processNewMessage(pbMsg);
}

void VLiveMgr::handleToastBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleToastBroadcast";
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

void VLiveMgr::handlePopupBox(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handlePopupBox";
}

void VLiveMgr::handlePopupBoxs(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handlePopupBoxs";
}

void VLiveMgr::handlePopupBoxBroadcast(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handlePopupBoxBroadcast";
    showPopupBoxPage(pbMsg);
}

void VLiveMgr::handleShowDialogOrToastBroadcast(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handleShowDialogOrToastBroadcast";
    processShowDialogOrToast(pbMsg);
}

void VLiveMgr::handleUserCommonInfoBroadcast(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handleUserCommonInfoBroadcast";
    processUserCommonInfo(pbMsg);
}

void VLiveMgr::handleFirstRechargeBroadcast(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handleFirstRechargeBroadcast";
    showFirstRechargeResult(pbMsg);
}

void VLiveMgr::handleShowConfirmWindowsBroadcast(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handleShowConfirmWindowsBroadcast";
    showConfirmWindow(pbMsg);
}

void VLiveMgr::handleUpdateCheckSimplePassword(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleUpdateCheckSimplePassword";
}

void VLiveMgr::handlePlatHonorVipBroadcast(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handlePlatHonorVipBroadcast";
    updatePlatHonorVip(pbMsg);
}

void VLiveMgr::handleIntimateBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleIntimateBroadcast";
}

void VLiveMgr::handleIsExistGuardBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleIsExistGuardBroadcast";
}

void VLiveMgr::handleGetWarriorCloakPropBroadcast(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handleGetWarriorCloakPropBroadcast";
    processWarriorCloakProp(pbMsg);
}

void VLiveMgr::handleLevelMedalChangeBroadcast(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handleLevelMedalChangeBroadcast";
    processLevelMedalChange(pbMsg);
}

void VLiveMgr::handleUserExceptionStatusBroadcast(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handleUserExceptionStatusBroadcast";
    processUserExceptionStatus(pbMsg);
}

void VLiveMgr::handlePkPropMessageBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handlePkPropMessageBroadcast";
}

void VLiveMgr::handleAnchorUpgradeBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleAnchorUpgradeBroadcast";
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

void VLiveMgr::handleActivityHoldingTimeNotifyBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleActivityHoldingTimeNotifyBroadcast";
}

void VLiveMgr::handleSafeModeNoticeBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleSafeModeNoticeBroadcast";
}

void VLiveMgr::handleUpdateBroGroupBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleUpdateBroGroupBroadcast";
}

void VLiveMgr::godPopupHandle(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::godPopupHandle";
}

void VLiveMgr::handlePKBigShotLevelUpBroadCast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handlePKBigShotLevelUpBroadCast";
}

void VLiveMgr::handleRoomBuoyInfo(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleRoomBuoyInfo";
}

void VLiveMgr::handleCommonCountDownTipsBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleCommonCountDownTipsBroadcast";
}

void VLiveMgr::handleTrueLoveAndFreezeFrameCameraBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleTrueLoveAndFreezeFrameCameraBroadcast";
}

void VLiveMgr::processUserService(VProtoMsgPtr)
{
    qInfo() << "VLiveMgr::processUserService";
}

void VLiveMgr::processRoomReport(VProtoMsgPtr)
{
    qInfo() << "VLiveMgr::processRoomReport";
}

void VLiveMgr::processActivityInTime(VProtoMsgPtr)
{
    qInfo() << "VLiveMgr::processActivityInTime";
}

void VLiveMgr::processCommonBroadCast(VProtoMsgPtr)
{
    qInfo() << "VLiveMgr::processCommonBroadCast";
}

void VLiveMgr::processUpdateAttributes(VProtoMsgPtr)
{
    qInfo() << "VLiveMgr::processUpdateAttributes";
}

void VLiveMgr::processShowMessage(VProtoMsgPtr)
{
    qInfo() << "VLiveMgr::processShowMessage";
}

void VLiveMgr::processUploadLog(VProtoMsgPtr)
{
    qInfo() << "VLiveMgr::processUploadLog";
}

void VLiveMgr::processNewMessage(VProtoMsgPtr)
{
    qInfo() << "VLiveMgr::processNewMessage";
}

void VLiveMgr::processMemberInfo(VProtoMsgPtr)
{
    qInfo() << "VLiveMgr::processMemberInfo";
}

void VLiveMgr::processAmendRoomOnlines(VProtoMsgPtr)
{
    qInfo() << "VLiveMgr::processAmendRoomOnlines";
}

void VLiveMgr::processShowDialogOrToast(VProtoMsgPtr)
{
    qInfo() << "VLiveMgr::processShowDialogOrToast";
}

void VLiveMgr::processUserCommonInfo(VProtoMsgPtr)
{
    qInfo() << "VLiveMgr::processUserCommonInfo";
}

void VLiveMgr::processWarriorCloakProp(VProtoMsgPtr)
{
    qInfo() << "VLiveMgr::processWarriorCloakProp";
}

void VLiveMgr::processLevelMedalChange(VProtoMsgPtr)
{
    qInfo() << "VLiveMgr::processLevelMedalChange";
}

void VLiveMgr::processUserExceptionStatus(VProtoMsgPtr)
{
    qInfo() << "VLiveMgr::processUserExceptionStatus";
}

// type 1: the daily consumption-limit notice; type 2: whether gift sends wait for the real-name check.
void VLiveMgr::handleConsumeTipsBroadCast(int, VProtoMsgPtr pbMsg)
{
    int type = 0;
    pbMsg->getInt32(QStringLiteral("type"), type, 0);
    qInfo() << "VLiveMgr::handleConsumeTipsBroadCast" << type;
    if (type == 1) {
        showDailyConsumptionLimit();
    } else if (type == 2) {
        bool status = true;
        pbMsg->getBool(QStringLiteral("status"), status, true);
        realNameCheckRequired = status;
    }
}

void VLiveMgr::showDailyConsumptionLimit()
{
    auto* notice = new vDailyComsumptionLimitWidget;
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->show();
    centerOnLivePanel(notice, 0);
}
