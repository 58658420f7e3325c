/*
 * Builds the room's PK and prank widgets, places them over the video and drives them from timers,
 * signals and server replies. The constructor makes the hidden basics, the init steps reparent and
 * connect them, and initPk creates the fight widgets, which stay null until then. While a PK runs,
 * sltPkCheck polls the fight record and uses two clocks, last refresh and last heartbeat, to
 * rebuild or close the view. Asynchronous replies keep the room generation they were asked at and
 * are dropped once the room has changed. Closing goes mostly through the live manager, so its
 * other listeners hear of it too.
 */
#include "VRoomPk.h"

#include "ActivityCmd.h"
#include "FlashEffectItem.h"
#include "KxServerResponse.h"
#include "kxTRTCController.h"
#include "MyMessageBox.h"
#include "stFightData.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VNewPrankMenuWidget.h"
#include "VPanelChildren.h"
#include "vPeakPkTalentMenu.h"
#include "VPKActionBar.h"
#include "VPKActionCenBar.h"
#include "vPKBox.h"
#include "vPKGuardTips.h"
#include "VPKKillInfo.h"
#include "VPKKillRemind.h"
#include "VPKKillResult.h"
#include "VPkLevel.h"
#include "VPkLevelInfoWidget.h"
#include "VPkMoveItem.h"
#include "VPkRepeatWin.h"
#include "VpkResultIconWidget.h"
#include "VpkScheduleWidget.h"
#include "VPkTime.h"
#include "VpkTopThreeTyrant.h"
#include "VProtoBufMessage.h"
#include "VPushRules.h"
#include "VRandomMatching.h"
#include "VRoomHost.h"
#include "VRoomPort.h"
#include "VRoomRect.h"
#include "VSystemConfigMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "VWaitpkResponse.h"
#include "WidgetFlash.h"

#include <QDebug>
#include <QJsonObject>
#include <QLayout>
#include <QSize>
#include <QtPromise>

#include <array>

