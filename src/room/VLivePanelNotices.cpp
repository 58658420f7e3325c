// The room window's notices members: the general notice, user standing and
// live state pushes forward to the notices part; the host members it asks.
#include "VLivePanel.h"

#include "BannerWindow.h"
#include "ScrollBannerItem.h"
#include "ui_VLivePanel.h"
#include "vLiveGradeButton.h"
#include "VRoomHeader.h"
#include "VRoomNotices.h"
#include "VScrollAnimation.h"

void VLivePanel::onCommonBroadCast(VProtoMsgPtr pbMsg)
{
    m_notices->onCommonBroadCast(pbMsg);
}
void VLivePanel::handleCommonBroadCast(VProtoMsgPtr pbMsg)
{
    m_notices->handleCommonBroadCast(pbMsg);
}
void VLivePanel::showFunLevelUpgradeBanner(const QString& nickName, const QString& levelName, int level,
                                           const QString& roomId)
{
    m_notices->showFunLevelUpgradeBanner(nickName, levelName, level, roomId);
}
void VLivePanel::onNobleBroadcastResult(VProtoMsgPtr pbMsg)
{
    m_notices->onNobleBroadcastResult(pbMsg);
}
void VLivePanel::handleNobleBroadcastResult(VProtoMsgPtr pbMsg)
{
    m_notices->handleNobleBroadcastResult(pbMsg);
}
void VLivePanel::onUserGuardBroadcast(VProtoMsgPtr pbMsg)
{
    m_notices->onUserGuardBroadcast(pbMsg);
}
void VLivePanel::handleUserGuardBroadcast(VProtoMsgPtr pbMsg)
{
    m_notices->handleUserGuardBroadcast(pbMsg);
}
void VLivePanel::onUserLevelChangeBroadcast(VProtoMsgPtr pbMsg)
{
    m_notices->onUserLevelChangeBroadcast(pbMsg);
}
void VLivePanel::handleUserLevelChangeBroadcast(VProtoMsgPtr pbMsg)
{
    m_notices->handleUserLevelChangeBroadcast(pbMsg);
}
void VLivePanel::onRoomInnerFinishNotice(VProtoMsgPtr pbMsg)
{
    m_notices->onRoomInnerFinishNotice(pbMsg);
}
void VLivePanel::handleRoomInnerFinishNotice(VProtoMsgPtr pbMsg)
{
    m_notices->handleRoomInnerFinishNotice(pbMsg);
}
void VLivePanel::onIngotsDealBroadcast(VProtoMsgPtr pbMsg)
{
    m_notices->onIngotsDealBroadcast(pbMsg);
}
void VLivePanel::handleIngotsDealBroadcast(VProtoMsgPtr pbMsg)
{
    m_notices->handleIngotsDealBroadcast(pbMsg);
}
void VLivePanel::onOpenLiveBroadcast(VProtoMsgPtr pbMsg)
{
    m_notices->onOpenLiveBroadcast(pbMsg);
}
void VLivePanel::handleOpenLiveBroadcast(VProtoMsgPtr pbMsg)
{
    m_notices->handleOpenLiveBroadcast(pbMsg);
}
void VLivePanel::onLiveScreenBroadcast(VProtoMsgPtr pbMsg)
{
    m_notices->onLiveScreenBroadcast(pbMsg);
}
void VLivePanel::onLiveRoomControlMicBroadcast(VProtoMsgPtr pbMsg)
{
    m_notices->onLiveRoomControlMicBroadcast(pbMsg);
}
void VLivePanel::onSpeakSwitchBroadcast(VProtoMsgPtr pbMsg)
{
    m_notices->onSpeakSwitchBroadcast(pbMsg);
}
void VLivePanel::onTalentTimeBroadcast(VProtoMsgPtr pbMsg)
{
    m_notices->onTalentTimeBroadcast(pbMsg);
}
void VLivePanel::onRoomActionBroadcast(VProtoMsgPtr pbMsg)
{
    m_notices->onRoomActionBroadcast(pbMsg);
}
void VLivePanel::onUpdateJobIdActionBroadcast(VProtoMsgPtr pbMsg)
{
    m_notices->onUpdateJobIdActionBroadcast(pbMsg);
}
void VLivePanel::onLiveRoomTotalTyrantBroadcast(VProtoMsgPtr pbMsg)
{
    m_notices->onLiveRoomTotalTyrantBroadcast(pbMsg);
}
void VLivePanel::onRealNameTipBroadcast(VProtoMsgPtr pbMsg)
{
    m_notices->onRealNameTipBroadcast(pbMsg);
}
void VLivePanel::onShutDownAnchorVoiceBroadcast(VProtoMsgPtr pbMsg)
{
    m_notices->onShutDownAnchorVoiceBroadcast(pbMsg);
}

void VLivePanel::queueScrollBanner(const ScrollBannerItem& item)
{
    if (m_scrollBanner)
        m_scrollBanner->addBannerItem(item);
}
void VLivePanel::showFunLevelUpgradeLine(const QString& nickName, int level)
{
    showFunLevelUpgrade(nickName, QString(), QString(), level);
}
void VLivePanel::showCharmLevelUpgradeLine(const QString& nickName, const QString& charmName, int level)
{
    showCharmLevelUpgrade(nickName, QString(), charmName, level);
}
void VLivePanel::setLiveGrade(int grade)
{
    m_header->liveGradeButton()->setGrade(grade);
}
void VLivePanel::reloadBanners()
{
    loadLargeBanner();
    ui.widgetSmallBanner->updateBanners(2, false);
}
