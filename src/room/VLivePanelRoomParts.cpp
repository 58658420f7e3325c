// The window's members over its own room parts (notices, banners, entrance,
// header, chat column, going live): one-line forwards, and what each part asks
// of the window.
#include "VLivePanel.h"

#include "ActivityCmd.h"
#include "BannerWindow.h"
#include "KxServerResponse.h"
#include "ScrollBannerItem.h"
#include "ui_VLivePanel.h"
#include "vAnnualBoxResult.h"
#include "vLiveGradeButton.h"
#include "VLiveMgr.h"
#include "VLivePanelPushForward.h"
#include "VOwnerFollow.h"
#include "VPanelChildren.h"
#include "vPKBox.h"
#include "VRoomActivities.h"
#include "VRoomBanners.h"
#include "VRoomChat.h"
#include "VRoomEntrance.h"
#include "VRoomGoLive.h"
#include "VRoomHeader.h"
#include "VRoomNotices.h"
#include "VRoomPk.h"
#include "VScrollAnimation.h"

// ---- notices ----
// The room window's notices members: the general notice, user standing and
// live state pushes forward to the notices part; the host members it asks.

void VLivePanel::onCommonBroadCast(VProtoMsgPtr pbMsg)
{
    m_notices->onCommonBroadCast(pbMsg);
}
// The window offers both an on and a handle entry for this push, and each goes to the method of
// the same name in the notices part. A call here therefore enters the part's handling directly and
// skips its onCommonBroadCast. The other on and handle pairs below follow the same pattern.
void VLivePanel::handleCommonBroadCast(VProtoMsgPtr pbMsg)
{
    m_notices->handleCommonBroadCast(pbMsg);
}
// Takes plain values instead of a message, so a banner can be raised without a push at hand. The
// room id is passed on untested: it is not compared here with the room on show.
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
// This push and those after it, down to onShutDownAnchorVoiceBroadcast, are forwarded with no
// handle twin beside them, so the on form is the one way in through these forwards.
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

// An item that arrives while there is no scroll banner is dropped: it is not kept for later and
// the caller gets no sign of it.
void VLivePanel::queueScrollBanner(const ScrollBannerItem& item)
{
    if (m_scrollBanner)
        m_scrollBanner->addBannerItem(item);
}
// Fills the two strings the full form takes between name and level with empty ones: ("Ann", 12)
// becomes ("Ann", "", "", 12). The arguments are positional, so the level has to stay last.
void VLivePanel::showFunLevelUpgradeLine(const QString& nickName, int level)
{
    showFunLevelUpgrade(nickName, QString(), QString(), level);
}
// Only the first of the two middle strings is left empty here; the charm name goes into the
// second. ("Ann", "Rose", 5) becomes ("Ann", "", "Rose", 5), and swapping the two strings would
// still compile.
void VLivePanel::showCharmLevelUpgradeLine(const QString& nickName, const QString& charmName, int level)
{
    showCharmLevelUpgrade(nickName, QString(), charmName, level);
}
// The grade is written straight to the header's button and not kept in the window, so the header
// part must exist before this is called.
void VLivePanel::setLiveGrade(int grade)
{
    m_header->liveGradeButton()->setGrade(grade);
}
// Renews the contents without showing anything that is hidden. The small banner gets false as its
// second argument here, while showRoomBanners passes true when a room opens; the first argument is
// 2 in both.
void VLivePanel::reloadBanners()
{
    loadLargeBanner();
    ui.widgetSmallBanner->updateBanners(2, false);
}

// ---- banners ----
// Forwards of the banner, effect and brothers-group pushes to the banners part;
// the banner-tip, buoy, angel and blazing pushes to the activity part.

// ---- Activity part ----

CV_PANEL_PUSH(onBannerTip, m_activities->onBannerTip)

CV_PANEL_PUSH(onBannerTipList, m_activities->onBannerTipList)

// The live manager's direct calls log like the pushes of the table.
void VLivePanel::refreshBannerTips()
{
    m_activities->refreshBannerTips();
}

// Goes through showRoomBuoy instead of calling the part itself, so a pushed buoy and one handed
// over by a direct call take the same path.
void VLivePanel::onRoomBuoyInfo(VProtoMsgPtr pbMsg)
{
    showRoomBuoy(pbMsg);
}
void VLivePanel::showRoomBuoy(VProtoMsgPtr pbMsg)
{
    m_activities->showRoomBuoy(pbMsg);
}

