/*
 * Passes the room window's effect, banner and activity calls on to the activity part,
 * m_activities, and does itself what needs the window's own widgets or the live manager.
 * initRoomEffects lends the part the effect layer, scrolling banner, carousel and small banner
 * widgets, so it belongs before calls that draw on them. Push handlers log and then call a
 * forwarding method with the same message. The large banner page is built from settings and loaded
 * here, while clicked page paths go through one check against the H5 server before the browser
 * signal is sent.
 */
#include "VLivePanel.h"

#include "BannerWindow.h"
#include "ui_VLivePanel.h"
#include "VBannerScrollWidget.h"
#include "vCraouselWidgetMgr.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VHttpComm.h"
#include "VLiveMgr.h"
#include "VRoomActivities.h"
#include "VRoomPk.h"
#include "VStateRadioMessage.h"
#include "VTalentBroadCast.h"
#include "vWebLobby.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QUrl>

// The room window's effect, banner and activity members: their bodies live
// in the activity part; the large banner and the H5 clicks need the live
// manager and stay here.

namespace {

// The key under which the large banner's address is looked up in the H5 page table.
constexpr int kLargeBannerDefine = 40;

QUrl effectsH5Server()
{
    return QUrl(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")));
}

// A clicked page path opens only below the H5 server.
void openH5Click(const char* member, const QString& openUrl, bool half)
{
    // An empty result means the path was rejected: the click is logged under the caller's name and
    // no signal is sent. The half flag is passed on with the signal unchanged.
    const QUrl page = h5ServerPage(openUrl, effectsH5Server());
    if (page.isEmpty()) {
        qInfo() << "VLivePanel::" << member << "not a page of H5WebServer, dropped" << openUrl;
        return;
    }
    emit VLiveMgr::getInstance()->sigOpenBrowser(page.toString(), half, false);
}

} // namespace

// The part plays on the window's effect layer and scrolling banner.
void VLivePanel::initRoomEffects()
{
    // m_activities and m_pk are dereferenced here, so both must exist by now. The part gets the
    // pointers as they are at this moment; if the window replaces one of these widgets later, this
    // must run again.
    VRoomActivities* effects = m_activities.get();
    effects->setEffectLayer(m_effectLayer);
    effects->setScrollBanner(m_scrollBanner);
    effects->setCarousel(m_carousel.data());
    effects->setTopFlashBelow(m_pk->killRemind());
    effects->setBannerWidgets(ui.widgetSmallBanner, m_bannerScroll);
}

void VLivePanel::onActivityHoldingTimeNotify(VProtoMsgPtr pbMsg)
{
    // Logs whether a message came at all; a null one is still passed on to the part.
    qInfo() << "VLivePanel::onActivityHoldingTimeNotify" << !pbMsg.isNull();
    showGodActivityNotice(pbMsg);
}
void VLivePanel::showGodActivityNotice(VProtoMsgPtr pbMsg)
{
    m_activities->showGodActivityNotice(pbMsg);
}
void VLivePanel::sltGodCountdownHandle()
{
    m_activities->sltGodCountdownHandle();
}
void VLivePanel::clearGodInfo()
{
    m_activities->clearGodInfo();
}
void VLivePanel::sltActivityAnimationStart(const QString& fileName)
{
    m_activities->sltActivityAnimationStart(fileName);
}
void VLivePanel::sltGodAnimation(const QString& fileName)
{
    m_activities->sltGodAnimation(fileName);
}
void VLivePanel::sltShowRoomTopFlash()
{
    m_activities->sltShowRoomTopFlash();
}
void VLivePanel::sltCloseRoomTopFlash()
{
    m_activities->sltCloseRoomTopFlash();
}
void VLivePanel::sltShowButtonFlash()
{
    m_activities->sltShowButtonFlash();
}

void VLivePanel::showCharmLevelUpgrade(const QString& nickName, const QString& ignored, const QString& newCharmName,
                                       int newCharmLevel)
{
    m_activities->showCharmLevelUpgrade(nickName, ignored, newCharmName, newCharmLevel);
}

void VLivePanel::showFunLevelUpgrade(const QString& nickName, const QString& ignored1, const QString& ignored2,
                                     int newFunLevel)
{
    // All four values are forwarded, the two named as ignored too, so what is done with them is up
    // to the part.
    m_activities->showFunLevelUpgrade(nickName, ignored1, ignored2, newFunLevel);
}

void VLivePanel::handleRedPacketNotice(VProtoMsgPtr pbMsg)
{
    m_activities->handleRedPacketNotice(pbMsg);
}
void VLivePanel::onRedPacketNotice(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onRedPacketNotice";
    handleRedPacketNotice(pbMsg);
}

void VLivePanel::updateHeadlinePartake(int source, const QString& nickName, const QString& roomId, bool isSelf)
{
    m_activities->updateHeadlinePartake(source, nickName, roomId, isSelf);
}

void VLivePanel::sltOpenActivityWeb(const QString& url)
{
    // The three sizes are read at the moment of the call, so the part works with the current
    // layout and needs no access to the form.
    m_activities->sltOpenActivityWeb(url, ui.widget_left->size(), ui.widget_rightArea->size(),
                                     ui.widget_cameraContainer->size());
}

void VLivePanel::sltOpenBannerResult(const QString& targetId, const QString& activityId)
{
    m_activities->sltOpenBannerResult(targetId, activityId);
}

void VLivePanel::requestActivityRainInfo()
{
    m_activities->requestActivityRainInfo();
}
void VLivePanel::handleWishPoolInfo(VProtoMsgPtr pbMsg)
{
    m_activities->handleWishPoolInfo(pbMsg);
}
void VLivePanel::handleWishPoolInfoBroadcast(VProtoMsgPtr pbMsg)
{
    m_activities->handleWishPoolInfoBroadcast(pbMsg);
}
void VLivePanel::onWishPoolInfo(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onWishPoolInfo";
    handleWishPoolInfo(pbMsg);
}

void VLivePanel::onWishPoolInfoBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onWishPoolInfoBroadcast";
    handleWishPoolInfoBroadcast(pbMsg);
}
void VLivePanel::sltOptnWishPoolWidget()
{
    m_activities->sltOptnWishPoolWidget();
}

