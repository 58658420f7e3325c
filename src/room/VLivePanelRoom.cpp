#include "VLivePanel.h"

#include "MyMessageBox.h"
#include "VGlobalConfig.h"
#include "VImMgr.h"
#include "VLiveMgr.h"
#include "VProtoBufMessage.h"
#include "VWsComm.h"
#include "VideoRender.h"
#include "kxTRTCController.h"
#include "vBanTips.h"

#include <QDebug>

void VLivePanel::sltClose()
{
    qInfo() << "VLivePanel::sltClose";
    clearEntranceLanes();
    hide();
}

// The session ended elsewhere: leave the room and the media, tell the user,
// then end the program through the event loop, so the settings are written
// and the log is flushed by the normal shutdown.
void VLivePanel::sltForceOffLine(const QString& message)
{
    qInfo() << "强制下线" << message;
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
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
    MyMessageBox::information(this, QStringLiteral("提示"), message);
    if (self)
        writeVoiceSettings();
    live->endProcess(0);
}

void VLivePanel::sltBroSummonTest()
{
    qInfo() << "VLivePanel::sltBroSummonTest";
    VLiveMgr::getInstance()->showBroSummonTest();
}

// The arrival effect comes with the room's push table; until then it is logged.
void VLivePanel::onBroGroupArrival(int protoId, VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onBroGroupArrival" << protoId << !pbMsg.isNull();
}

// The activity widgets come with the room's push table; until then these are logged.
void VLivePanel::onActivityHoldingTimeNotify(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onActivityHoldingTimeNotify" << !pbMsg.isNull();
}

void VLivePanel::onRoomBuoyInfo(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onRoomBuoyInfo" << !pbMsg.isNull();
}

void VLivePanel::refreshBannerTips()
{
    qInfo() << "VLivePanel::refreshBannerTips";
}