// The target is the window's own handleRoomAngelInfo and not a method of the part. The reply in
// requestRoomAngelInfo ends in that handler too, so pushed and requested titles are treated alike.
CV_PANEL_PUSH(onRoomAngelInfo, handleRoomAngelInfo)

void VLivePanel::handleRoomAngelInfo(VProtoMsgPtr pbMsg)
{
    m_activities->handleRoomAngelInfo(pbMsg);
}

CV_PANEL_PUSH(onBlazingPublishBroadcast, m_activities->onBlazingPublishBroadcast)

// ---- Banners part ----

CV_PANEL_PUSH(onStampBroadcast, m_banners->onStampBroadcast)
CV_PANEL_PUSH(handleStampBroadcast, m_banners->handleStampBroadcast)
CV_PANEL_PUSH(onAnimationBroadcast, m_banners->onAnimationBroadcast)
CV_PANEL_PUSH(handleAnimationBroadcast, m_banners->handleAnimationBroadcast)
CV_PANEL_PUSH(onCombinationLuckyBagAnimationBroadcast, m_banners->onCombinationLuckyBagAnimationBroadcast)
CV_PANEL_PUSH(onCPEffectBroadCast, m_banners->onCPEffectBroadCast)
CV_PANEL_PUSH(handleCPEffectBroadCast, m_banners->handleCPEffectBroadCast)
CV_PANEL_PUSH(onWeekStarCPEffectBroadCast, m_banners->onWeekStarCPEffectBroadCast)
CV_PANEL_PUSH(onFlashBannerBroadcast, m_banners->onFlashBannerBroadcast)
CV_PANEL_PUSH(handleFlashBannerBroadcast, m_banners->handleFlashBannerBroadcast)
CV_PANEL_PUSH(onTrueLoveFreezeFrameBroadcast, m_banners->onTrueLoveFreezeFrameBroadcast)
CV_PANEL_PUSH(onWishAngelInfo, m_banners->onWishAngelInfo)
CV_PANEL_PUSH(onRoomACRocketBoxInfoVo, m_banners->onRoomACRocketBoxInfoVo)
CV_PANEL_PUSH(handleRoomACRocketBoxInfoVo, m_banners->handleRoomACRocketBoxInfoVo)
CV_PANEL_PUSH(onOpenBoxResult, m_banners->onOpenBoxResult)
CV_PANEL_PUSH(handleOpenBoxResult, m_banners->handleOpenBoxResult)
CV_PANEL_PUSH(showBroGroupArrival, m_banners->showBroGroupArrival)
CV_PANEL_PUSH(onUseSummonBroadcast, m_banners->onUseSummonBroadcast)
CV_PANEL_PUSH(handleUseSummonBroadcast, m_banners->handleUseSummonBroadcast)

void VLivePanel::onBroGroupArrival(int protoId, VProtoMsgPtr pbMsg)
{
    // The protocol number travels with the message, so the part receives both values just as they
    // came in.
    m_banners->onBroGroupArrival(protoId, pbMsg);
}

// ---- What the banners part asks of the window ----

// The room angel titles of the room now shown.
void VLivePanel::requestRoomAngelInfo()
{
    // The reply may arrive after the window is gone. A QPointer turns null when its object is
    // destroyed, which a captured raw this would not do.
    const QPointer<VLivePanel> self(this);
    // Copied before the request goes out, to be compared with the member when the reply comes.
    // Sent under generation 4 and answered under 5, the reply is dropped, so titles asked for
    // earlier do not land in a later state of the window.
    const int generation = m_roomGeneration;
    // The id comes from the live manager at the moment of the call, not from m_roomId, so
    // currentRoomId must already name the wanted room.
    const QString roomId = VLiveMgr::getInstance()->currentRoomId;
    // A failed request ends in the empty fail handler: there is no retry, no message to the user,
    // and handleRoomAngelInfo is not called.
    ActivityCmd_getRoomAngelInfo(roomId)
        .then([self, generation](const KxServerResponse& reply) {
            // The order of the tests matters: self has to be checked before its generation is
            // read. After that only a reply with code 1 and a message present gets through;
            // anything else is ignored without a log line.
            if (!self || generation != self->m_roomGeneration || reply.code != 1 || !reply.pbMsg)
                return;
            self->handleRoomAngelInfo(reply.pbMsg);
        })
        .fail([] {});
}