namespace {

QString pkSetting(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// The shared PK widgets: hidden or closed until a PK shows them.
template <typename T> QSharedPointer<T> makePkWidget(QWidget* parent)
{
    QSharedPointer<T> widget = makeSharedWidget<T>(parent);
    widget->hide();
    return widget;
}

} // namespace

VRoomPk::VRoomPk(VRoomHost& host)
    : m_host(host)
    , m_pkCheckTimer(QSharedPointer<QTimer>::create())
    , m_pkMoveTimer(this)
{
    QWidget* window = host.roomWindow();
    m_pkWarnFlashLeft = makeHiddenChild<WidgetFlash>(window);
    m_pkWarnFlashLeft->setObjectName(QStringLiteral("widget_pkWarnLeft"));
    m_pkWarnFlashRight = makeHiddenChild<WidgetFlash>(window);
    m_pkWarnFlashRight->setObjectName(QStringLiteral("widget_pkWarnRight"));
    m_pkGuardTips = makeHiddenChild<vPKGuardTips>(window);
    m_pkLevelInfo = std::make_unique<VPkLevelInfoWidget>();
    m_pkBox = makeHiddenChild<vPKBox>(window);
    m_pkMoveItem = makeHiddenChild<VPkMoveItem>(window);
}

// Defaulted here and not in the header, because the unique_ptr to VPkLevelInfoWidget needs the
// complete type to delete it, and the header only declares the class.
VRoomPk::~VRoomPk() = default;

QWidget* VRoomPk::killRemind() const
{
    return m_pkKillRemind.get();
}

void VRoomPk::initPkLevel()
{
    auto* level = qobject_cast<VPkLevel*>(m_host.pkLevelWidget());
    level->clearPkLevel();
    // With the spacer at width 0 the hidden badge leaves no gap in the header; sltAdjustPkLevel
    // widens it once the badge is shown.
    placeLevelSpacer(0);
    level->hide();
    connect(level, &VPkLevel::sigAdjustPkLevel, this, &VRoomPk::sltAdjustPkLevel);
}

void VRoomPk::initPkWarn(const QSize& half)
{
    for (WidgetFlash* flash : { m_pkWarnFlashLeft, m_pkWarnFlashRight }) {
        flash->setParent(m_host.cameraContainer());
        flash->setFixedSize(half);
        flash->hide();
    }
}

void VRoomPk::initPkGuardTips()
{
    m_pkGuardTips->setParent(m_host.midColumn());
    m_pkGuardTips->move(9, 6);
    m_pkGuardTips->hide();
    connect(m_pkGuardTips, &vPKGuardTips::sigPkGuardTipsHide, this, &VRoomPk::sltpkKillRemindTips);
}

// The widgets and timers of a PK, made once; the window connects the live
// manager's signals after this.
void VRoomPk::initPk()
{
    QWidget* cam = m_host.cameraContainer();
    m_pkKillInfo = makePkWidget<VPKKillInfo>(cam);
    m_pkSchedule = makePkWidget<VpkScheduleWidget>(cam);
    m_pkActionBar = makePkWidget<VPKActionBar>(cam);
    connect(m_pkSchedule.get(), &VpkScheduleWidget::sigShowFight, m_pkActionBar.get(), &VPKActionBar::sltShowFight);
    m_pkActionCenBar = makePkWidget<VPKActionCenBar>(cam);
    m_pkTopThree = makePkWidget<VpkTopThreeTyrant>(cam);
    m_pkRepeatWin = makePkWidget<VPkRepeatWin>(cam);
    // Both icons float in the video area; the own one over the main render.
    m_pkResultIcon = new VpkResultIconWidget(cam);
    m_pkResultIcon->hide();
    m_pkResultIconPeer = new VpkResultIconWidget(cam);
    m_pkResultIconPeer->hide();
    m_pkKillRemind = makePkWidget<VPKKillRemind>(cam);
    m_pkKillRemind->move(6, 6);
    m_pkRandomMatching = makePkWidget<VRandomMatching>(cam);
    m_pkWaitResponse = makePkWidget<VWaitpkResponse>(cam);
    // The banner's own time-out goes out as the live manager's signals.
    connect(m_pkWaitResponse.get(), &VWaitpkResponse::sigChangeWaitResponseWidgetForAudience, this,
            [](int type, const VFightInvite& invite, bool bOther) {
                VLiveSession::room().changeWaitResponseWidgetForAudience(type, invite, bOther);
            });
    connect(m_pkWaitResponse.get(), &VWaitpkResponse::sigShowWaitResponseWidgetForAudience, this,
            [](int waitFightDuration, int flag, const VFightInvite& invite, bool bOther) {
                VLiveSession::room().showWaitResponseWidgetForAudience(waitFightDuration, flag, invite, bOther);
            });
    const auto makeFlash = [cam](bool fixed) {
        auto* flash = new vFlashManager(cam);
        if (fixed)
            flash->setFixedSize(710, 400);
        return flash;
    };
    m_pkFlash1 = makeFlash(true);
    m_pkFlash2 = makeFlash(true);
    m_pkFlash3 = makeFlash(true);
    // Only connected here; resumePkOfRoom and sltSubRenderCheckPK start the poll.
    connect(m_pkCheckTimer.get(), &QTimer::timeout, this, &VRoomPk::sltPkCheck);
    m_pkFlash4 = makeFlash(true);
    // Of the four effects only this one has its end watched. sltFinallyTenS plays through it too,
    // so onPkFlashFinished must tell the ends apart by m_pkResult.
    connect(m_pkFlash4, &vFlashManager::sigFinished, this, &VRoomPk::onPkFlashFinished);
}

vFlashManager* VRoomPk::pkFlash(int index) const
{
    const std::array<vFlashManager*, 4> flashes { m_pkFlash1, m_pkFlash2, m_pkFlash3, m_pkFlash4 };
    // The index counts from 1: 1 gives m_pkFlash1, while 0 or 5 gives null. Before initPk the four
    // pointers are null, so a valid index can give null too.
    return index >= 1 && index <= 4 ? flashes[size_t(index - 1)] : nullptr;
}

void VRoomPk::showRandomMatching(int waitFightDuration, bool bFailWait, bool bOther)
{
    // Both flags go in before startMatching, which picks its text by the first and runs a tick at
    // once; with a duration of 0 that tick already reads the second. show() comes last because
    // such a tick may close the banner.
    m_pkRandomMatching->setOther(bOther);
    m_pkRandomMatching->setFailWait(bFailWait);
    m_pkRandomMatching->startMatching(waitFightDuration);
    m_pkRandomMatching->show();
}

void VRoomPk::showRandomMatchingResponse(bool bFail, bool bOther)
{
    m_pkRandomMatching->showResult(bFail, bOther);
    m_pkRandomMatching->show();
}

void VRoomPk::showWaitResponse(int waitFightDuration, int flag, const VFightInvite& fightInvite, bool bOther)
{
    if (flag == 1) {
        m_pkWaitResponse->setInvite(waitFightDuration, fightInvite, bOther);
        m_pkWaitResponse->countdownStep();
    } else if (flag == 2) {
        m_pkWaitResponse->hideCountdownStep();
    }
    m_pkWaitResponse->show();
}

void VRoomPk::closeAllPkWidgets()
{
    // Each pointer is tested, so this can run before initPk has made the widgets. They are kept
    // for the next PK, which is why some are reset or cleared before they close. The invitation
    // banners are left to closePkViews and the result panel to closeVisibleKillResult.
    if (m_pkSchedule) {
        m_pkSchedule->stopTimer();
        m_pkSchedule->close();
    }
    if (m_pkActionBar) {
        m_pkActionBar->reset();
        m_pkActionBar->close();
    }
    if (m_pkActionCenBar)
        m_pkActionCenBar->close();
    if (m_pkTopThree) {
        m_pkTopThree->clear();
        m_pkTopThree->close();
    }
    if (m_pkRepeatWin) {
        m_pkRepeatWin->reset();
        m_pkRepeatWin->close();
    }
    for (QWidget* w : std::initializer_list<QWidget*> { m_pkResultIcon, m_pkResultIconPeer, m_pkKillRemind.get(),
                                                        m_pkKillInfo.get() }) {
        if (w)
            w->close();
    }
    for (vFlashManager* flash : { m_pkFlash1, m_pkFlash2, m_pkFlash3, m_pkFlash4 }) {
        if (flash)
            flash->clearFlash();
    }
}

void VRoomPk::closeVisibleKillResult()
{
    if (m_pkKillResult && m_pkKillResult->isVisible())
        m_pkKillResult->closeResult();
}

void VRoomPk::acceptPkInvite(const QString& peerRoomId, const QString& peerUserId)
{
    m_pkPeerRoomId = peerRoomId;
    m_pkPeerUserId = peerUserId;
    m_pkConnectPending = true;
}

void VRoomPk::markPkHeartbeat()
{
    m_pkHeartbeatTime.start();
}

VPKKillResult* VRoomPk::newKillResult()
{
    // The old panel may outlive its replacement if another holder shares it; cut off, it can no
    // longer close the PK that the new panel belongs to.
    if (m_pkKillResult)
        disconnect(m_pkKillResult.get(), nullptr, this, nullptr);
    m_pkKillResult = makeSharedWidget<VPKKillResult>(m_host.roomWindow());
    // The panel's end of the PK reaches every listener through the live manager.
    connect(m_pkKillResult.get(), &VPKKillResult::sigClosepkAllWidget, this,
            [] { VLiveSession::room().closePkAllWidget(); });
    connect(m_pkKillResult.get(), &VPKKillResult::sigSetPanelStatusInClosePk, this,
            [] { VLiveSession::room().setPanelStatusInClosePk(); });
    // The panel stays owned by m_pkKillResult, so callers must not delete this pointer or keep it
    // past the next call.
    return m_pkKillResult.get();
}

// The kill-moment result leads into the punishment once the effect ends.
void VRoomPk::onPkFlashFinished()
{
    // Only the kill results 3 and 4 go on to the panel; a draw, win or loss (0 to 2) stops here.
    // The end of the effect from sltFinallyTenS stops here too, as long as the result is still the
    // 0 set there.
    if (!m_pkVideoShown || (m_pkResult != 3 && m_pkResult != 4) || !m_pkKillResult)
        return;
    m_pkKillResult->applyResult();
    showKillResult(*m_pkKillResult);
}

void VRoomPk::showKillResult(VPKKillResult& panel)
{
    panel.startCloseCountdown();
    // Centred over the room window, the panel's value fell on the score bar
    // and its top three on the chat: it lies over the video, its bottom no
    // lower than the video's.
    const QWidget* cam = m_host.cameraContainer();
    // In a video 400 high, a panel of 300 leaves 100 and sits at y 50, centred; a panel of 460
    // gives -60 and sits at y -60, so its bottom meets the video's at 400 and the excess stands
    // out above.
    const int room = cam->height() - panel.height();
    panel.move(cam->mapToGlobal(QPoint((cam->width() - panel.width()) / 2, room >= 0 ? room / 2 : room)));
    panel.showUnlessParentMinimized();
}

void VRoomPk::initPkBox()
{
    // The box is placed by the width of its parent column, and Qt moves a widget to (0, 0) when it
    // gets a new parent, so the position is set after this.
    m_pkBox->setParent(m_host.midColumn());
    locatePkBox();
    m_pkBox->hide();
}

void VRoomPk::initPkMoveItem()
{
    m_pkMoveItem->setParent(m_host.cameraContainer());
    m_pkMoveItem->move(10, m_pkMoveItem->isHintPending() ? 0 : 32);
    connect(&m_pkMoveTimer, &QTimer::timeout, this, &VRoomPk::sltTimeoutPkItem, Qt::UniqueConnection);
}

void VRoomPk::setPkVideoShown(bool shown)
{
    m_pkVideoShown = shown;
    m_host.locateWidgets();
}

bool VRoomPk::startPkVideo()
{
    // The session flag is written even when the layout is already on, so a repeated start still
    // brings it in line. The early return keeps the fill mode from being set again and tells the
    // caller that the layout did not switch.
    VLiveSession::getInstance()->isInPkVideo = true;
    if (m_pkVideoShown)
        return false;
    m_pkVideoShown = true;
    kxTRTCController::getInstance()->setLocalFillMode(true);
    return true;
}

bool VRoomPk::endPkVideo()
{
    VLiveSession::getInstance()->isInPkVideo = false;
    if (!m_pkVideoShown)
        return false;
    m_pkVideoShown = false;
    kxTRTCController::getInstance()->setLocalFillMode(false);
    return true;
}

void VRoomPk::leaveOtherRoom()
{
    kxTRTCController::getInstance()->disconnectOtherSDKRoom();
    // With both ids empty, a connection result that arrives late is ignored by
    // sltConnectOtherRoom.
    m_pkPeerRoomId.clear();
    m_pkPeerUserId.clear();
}

void VRoomPk::locatePkWidgets(QWidget* cam)
{
    // The bars are stacked from the bottom up. With a video 400 high and heights of 40 for the
    // schedule, 30 for the top three, 20 for repeat wins and 50 for the centre bar, their tops are
    // 360, 330, 310 and 260. The schedule moves first because the centre bar's place is computed
    // from its y().
    if (m_pkSchedule) {
        m_pkSchedule->move(0, cam->height() - m_pkSchedule->height());
        m_pkSchedule->resizeBar(cam->width(), m_pkSchedule->height());
    }
    if (m_pkActionBar) {
        m_pkActionBar->move(0, 12);
        m_pkActionBar->setFixedSize(cam->width(), m_pkActionBar->height());
        if (m_pkActionCenBar && m_pkSchedule && m_pkTopThree && m_pkRepeatWin) {
            const int y
                = m_pkSchedule->y() - m_pkTopThree->height() - m_pkRepeatWin->height() - m_pkActionCenBar->height();
            m_pkActionCenBar->move(0, y);
            m_pkActionCenBar->setFixedSize(cam->width(), m_pkActionCenBar->height());
        }
    }
    int y0 = 0;
    if (m_pkSchedule && m_pkTopThree) {
        y0 = cam->height() - m_pkSchedule->height() - m_pkTopThree->height();
        m_pkTopThree->move(0, y0);
        m_pkTopThree->resize(cam->width(), m_pkTopThree->height());
    }
    if (m_pkRepeatWin) {
        m_pkRepeatWin->move(0, y0 - m_pkRepeatWin->height());
        m_pkRepeatWin->resize(cam->width(), m_pkRepeatWin->height());
    }
    if (m_pkKillInfo)
        m_pkKillInfo->move((cam->width() - m_pkKillInfo->width()) / 2, cam->height() - m_pkKillInfo->height() - 22);
}

void VRoomPk::placeWarnFlashes(const QSize& half)
{
    m_pkWarnFlashLeft->move(0, 0);
    m_pkWarnFlashRight->move(half.width(), 0);
    m_pkWarnFlashLeft->setFixedSize(half);
    m_pkWarnFlashRight->setFixedSize(half);
}

void VRoomPk::refreshWarnFlashes()
{
    // The effect is played at a scale taken from the width, so a running warning has to be
    // restarted when the width changes. placeWarnFlashes must have resized the flashes before
    // this; at an equal width the effect plays on undisturbed.
    if (m_pkWarnFlashLeft->width() == m_pkWarnFlashWidth)
        return;
    m_pkWarnFlashWidth = m_pkWarnFlashLeft->width();
    if (m_pkWarnState > 0 && m_pkWarnFlashLeft->isVisible())
        sltSetPkWarn(false, true);
    else if (m_pkWarnState < 0 && m_pkWarnFlashRight->isVisible())
        sltSetPkWarn(false, false);
}

void VRoomPk::locatePkPopups(QWidget* cam)
{
    if (m_pkRandomMatching)
        m_pkRandomMatching->move(10, cam->height() - m_pkRandomMatching->height() - 6);
    if (m_pkWaitResponse)
        m_pkWaitResponse->move(10, cam->height() - m_pkWaitResponse->height() - 10);
    const auto centreY = [cam](const QWidget* w) { return (cam->height() - w->height()) / 2; };
    const auto centreX = [cam](const QWidget* w) { return (cam->width() - w->width()) / 2; };
    if (m_pkVideoShown) {
        if (m_pkResultIcon)
            m_pkResultIcon->move(2, 168);
        if (m_pkResultIconPeer)
            m_pkResultIconPeer->move(cam->width() - m_pkResultIconPeer->width() - 2, 168);
        // The first effect is centred on the left half, the second on the right. In a video 800
        // wide, an effect of 710 is centred at x 45; shifted by a quarter, 200, it starts at -155
        // or 245, with its middle at 200 or 600.
        if (m_pkFlash1)
            m_pkFlash1->move(centreX(m_pkFlash1) - cam->width() / 4, centreY(m_pkFlash1));
        if (m_pkFlash2)
            m_pkFlash2->move(centreX(m_pkFlash2) + cam->width() / 4, centreY(m_pkFlash2));
        if (m_pkFlash3)
            m_pkFlash3->move(centreX(m_pkFlash3), centreY(m_pkFlash3));
    }
    if (m_pkFlash4)
        m_pkFlash4->move(centreX(m_pkFlash4), centreY(m_pkFlash4));
}

void VRoomPk::locatePkBox()
{
    m_pkBox->move(m_host.midColumn()->width() - m_pkBox->width() - 6, 71);
}

std::optional<int> VRoomPk::actionButtonX() const
{
    // isHidden() and not isVisible(): a bar that has been shown counts even while its window is
    // not on screen.
    if (m_pkActionBar && !m_pkActionBar->isHidden())
        return m_pkActionBar->buttonsLeft();
    return std::nullopt;
}

void VRoomPk::showPkLevelInfo()
{
    VPkLevelInfoWidget::requestPkLevelInfo();
    centreOnRoomRect(m_pkLevelInfo.get());
    m_pkLevelInfo->show();
    m_pkLevelInfo->activateWindow();
}

void VRoomPk::setRepeatWinAllowed(bool allowed)
{
    if (m_pkVideoShown && m_pkRepeatWin) {
        m_pkRepeatWin->setVisible(allowed);
        m_host.locateWidgets();
    }
}

// A PK already running when the room is entered.
void VRoomPk::resumePkOfRoom()
{
    updatePkState(false);
    m_host.locateWidgets();
    m_pkCheckTimer->start(3000);
    m_pkRefreshTime.start();
    // An invalid heartbeat clock counts as a missing beat in sltPkCheck, so the first poll that
    // finds the PK running rebuilds the view, unless a beat has come in by then.
    m_pkHeartbeatTime.invalidate();
}

void VRoomPk::closePkOfRoom()
{
    if (m_pkCheckTimer)
        m_pkCheckTimer->stop();
    closePkViews();
    m_pkGuardTips->hide();
    m_host.locateWidgets();
}

void VRoomPk::closePkViews()
{
    if (m_pkWaitResponse) {
        m_pkWaitResponse->stopTimer();
        m_pkWaitResponse->close();
    }
    if (m_pkRandomMatching) {
        m_pkRandomMatching->stop();
        m_pkRandomMatching->close();
    }
}

void VRoomPk::resetPkMoveItem()
{
    m_pkMoveItem->move(10, 32);
    if (m_pkMoveItem->isVisible())
        m_pkMoveItem->hide();
    m_pkMoveTimer.stop();
}

// A new menu per opening; the one held before goes with it.
void VRoomPk::showPrankMenu(int generation, const QString& targetId, bool peer)
{
    if (generation != m_host.roomGeneration())
        return;
    m_prankMenu = makeSharedWidget<VNewPrankMenuWidget>(nullptr);
    m_prankMenu->setPrankList(targetId, peer);
    m_prankMenu->show();
    m_prankMenu->activateWindow();
}

void VRoomPk::closePkView()
{
    VLiveSession::room().closePkAllWidget();
    VLiveSession::room().setPanelStatusInClosePk();
}

// The poll of a running PK: a view without refresh for two minutes closes;
// one without a heartbeat for ten seconds is rebuilt from the fight data.
void VRoomPk::sltPkCheck()
{
    if (m_pkRefreshTime.hasExpired(120000))
        closePkView();
    const int generation = m_host.roomGeneration();
    VWatchdogTime sent;
    sent.start();
    // The promise hands over no value; the fight data is read from the live manager's record
    // afterwards. Without an answer in three seconds, one period of the poll, it is rejected and
    // the fail branch decides.
    VLiveSession::room()
        .getLiveRoomFightData(pkSetting("roomId"), false)
        .timeout(3000)
        .then(this,
              [this, generation, sent] {
                  // The user may have changed rooms while the request was under way; an answer for
                  // the old room must not touch the new one's view.
                  if (generation != m_host.roomGeneration())
                      return;
                  const int state = VLiveSession::room().fightRecord().state;
                  qInfo() << "sltPkCheck getLiveRoomFightData elapsed:" << sent.elapsed() << state;
                  // At state 0 the view closes. In state 1 a beat 4 seconds old leaves the view as
                  // it is, while one 12 seconds old, or none yet, has it rebuilt.
                  if (state == 0) {
                      closePkView();
                  } else if (state == 1 && (!m_pkHeartbeatTime.isValid() || m_pkHeartbeatTime.hasExpired(10000))) {
                      qInfo() << "sltPkCheck recover" << m_pkHeartbeatTime.elapsed();
                      updatePkState(true);
                      m_host.locateWidgets();
                      // A rebuild counts as a refresh and puts off the two-minute close above.
                      m_pkRefreshTime.start();
                  }
              })
        .fail(this, [this, generation] {
            if (generation != m_host.roomGeneration())
                return;
            // A failed request alone does not end the PK. The view closes only if the last known
            // record already has state 0 or the schedule reports its punishment over.
            if (VLiveSession::room().fightRecord().state == 0 || (m_pkSchedule && m_pkSchedule->isPunishmentOver()))
                closePkView();
        });
}

void VRoomPk::sltSetPanelStatusInClosePk()
{
    m_pkCheckTimer->stop();
    // Both clocks are voided with the poll, so that the next PK does not start with the times of
    // this one.
    m_pkRefreshTime.invalidate();
    m_pkHeartbeatTime.invalidate();
    VLiveSession::room().endPKVideo();
    m_pkGuardTips->hide();
    m_host.locateWidgets();
}

// Only the first result after an accepted PK counts; a failed connection to
// the peer's room ends the PK.
void VRoomPk::sltConnectOtherRoom(const QString& userId, int errCode, const QString& errMsg)
{
    qInfo() << "sltConnectOtherRoom" << userId << errCode << errMsg << m_pkPeerRoomId << m_pkPeerUserId;
    if (m_pkPeerRoomId.isEmpty() || m_pkPeerUserId.isEmpty() || !m_pkConnectPending)
        return;
    // Taken down before the checks, so a success uses up the one awaited result as well; a later
    // error no longer ends the PK.
    m_pkConnectPending = false;
    if (m_pkPeerUserId == pkSetting("userId") || errCode == 0)
        return;
    if (m_pkTime)
        m_pkTime->stop();
    VLiveSession::room().closePkAllWidget();
    sltSetPanelStatusInClosePk();
    MyMessageBox::information(m_host.roomWindow(), QStringLiteral("提示"), QStringLiteral("网络异常，请稍后重试"),
                              false, QString());
}

void VRoomPk::sltDisconnectOtherRoom(int errCode, const QString& errMsg)
{
    qInfo() << "sltDisconnectOtherRoom" << errCode << errMsg;
}

void VRoomPk::sltPKResultStopForPunishment()
{
    if (!m_pkVideoShown)
        return;
    // Own and peer icon by the finished PK's result.
    static const int icons[5][2] = { { 1, 1 }, { 0, 2 }, { 2, 0 }, { 3, 4 }, { 4, 3 } };
    // The result is the row of the table and must be 0 to 4. A win, 1, gives the own side icon 0
    // and the peer 2; a loss, 2, gives the reverse.
    if (m_pkResult < 0 || m_pkResult > 4)
        return;
    m_pkResultIcon->setResult(icons[m_pkResult][0]);
    m_pkResultIconPeer->setResult(icons[m_pkResult][1]);
    m_pkResultIcon->show();
    m_pkResultIconPeer->show();
}

void VRoomPk::sltFinallyTenS()
{
    // Clears the previous result before the effect starts: its end reaches onPkFlashFinished,
    // which would take an old 3 or 4 for a kill and open the result panel.
    m_pkResult = 0;
    FlashEffectItem item;
    item.url = QStringLiteral("%1app/logo/flash/djsdjs1?%2").arg(pkSetting("ImageResServer")).arg(0);
    item.name = QStringLiteral("djsdjs1");
    item.version = QStringLiteral("0");
    item.playCount = 1;
    item.scale = 1.0f;
    m_pkFlash4->addFlash(item);
}

void VRoomPk::handlePkPropMessageBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    for (const VProtoMsgPtr& entry : pbMsg->getMutableRepeatedPtrField(QStringLiteral("message")))
        m_pkGuardTips->showTips(entry->stringValue(QStringLiteral("giftId")),
                                entry->stringValue(QStringLiteral("message")));
    // The kill reminder makes way for the tips; when they hide, sigPkGuardTipsHide leads to
    // sltpkKillRemindTips, which can bring it back.
    if (m_pkKillRemind && m_pkKillRemind->isVisible())
        m_pkKillRemind->sltPkkillRemindShow(false);
}

