// Notice, page, activity, PK, anchor and user-data pushes.
#include "VLiveMgr.h"

#include "VLivePanel.h"
#include "VProtoBufMessage.h"
#include "vDailyComsumptionLimitWidget.h"

#include <QDebug>

void VLiveMgr::handleUserServiceBroadcast(int, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLiveMgr::handleUserServiceBroadcast";
    processUserService(pbMsg);
}

void VLiveMgr::handleOfficialBroadcast(int, VProtoMsgPtr pbMsg)
{
    Q_UNUSED(pbMsg)
    qInfo() << "VLiveMgr::handleOfficialBroadcast";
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
