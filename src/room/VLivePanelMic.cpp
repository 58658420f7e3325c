// Mic connection in the room window: the live manager's requests and
// signals; the rows, avatars, buttons and the own stream are the mic part's.
#include "VLivePanel.h"

#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VRoomMic.h"
#include "VRoomOptionPanel.h"
#include "VSliderWidget.h"
#include "vWishPoolManager.h"

#include <QDebug>

namespace {
QString micPanelOwnId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}
} // namespace

void VLivePanel::connectMicPart()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    connect(m_mic.get(), &VRoomMic::sigHoldUpLiveAnswer, live, [live](bool agree) {
        if (agree)
            live->agreeHoldUpLive();
        else
            live->refuseHoldUpLive();
    });
    connect(m_mic.get(), &VRoomMic::sigHostSeatChanged, this, [this] {
        if (m_roomOptionPanel)
            m_roomOptionPanel->updateMicButton();
    });
}

void VLivePanel::sltMicListUpdated()
{
    m_mic->showMicList(VLiveMgr::getInstance()->getMicUserIds());
}

void VLivePanel::clearMicRows()
{
    m_mic->clearMicRows();
}

void VLivePanel::sltLiveListUpdated()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->getLiveRoomRankList(VLiveMgr::toLiveGroupId(live->getCurrentRoomId()), 19, 1, 1)
        .then(this, [] { qInfo() << "初始化获取豪客场榜信息成功"; })
        .fail([] { qInfo() << "初始化获取豪客场榜信息失败"; });
    m_mic->showLiveList(live->applyLiveList);
    vWishPoolManager::getInstance()->closeWishPoolPanel();
}

void VLivePanel::sltAudienceUpMicSuccess(const QString& userId)
{
    m_mic->sltAudienceUpMicSuccess(userId);
}

void VLivePanel::sltAudienceDownMicSuccess(const QString& userId)
{
    m_mic->sltAudienceDownMicSuccess(userId);
}

void VLivePanel::sltHosterUpMicSuccess(const QString& userId)
{
    m_mic->sltHosterUpMicSuccess(userId);
}

void VLivePanel::sltHosterDownMicSuccess(const QString& userId)
{
    m_mic->sltHosterDownMicSuccess(userId);
}

void VLivePanel::sltApplyUpLive()
{
    m_mic->sltApplyUpLive();
}

void VLivePanel::sltControlMic(bool flag)
{
    m_mic->sltControlMic(flag);
}

// The button changes only when the live manager reports the new state.
void VLivePanel::sltMasterSetMic()
{
    VLiveMgr::getInstance()->setControlMic(!m_mic->controlMicStatus());
}

void VLivePanel::sltRequestConnectMic(int connType)
{
    m_speakerSlider->setValue(m_speakerVolume);
    m_micSlider->setValue(m_micVolume);
    m_bgmSlider->setValue(m_bgmVolume);
    VLiveMgr::getInstance()->applyConnectMic(micPanelOwnId(), connType);
}

void VLivePanel::sltConfirmRequestConnectMic(int connType, const QString& anchorId, bool bInvite)
{
    m_mic->sltConfirmRequestConnectMic(connType, anchorId, bInvite);
}

void VLivePanel::sltAskMsgToConnetMic(const QString& nickName)
{
    m_mic->sltAskMsgToConnetMic(nickName);
}

void VLivePanel::sltConnectMicPushStream(const QString& userId)
{
    Q_UNUSED(userId)
    qInfo() << "VLivePanel::sltConnectMicPushStream";
    VLiveMgr* live = VLiveMgr::getInstance();
    if (live->ownMicPosition != 1 && !live->connectMicCameraId.isEmpty())
        emit live->sigConnectMicSwitchCamera(micPanelOwnId(), live->ownMicPosition, live->connectMicCameraId);
    m_mic->startOwnStream();
}

void VLivePanel::sltConnectMicStopStream()
{
    m_mic->sltConnectMicStopStream();
}

void VLivePanel::sltConnectMicSwitchCamera(const QString& userId, int connType, const QString& cameraId)
{
    m_mic->sltConnectMicSwitchCamera(userId, connType, cameraId);
}

void VLivePanel::closeConnMicCamera()
{
    m_mic->closeConnMicCamera();
}