void VRoomPk::setPkLevel(int level)
{
    qobject_cast<VPkLevel*>(m_host.pkLevelWidget())->setPkLevel(level);
}

bool VRoomPk::getPkLevelSwitch()
{
    return VSystemConfigMgr::getInstance()->getInfoById(QStringLiteral("62")).value.toInt() == 1;
}

void VRoomPk::placeLevelSpacer(int width)
{
    QWidget* level = m_host.pkLevelWidget();
    QLayout* row = level->parentWidget()->layout();
    // The level may sit in a layout nested inside its parent's, and only the layout that holds it
    // directly gives its index; the parent's own layout is the fallback.
    for (QLayout* layout : level->parentWidget()->findChildren<QLayout*>()) {
        if (layout->indexOf(level) >= 0)
            row = layout;
    }
    // The spacer that precedes the level in its row.
    const int index = row ? row->indexOf(level) : -1;
    if (QLayoutItem* before = index >= 1 ? row->itemAt(index - 1) : nullptr) {
        if (QSpacerItem* spacer = before->spacerItem()) {
            spacer->changeSize(width, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
            // A spacer's new size takes effect only after its layout is invalidated.
            row->invalidate();
        }
    }
}

// The level takes its room in the header only while the configuration shows it.
void VRoomPk::sltAdjustPkLevel(bool shown)
{
    QWidget* level = m_host.pkLevelWidget();
    // With the switch off, a request to show changes nothing; a request to hide is carried out
    // regardless.
    if (!shown) {
        placeLevelSpacer(0);
        level->hide();
    } else if (getPkLevelSwitch()) {
        placeLevelSpacer(8);
        level->show();
    }
}

// One warning at a time, over the own (left) or the peer's (right) half.
void VRoomPk::sltSetPkWarn(bool bStop, bool bMainOrSub)
{
    // Stopping clears both sides whatever bMainOrSub says, and state 0 keeps refreshWarnFlashes
    // from starting the warning again.
    if (bStop) {
        for (WidgetFlash* flash : { m_pkWarnFlashLeft, m_pkWarnFlashRight }) {
            flash->stopFlash();
            flash->hide();
        }
        m_pkWarnState = 0;
        return;
    }
    WidgetFlash* shown = bMainOrSub ? m_pkWarnFlashLeft : m_pkWarnFlashRight;
    WidgetFlash* other = bMainOrSub ? m_pkWarnFlashRight : m_pkWarnFlashLeft;
    other->stopFlash();
    other->hide();
    const QString name = QStringLiteral("pczsskhsjg01");
    shown->stopFlash();
    // The effect is scaled by the half's width over 350: 350 gives 1.0, 525 gives 1.5. The left
    // width serves for both sides, as placeWarnFlashes gives them one size.
    shown->playFlash(name, QStringLiteral("%1/flash/%2").arg(QStringLiteral("ui/"), name),
                     float(m_pkWarnFlashLeft->width() / 350.0), 0);
    shown->show();
    m_pkWarnState = bMainOrSub ? 1 : -1;
}

void VRoomPk::sltpkKillRemindTips(bool isShow)
{
    if (m_pkKillRemind && !m_pkKillRemind->isShowing())
        m_pkKillRemind->sltPkkillRemindShow(isShow);
}

// The second render found no PK video: a PK that runs is shown again.
void VRoomPk::sltSubRenderCheckPK()
{
    const QString roomId = pkSetting("roomId");
    if (m_pkVideoShown || roomId.isEmpty())
        return;
    qInfo() << "sltSubRenderCheckPK" << roomId;
    const int generation = m_host.roomGeneration();
    VLiveSession::room()
        .getLiveRoomFightData(roomId, false)
        .then(this,
              [this, generation] {
                  if (generation != m_host.roomGeneration())
                      return;
                  updatePkState(true);
                  m_host.locateWidgets();
                  m_pkCheckTimer->start(3000);
                  m_pkRefreshTime.start();
              })
        .fail(this, [] {});
}

void VRoomPk::sltTimeoutPkItem()
{
    const QString roomId = pkSetting("roomId").trimmed();
    if (roomId.isEmpty())
        return;
    const int generation = m_host.roomGeneration();
    ActivityCmd_getAnnualPKInfos(roomId)
        .then(this,
              [this, roomId, generation](const KxServerResponse& reply) {
                  // A refused or empty reply leaves the item and the timer as they are, so a
                  // running timer asks again after its old interval.
                  if (reply.code != 1 || !reply.pbMsg)
                      return;
                  AnnualPkInfo info = AnnualPkInfo::fromMessage(*reply.pbMsg);
                  info.memberIcon = serverPictureUrl("ImageResServer", info.memberIcon);
                  info.targetIcon = serverPictureUrl("ImageResServer", info.targetIcon);
                  if (generation != m_host.roomGeneration() || roomId != pkSetting("roomId"))
                      return;
                  m_pkMoveItem->setPkInfo(info);
                  // The reply sets the pace: a non-zero interval restarts the timer with it, 0
                  // ends the polling until something else starts it.
                  if (const int interval = info.refreshIntervalMs())
                      m_pkMoveTimer.start(interval);
                  else
                      m_pkMoveTimer.stop();
              })
        .fail(this, [] {});
}

// Viewers open the prank menu; in a channel the anchors on the stage cannot.
void VRoomPk::sltPrankPanelPushButton()
{
    const VLiveSession* session = VLiveSession::getInstance();
    if (session->roomType == 0)
        return;
    // The role checks apply only while inRoom is false. With it set, any room type but 0 goes
    // straight to the menu request.
    if (!session->inRoom) {
        if (session->roomType == 1)
            return;
        const QString own = pkSetting("userId");
        if (session->roomType == 2
            && (own == session->micAdminId || session->liveList.contains(own) || own == session->liveUserId))
            return;
    }
    m_host.requestPrankMenu(session->getCurrentRoomId(), false);
}

void VRoomPk::sltPrankPeer(const QString& peerId, bool isPeak)
{
    if (VLiveSession::getInstance()->roomType == 0)
        return;
    // The peak menu takes no target: sltOpenPeakPkMenu ignores its argument and asks with the own
    // user id.
    if (isPeak)
        sltOpenPeakPkMenu(QString());
    else
        m_host.requestPrankMenu(peerId, true);
}

void VRoomPk::sltSendOrRecvPrankMenu(const QJsonObject& json)
{
    if (json.isEmpty())
        return;
    QJsonObject line;
    line.insert(QStringLiteral("type"), 23);
    line.insert(QStringLiteral("userId"), json.value(QStringLiteral("anchorId")));
    line.insert(QStringLiteral("userName"), json.value(QStringLiteral("userName")));
    line.insert(QStringLiteral("funLevel"), json.value(QStringLiteral("level")));
    line.insert(QStringLiteral("charmLevel"), json.value(QStringLiteral("charmLevel")));
    m_host.insertWebPublic(line);
}

void VRoomPk::sltSelectedPrankItem(const QJsonObject& json, const QString& content)
{
    if (json.isEmpty())
        return;
    QJsonObject line;
    line.insert(QStringLiteral("type"), 24);
    const QString userId = json.value(QStringLiteral("userId")).toString();
    line.insert(QStringLiteral("userId"), userId);
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    // A cloaked user appears under a fixed text in place of the name. A user the manager does not
    // return falls to the other branch and is shown by the name in json.
    if (user && user->isWarriorCloak()) {
        line.insert(QStringLiteral("userName"), QStringLiteral("身披勇士斗篷的用户"));
        line.insert(QStringLiteral("isCloak"), true);
    } else {
        QString name = json.value(QStringLiteral("userName")).toString();
        if (name.isEmpty())
            name = json.value(QStringLiteral("author")).toString();
        line.insert(QStringLiteral("userName"), name);
    }
    line.insert(QStringLiteral("funLevel"), json.value(QStringLiteral("level")));
    line.insert(QStringLiteral("charmLevel"), json.value(QStringLiteral("charmLevel")));
    line.insert(QStringLiteral("content"), content);
    m_host.insertWebPublic(line);
}

// A card's user in a channel stands for the anchor on air.
void VRoomPk::sltPrankMenuOpen(const QString& userId)
{
    const VLiveSession* session = VLiveSession::getInstance();
    m_host.requestPrankMenu(session->roomType == 2 ? session->liveUserId : userId, false);
}

void VRoomPk::sltOpenPeakPkMenu(const QString&)
{
    // Made at the first opening and kept, unlike the prank menu, which showPrankMenu makes anew
    // each time.
    if (!m_peakPkTalentMenu)
        m_peakPkTalentMenu = makeSharedWidget<vPeakPkTalentMenu>(nullptr);
    m_peakPkTalentMenu->requestPrankInfo(pkSetting("userId"));
}
