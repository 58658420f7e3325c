/*
 * Wires up the room window's features in one construction step. initFeatures connects signals of
 * the live manager, the signal hub and other singletons to the window's slots, and calls the small
 * init methods in between, which set up one feature and leave its popups hidden. Parts such as
 * m_header, m_banners, m_activities and m_banTips are used without a null check, so they have to
 * exist before this step runs. The order counts wherever a line uses what an earlier one made, as
 * with the blind box popup and its signal.
 */
#include "VLivePanel.h"

#include "ui_VLivePanel.h"
#include "VAddHunderdMsg.h"
#include "vBanManager.h"
#include "vBanTips.h"
#include "vBlindBoxTaskPopup.h"
#include "vBonusBox.h"
#include "vBroGroupEntryEffect.h"
#include "vBroRoomUserListWidget.h"
#include "VCaptureWidget.h"
#include "VChatList.h"
#include "vChecking.h"
#include "vCraouselWidgetMgr.h"
#include "vGiftManager.h"
#include "vHeadLineBanner.h"
#include "VHeadStampDataMgr.h"
#include "VLiveMgr.h"
#include "vNewUserList.h"
#include "VPanelChildren.h"
#include "VPublicConfigMgr.h"
#include "vRevenueLevelCornerWidget.h"
#include "VRoomActivities.h"
#include "VRoomBanners.h"
#include "VRoomChat.h"
#include "VRoomHeader.h"
#include "vSignalsMgr.h"
#include "VStateRadioMessage.h"
#include "vWishPoolManager.h"
#include "vWishPoolProgressWidget.h"

#include <QDebug>

// Construction step 30: the broadcast bar and the remaining room features, in order.
void VLivePanel::initFeatures()
{
    // It floats over the window and shows with it (showEvent).
    m_officialBroadcast = new VStateRadioMessage(this);
    // Qt::Dialog makes this a top-level window although it has a parent, so it is not clipped to
    // the panel's area and stays above it.
    m_officialBroadcast->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_officialBroadcast->setAttribute(Qt::WA_TranslucentBackground);
    VLiveMgr* live = VLiveMgr::getInstance();
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    // The string form of connect is matched at run time. If the signal or slot changes its
    // parameters, the build still succeeds and only a warning at start shows that the link is
    // gone.
    connect(live, SIGNAL(sigStartOfficialBroadcast(QString, int)), this, SLOT(sltStartOfficialBroadcast(QString, int)));
    connect(this, SIGNAL(sigSubRenderCheckPK()), this, SLOT(sltSubRenderCheckPK()));
    connect(hub, &vSignalsMgr::sigHeadStampPublic, this, &VLivePanel::sltHeadStampPublic);
    // Queued, so the slot runs from the event loop after the emitting code has returned, not in
    // the middle of it.
    connect(VHeadStampDataMgr::getInstance(), &VHeadStampDataMgr::sigChangeHeadStamp, this,
            &VLivePanel::sltShowUserInfo, Qt::QueuedConnection);
    initBanTips();
    connect(VAddHunderdMsg::instance(), &VAddHunderdMsg::sigInsertWebPublic, this, &VLivePanel::sltAddHundredMsg,
            Qt::QueuedConnection);
    connect(hub, &vSignalsMgr::sigPrankMenuOpen, this, &VLivePanel::sltPrankMenuOpen);
    initBonusBox();
    connect(hub, &vSignalsMgr::sigSendBonusWidget, this, &VLivePanel::openSendBonus);
    initDragon();
    connect(ui.widget_headLine, &vHeadLineBanner::clicked, this, &VLivePanel::sltPushButtonHeadLineBanner);
    connect(live, SIGNAL(sigShowHeadlinePartake()), this, SLOT(sltActivityHeadlinePartake()));
    initBlindBoxPopup();
    // The popup is the sender here, so initBlindBoxPopup has to come first; connecting a null
    // sender would leave the click without effect.
    connect(m_blindBoxTaskPopup, &vBlindBoxTaskPopup::showTaskClicked, this, &VLivePanel::sltBlindBoxTaskBtnClick);
    m_chat->initTextEffects();
    connect(hub, &vSignalsMgr::sigShowRoomTopFlash, this, &VLivePanel::sltShowRoomTopFlash);
    connect(hub, &vSignalsMgr::sigCloseRoomTopFlash, this, &VLivePanel::sltCloseRoomTopFlash);
    connect(hub, &vSignalsMgr::sigSetLabelLocation, this, &VLivePanel::sltSetLabelLocation);
    // The header is the receiver, so this link ends with the header, not with the window.
    // qOverload picks the signal that carries an int.
    connect(live, qOverload<int>(&VLiveMgr::sigShowGuardsPay), m_header.get(), &VRoomHeader::sltShowGuardsPay);
    initPkBox();
    connect(vGiftManager::getInstance(), &vGiftManager::sigGiftBoxInfoUpdate, this, &VLivePanel::sltGiftBoxInfoUpdate);
    initBroGroup();
    initChecking();
    initLargeBanner();
    connect(live, &VLiveMgr::sigOpenPeakPkMenu, this, &VLivePanel::sltOpenPeakPkMenu);
    initCarousel();
    initRoomEffects();
    initRoomGifts();
    initMultiAnchor();
    connect(live, &VLiveMgr::sigChangeAnchorRole, this, &VLivePanel::sltMicListUpdated);
    m_banners->initBannerScroll(ui.widget_publicShowArea, ui.widget_bar);
    initPkMoveItem();
    initCapture();
}

