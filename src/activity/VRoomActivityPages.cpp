// The room's activity part, its pages half: the headline entry lines and
// participation offer, activity pages, the award list, the rain state of a
// newly entered room, the wish pool, the large banner page and the headline
// banner's clicks.
#include "VRoomActivities.h"

#include "ActivityInfo.h"
#include "ActivityRainCmd.h"
#include "KxServerResponse.h"
#include "vActivityWeb.h"
#include "vActivityWebResultManager.h"
#include "vAnnualBoxAward.h"
#include "vBannerResuilt.h"
#include "vBonusResult.h"
#include "vBonusResultTigger.h"
#include "vCraouselWidgetMgr.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "vHeadLineBanner.h"
#include "vHeadlinePartake.h"
#include "vHeadlineTextResult.h"
#include "vHeadlineWebResult.h"
#include "VHttpComm.h"
#include "VLiveSession.h"
#include "voteMenu.h"
#include "VPanelChildren.h"
#include "VProtoBufMessage.h"
#include "VRoomHost.h"
#include "vSignalsMgr.h"
#include "VUiServices.h"
#include "vVoteResult.h"
#include "vWebLobby.h"
#include "VWebOrigin.h"
#include "vWishPoolManager.h"
#include "vWishPoolProgressWidget.h"

#include <QDebug>
#include <QUrl>

