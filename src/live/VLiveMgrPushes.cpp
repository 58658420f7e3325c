#include "VLiveMgr.h"

#include "KxPromiseError.h"
#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"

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
    registerBroadcastHandler(QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast"),
                             &VLiveMgr::handleLiveRoomSendGiftsBroadcast);
    registerBroadcastHandler(QStringLiteral("LiveResult.LiveRoomManagerMicBroadcast"),
                             &VLiveMgr::handleLiveRoomManagerMicBroadcast);
    registerBroadcastHandler(QStringLiteral("LiveResult.LiveRoomControlMicBroadcast"),
                             &VLiveMgr::handleLiveRoomControlMicBroadcast);
    registerBroadcastHandler(QStringLiteral("LiveResult.UpdateRoomModeBroadcast"),
                             &VLiveMgr::handleUpdateRoomModeBroadcast);
    registerBroadcastHandler(QStringLiteral("MessageResult.ChatMsgBroadcast"), &VLiveMgr::handleChatMsgBroadcast);
    registerBroadcastHandler(QStringLiteral("UserResult.UserServiceBroadcast"), &VLiveMgr::handleUserServiceBroadcast);
    registerBroadcastHandler(QStringLiteral("UserResult.ChangeUserFriendStatus"),
                             &VLiveMgr::handleChangeUserFriendStatus);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.OfficialBroadcast"), &VLiveMgr::handleOfficialBroadcast);
    registerBroadcastHandler(QStringLiteral("UserResult.UserOnlineOrNot"), &VLiveMgr::handleUserOnlineOrNot);
    registerBroadcastHandler(QStringLiteral("PetResult.FriendInfo"), &VLiveMgr::handleFriendInfo);
    registerBroadcastHandler(QStringLiteral("RoomResult.HandleRoomReportBroadcast"),
                             &VLiveMgr::handleRoomReportBroadcast);
    registerBroadcastHandler(QStringLiteral("ActivityResult.ActivityInTimeBroadcat"),
                             &VLiveMgr::handleActivityInTimeBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.CommonBroadCast"), &VLiveMgr::handleCommonBroadCast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.CPMData"), &VLiveMgr::handleCPMData);
    registerBroadcastHandler(QStringLiteral("UserResult.UpdateAttributes"), &VLiveMgr::handleUpdateAttributes);
}

void VLiveMgr::registerNoticePushes()
{
    registerBroadcastHandler(QStringLiteral("MessageResult.ShowMessageBroadcast"),
                             &VLiveMgr::handleShowMessageBroadcast);
    registerBroadcastHandler(QStringLiteral("LiveResult.AnchorFightInfo"), &VLiveMgr::handleAnchorFightInfo);
    registerBroadcastHandler(QStringLiteral("CommonResult.UploadLogBroadcast"), &VLiveMgr::handleUploadLogBroadcast);
    registerBroadcastHandler(QStringLiteral("MessageResult.NewMessageBroadcast"), &VLiveMgr::handleNewMessageBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.ToastBroadcast"), &VLiveMgr::handleToastBroadcast);
    registerBroadcastHandler(QStringLiteral("RoomResult.MemberInfo"), &VLiveMgr::handleMemberInfo);
    registerBroadcastHandler(QStringLiteral("RoomResult.AmendRoomOnlinesBroadcast"),
                             &VLiveMgr::handleAmendRoomOnlinesBroadcast);
    registerBroadcastHandler(QStringLiteral("ActivityResult.PopupBox"), &VLiveMgr::handlePopupBox);
    registerBroadcastHandler(QStringLiteral("ActivityResult.PopupBoxs"), &VLiveMgr::handlePopupBoxs);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.PopupBoxBroadcast"), &VLiveMgr::handlePopupBoxBroadcast);
    registerBroadcastHandler(QStringLiteral("MessageResult.ShowDialoagOrToastBroadcast"),
                             &VLiveMgr::handleShowDialogOrToastBroadcast);
    registerBroadcastHandler(QStringLiteral("UserResult.UserCommonInfoBroadcast"),
                             &VLiveMgr::handleUserCommonInfoBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.FirstRechargeBroadcast"),
                             &VLiveMgr::handleFirstRechargeBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.ShowConfirmWindowsBroadcast"),
                             &VLiveMgr::handleShowConfirmWindowsBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.UpdateCheckSimplePassword"),
                             &VLiveMgr::handleUpdateCheckSimplePassword);
    registerBroadcastHandler(QStringLiteral("UserResult.PlatHonorVipBroadcast"),
                             &VLiveMgr::handlePlatHonorVipBroadcast);
    registerBroadcastHandler(QStringLiteral("InteractiveResult.IntimateBroadcast"), &VLiveMgr::handleIntimateBroadcast);
    registerBroadcastHandler(QStringLiteral("LiveResult.IsExistGuardBroadcast"),
                             &VLiveMgr::handleIsExistGuardBroadcast);
}

void VLiveMgr::registerUserPushes()
{
    registerBroadcastHandler(QStringLiteral("BroadcastResult.getWarriorCloakPropBroadcast"),
                             &VLiveMgr::handleGetWarriorCloakPropBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.LevelMedalChangeBroadcast"),
                             &VLiveMgr::handleLevelMedalChangeBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.UserExceptionStatusBroadcast"),
                             &VLiveMgr::handleUserExceptionStatusBroadcast);
    registerBroadcastHandler(QStringLiteral("LiveResult.PkPropMessageBroadcast"),
                             &VLiveMgr::handlePkPropMessageBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.AnchorUpgradeBroadcast"),
                             &VLiveMgr::handleAnchorUpgradeBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.BroGroupUpdateDataBroadCast"),
                             &VLiveMgr::handleBroGroupUpdateDataBroadCast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.consumeTipsBroadCast"),
                             &VLiveMgr::handleConsumeTipsBroadCast);
    registerBroadcastHandler(QStringLiteral("BrotherGroupResult.summerBroBroadcast"),
                             &VLiveMgr::handleSummerBroBroadcast);
    registerBroadcastHandler(QStringLiteral("BrotherGroupResult.broGroupArrivalBroadcast"),
                             &VLiveMgr::handleBroGroupArrivalBroadcast);
    registerBroadcastHandler(QStringLiteral("ActivityResult.ActivityHoldingTimeNotifyBroadcast"),
                             &VLiveMgr::handleActivityHoldingTimeNotifyBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.SafeModeNoticeBroadcast"),
                             &VLiveMgr::handleSafeModeNoticeBroadcast);
    registerBroadcastHandler(QStringLiteral("BrotherGroupResult.updateBroGroupBroadcast"),
                             &VLiveMgr::handleUpdateBroGroupBroadcast);
    registerBroadcastHandler(QStringLiteral("NobleResult.GodNobleNotifyBroadcast"), &VLiveMgr::godPopupHandle);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.PKBigShotLevelUpBroadCast"),
                             &VLiveMgr::handlePKBigShotLevelUpBroadCast);
    registerBroadcastHandler(QStringLiteral("ActivityResult.RoomBuoyInfo"), &VLiveMgr::handleRoomBuoyInfo);
    registerBroadcastHandler(QStringLiteral("ActivityResult.CommonCountDownTipsBroadcast"),
                             &VLiveMgr::handleCommonCountDownTipsBroadcast);
    registerBroadcastHandler(QStringLiteral("BroadcastResult.TrueLoveAndFreezeFrameCameraBroadcast"),
                             &VLiveMgr::handleTrueLoveAndFreezeFrameCameraBroadcast);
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
