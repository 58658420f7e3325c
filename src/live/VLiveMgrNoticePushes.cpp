// Notice, page and activity pushes.
#include "VLiveMgr.h"

#include "vActivityWebResultManager.h"
#include "vDailyComsumptionLimitWidget.h"
#include "VGlobalConfig.h"
#include "vGodNoblePayMentTip.h"
#include "VLivePushFields.h"
#include "VMessageMgr.h"
#include "VProtoBufMessage.h"
#include "VRoomWindowApi.h"
#include "vSignalsMgr.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QUrl>

void VLiveMgr::setActivityPageHook(ActivityPageFn fn)
{
    // While a hook is set it takes the place of the web window in openActivityPage; setting an
    // empty function brings the window back.
    activityPageHook = std::move(fn);
}

// Only pages of "H5WebServer" open (h5ServerPage).
bool VLiveMgr::openActivityPage(const QString& path, bool centre)
{
    // The path comes from a push, so it is resolved against the configured server first; an empty
    // result means the page is refused and nothing opens.
    const QUrl page = h5ServerPage(path, QUrl(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"))));
    if (page.isEmpty()) {
        qInfo() << "VLiveMgr::openActivityPage: not a page of H5WebServer, dropped" << path;
        return false;
    }
    if (activityPageHook)
        activityPageHook(page.toString(), centre);
    else
        vActivityWebResultManager::openActivityWeb(page.toString(), true, centre);
    // True means the page was accepted and handed on, not that it has loaded.
    return true;
}

void VLiveMgr::handleOfficialBroadcast(int, VProtoMsgPtr pbMsg)
{
    QString content;
    int playCount = 0;
    pbMsg->getString(QStringLiteral("content"), &content);
    pbMsg->getInt32(QStringLiteral("playCount"), &playCount);
    qInfo() << "官方广播" << content << playCount;
    emit sigStartOfficialBroadcast(content, playCount);
}

void VLiveMgr::handleCPMData(int, VProtoMsgPtr pbMsg)
{
    QString text;
    // Without a "text" field no popup is raised, but the push is still logged, with an empty text.
    if (pbMsg->hasField(QStringLiteral("text"))) {
        text = pbMsg->stringValue(QStringLiteral("text"));
        emit sigPopupNotify(text);
    }
    qInfo() << "弹窗通知:" << text;
}

void VLiveMgr::handleToastBroadcast(int, VProtoMsgPtr pbMsg)
{
    int code = 0;
    bool fromAct = false;
    pbMsg->getInt32(QStringLiteral("code"), &code);
    pbMsg->getBool(QStringLiteral("fromAct"), &fromAct);
    const QString text = QString::number(code);
    if (fromAct)
        emit sigSendToastToJs(text);
    showTitledBox(QStringLiteral("提示"), text);
}

void VLiveMgr::handlePopupBox(int, VProtoMsgPtr pbMsg)
{
    // During playback the push is dropped whole, so pages meant for live viewers do not open over
    // a recording.
    if (playback)
        return;
    const QString url = pbMsg->stringValue(QStringLiteral("url"));
    qInfo() << "PopupBox: " << url;
    if (!url.isEmpty())
        openActivityPage(url, true);
}

void VLiveMgr::handlePopupBoxs(int, VProtoMsgPtr pbMsg)
{
    if (playback)
        return;
    const QStringList urls = pbMsg->getRepeatedString(QStringLiteral("urls"));
    for (const QString& url : urls) {
        // Empty entries are skipped rather than ending the loop, and a page refused by
        // openActivityPage does not stop the ones after it either.
        if (url.isEmpty())
            continue;
        qInfo() << "PopupBoxs: " << url;
        openActivityPage(url, true);
    }
}

void VLiveMgr::handlePopupBoxBroadcast(int, VProtoMsgPtr pbMsg)
{
    showPopupBoxPage(pbMsg);
}

void VLiveMgr::handlePKBigShotLevelUpBroadCast(int, VProtoMsgPtr pbMsg)
{
    const QString url = pbMsg->stringValue(QStringLiteral("detailUrl"));
    qInfo() << "PopupBoxs: " << url;
    if (!url.isEmpty())
        openActivityPage(url, true);
    // Runs whether or not the push had a page. The cast gives null when there is no panel or it is
    // not a room window, and the refresh is then skipped.
    if (auto* panel = qobject_cast<VRoomWindowApi*>(roomPanel.data()))
        panel->refreshBannerTips();
}

// In a room the flag stays set: the room shows the tip when it closes.
void VLiveMgr::godPopupHandle(int, VProtoMsgPtr pbMsg)
{
    const QString userId = pbMsg->stringValue(QStringLiteral("userId"));
    qInfo() << "godPopupHandle start userId ： " << userId;
    // The push names a user; one meant for somebody else must not set the flag below.
    if (!pushIsOwn(userId))
        return;
    godNoblePopupShown = true;
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    qInfo() << "MyCmd_getClientParam start roomId : " << roomId << " isShow : " << godNoblePopupShown;
    // The configured room id serves as the sign of being in a room: resetRoomState writes it back
    // as empty on leaving. Empty therefore means no room will close later to show the tip, so it
    // is shown now.
    if (roomId.isEmpty())
        showGodNoblePopup();
}

void VLiveMgr::handleActivityHoldingTimeNotifyBroadcast(int, VProtoMsgPtr pbMsg)
{
    if (auto* panel = qobject_cast<VRoomWindowApi*>(roomPanel.data()))
        panel->onActivityHoldingTimeNotify(pbMsg);
}

void VLiveMgr::handleRoomBuoyInfo(int, VProtoMsgPtr pbMsg)
{
    if (auto* panel = qobject_cast<VRoomWindowApi*>(roomPanel.data()))
        panel->onRoomBuoyInfo(pbMsg);
}

// The activity id goes to boxId and the seconds left to overTime.
void VLiveMgr::handleCommonCountDownTipsBroadcast(int, VProtoMsgPtr pbMsg)
{
    // A fresh struct per push, so fields the push lacks hold defaults and not the previous
    // countdown's values. It is passed on through vSignalsMgr and not kept here.
    ActivityInfo info;
    pbMsg->getString(QStringLiteral("actId"), &info.boxId);
    pbMsg->getInt32(QStringLiteral("doubleRemainSecond"), &info.overTime);
    pbMsg->getString(QStringLiteral("h5url"), &info.h5url);
    pbMsg->getString(QStringLiteral("pcShowClock"), &info.pcShowClock);
    emit vSignalsMgr::getInstance()->sigRequestCommonCountDownTipsUpdate(info);
}

void VLiveMgr::handleActivityInTimeBroadcast(int, VProtoMsgPtr pbMsg)
{
    processActivityInTimeBroadcast(pbMsg);
}

void VLiveMgr::handleShowMessageBroadcast(int, VProtoMsgPtr pbMsg)
{
    processShowMessageBroadcast(pbMsg);
}

void VLiveMgr::handleUploadLogBroadcast(int, VProtoMsgPtr pbMsg)
{
    if (!playback)
        processUploadLog(pbMsg);
}

void VLiveMgr::handleNewMessageBroadcast(int, VProtoMsgPtr pbMsg)
{
    processNewMessageBroadcast(pbMsg);
}

void VLiveMgr::handleShowDialogOrToastBroadcast(int, VProtoMsgPtr pbMsg)
{
    processShowDialogOrToastBroadcast(pbMsg);
}

void VLiveMgr::handleFirstRechargeBroadcast(int, VProtoMsgPtr pbMsg)
{
    showFirstRechargeResult(pbMsg);
}

void VLiveMgr::handleShowConfirmWindowsBroadcast(int, VProtoMsgPtr pbMsg)
{
    showConfirmWindow(pbMsg);
}

// The template's "{1}", "{2}" … take the parameters in order.
void VLiveMgr::processShowMessageBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QString msgId = pbMsg->stringValue(QStringLiteral("msgId"));
    const QStringList params = pbMsg->getRepeatedString(QStringLiteral("msgParams"));
    // The push carries only a template id and parameters; the wording comes from the local message
    // map. An unknown id yields an empty template, and the signal below is still emitted with an
    // empty text.
    QString text = VMessageMgr::getInstance()->getMessageMap().value(msgId).content;
    // Placeholders count from 1 and the list from 0, hence i + 1. "{1} sent {2}" with the
    // parameters Ann and 5 becomes "Ann sent 5"; a placeholder without a parameter stays in the
    // text as it is.
    for (int i = 0; i < params.size(); ++i)
        text.replace(QStringLiteral("{%1}").arg(i + 1), params.at(i));
    emit sigErrorMessage(text, false);
    qInfo() << "Message广播:" << text;
}

// The first argument carries the notice's template code.
void VLiveMgr::processNewMessageBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    emit sigSysMessageRedPoint(pbMsg->stringValue(QStringLiteral("msgId")),
                               pbMsg->getRepeatedString(QStringLiteral("msgParams")));
}