namespace {
// The headline race's entry sources and their labels; "" for any other source.
QString headlineSourceLabel(int source)
{
    // For example, 94 gives 头条主播, while 12 gives an empty string, on which updateHeadlinePartake
    // stops before it writes a chat line.
    switch (source) {
    case 94:
        return QStringLiteral("头条主播");
    case 95:
        return QStringLiteral("头条时厅");
    case 96:
        return QStringLiteral("头条擂主");
    case 97:
        return QStringLiteral("头条直播间");
    case 98:
        return QStringLiteral("头条榜单");
    default:
        return QString();
    }
}

// Asks the live session for the room; the banner and rain code below read the "roomId" setting
// instead, so these are two separate sources.
QString pagesCurrentRoomId()
{
    return VLiveSession::getInstance()->getCurrentRoomId();
}

constexpr int kLargeBannerDefine = 40;

QString pagesSetting(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// A clicked page path opens only below the H5 server.
void openH5Click(const char* member, const QString& openUrl, bool half)
{
    // h5ServerPage does the check: an address it does not accept comes back as an empty URL, and
    // the click ends in the log.
    const QUrl page = h5ServerPage(openUrl, QUrl(pagesSetting("H5WebServer")));
    if (page.isEmpty()) {
        qInfo() << "VRoomActivities::" << member << "not a page of H5WebServer, dropped" << openUrl;
        return;
    }
    // half is passed through: the headline banner's clicks give true, the blind-box task's give
    // false.
    emit VLiveSession::getInstance()->sigOpenBrowser(page.toString(), half, false);
}
} // namespace

// Both pointers are set together, and either may be null: the methods that use them test them
// first.
void VRoomActivities::setLargeBanner(vWebLobby* page, vHeadLineBanner* headline)
{
    m_largeBanner = page;
    m_headLineBanner = headline;
}

// Also run by handleRoomVoteBroadcast after a vote push that changed something, so it must bear
// repeated calls: each one builds the address anew and loads it into the same page.
void VRoomActivities::loadLargeBanner()
{
    const QString roomId = pagesSetting("roomId");
    if (roomId.isEmpty()) {
        qInfo() << "load banner room empty";
        return;
    }
    if (!m_largeBanner)
        return;
    QUrl url(vH5WebConfigMgr::getInstance()->getURLByDefine(kLargeBannerDefine));
    VUiServices::buildH5Url(url);
    qInfo().noquote() << "load banner:" << VHttpComm::safeUrlText(url);
    // The page type is set before the load starts, so it is in place when the page begins to load.
    m_largeBanner->setPageType(1);
    m_largeBanner->load(url);
}

void VRoomActivities::sltPushButtonHeadLineBanner(const QString& openUrl)
{
    // Asked for before the address is looked at, so a click with an empty or refused address still
    // refreshes the headline banner.
    if (m_headLineBanner)
        m_headLineBanner->requestRoomComponent(pagesSetting("roomId"));
    if (openUrl.isEmpty()) {
        qDebug() << "Head Line Url error";
        return;
    }
    openH5Click("sltPushButtonHeadLineBanner", openUrl, true);
}

void VRoomActivities::sltBlindBoxTaskBtnClick(const QString& openUrl)
{
    if (openUrl.isEmpty()) {
        qDebug() << "Show BlindBox Task Url error";
        return;
    }
    openH5Click("sltBlindBoxTaskBtnClick", openUrl, false);
}

void VRoomActivities::onHeadLineRoomComponent(VProtoMsgPtr pbMsg)
{
    if (m_headLineBanner)
        m_headLineBanner->updateHeadLineInfo(pbMsg);
}

// Shared by the reply in requestActivityRainInfo and the push in handleRoomRainInfo, so both fill
// the same fields; "rainNum" lands in boxNum. The push handler adds currentRainH5Url itself.
ActivityInfo VRoomActivities::activityRainInfoOf(const VProtoBufMessage& msg)
{
    ActivityInfo info;
    msg.getString(QStringLiteral("roomId"), &info.roomId);
    msg.getInt32(QStringLiteral("rainNum"), &info.boxNum);
    msg.getInt64(QStringLiteral("leftTime"), &info.leftTime);
    msg.getString(QStringLiteral("pcRainIcon"), &info.pcRainIcon);
    msg.getString(QStringLiteral("animation"), &info.animation);
    return info;
}

void VRoomActivities::setCarousel(vCraouselWidgetMgr* carousel)
{
    m_carousel = carousel;
}

// ---- Headline ----

void VRoomActivities::updateHeadlinePartake(int source, const QString& nickName, const QString& roomId, bool isSelf)
{
    // An unknown source ends here, before the chat line and also before the participation request,
    // even when the entry is the user's own.
    const QString label = headlineSourceLabel(source);
    if (label.isEmpty())
        return;
    // Source 98 is a list, so its line invites a click on the label; the other four sources share
    // the "come and watch" wording. In both, %1 is the nickname and %2 the label.
    const QString format = source == 98
        ? QStringLiteral("<font style = 'font-size: 14px; color: #FCEE68;'>%1</font >点击<font color: "
                         "#FCEE68;>%2</font >进入直播间")
        : QStringLiteral("<font style = 'font-size: 14px; color: #FCEE68;'>%1</font >来围观&lt;<font color: "
                         "#FCEE68;>%2</font >>啦");
    // The nickname is the user's own text: shown as text, and no "%2" of it replaced.
    m_host.insertPublicChatText(format.arg(nickName.toHtmlEscaped(), label), QString());
    // Others' entries stop at the chat line; the participation data is requested only for the
    // user's own.
    if (!isSelf)
        return;
    // Built on the first own entry and kept for later ones. It starts hidden, and this method does
    // not show it but only starts the request.
    if (!m_headlinePartake) {
        m_headlinePartake = makeSharedWidget<vHeadlinePartake>(m_host.roomWindow());
        m_headlinePartake->hide();
    }
    m_headlinePartake->requestParticipateData(roomId);
}

// ---- Activity pages and the award list ----

// A page replaced while one of its signals runs is freed from the event
// loop, and the old page's signals no longer reach the part.
void VRoomActivities::sltOpenActivityWeb(const QString& url, const QSize& left, const QSize& right, const QSize& camera)
{
    if (url.isEmpty())
        return;
    // Checked before the current page is touched, so a refused address leaves an open page as it
    // was.
    if (!vActivityWeb::activityPageUrl(url).isValid()) {
        qInfo().noquote() << "VRoomActivities::sltOpenActivityWeb refused: not a page of the H5 server"
                          << VHttpComm::safeUrlText(QUrl(url));
        return;
    }
    if (m_activityWeb)
        disconnect(m_activityWeb.data(), nullptr, this, nullptr);
    // A new page is built for every address instead of loading into the old one; the disconnect
    // above has to come first, while the member still points to the old page.
    m_activityWeb = makeSharedWidget<vActivityWeb>(m_host.roomWindow());
    vActivityWeb* page = m_activityWeb.data();
    const PCInfo& room = VGlobalConfig::getInstance()->getPCInfo();
    page->setGeometry(room.x, room.y, room.width, room.height);
    page->applySizes(left, right, camera);
    // Connected before loadWeb, so a load that ends at once is not missed. The raw page pointer is
    // good inside the lambda because page is the sender of the running signal.
    connect(page, &vActivityWeb::sigLoadFinished, this, [this, page] { showLoadedActivityWeb(page); });
    page->loadWeb(url);
}

void VRoomActivities::showLoadedActivityWeb(vActivityWeb* page)
{
    // A page that finishes loading while the room window is minimized stays hidden, so no modal
    // window comes up over a minimized room.
    if (m_host.roomWindow()->isMinimized())
        return;
    // Qt applies modality when a window is shown, so this has to come before show().
    page->setModal(true);
    page->show();
}

void VRoomActivities::sltOpenBannerResult(const QString& targetId, const QString& activityId)
{
    // One result window serves all awards: it is built hidden on first use, and later calls only
    // send a new request to it.
    if (!m_awardResult) {
        m_awardResult = makeSharedWidget<vBannerResuilt>(m_host.roomWindow());
        m_awardResult->hide();
    }
    m_awardResult->requestResult(targetId, activityId);
}

// ---- Rain state ----

// Only a reply with result code 1 for the room asked for counts.
void VRoomActivities::requestActivityRainInfo()
{
    // Copied into the reply handler below, which needs the room as it was when the request went
    // out, not as it is when the reply comes.
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    ActivityRainCmd_getRoomRainInfo(roomId)
        .timeout(m_rainTimeoutMs)
        .then(
            this,
            [roomId](const KxServerResponse& reply) {
                if (reply.code != 1 || !reply.pbMsg)
                    return;
                const ActivityInfo info = activityRainInfoOf(*reply.pbMsg);
                // A reply that names another room is dropped, so it cannot put that room's boxes
                // on display.
                if (info.roomId != roomId)
                    return;
                qInfo() << "更新红包雨宝箱信息" << info.leftTime << info.boxNum;
                // The same signal rainPublish emits for an activity rain push, so listeners handle
                // the first state of a room and later changes alike.
                emit vSignalsMgr::getInstance()->sigRequestActivityRainInfoUpdate(info);
            },
            [] {});
}

// ---- Wish pool ----

void VRoomActivities::handleWishPoolInfo(VProtoMsgPtr pbMsg)
{
    // The message counts only when its anchorId is the session's current room;
    // handleWishPoolInfoBroadcast makes no such test.
    if (!pbMsg || pbMsg->stringValue(QStringLiteral("anchorId")) != pagesCurrentRoomId())
        return;
    vWishPoolManager* wishPool = vWishPoolManager::getInstance();
    wishPool->onWishPoolInfo(pbMsg);
    // The manager takes the message first, then the progress widget gets the same message. The
    // QPointer is null when there is no such widget, and that step is skipped.
    if (const QPointer<vWishPoolProgressWidget> progress = wishPool->getProgressWidget())
        progress->onWishPoolInfoBroadcast(pbMsg);
    if (m_carousel)
        m_carousel->refreshWishPool();
}

void VRoomActivities::handleWishPoolInfoBroadcast(VProtoMsgPtr pbMsg)
{
    vWishPoolManager* wishPool = vWishPoolManager::getInstance();
    wishPool->onWishPoolInfo(pbMsg);
    // Unlike handleWishPoolInfo, the widget is not given the broadcast: it requests the pool of
    // the current room afresh.
    if (const QPointer<vWishPoolProgressWidget> progress = wishPool->getProgressWidget())
        progress->requestWishPool(pagesCurrentRoomId());
    if (m_carousel)
        m_carousel->refreshWishPool();
}

// Works without a message: the manager and the progress widget each request the pool of one room
// id, read once so that both ask for the same room.
void VRoomActivities::refreshWishPool()
{
    const QString roomId = pagesCurrentRoomId();
    vWishPoolManager* wishPool = vWishPoolManager::getInstance();
    wishPool->loadWishPool(roomId);
    if (const QPointer<vWishPoolProgressWidget> progress = wishPool->getProgressWidget())
        progress->requestWishPool(roomId);
    if (m_carousel)
        m_carousel->setRevenueCorner(true, false);
}

void VRoomActivities::sltOptnWishPoolWidget()
{
    vWishPoolManager::getInstance()->openWishPoolPanel(pagesCurrentRoomId());
}

void VRoomActivities::closePopups()
{
    // Popups not built yet are null entries in this list. The members are not reset here, so a
    // handler that tests its pointer finds the closed popup and uses it again. The vote menu is a
    // singleton and is closed with the rest.
    closeShownWidgets({ m_bonusResult.get(), m_bonusResultTigger.get(), m_headlinePartake.get(), m_activityWeb.get(),
                        m_awardResult.get(), m_annualBoxAward.get(), m_headlineTextResult.get(),
                        m_headlineWebResult.get(), m_voteResult.get(), voteMenu::getInstance() });
    // The result manager keeps windows of its own that are not among the members above, so it is
    // told separately.
    vActivityWebResultManager::getInstance()->closeRoomWindows();
}
