/*
 * Leaves the room in two ways: by the user's close and by a forced logoff. sltClose asks for the
 * task reminder, showCloseTask may show it and set m_closePending, and closeAfterTask reads that
 * flag to stay or to close. The closing sits in the finally step, so a refused, failed or late
 * reply closes the room too. sltForceOffLine asks nothing and ends the process.
 */
#include "VLivePanel.h"

#include "ActivityCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "kxTRTCController.h"
#include "MyMessageBox.h"
#include "promiseErrorMessage.h"
#include "vActivityWebResultManager.h"
#include "vBanTips.h"
#include "vBlindBoxTaskPopup.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "VideoRender.h"
#include "VImMgr.h"
#include "VLiveMgr.h"
#include "vMultiAnchorMgr.h"
#include "vPayment.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "VRoomChat.h"
#include "vUserInfoManager.h"
#include "VWsComm.h"

#include <QDebug>
#include <QPointer>
#include <QTextDocument>
#include <QtPromise>

// The blind-box task may hold the room open once: the first close shows the
// popup when the switch is on, the next one closes.
void VLivePanel::sltClose()
{
    qInfo() << "VLivePanel::sltClose";
    // Read at the click and carried along by value, so a change of configuration during the wait
    // has no effect on this close.
    const bool taskSwitch = VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_CLOSE_ROOM_TASK).intValue() == 1;
    // Cleared at the start, so a flag left from the previous close cannot hold the room open.
    m_closePending = false;
    const QPointer<VLivePanel> self = this;
    // After 2000 ms without a reply the promise is rejected, which bounds the wait. finally stands
    // before the fail handlers, so the room closes first and the error is logged afterwards.
    ActivityCmd_getTaskRemindInfo(2)
        .timeout(2000)
        .then([self](const KxServerResponse& reply) {
            if (self)
                self->showCloseTask(reply);
        })
        .finally([self, taskSwitch] {
            if (self)
                self->closeAfterTask(taskSwitch);
        })
        .fail([](const KxPromiseError& e) { qInfo() << "error: 获取任务提示信息失败" << e.code() << e.message(); })
        .fail([] { qInfo() << "error: 获取任务提示信息失败"; });
    m_chat->hideQuickInputs();
    if (!vMultiAnchorMgr::instance()->isIdle())
        clearMultiMic();
}

// A refusal shows no reminder: it goes on as the failure.
void VLivePanel::showCloseTask(const KxServerResponse& reply)
{
    // Thrown before the flag is set, so closeAfterTask finds it false and closes.
    if (reply.code != 1)
        throw KxPromiseError(promiseErrorMessage(reply), reply.code);
    if (!reply.pbMsg) {
        qInfo() << "error: getTaskRemindInfo pbMsg is null";
        return;
    }
    if (!m_blindBoxTaskPopup)
        return;
    // The popup from the first close is still up, so this is the second one: the flag stays off
    // and the room closes.
    if (m_blindBoxTaskPopup->isVisible()) {
        m_closePending = false;
        return;
    }
    const VProtoBufMessage& msg = *reply.pbMsg;
    m_blindBoxTaskPopup->showTaskInfo(msg.stringValue(QStringLiteral("activityUrl")),
                                      static_cast<int>(msg.intValue(QStringLiteral("finishCount"))),
                                      static_cast<int>(msg.intValue(QStringLiteral("unFinishCount"))),
                                      static_cast<int>(msg.intValue(QStringLiteral("starDiamondCount"))));
    m_blindBoxTaskPopup->show();
    m_blindBoxTaskPopup->raise();
    m_closePending = true;
}

void VLivePanel::closeAfterTask(bool taskSwitch)
{
    // Both are needed to stay. With the switch off, a popup just shown is hidden again below and
    // the close goes on.
    if (m_closePending && taskSwitch)
        return;
    m_closePending = false;
    if (m_blindBoxTaskPopup)
        m_blindBoxTaskPopup->hide();
    if (QWidget* noble = vGlobalWidgetManager::getInstance()->getNobleMainWidget())
        noble->close();
    vPayment::getInstance()->close();
    closeRoomPopups();
    vActivityWebResultManager::getInstance()->closeBrowser();
    VLiveMgr* live = VLiveMgr::getInstance();
    // While another room is being entered the popups are closed, but the room is not left.
    if (live->enteringRoom) {
        qInfo() << "VLivePanel::sltClose ignore by entering";
        MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("正在打开直播间，请稍后再试"), false);
        return;
    }
    sltCloseLiveRoom(true);
    emit live->sigShowAudiencePanel();
    emit live->sigHideAnchorPanel();
    vUserInfoManager::getInstance()->checkSimplePwd().fail([] {});
}

// The session ended elsewhere: leave the room and the media, tell the user,
// then end the program through the event loop, so the settings are written
// and the log is flushed by the normal shutdown.
void VLivePanel::sltForceOffLine(const QString& message)
{
    qInfo() << "强制下线" << message;
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    // Without a configured room there is nothing to leave; a failure is ignored because the exit
    // goes on regardless.
    if (!roomId.isEmpty())
        live->leaveRoom(roomId).fail([] {});
    kxTRTCController* trtc = kxTRTCController::getInstance();
    trtc->closeLocalCamera();
    m_mainRender->clearRender();
    m_banTips->hide();
    trtc->exitSDKRoom();
    VImMgr::getInstance().logoutIM(false);
    VWsComm::getInstance()->destroy();
    const QPointer<VLivePanel> self = this;
    // Converted so that characters such as < in the message appear as text, not as markup.
    MyMessageBox::information(this, QStringLiteral("提示"), Qt::convertFromPlainText(message, Qt::WhiteSpaceNormal));
    // The window may be gone once the box returns; ending the process below does not need it.
    if (self)
        writeVoiceSettings();
    live->endProcess(0);
}