// ---- entrance ----
// The entry and leave pushes and the entrance lanes: forwards to VRoomEntrance,
// and what the part asks of the window as its host.

void VLivePanel::onEnterRoomBroadcast(VProtoMsgPtr pbMsg)
{
    m_entrance->onEnterRoomBroadcast(pbMsg);
}

void VLivePanel::onLeaveRoomBroadcast(VProtoMsgPtr pbMsg)
{
    m_entrance->onLeaveRoomBroadcast(pbMsg);
}

void VLivePanel::showEnterAwardEffect(VProtoMsgPtr msg)
{
    m_entrance->showEnterAwardEffect(msg);
}

void VLivePanel::showEnterFunLevelEffect(VProtoMsgPtr msg)
{
    m_entrance->showEnterFunLevelEffect(msg);
}

void VLivePanel::insertEnterRoomLine(VProtoMsgPtr msg)
{
    m_entrance->insertEnterRoomLine(msg);
}

void VLivePanel::showEnterEffect(VProtoMsgPtr msg)
{
    m_entrance->showEnterEffect(msg);
}

void VLivePanel::showEnterCar(const QString& carId, EnterEffectInfo info)
{
    m_entrance->showEnterCar(carId, info);
}

// Shares setRoomOnlineCount with the closing layout, which passes 0 through it, so a change to how
// the count is displayed belongs there and not in this forward.
void VLivePanel::setOnlineCount(int count)
{
    setRoomOnlineCount(count);
}

// ---- header ----
// Forwards of the room header's members to the header part, and what the
// part asks of the window.

void VLivePanel::sltConcernButton()
{
    m_header->sltConcernButton();
}
void VLivePanel::sltChangeTodayPop(const QString& txt)
{
    m_header->sltChangeTodayPop(txt);
}
void VLivePanel::sltShowInfoUI_UpLive()
{
    m_header->sltShowInfoUI_UpLive();
}
void VLivePanel::sltHideInfoUI_DownLive()
{
    m_header->sltHideInfoUI_DownLive();
}
void VLivePanel::sltShowUserInfoEx(const QString& userId, bool bSelf)
{
    m_header->sltShowUserInfoEx(userId, bSelf);
}
void VLivePanel::sltShowUserInfo(const QString& userId)
{
    m_header->sltShowUserInfo(userId);
}
void VLivePanel::sltOpenUnionGrade()
{
    m_header->sltOpenUnionGrade();
}
void VLivePanel::sltOpenGradeIntroduce()
{
    m_header->sltOpenGradeIntroduce();
}
// An empty location is a normal argument: sltSetPanelStatusInCloseLive passes one as its last step
// to clear what the room left behind.
void VLivePanel::sltSetLabelLocation(const QString& location)
{
    m_header->sltSetLabelLocation(location);
}
void VLivePanel::sltRestoreTyrantData()
{
    m_header->sltRestoreTyrantData();
}
void VLivePanel::sltClearTyrantData(int flag)
{
    m_header->sltClearTyrantData(flag);
}
void VLivePanel::sltUseSummonCardHandle(const QString& userId)
{
    m_header->sltUseSummonCardHandle(userId);
}
void VLivePanel::sltGiftBroadCast(const SendGiftBroadCast& gift)
{
    m_header->sltGiftBroadCast(gift);
}
void VLivePanel::sltSummonEnterRoomHandle(const QString& userId, const QString& userName, int index, int borLevel,
                                          const QString& groupName, bool isShow, const QString& broMedalIcon)
{
    m_header->sltSummonEnterRoomHandle(userId, userName, index, borLevel, groupName, isShow, broMedalIcon);
}
void VLivePanel::refreshFollowButton()
{
    m_header->refreshFollowButton();
}
void VLivePanel::clearRoomInfo()
{
    m_header->clearRoomInfo();
}
void VLivePanel::updateRoomTitle(const QString& unionId)
{
    m_header->updateRoomTitle(unionId);
}
void VLivePanel::initGuards()
{
    m_header->initGuards();
}
void VLivePanel::locateTopWidgets()
{
    m_header->locateTopWidgets();
}

// Only emits the signal. The figure is neither stored nor written to a label here, so without a
// connected slot the call has no effect.
void VLivePanel::announceTodayPop(const QString& figure)
{
    emit sigChangeTodayPop(figure);
}

