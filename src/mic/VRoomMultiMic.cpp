/*
 * Places and drives the views laid over the room video for two situations: two anchors in a joined
 * connection, and three anchors sharing the video area. initEvenWheat and initMultiAnchor build
 * the views once and wire the signals, so they have to run before the methods that show something.
 * In a joined connection, onBoxInfo starts a clock, and each change of the time left, reported by
 * the joint bar, runs the stale check and then refreshes countdown and action bar. In a
 * multi-anchor room, vMultiAnchorMgr holds the room record and the seats, and the layout steps
 * read it on every pass. clearMultiMic takes the seats, the bomb and the counters back to their
 * resting values.
 */
#include "VRoomMultiMic.h"

#include "VFightInvite.h"

#include "FlashEffectItem.h"
#include "vEvenWheatAcceptorWidget.h"
#include "vEvenWheatActionBar.h"
#include "vEvenWheatCountdown.h"
#include "vEvenWheatRandomMatching.h"
#include "vEvenWheatsteryInvitedWidget.h"
#include "vEvenWheatTime.h"
#include "vEvenWheatWaitResponseWidget.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"
#include "VideoRender.h"
#include "vJointVideoWidget.h"
#include "VLiveSession.h"
#include "vMultiAnchorConnectMicBeatGameResultWidget.h"
#include "vMultiAnchorConnectMicStateWidget.h"
#include "vMultiAnchorMgr.h"
#include "vMultiMicBeatFlowersBombWidget.h"
#include "VPanelChildren.h"
#include "VProtoBufMessage.h"
#include "VRoomHost.h"

#include <QDebug>

#include <initializer_list>
#include <utility>

