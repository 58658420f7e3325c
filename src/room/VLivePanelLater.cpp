#include "VLivePanel.h"

#include <QDebug>

// Members whose behaviour comes with the room's entry, push, video, chat,
// going-live, mic, activity and gift parts: logged until then.

#define CV_PANEL_PENDING(name) qInfo() << "VLivePanel::" name

void VLivePanel::initGuards() { CV_PANEL_PENDING("initGuards"); }
void VLivePanel::loadLargeBanner() { CV_PANEL_PENDING("loadLargeBanner"); }
void VLivePanel::openSendBonus() { CV_PANEL_PENDING("openSendBonus"); }





void VLivePanel::sltActivityAnimationStart(const QString& fileName) { CV_PANEL_PENDING("sltActivityAnimationStart") << fileName; }
void VLivePanel::sltGodAnimation(const QString& fileName) { CV_PANEL_PENDING("sltGodAnimation") << fileName; }
void VLivePanel::sltShowRoomTopFlash() { CV_PANEL_PENDING("sltShowRoomTopFlash"); }
void VLivePanel::sltCloseRoomTopFlash() { CV_PANEL_PENDING("sltCloseRoomTopFlash"); }
void VLivePanel::sltOpenActivityWeb(const QString&) { CV_PANEL_PENDING("sltOpenActivityWeb"); }
void VLivePanel::sltStartOfficialBroadcast(const QString&, int count) { CV_PANEL_PENDING("sltStartOfficialBroadcast") << count; }
void VLivePanel::sltStartTalentTimer(const QString&, int nickTime) { CV_PANEL_PENDING("sltStartTalentTimer") << nickTime; }
void VLivePanel::sltShowRocketBoxResult(const RocketBoxResult& info) { CV_PANEL_PENDING("sltShowRocketBoxResult") << info.awardId; }
void VLivePanel::sltPushButtonHeadLineBanner(const QString&) { CV_PANEL_PENDING("sltPushButtonHeadLineBanner"); }
void VLivePanel::sltActivityHeadlinePartake() {}
void VLivePanel::sltBlindBoxTaskBtnClick(const QString&) { CV_PANEL_PENDING("sltBlindBoxTaskBtnClick"); }
void VLivePanel::sltHeadStampPublic(const stHeadStampBroadcast&) { CV_PANEL_PENDING("sltHeadStampPublic"); }
void VLivePanel::sltGiftBoxInfoUpdate() { CV_PANEL_PENDING("sltGiftBoxInfoUpdate"); }
void VLivePanel::sltShowGuardsPay(int index) { CV_PANEL_PENDING("sltShowGuardsPay") << index; }