void VLivePanel::refreshWishPool()
{
    // The floating entry is placed after the refresh, so its position is worked out from the
    // refreshed state.
    m_activities->refreshWishPool();
    locateFloatingEntry();
}

// Also run by handleRoomVoteBroadcast when the part returns true, so it must stay fit for repeated
// calls: each one builds the address anew and loads the page again.
void VLivePanel::loadLargeBanner()
{
    // Without a room ID nothing is loaded and the page shown before stays.
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    if (roomId.isEmpty()) {
        qInfo() << "load banner room empty";
        return;
    }
    QUrl url(vH5WebConfigMgr::getInstance()->getURLByDefine(kLargeBannerDefine));
    // Changes the URL in place, so it has to run before both the log line and the load. The log
    // gets the text from safeUrlText, not the full URL.
    VLiveMgr::buildH5Url(url);
    qInfo().noquote() << "load banner:" << VHttpComm::safeUrlText(url);
    // The page type is set before the load starts, so it already applies to the new page.
    ui.webLargeBanner->setPageType(1);
    ui.webLargeBanner->load(url);
}

void VLivePanel::sltPushButtonHeadLineBanner(const QString& openUrl)
{
    // The headline data is requested on every click, even when the address is empty and no page
    // opens.
    ui.widget_headLine->requestRoomComponent(VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")));
    if (openUrl.isEmpty()) {
        qDebug() << "Head Line Url error";
        return;
    }
    openH5Click("sltPushButtonHeadLineBanner", openUrl, true);
}

void VLivePanel::sltBlindBoxTaskBtnClick(const QString& openUrl)
{
    if (openUrl.isEmpty()) {
        qDebug() << "Show BlindBox Task Url error";
        return;
    }
    // Opens with half set to false, unlike the headline button, which passes true.
    openH5Click("sltBlindBoxTaskBtnClick", openUrl, false);
}

void VLivePanel::sltActivityHeadlinePartake()
{
}

void VLivePanel::sltStartOfficialBroadcast(const QString& officialContent, int officialPlayCount)
{
    m_officialBroadcast->showMessage(QStringLiteral("<font size=4 color=#fff>%1</font>").arg(officialContent),
                                     officialPlayCount);
}

void VLivePanel::sltStartTalentTimer(const QString& nickName, int nickTime)
{
    m_talentBroadcast->showTalent(nickName, nickTime);
}

void VLivePanel::sltShowRocketBoxResult(const RocketBoxResult& info)
{
    // The name and the gift name are escaped because they are placed inside a font tag. Nickname
    // A, gift Rose and 3 pieces give "A抢到了Rose3个".
    const QString giftName = VGiftListMgr::getInstance()->getGiftNameById(info.awardId);
    insertPublicChatText(QStringLiteral("<font color=#fff>%1抢到了%2%3个</font>")
                             .arg(info.nickName.toHtmlEscaped(), giftName.toHtmlEscaped())
                             .arg(info.awardNum),
                         QString());
}