void VLiveMgr::processShowDialogOrToastBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    int showType = 0;
    QString content;
    pbMsg->getInt32(QStringLiteral("showType"), &showType);
    pbMsg->getString(QStringLiteral("content"), &content);
    qInfo() << "提示用户广播" << showType << content;
    // Type 1 is a popup; type 2 is a toast, announced both by this manager and through vSignalsMgr
    // for the audience panel. Any other value, including the 0 left when the field is absent, is
    // only logged.
    if (showType == 1) {
        emit sigPopupNotify(content);
    } else if (showType == 2) {
        emit sigShowToast(content);
        emit vSignalsMgr::getInstance()->sigAudiencePanelShowToast(content);
    }
}

// type 1: the daily consumption-limit notice; type 2: whether gift sends wait for the real-name check.

void VLiveMgr::handleConsumeTipsBroadCast(int, VProtoMsgPtr pbMsg)
{
    int type = 0;
    pbMsg->getInt32(QStringLiteral("type"), type, 0);
    if (type == 1) {
        showDailyConsumptionLimit();
    } else if (type == 2) {
        // Starts as true, so a push of type 2 without a status turns the real-name check on; only
        // an explicit false lifts it.
        bool status = true;
        pbMsg->getBool(QStringLiteral("status"), status, true);
        realNameCheckRequired = status;
    }
}

void VLiveMgr::showDailyConsumptionLimit()
{
    // Created without a parent, so nothing else would free it; WA_DeleteOnClose makes the widget
    // delete itself when closed. Each push of type 1 creates another notice.
    auto* notice = new vDailyComsumptionLimitWidget;
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->show();
    centerOnLivePanel(notice, 0);
}