void VLivePanel::setRepeatWinAllowed(bool allowed)
{
    m_pk->setRepeatWinAllowed(allowed);
}

// ---- chat column ----
// The chat column's members of the window: forwards to the chat part, and
// what the part asks of the window.

bool VLivePanel::isSpeakAllowed(const QString& text)
{
    // Calls a static function of the chat part and does not touch m_chat, so the answer does not
    // depend on the part having been created.
    return VRoomChat::isSpeakAllowed(text);
}

// Static like the speak check, but it belongs to the activities part although it is used among the
// chat members.
QString VLivePanel::formatActivityFaces(const QString& name)
{
    return VRoomActivities::formatActivityFaces(name);
}

void VLivePanel::initChat()
{
    m_chat->initChat();
}

// Runs more than once in the life of the window: reloadChatPages calls it again each time a room
// is closed. Whatever the part does here has to bear repetition.
void VLivePanel::loadChatWeb()
{
    m_chat->loadChatWeb();
}

// Also part of reloadChatPages, where it runs just before loadChatWeb.
void VLivePanel::loadWebPublic()
{
    m_chat->loadWebPublic();
}

// The group message slot calls this once per custom element whose data parses as a JSON object. A
// message with three such elements, one of them holding broken data, gives two lines.
void VLivePanel::insertPublicChat(const QJsonObject& json)
{
    m_chat->insertPublicChat(json);
}

void VLivePanel::insertPrivateChat(const QJsonObject& json)
{
    m_chat->insertPrivateChat(json);
}

void VLivePanel::insertWebPublic(const QJsonObject& json)
{
    m_chat->insertWebPublic(json);
}

void VLivePanel::insertPublicChatText(const QString& text, const QString& bubbleUrl)
{
    m_chat->insertPublicChatText(text, bubbleUrl);
}

void VLivePanel::insertPrivateChatText(const QString& text, const QString& bubbleUrl)
{
    m_chat->insertPrivateChatText(text, bubbleUrl);
}

void VLivePanel::insertWebPublicText(const QString& text, const QString& bubbleUrl)
{
    m_chat->insertWebPublicText(text, bubbleUrl);
}

void VLivePanel::clearPublicChat()
{
    m_chat->clearPublicChat();
}

void VLivePanel::clearWebPublic()
{
    m_chat->clearWebPublic();
}

void VLivePanel::onPublicChatWebAction(const QString& text)
{
    m_chat->onPublicChatWebAction(text);
}

void VLivePanel::handleWebPublicMessage(const QString& text)
{
    m_chat->handleWebPublicMessage(text);
}

void VLivePanel::sltNewLiveRoomMsg(QSharedPointer<VImMsg> message)
{
    m_chat->sltNewLiveRoomMsg(message);
}

void VLivePanel::sltShowPrivateMsg(const QString& userId, const QString& message, bool bReceive)
{
    m_chat->sltShowPrivateMsg(userId, message, bReceive);
}

void VLivePanel::sltShowMessage(const QString& text, bool modal)
{
    m_chat->sltShowMessage(text, modal);
}

void VLivePanel::sltSendGroupMsg_Judge()
{
    m_chat->sltSendGroupMsg_Judge();
}

void VLivePanel::sltSendGroupMsg()
{
    m_chat->sltSendGroupMsg();
}

void VLivePanel::sltSendPrivateGroupMsg_Judge()
{
    m_chat->sltSendPrivateGroupMsg_Judge();
}

void VLivePanel::sltSendGroupMsg_Private()
{
    m_chat->sltSendGroupMsg_Private();
}

void VLivePanel::sltToSendFriText(const QString& userId)
{
    m_chat->sltToSendFriText(userId);
}

void VLivePanel::sltQuickInputClick(const QString& text)
{
    m_chat->sltQuickInputClick(text);
}

void VLivePanel::sltQuickInputPrivateClick(const QString& text)
{
    m_chat->sltQuickInputPrivateClick(text);
}

void VLivePanel::sltAddHundredMsg(const QJsonObject& json)
{
    m_chat->sltAddHundredMsg(json);
}

void VLivePanel::sltReceiveFromWebPage(const QString& text)
{
    m_chat->sltReceiveFromWebPage(text);
}

void VLivePanel::sltShowInvitationFriendToRoom(const QString& userId)
{
    m_chat->sltShowInvitationFriendToRoom(userId);
}

void VLivePanel::sltShowThousandBroadcast(const HornInfo& info)
{
    m_chat->sltShowThousandBroadcast(info);
}

