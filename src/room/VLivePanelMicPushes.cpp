// The pushes of two anchors' joined rooms and of multi-anchor rooms: the
// bodies are the multi-mic part's; the live manager's side stays here.
#include "VLivePanel.h"

#include "VFightInvite.h"
#include "VLiveMgr.h"
#include "VRoomMultiMic.h"

#include <QDebug>

void VLivePanel::connectMicPushHooks()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    VRoomMultiMic* part = m_multiMic.get();
    VRoomMultiMic::EvenWheatHooks hooks;
    hooks.showRandomMatching = [live](int wait, bool failWait, bool other) {
        emit live->sigEvenWheatShowRandomMatchingWidgetForAudience(wait, failWait, other);
    };
    hooks.showRandomMatchingResponse = [live](bool fail, bool other) {
        emit live->sigEvenWheatShowRandomMatchingResponseForAudience(fail, other);
    };
    hooks.showWaitResponse = [live](int wait, int flag, const VFightInvite& invite, bool other) {
        emit live->sigEvenWheatShowWaitResponseWidgetForAudience(wait, flag, invite, other);
    };
    hooks.changeWaitResponse = [live](int type, const VFightInvite& invite, bool other) {
        emit live->sigEvenWheatChangeWaitResponseWidgetForAudience(type, invite, other);
    };
    hooks.closeAllEvenWheat = [live] { emit live->sigCloseEvenWheatAllWidget(); };
    hooks.endEvenWheatVideo = [live] { emit live->sigEndEvenWheatVideo(); };
    hooks.updateMicList = [live] { live->updateLiveRoomMicList(); };
    hooks.startEvenWheatPanel = [this] { sltSetPanelStatusInStartEvenWheat(); };
    hooks.closePk = [this, live] {
        emit live->sigClosepkAllWidget();
        sltSetPanelStatusInClosePk(false);
    };
    hooks.requestBoxInfo = [this] { requestConnectMicBoxInfo(); };
    part->setEvenWheatHooks(std::move(hooks));
}

void VLivePanel::onInviteConnectMicBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onInviteConnectMicBroadcast";
    if (!VLiveMgr::getInstance()->playback)
        handleInviteConnectMicBroadcast(pbMsg);
}

void VLivePanel::handleInviteConnectMicBroadcast(VProtoMsgPtr pbMsg) { m_multiMic->handleInviteConnectMicBroadcast(pbMsg); }

void VLivePanel::onConnectMicBoxInfo(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onConnectMicBoxInfo";
    if (!pbMsg)
        return;
    jointVideoWidgetUpdate(pbMsg, true);
    updateEvenWheatTimerLabByJointWidget();
}

void VLivePanel::onMultiConnectMicDataInfo(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onMultiConnectMicDataInfo";
    m_multiMic->onMultiConnectMicDataInfo(pbMsg);
}

void VLivePanel::onInviteMultiConnectMicBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onInviteMultiConnectMicBroadcast";
    m_multiMic->onInviteMultiConnectMicBroadcast(pbMsg);
}

void VLivePanel::onMultiConnectMicScoreChangeBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onMultiConnectMicScoreChangeBroadcast";
    m_multiMic->onMultiConnectMicScoreChangeBroadcast(pbMsg);
}

void VLivePanel::onMultiConnectMicDrumFlowerBoomBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onMultiConnectMicDrumFlowerBoomBroadcast";
    m_multiMic->onMultiConnectMicDrumFlowerBoomBroadcast(pbMsg);
}

void VLivePanel::onMultiConnectMicDrumFlowerResultBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onMultiConnectMicDrumFlowerResultBroadcast";
    m_multiMic->onMultiConnectMicDrumFlowerResultBroadcast(pbMsg);
}