namespace {

// A joined connection whose first time change after the box reply comes this
// late is ended from the client side.
constexpr qint64 kEvenWheatStaleMs = 120000;

// The ten-second countdown effect of the resource server.
FlashEffectItem tenSecondsEffect()
{
    // The resource server setting has to end with a slash, because "app" follows it directly. A
    // base "X/" gives "X/app/logo/flash/djsdjs1?0". The effect plays once at its own size.
    FlashEffectItem item;
    item.url = QStringLiteral("%1app/logo/flash/djsdjs1?%2")
                   .arg(VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")))
                   .arg(0);
    item.name = QStringLiteral("djsdjs1");
    item.version = QStringLiteral("0");
    item.playCount = 1;
    item.scale = 1.0f;
    return item;
}

// The nested record of that name; null when the message or the field is absent.
VProtoMsgPtr presentRecord(const VProtoMsgPtr& message, const QString& name)
{
    // The field is checked before it is fetched, so callers can tell an absent record (null
    // pointer) from one that is present but empty.
    return message && message->hasField(name) ? message->getMutableMessage(name) : VProtoMsgPtr();
}

// Texts of a present record into the game record: absent ones read as empty
// (never null).
void readTexts(const VProtoMsgPtr& record, MultiMicGameInfo& info,
               std::initializer_list<std::pair<QString MultiMicGameInfo::*, const char*>> fields)
{
    // Each pair couples a member pointer with the field name it is read from, so one loop fills
    // different members of the record. The record is dereferenced unchecked; callers pass only
    // what presentRecord found.
    for (const auto& field : fields) {
        const QString text = record->stringValue(QLatin1String(field.second));
        info.*field.first = text.isNull() ? QStringLiteral("") : text;
    }
}

} // namespace

// The host is kept as a reference and must outlive this object. The timer is a member that also
// has this object as its QObject parent: members are destroyed before the QObject base, so it has
// left the child list by the time the base deletes its children.
VRoomMultiMic::VRoomMultiMic(VRoomHost& host)
    : m_host(host)
    , m_boomTimer(this)
{
}

VRoomMultiMic::~VRoomMultiMic() = default;

void VRoomMultiMic::initEvenWheat(QWidget* chatColumn, vJointVideoWidget* jointBar)
{
    // Matching, waiting, action bar and countdown are children of the video container and move in
    // its coordinates. The two invitation views belong to the chat column but become windows of
    // their own.
    QWidget* cam = m_host.cameraContainer();
    m_jointBar = jointBar;
    m_ewRandomMatching = makeSharedWidget<vEvenWheatRandomMatching>(cam);
    m_ewRandomMatching->hide();
    m_ewWaitResponse = makeSharedWidget<vEvenWheatWaitResponseWidget>(cam);
    m_ewWaitResponse->hide();
    m_ewAcceptor = makeSharedWidget<vEvenWheatAcceptorWidget>(chatColumn);
    // Qt::Dialog makes this a top-level window despite its parent, so locateEvenWheatWidgets has
    // to give it screen coordinates. It needs no hide() here, as changing the window flags leaves
    // a widget hidden.
    m_ewAcceptor->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_ewMysteryInvited = makeSharedWidget<vEvenWheatsteryInvitedWidget>(chatColumn);
    m_ewMysteryInvited->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_ewActionBar = makeSharedWidget<vEvenWheatActionBar>(cam);
    m_ewActionBar->hide();
    if (jointBar)
        connect(jointBar, &vJointVideoWidget::sigConnectMicLeftChanged, this, &VRoomMultiMic::sltEvenWheatCheck);
    m_ewCountdown = makeSharedWidget<vEvenWheatCountdown>(cam);
    m_ewCountdown->hide();
}

void VRoomMultiMic::closeEvenWheatAllWidget()
{
    // The matching and waiting bars close on their own after their answer.
    if (m_ewCountdown)
        m_ewCountdown->hide();
    if (m_ewActionBar) {
        m_ewActionBar->reset();
        m_ewActionBar->close();
    }
    // The joint bar is owned elsewhere and held in a QPointer, which turns null when the bar is
    // destroyed.
    if (m_jointBar)
        m_jointBar->closeBar();
}

void VRoomMultiMic::showRandomMatching(int waitFightDuration, bool bFailWait, bool bOther)
{
    // The matching bar is used without a null check here and in showRandomMatchingResponse, so
    // initEvenWheat must have run. Side and wait state are set before the matching starts and the
    // bar appears.
    m_ewRandomMatching->setOtherSide(bOther);
    m_ewRandomMatching->setFailWait(bFailWait);
    m_ewRandomMatching->startMatching(waitFightDuration);
    m_ewRandomMatching->show();
}

void VRoomMultiMic::showRandomMatchingResponse(bool bFail, bool bOther)
{
    m_ewRandomMatching->showResult(bFail, bOther);
    m_ewRandomMatching->show();
}

void VRoomMultiMic::showWaitResponse(int waitFightDuration, int flag, const VFightInvite& invite, bool bOther)
{
    // The invitation is read only for flag 1, where setInvite also hands over the duration, as
    // restartCountdown takes none. With any other flag than 1 or 2 the view is shown with the
    // content it already has.
    if (flag == 1) {
        m_ewWaitResponse->setInvite(waitFightDuration, invite, bOther);
        m_ewWaitResponse->restartCountdown();
    } else if (flag == 2) {
        m_ewWaitResponse->startHideCountdown(waitFightDuration);
    }
    m_ewWaitResponse->show();
}

void VRoomMultiMic::onBoxInfo(bool withMessage)
{
    if (withMessage) {
        m_evenWheatVideoShown = true;
        // The clock measures the wait from this box message to the next change of the time left,
        // which sltEvenWheatCheck judges.
        m_ewBoxTime.start();
        return;
    }
    if (m_ewTime)
        m_ewTime->updateTime();
    m_ewBoxTime.invalidate();
}

void VRoomMultiMic::sltEvenWheatCheck()
{
    // Only the first change after a box message is judged. If it comes after 5 seconds, the clock
    // is invalidated and later changes are not measured against that message. If it comes after
    // 130 seconds, past the limit of 120000 ms, the signal asks the window to end the connection.
    if (m_ewBoxTime.hasExpired(kEvenWheatStaleMs)) {
        qInfo() << "EvenWheatCheck 连麦计时器超时 =========";
        emit sigEvenWheatExpired();
    } else {
        m_ewBoxTime.invalidate();
    }
    updateEvenWheatTimerLabByJointWidget();
}

void VRoomMultiMic::updateEvenWheatTimerLabByJointWidget()
{
    vJointVideoWidget* bar = m_jointBar;
    if (!bar)
        return;
    if (m_ewCountdown) {
        m_ewCountdown->setRemainMs(bar->getConnectMicLeftTime());
        m_ewCountdown->show();
    }
    if (m_ewActionBar) {
        const VLiveSession* session = VLiveSession::getInstance();
        // In a room the action bar shows whom the watched anchor is joined with. Outside a room it
        // is closed only in the box open phase and otherwise left as it is.
        if (session->inRoom) {
            // The watched anchor's side first, the peer second.
            const bool ownInvited = bar->getInviterId() == session->liveRoomId;
            // With inviter A and invitee B, watching A gives own A and peer B, while watching B
            // gives own B and peer A. If the room id is not the inviter's, the invitee counts as
            // the own side.
            const QString ownId = ownInvited ? bar->getInviterId() : bar->getInviteeId();
            const QString peerId = ownInvited ? bar->getInviteeId() : bar->getInviterId();
            m_ewActionBar->setPeer(liveGroup(ownId), liveGroup(peerId), peerId, QString());
            m_ewActionBar->show();
            m_ewActionBar->sltShowFight(true);
        } else if (bar->isBoxOpenPhase()) {
            m_ewActionBar->reset();
            m_ewActionBar->close();
        }
    }
    // Views shown just now still need their place, so the host runs its layout pass last.
    m_host.locateWidgets();
}

void VRoomMultiMic::setEvenWheatPeer(const QString& roomId, const QString& userId)
{
    m_ewPeerRoomId = roomId;
    m_ewPeerUserId = userId;
}

void VRoomMultiMic::initMultiAnchor(const QList<VideoRender*>& renders,
                                    liteav::ITRTCVideoRenderCallback* renderCallback)
{
    // Meant to run once: a second call would connect the timer again, and every tick would then
    // take two seconds off the bomb's count.
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    manager->setRenderCallback(renderCallback);
    QWidget* cam = m_host.cameraContainer();
    m_multiMicFlash = new vFlashManager(cam);
    m_multiMicFlash->setFixedSize(710, 400);
    m_multiMicFlash2 = new vFlashManager(cam);
    m_multiMicState = makeSharedWidget<vMultiAnchorConnectMicStateWidget>(cam);
    m_multiMicState->hide();
    m_flowersBomb = makeSharedWidget<vMultiMicBeatFlowersBombWidget>(cam);
    m_flowersBomb->setProgressVisible(false);
    // Without a parent the result panel is a separate window, so the layout steps here do not move
    // it.
    m_beatGameResult = makeSharedWidget<vMultiAnchorConnectMicBeatGameResultWidget>(nullptr);
    m_flowersBomb->hide();
    m_beatGameResult->hide();
    m_renders.clear();
    QVector<VideoRender*> seats;
    // The order counts: index 0 is the main seat, the others are sub seats. The own list holds
    // QPointers, so a destroyed render reads as null and each use checks for it.
    for (VideoRender* render : renders) {
        m_renders.append(render);
        seats.append(render);
    }
    manager->setSeatViews(seats);
    vFlashManager* flash = m_multiMicFlash;
    // The effect layer is the connection's context object, so the lambda cannot run on it after it
    // is destroyed.
    connect(m_multiMicState.data(), &vMultiAnchorConnectMicStateWidget::sigTenSFlash, flash,
            [flash] { flash->addFlash(tenSecondsEffect()); });
    connect(&m_boomTimer, &QTimer::timeout, this, &VRoomMultiMic::sltTimeoutBoom);
    // Each tick takes one second off the count, and a coarse timer may be off by up to five
    // percent.
    m_boomTimer.setTimerType(Qt::PreciseTimer);
    connect(manager, &vMultiAnchorMgr::sigMultiMicBoom, this,
            [this, manager] { handleMultiConnectMicDrumFlowerBoomBroadcast(manager->boomState()); });
    vMultiAnchorConnectMicStateWidget* state = m_multiMicState.data();
    connect(manager, &vMultiAnchorMgr::sigEnterMultiMicRoom, state, [state, manager] {
        const MultiMicGameInfo room = manager->roomInfo();
        // Entering a room in any state but 3 or 4 leaves the state bar untouched.
        if (room.state != 3 && room.state != 4)
            return;
        state->setLeftSeconds(room.leftTime);
        state->setState(manager->isDrumFlowerGame() ? 1 : 0, room.gameTitle, room.state);
    });
}

void VRoomMultiMic::clearMultiMic()
{
    qInfo() << "[MultiMic]"
            << "clearMultiMic";
    vMultiAnchorMgr::instance()->setState(4);
    if (m_multiMicState) {
        m_multiMicState->hide();
        m_multiMicState->reset();
    }
    m_boomTimer.stop();
    if (m_flowersBomb)
        m_flowersBomb->hide();
    if (m_beatGameResult)
        m_beatGameResult->hide();
    QWidget* cam = m_host.cameraContainer();
    if (!m_renders.isEmpty() && m_renders.first()) {
        // The bound goes first: a resize beyond the old bound would be cut.
        VideoRender* main = m_renders.first();
        main->setMaximumWidth(cam->width());
        main->resize(cam->width(), main->height());
    }
    // Sub seats are hidden and their last picture cleared. The main seat at index 0 loses only its
    // overlays, since it goes on showing video.
    for (int i = 1; i < m_renders.size(); ++i) {
        if (VideoRender* sub = m_renders.at(i)) {
            sub->hideSeatOverlays();
            sub->hide();
            sub->clearRender();
        }
    }
    if (!m_renders.isEmpty() && m_renders.first())
        m_renders.first()->hideSeatOverlays();
    m_boomSeconds = -1;
    m_boomShown = false;
    m_multiMicLayoutDirty = true;
    m_multiMicFirst = true;
    for (vFlashManager* flash : { m_multiMicFlash, m_multiMicFlash2 }) {
        if (flash)
            flash->clearFlash();
    }
}

void VRoomMultiMic::sltTimeoutBoom()
{
    // The count stops at 0, and the value -1 set by clearMultiMic is not counted further down.
    if (m_boomSeconds > 0)
        --m_boomSeconds;
    updateBoomCountText();
}

void VRoomMultiMic::updateBoomCountText()
{
    if (!m_flowersBomb)
        return;
    const QString colour = m_boomSeconds > 10 ? QStringLiteral("#ffffff") : QStringLiteral("#ff0000");
    m_flowersBomb->setCountText(
        QStringLiteral("<p><span style =\"color:%1;\">%2s</span></p>").arg(colour).arg(m_boomSeconds));
}

MultiMicGameInfo VRoomMultiMic::parseMultiMicGameInfo(const VProtoMsgPtr& pbMsg)
{
    MultiMicGameInfo info;
    // The fields sit in nested records: gameInfo lies inside baseInfo. Without baseInfo the
    // default record is returned; without gameInfo only the game texts keep their defaults.
    const VProtoMsgPtr base = presentRecord(pbMsg, QStringLiteral("baseInfo"));
    if (!base)
        return info;
    readTexts(base, info,
              { { &MultiMicGameInfo::inviterId, "inviterId" },
                { &MultiMicGameInfo::inviterName, "inviterName" },
                { &MultiMicGameInfo::inviterHeadUrl, "inviterHeadUrl" },
                { &MultiMicGameInfo::gameTitle, "gameTitle" } });
    info.joinCount = int(base->intValue(QStringLiteral("joinCount")));
    info.duration = int(base->intValue(QStringLiteral("duration")));
    info.state = int(base->intValue(QStringLiteral("state")));
    info.leftTime = int(base->intValue(QStringLiteral("leftTime")));
    if (const VProtoMsgPtr game = presentRecord(base, QStringLiteral("gameInfo")))
        readTexts(game, info,
                  { { &MultiMicGameInfo::gameId, "gameId" },
                    { &MultiMicGameInfo::gameName, "gameName" },
                    { &MultiMicGameInfo::gameLogo, "gameLogo" },
                    { &MultiMicGameInfo::gameDesc, "gameDesc" },
                    { &MultiMicGameInfo::gameUrl, "gameUrl" },
                    { &MultiMicGameInfo::gameDefaultTitle, "gameDefaultTitle" } });
    return info;
}

void VRoomMultiMic::locateEvenWheatWidgets(QWidget* cam)
{
    if (m_ewRandomMatching)
        m_ewRandomMatching->move(10, cam->height() - m_ewRandomMatching->height() - 6);
    if (m_ewWaitResponse)
        m_ewWaitResponse->move(10, cam->height() - m_ewWaitResponse->height() - 10);
    for (QWidget* w : std::initializer_list<QWidget*> { m_ewAcceptor.data(), m_ewMysteryInvited.data() }) {
        // The centre is worked out inside the video and then mapped to the screen. In a 960x540
        // video, a 300x200 dialog gets (330, 170) before mapping.
        if (w)
            w->move(cam->mapToGlobal(QPoint(cam->width() / 2 - w->width() / 2, cam->height() / 2 - w->height() / 2)));
    }
    // Below the horn strip over the top of the video.
    if (m_ewCountdown)
        m_ewCountdown->move(cam->width() / 2 - m_ewCountdown->width() / 2, 14);
    // Across the top of the video, its buttons at the right edge.
    if (m_ewActionBar)
        m_ewActionBar->setGeometry(0, 12, cam->width(), m_ewActionBar->height());
}

QString VRoomMultiMic::liveGroup(const QString& anchorId) const
{
    return QStringLiteral("LP") + anchorId;
}

void VRoomMultiMic::locateMultiAnchorWidgets(QWidget* cam)
{
    vMultiAnchorMgr* multi = vMultiAnchorMgr::instance();
    // Three anchors share the video area in every game state.
    if (!multi->isIdle() && multi->roomInfo().joinCount == 3 && m_renders.size() == 3) {
        // The main seat takes the left half, the two others are stacked on the right. At 960x540
        // the main render is 480 wide, seat 1 lies at (480, 0) and seat 2 at (480, 270), each
        // 480x270.
        const int half = cam->width() / 2;
        const int halfH = cam->height() / 2;
        for (int i = 1; i < 3; ++i) {
            VideoRender* sub = m_renders.at(i);
            if (!sub)
                continue;
            sub->move(half, i == 1 ? 0 : halfH);
            sub->setFixedSize(half, halfH);
            sub->show();
        }
        if (VideoRender* main = m_renders.first()) {
            main->resize(half, main->height());
            main->setMaximumWidth(half);
        }
        if (m_multiMicState)
            m_multiMicState->show();
        m_multiMicFirst = false;
    }
    if (m_multiMicState)
        m_multiMicState->move((cam->width() - m_multiMicState->width()) / 2, cam->height() - m_multiMicState->height());
    if (m_multiMicFlash)
        m_multiMicFlash->move((cam->width() - m_multiMicFlash->width()) / 2,
                              (cam->height() - m_multiMicFlash->height()) / 2);
    locateFlowersBomb();
}

void VRoomMultiMic::locateFlowersBomb()
{
    vMultiAnchorMgr* multi = vMultiAnchorMgr::instance();
    // The bomb is placed only in a drum flower game in state 3; otherwise it stays where it is.
    if (!m_flowersBomb || multi->isIdle() || !multi->isDrumFlowerGame() || multi->roomInfo().state != 3)
        return;
    const QVector<VideoRender*> seats = multi->seatViews();
    for (int i = 0; i < seats.size(); ++i) {
        VideoRender* video = seats.at(i);
        // Empty ids are skipped, or a bomb without a holder would match an empty seat.
        if (!video || video->userId().isEmpty() || video->userId() != m_flowersBomb->userId())
            continue;
        // The bomb becomes a child of its holder's render, so the position below is relative to
        // that seat. Moving a widget to a new parent hides it, which is why visibility is set
        // again at the end, and only while the countdown runs.
        m_flowersBomb->setParent(video);
        const int y = video->height() - m_flowersBomb->height() - 8;
        m_flowersBomb->setAlignRight(i == 0);
        // The main seat has the bomb at its left edge, the others at their right edge, 11 pixels
        // in. For a sub seat 480 wide and a bomb 160 wide, x is 309.
        m_flowersBomb->move(i == 0 ? 11 : video->width() - m_flowersBomb->width() - 11, y);
        m_flowersBomb->setVisible(m_boomTimer.isActive());
    }
}