void VLivePanel::onHornBroadcast(VProtoMsgPtr pbMsg)
{
    m_chat->onHornBroadcast(pbMsg);
}

void VLivePanel::onAnnualCeremonyHornVo(VProtoMsgPtr pbMsg)
{
    m_chat->onAnnualCeremonyHornVo(pbMsg);
}

// Handled by the window's own slot and not by a part. Both ids are strings, target first and
// activity second, so a mix-up would not be caught by the compiler.
void VLivePanel::openBannerResult(const QString& targetId, const QString& activityId)
{
    sltOpenBannerResult(targetId, activityId);
}

// The second argument is fixed to false, so callers of this form have no say in it; the other
// value needs a direct call on the activities part.
void VLivePanel::showHeadlineResult(const QString& targetId)
{
    m_activities->showHeadlineResult(targetId, false);
}

// Each call builds a new result widget, even while an earlier one is still held. The assignment
// replaces what m_annualBoxResult held, so no pointer to the previous widget should be relied on
// across calls.
void VLivePanel::showAnnualBoxResult(const QString& activityId)
{
    m_annualBoxResult = makeSharedWidget<vAnnualBoxResult>(nullptr);
    // Only the raw pointer is lent out here; the member has to be assigned first, since it is what
    // holds the widget.
    VOwnerFollow::follow(m_annualBoxResult.data(), this);
    // Asked for last, when the widget is already held and tied to the window, so its result cannot
    // arrive at a half prepared widget.
    m_annualBoxResult->requestResult(activityId);
}

void VLivePanel::openPeakPkMenu(const QString& userId)
{
    sltOpenPeakPkMenu(userId);
}

// ---- going live ----
// Going live: the room window's members of this name forward to the
// going-live part; the part's host members that are the window's own.

void VLivePanel::sltOpenAnchorOptionPanel()
{
    m_goLive->sltOpenAnchorOptionPanel();
}

void VLivePanel::sltOpenHosterOptionPanel()
{
    m_goLive->sltOpenHosterOptionPanel();
}

void VLivePanel::sltOpenLive()
{
    m_goLive->sltOpenLive();
}

void VLivePanel::sltOpenUnionLive()
{
    m_goLive->sltOpenUnionLive();
}

void VLivePanel::sltOpenUnionLiveExt(stOpenUnionLive openUnionLive)
{
    m_goLive->sltOpenUnionLiveExt(openUnionLive);
}

void VLivePanel::sltHosterJoinRoom()
{
    m_goLive->sltHosterJoinRoom();
}

void VLivePanel::sltHosterJoinRoomExt(stOpenUnionLive openUnionLive)
{
    m_goLive->sltHosterJoinRoomExt(openUnionLive);
}

void VLivePanel::chooseImageFile()
{
    m_goLive->chooseImageFile();
}

void VLivePanel::openUnionLiveCore(stOpenUnionLive openUnionLive)
{
    m_goLive->openUnionLiveCore(openUnionLive);
}

void VLivePanel::hosterJoinRoomCore(stOpenUnionLive openUnionLive)
{
    m_goLive->hosterJoinRoomCore(openUnionLive);
}

// Plain assignment of both ids, so the pair changes together. Nothing is compared, empty strings
// are accepted, no label is refreshed, and neither m_roomGeneration nor the live manager's
// currentRoomId is touched. A caller that switches rooms has to see to those separately.
void VLivePanel::setRoomIds(const QString& roomId, const QString& unionId)
{
    m_roomId = roomId;
    m_unionId = unionId;
}

// The box belongs to the PK part and is reached through it, so m_pk and its box must both exist.
// The group id is passed on unchecked, even when empty.
void VLivePanel::requestPkBoxInfo(const QString& groupId)
{
    m_pk->pkBox()->requestBoxInfo(groupId);
}

// Stands for neither audience nor playback. With these values the layout leaves the close button's
// text alone, emits sigGotoMicListTab, makes the host avatar clickable and shows the header
// labels, because noAnchorShown is false whenever bAudience is.
void VLivePanel::showOpenLiveStatus()
{
    sltSetPanelStatusInOpenLive(false, false);
}

// Only records the state. No button icon is changed and no audio call is made, so the caller must
// do both if the change is to be seen or heard.
void VLivePanel::setMicMuted(bool muted)
{
    m_micMuted = muted;
}