void VLivePanel::initBanTips()
{
    connect(vBanManager::getInstance(), &vBanManager::sigMaskBanInfo, this, &VLivePanel::onMaskBanInfo);
    // setParent puts the widget at the new parent's origin and hides it, so the move has to follow
    // it.
    m_banTips->setParent(ui.widget_cameraContainer);
    m_banTips->move(10, 10);
    m_banTips->hide();
}

void VLivePanel::initBonusBox()
{
    adoptChild(m_bonusBox, this);
    connect(m_bonusBox, &vBonusBox::sigOpenBonusBox, this, &VLivePanel::onOpenBonusBox);
}

void VLivePanel::initDragon()
{
    m_activities->initDragon();
}

void VLivePanel::initBlindBoxPopup()
{
    // A second call keeps the existing popup, so there is one per window.
    if (m_blindBoxTaskPopup)
        return;
    m_blindBoxTaskPopup = new vBlindBoxTaskPopup(this);
    m_blindBoxTaskPopup->move(710, 462);
    m_blindBoxTaskPopup->hide();
}

void VLivePanel::initBroGroup()
{
    VLiveMgr::getInstance()->requestBroGroupBaseData();
    // The banners' own init runs before broEntryEffect() is used as a sender below.
    m_banners->initBroGroup();
    m_header->initBroUserList();
    connect(m_banners->broEntryEffect(), &vBroGroupEntryEffect::openUserWidget, m_header.get(),
            &VRoomHeader::sltOpenUserInfoWidget);
    connect(ui.widget_onLines, &vNewUserList::sigOpenBroUserList, m_header.get(),
            &VRoomHeader::sltOpenUserInfoWidgetFromOnlineInfo);
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigUseSummonCard, this, &VLivePanel::sltUseSummonCardHandle);
}

void VLivePanel::initChecking()
{
    if (!m_checking)
        m_checking = makeSharedWidget<vChecking>(this);
    m_checking->hide();
}

void VLivePanel::initLargeBanner()
{
    connect(ui.webLargeBanner, &vWebLobby::sigReceiveFromWebPage, this, &VLivePanel::sltReceiveFromWebPage);
}

void VLivePanel::initCarousel()
{
    QWidget* cam = ui.widget_cameraContainer;
    if (!m_carousel)
        m_carousel = makeSharedWidget<vCraouselWidgetMgr>(cam);
    // Right-aligned with a margin of 10: a container 800 wide and a carousel 200 wide give x =
    // 590. The place is worked out once, from the widths at this moment.
    m_carousel->move(cam->width() - m_carousel->width() - 10, 4);
    if (VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_REVENUE_CORNER).intValue() == 1) {
        m_carousel->setRevenueCorner(false, true);
        // The corner may be null, so the pointer is checked; it stays hidden even when the config
        // turns it on.
        if (const QPointer<vRevenueLevelCornerWidget> corner = m_carousel->revenueCorner())
            corner->hide();
    }
    m_carousel->show();
    vWishPoolManager* wishPool = vWishPoolManager::getInstance();
    // The host is set before the refresh and before the progress widget is asked for.
    wishPool->setHostWidget(this);
    m_carousel->refreshWishPool();
    if (const QPointer<vWishPoolProgressWidget> progress = wishPool->getProgressWidget())
        progress->hide();
}

void VLivePanel::initCapture()
{
    // With the window as context, the link is dropped when the window is destroyed, so the lambda
    // cannot run on a dead panel.
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigCapture, this,
            [this](bool visible) { m_captureButton->setVisible(visible); });
}