// Push handlers of the room.
#define CV_PANEL_PUSH_PENDING(handler) \
    void VLivePanel::handler(VProtoMsgPtr) { CV_PANEL_PENDING(#handler); }

CV_PANEL_PUSH_PENDING(onLiveScreenBroadcast)
CV_PANEL_PUSH_PENDING(onStampBroadcast)
CV_PANEL_PUSH_PENDING(onLiveRoomTotalTyrantBroadcast)
CV_PANEL_PUSH_PENDING(onLiveRoomControlMicBroadcast)
CV_PANEL_PUSH_PENDING(onSpeakSwitchBroadcast)
CV_PANEL_PUSH_PENDING(onCommonBroadCast)
CV_PANEL_PUSH_PENDING(onTalentTimeBroadcast)
CV_PANEL_PUSH_PENDING(onNobleBroadcastResult)
CV_PANEL_PUSH_PENDING(onOpenLiveBroadcast)
CV_PANEL_PUSH_PENDING(onInviteActionBroadcast)
CV_PANEL_PUSH_PENDING(onRoomACRocketBoxInfoVo)
CV_PANEL_PUSH_PENDING(onIngotsDealBroadcast)
CV_PANEL_PUSH_PENDING(onOpenBoxResult)
CV_PANEL_PUSH_PENDING(onRoomActionBroadcast)
CV_PANEL_PUSH_PENDING(onUpdateJobIdActionBroadcast)
CV_PANEL_PUSH_PENDING(onActivityAwardNotifyBroadcast)
CV_PANEL_PUSH_PENDING(onActivityNotifyBroadcast)
CV_PANEL_PUSH_PENDING(onLuckyBagDoubleTipsBroadcast)
CV_PANEL_PUSH_PENDING(onActivityHeadFrameBroadcat)
CV_PANEL_PUSH_PENDING(onActivityEndResultList)
CV_PANEL_PUSH_PENDING(onRoomVoteBroadcast)
CV_PANEL_PUSH_PENDING(onJoinVoteTicketBroadcast)
CV_PANEL_PUSH_PENDING(onRoomCornerRainInfo)
CV_PANEL_PUSH_PENDING(onHongBaoRainStartBroadcast)
CV_PANEL_PUSH_PENDING(onHongBaoRainAwardBroadcast)
CV_PANEL_PUSH_PENDING(onHongBaoRainOpenResultBroadcast)
CV_PANEL_PUSH_PENDING(onAnimationBroadcast)
CV_PANEL_PUSH_PENDING(onUserGuardBroadcast)
CV_PANEL_PUSH_PENDING(onBannerTip)
CV_PANEL_PUSH_PENDING(onRoomRedPacketInfo)
CV_PANEL_PUSH_PENDING(onRedPacketNotice)
CV_PANEL_PUSH_PENDING(onRoomRedPacketRainInfo)
CV_PANEL_PUSH_PENDING(onRoomRedPacketRainResultNotice)
CV_PANEL_PUSH_PENDING(onRoomRedPacketRainResult)
CV_PANEL_PUSH_PENDING(onDragonTempleJoinBroadcast)
CV_PANEL_PUSH_PENDING(onDragonResultBroadcast)
CV_PANEL_PUSH_PENDING(onDragonTempleRankBroadcast)
CV_PANEL_PUSH_PENDING(onDragonRankTopOneBroadcast)
CV_PANEL_PUSH_PENDING(onHeadLineRoomComponent)
CV_PANEL_PUSH_PENDING(onParticipateUserBroadcast)
CV_PANEL_PUSH_PENDING(onParticipateResultBroadcast)
CV_PANEL_PUSH_PENDING(onRoomInnerFinishNotice)
CV_PANEL_PUSH_PENDING(onUserLevelChangeBroadcast)
CV_PANEL_PUSH_PENDING(onFlashBannerBroadcast)
CV_PANEL_PUSH_PENDING(onActivityAwardResultBroadcast)
CV_PANEL_PUSH_PENDING(onActivityAwardResultInfo)
CV_PANEL_PUSH_PENDING(onWishPoolInfoBroadcast)
CV_PANEL_PUSH_PENDING(onWishPoolInfo)
CV_PANEL_PUSH_PENDING(onSuperStarbroadcast)
CV_PANEL_PUSH_PENDING(onShutDownAnchorVoiceBroadcast)
CV_PANEL_PUSH_PENDING(onRoomRainInfo)
CV_PANEL_PUSH_PENDING(onRainStartBroadcast)
CV_PANEL_PUSH_PENDING(onRainAwardBroadcast)
CV_PANEL_PUSH_PENDING(onRainPublishBroadcast)
CV_PANEL_PUSH_PENDING(onCPEffectBroadCast)
CV_PANEL_PUSH_PENDING(onFansIconInfo)
CV_PANEL_PUSH_PENDING(onRealNameTipBroadcast)
CV_PANEL_PUSH_PENDING(onConnectMicBoxInfo)
CV_PANEL_PUSH_PENDING(onInviteConnectMicBroadcast)
CV_PANEL_PUSH_PENDING(onUseSummonBroadcast)
CV_PANEL_PUSH_PENDING(onWeekStarCPEffectBroadCast)
CV_PANEL_PUSH_PENDING(onBannerTipList)
CV_PANEL_PUSH_PENDING(onHeatCardBroadcast)
CV_PANEL_PUSH_PENDING(onMultiConnectMicDataInfo)
CV_PANEL_PUSH_PENDING(onInviteMultiConnectMicBroadcast)
CV_PANEL_PUSH_PENDING(onMultiConnectMicScoreChangeBroadcast)
CV_PANEL_PUSH_PENDING(onMultiConnectMicDrumFlowerBoomBroadcast)
CV_PANEL_PUSH_PENDING(onMultiConnectMicDrumFlowerResultBroadcast)
CV_PANEL_PUSH_PENDING(onCombinationLuckyBagAnimationBroadcast)
CV_PANEL_PUSH_PENDING(onRoomAngelInfo)
CV_PANEL_PUSH_PENDING(onBlazingPublishBroadcast)
CV_PANEL_PUSH_PENDING(onWishAngelInfo)
CV_PANEL_PUSH_PENDING(onTrueLoveFreezeFrameBroadcast)

// Parts of a room's entry and leave.
void VLivePanel::closeRoomPopups() { CV_PANEL_PENDING("closeRoomPopups"); }
void VLivePanel::refreshWishPool() { CV_PANEL_PENDING("refreshWishPool"); }
void VLivePanel::requestActivityRainInfo() { CV_PANEL_PENDING("requestActivityRainInfo"); }
void VLivePanel::sltSendGiftBroadCast(const SendGiftBroadCast&) { CV_PANEL_PENDING("sltSendGiftBroadCast"); }
void VLivePanel::sltSendStampBroadCast(const SendStampBroadCast&) { CV_PANEL_PENDING("sltSendStampBroadCast"); }
