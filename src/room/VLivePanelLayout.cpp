/*
 * Places the room window's child widgets and floating windows around the camera area, and reacts
 * to the window's own events. Show, move, resize and activation all lead to locateWidgets, which
 * recomputes the positions from the current sizes and hands parts of the work to the room's helper
 * objects. Child widgets get coordinates of their parent, while windows floating over this one get
 * screen coordinates, so a plain move needs the layout too. The same event handlers drive
 * setDormant, which pauses movies, the carousel and the remote views while the window is minimised
 * or hidden.
 */
#include "VLivePanel.h"

#include "BannerWindow.h"
#include "kxTRTCController.h"
#include "NobilityBubble.h"
#include "RocketBoxWidget.h"
#include "ui_VLivePanel.h"
#include "VBannerMgr.h"
#include "vBanTips.h"
#include "vBonusBox.h"
#include "VCameraLoadingWidget.h"
#include "VCaptureWidget.h"
#include "VChatList.h"
#include "VCommonCountDownTipsBox.h"
#include "VConnectMicBroadCast.h"
#include "VConnectMicResult.h"
#include "VConnMicUserAvatars.h"
#include "vCraouselWidgetMgr.h"
#include "vEvenWheatActionBar.h"
#include "vFansShow.h"
#include "vFlashManager.h"
#include "VGuardsWidget.h"
#include "vH5WebConfigMgr.h"
#include "VHosterLivePanel.h"
#include "VideoRender.h"
#include "vLiveGradeButton.h"
#include "VLiveMgr.h"
#include "vLoveBox.h"
#include "VMoveAnimation.h"
#include "VNobilityList.h"
#include "VOpenLiveOptions.h"
#include "VPanelChildren.h"
#include "VPCSkinMgr.h"
#include "VPlayerSlider.h"
#include "VPublicConfigMgr.h"
#include "vRedEnveLopeBox.h"
#include "vRedEnvelopeExplain.h"
#include "VRoomChat.h"
#include "VRoomHeader.h"
#include "VRoomMic.h"
#include "VRoomMultiMic.h"
#include "VRoomOptionPanel.h"
#include "VRoomPk.h"
#include "VScrollAnimation.h"
#include "vSignalsMgr.h"
#include "VSkinFrameStyle.h"
#include "VSliderWidget.h"
#include "VStateRadioMessage.h"
#include "VTalentBroadCast.h"
#include "vToastWidget.h"
#include "VTyrantList.h"
#include "VUnionLivePanel.h"
#include "VUserMicListWidget.h"
#include "WidgetFlash.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QTextEdit>

namespace {

// The value of Qt's QWIDGETSIZE_MAX, the default maximum of a widget; setting it removes a width
// bound.
constexpr int kUnboundedWidth = 16777215;

// Centre of a widget inside another, each coordinate clamped at 0.
QPoint centredIn(const QWidget* area, const QWidget* widget)
{
    // An area 800 wide and a widget 200 wide give x = 300. A widget 1000 wide would give -100 and
    // is put at 0, so that its left edge stays in view.
    return QPoint(qMax(0, (area->width() - widget->width()) / 2), qMax(0, (area->height() - widget->height()) / 2));
}

// Keeps the height. The maximum stays in force after the call, so whoever gives the render the
// full width again has to lift it first.
void resizeHalf(QWidget* render, int halfWidth)
{
    render->resize(halfWidth, render->height());
    render->setMaximumWidth(halfWidth);
}

} // namespace

// Members such as m_toast, m_openLiveOptions and m_header are used without a check, so they have
// to exist before the first move, resize or show event arrives. The popups that may be absent are
// tested where they are placed.
void VLivePanel::locateWidgets()
{
    QWidget* cam = ui.widget_cameraContainer;
    QWidget* mid = ui.widget_mid;
    placeSkinLabels();
    // The toast is centred in the coordinates of the middle column, then shifted by the column's
    // position and raised by 100. With the column at (200, 60) sized 800 x 600 and a toast of 200
    // x 40, the rectangle starts at (300, 280) and the toast lands at (500, 240).
    QRect toast = m_toast->rect();
    toast.moveCenter(mid->rect().center());
    m_toast->move(mid->x() + toast.x(), mid->y() + toast.y() - 100);
    ui.widget_liveRoomChat->placeSendTextEdit();
    ui.widget_micList->placeFindUserEdit();
    ui.widget_micList_2nd->placeFindUserEdit();
    // Centred, with the lower edge 50 above the window's bottom: a 1200 x 800 window and options
    // of 400 x 100 give (400, 650).
    m_openLiveOptions->move(width() / 2 - m_openLiveOptions->width() / 2, height() - m_openLiveOptions->height() - 50);
    m_closeLiveButton->move(mid->width() - 8, 12);
    if (pkVideoShown())
        locatePkWidgets(cam);
    locateVideoHalves(cam);
    for (QWidget* panel : std::initializer_list<QWidget*> { m_unionLivePanel, m_hosterLivePanel })
        panel->move(width() / 2 - panel->width() / 2, height() - panel->height() - 50);
    m_mic->locateAvatars();
    locatePopups(cam);
    writePcInfo();
    m_header->locateAnchorBlock();
    // The y position depends on the slider's height only, which the resize below keeps, so moving
    // before resizing does no harm.
    m_playerSlider->move(0, cam->height() - m_playerSlider->height() - 10);
    m_playerSlider->resize(cam->width(), m_playerSlider->height());
    // The camera container's origin is taken through screen coordinates into those of this window,
    // which works however deeply the container is nested.
    const QPoint camTopLeft = mapFromGlobal(cam->mapToGlobal(QPoint(0, 0)));
    m_bonusBox->move(camTopLeft + QPoint(142, 0));
    locateTopWidgets();
    placeNoAnchorLabel();
    placeVideoOverlays();
    // Has to follow locateVideoHalves: it reads the x position that step gave to the entry mark
    // label.
    locateFloatingEntry();
    locateEvenWheatWidgets(cam);
    locateMultiAnchorWidgets();
    m_pk->locatePkBox();
}

// The sub render gets the right half in every case. The main render keeps the left half during a
// PK, while the sub render is visible or while connect-mic video is on, and otherwise takes the
// full width.
void VLivePanel::locateVideoHalves(QWidget* cam)
{
    // An integer half, so both sides are equally wide: 1281 gives 640 twice, and the odd pixel
    // belongs to neither.
    const int half = cam->width() / 2;
    VideoRender* s0 = m_subRenders[0];
    VideoRender* m = m_mainRender;
    if (pkVideoShown()) {
        s0->move(half, 0);
        if (m) {
            const QSize halfSize(half, m->height());
            s0->setFixedSize(halfSize);
            resizeHalf(m, half);
            m_cameraLoading->move(half, 0);
            m_cameraLoading->setArea(half, m->height());
            m_pk->placeWarnFlashes(halfSize);
        }
        m_pk->refreshWarnFlashes();
        // The negative x does more than move the mark out of sight: locateFloatingEntry makes room
        // for the label only when its x is above 0.
        m_entryMarkLabel->move(-100, -100);
        return;
    }
    const bool connectVideo = VLiveMgr::getInstance()->connectMicVideo;
    const QPoint offScreen(-100, -100);
    const QPoint corner(cam->width() - m_entryMarkLabel->width(), 0);
    QPoint mark = offScreen;
    s0->move(half, 0);
    // The height is copied from the main render, so the two pictures line up when shown side by
    // side.
    s0->setFixedSize(half, m->height());
    if (s0->isVisible()) {
        resizeHalf(m, half);
        mark = connectVideo ? corner : offScreen;
    } else if (connectVideo) {
        // Connect-mic video is on but the second picture is not showing: the main render is halved
        // already and the loading widget takes the place of the missing half.
        resizeHalf(m, half);
        m_cameraLoading->move(half, 0);
        m_cameraLoading->setArea(half, m->height());
        mark = corner;
    } else {
        // The bound goes first: a resize beyond the old bound would be cut.
        m->setMaximumWidth(kUnboundedWidth);
        m->resize(cam->width(), m->height());
    }
    m_entryMarkLabel->move(mark);
    if (connectVideo) {
        // This loading widget covers the left half, the main render's place. Here it is only
        // positioned; releaseLeavingUser shows it when the main user leaves during connect-mic
        // video.
        m_subCameraLoading->move(0, 0);
        m_subCameraLoading->setArea(half, m->height());
    }
}

// Steps of the layout for the PK, connect-mic, effect and box widgets over the video.
void VLivePanel::locatePopups(QWidget* cam)
{
    if (QWidget* result = m_mic->connectMicResult())
        result->move(10, cam->height() - result->height() - 10);
    m_pk->locatePkPopups(cam);
    const auto centreY = [cam](const QWidget* w) { return (cam->height() - w->height()) / 2; };
    const auto centreX = [cam](const QWidget* w) { return (cam->width() - w->width()) / 2; };
    if (m_effectLayer) {
        const int placement = m_effectLayer->currentPlacement();
        // Placement 0 covers the middle column and 1 the camera area; with another value the layer
        // keeps its geometry. The layer reaches 200 beyond its base on both sides: a base at x =
        // 300 with width 800 gives a layer at 100 with width 1200.
        QWidget* base = placement == 0 ? ui.widget_mid : placement == 1 ? cam : nullptr;
        if (base) {
            const QPoint topLeft = base->mapToGlobal(QPoint(0, 0));
            m_effectLayer->setGeometry(topLeft.x() - 200, topLeft.y(), base->width() + 400, base->height());
        }
    }
    if (m_videoFlash)
        m_videoFlash->move(centreX(m_videoFlash), centreY(m_videoFlash));
    m_header->liveGradeButton()->move(ui.widget_liveGrade->x() + 9, ui.widget_liveGrade->y() + 45);
    const QPoint camTopLeft = mapFromGlobal(cam->mapToGlobal(QPoint(0, 0)));
    // The rocket box and the capture button get the same spot, so showing both at once would stack
    // them.
    m_rocketBox->move(camTopLeft + QPoint(6, 139));
    m_captureButton->move(camTopLeft + QPoint(6, 139));
    m_redEnvelopeExplain->move(17, 97);
    m_loveBox->move(cam->width() - m_loveBox->width() - 6, 35);
    if (m_countDownTips)
        m_countDownTips->move(cam->width() - m_countDownTips->width() - 6, 71);
    if (m_roomOptionPanel) {
        QWidget* chat = ui.widget_liveRoomChat;
        // Centred on the chat column with the lower edges aligned, in screen coordinates; the
        // panel therefore has to be placed again whenever the window moves.
        m_roomOptionPanel->move(chat->mapToGlobal(
            QPoint((chat->width() - m_roomOptionPanel->width()) / 2, chat->height() - m_roomOptionPanel->height())));
    }
    if (m_scrollBanner)
        m_scrollBanner->move((width() - m_scrollBanner->width()) / 2 + 20, 0);
    if (m_moveBanner)
        m_moveBanner->move(mapToGlobal(QPoint((width() - m_moveBanner->width()) / 2, 8)));
    if (m_officialBroadcast) {
        m_officialBroadcast->resizeBar(ui.widget_mid->width() - 110, 32);
        m_officialBroadcast->move(mapToGlobal(QPoint(ui.widget_left->width() + 6, 6)));
    }
    if (m_talentBroadcast)
        m_talentBroadcast->move(0, 0);
    m_connectMicBroadCast->move(9, ui.widget_left->height() - m_connectMicBroadCast->height());
}

// The conditions are tested in rising priority and the last one that holds decides x: the entry
// mark beats the even-wheat bar, which beats the PK button. If none holds, the carousel stays 10
// from the right edge of the camera area.
void VLivePanel::locateFloatingEntry()
{
    if (!m_carousel)
        return;
    QWidget* cam = ui.widget_cameraContainer;
    const int fallback = cam->width() - m_carousel->width() - 10;
    int x = fallback;
    // With a carousel 100 wide and a gap of 40, an edge at 500 gives 360. An edge at 120 would
    // give -20, so the fallback is used.
    const auto leftOf = [this, fallback](int edge, int gap) {
        const int candidate = edge - m_carousel->width() - gap;
        return candidate > 0 ? candidate : fallback;
    };
    if (const std::optional<int> pkButtonX = m_pk->actionButtonX())
        x = leftOf(*pkButtonX, 40);
    const vEvenWheatActionBar* evenWheatBar = m_multiMic->evenWheatActionBar();
    // isHidden asks about the bar's own state, so a bar that will appear together with its window
    // counts before the window is on screen.
    if (evenWheatBar && !evenWheatBar->isHidden())
        x = leftOf(evenWheatBar->x() + evenWheatBar->leftmostButtonX(), 40);
    if (!m_entryMarkLabel->isHidden() && m_entryMarkLabel->x() > 0)
        x = leftOf(m_entryMarkLabel->x(), 20);
    m_carousel->move(x, 4);
}

void VLivePanel::placeNoAnchorLabel()
{
    QWidget* cam = ui.widget_cameraContainer;
    // The top edge lies two label heights above the bottom, leaving one height free below the
    // text: an area 600 high and a label 40 high give y = 520.
    m_noAnchorLabel->move(qMax(0, (cam->width() - m_noAnchorLabel->width()) / 2),
                          qMax(0, cam->height() - 2 * m_noAnchorLabel->height()));
}

void VLivePanel::placeVideoOverlays()
{
    QWidget* cam = ui.widget_cameraContainer;
    // A fixed size does not follow the container by itself, so each layout pass has to set it
    // again.
    m_videoBackground->setFixedSize(cam->size());
    m_videoBackground->move(0, 0);
    m_noAnchorUnionLabel->move(centredIn(cam, m_noAnchorUnionLabel));
}

void VLivePanel::placeSkinLabels()
{
    // These labels surround the window from outside, so they are placed from its geometry and not
    // from its inner rectangle. The frame label extends 44 to the left, 36 above, 47 to the right
    // (91 - 44) and 5 below (41 - 36).
    const QRect w = geometry();
    m_skinLabel1->setGeometry(w.x() - 44, w.y() - 36, w.width() + 91, w.height() + 41);
    m_skinLabel2->move(w.x() + (w.width() - m_skinLabel2->width()) / 2, w.y() - 53);
    m_skinLabel3->move(w.x() + (w.width() - m_skinLabel3->width()) / 2, w.y() + w.height() - 27);
}

void VLivePanel::setSkinLabelsShown(bool shown)
{
    m_skinLabel1->setVisible(shown);
    VSkinFrameStyle::setOrnamentShown(m_skinLabel2, shown);
    VSkinFrameStyle::setOrnamentShown(m_skinLabel3, shown);
}

void VLivePanel::refreshSkin()
{
    // With the switch at 1 the frame style and both ornaments are cleared and no skin path is
    // read.
    if (VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_SKIN_FRAME_OFF).intValue() == 1) {
        m_skinLabel1->setStyleSheet(QStringLiteral("background-color: transparent;"));
        VSkinFrameStyle::showOrnament(m_skinLabel2, QString(), nullptr);
        VSkinFrameStyle::showOrnament(m_skinLabel3, QString(), nullptr);
        return;
    }
    const VPCSkinMgr* skins = VPCSkinMgr::getInstance();
    m_skinLabel1->setStyleSheet(VSkinFrameStyle::styleSheet(skins->getSkinPath(0)));
    // placeSkinLabels centres this label by its own width, so a new picture needs the placement
    // run again. That is what the callback is for, in addition to the direct call at the end.
    VSkinFrameStyle::showOrnament(m_skinLabel2, skins->getSkinPath(1), [this] { placeSkinLabels(); });
    VSkinFrameStyle::showOrnament(m_skinLabel3, QString(), nullptr);
    placeSkinLabels();
}

// Accepts null. The result is in screen coordinates, so it suits widgets that are windows of their
// own; a positive yOffset moves the widget down.
void VLivePanel::moveToCenter(QWidget* widget, int yOffset)
{
    if (!widget)
        return;
    QWidget* mid = ui.widget_mid;
    QRect rect = widget->rect();
    rect.moveCenter(mid->rect().center());
    widget->move(mid->mapToGlobal(rect.topLeft()) + QPoint(0, yOffset));
}

void VLivePanel::sltMaxOrNormal()
{
    emit VLiveMgr::getInstance()->sigHideSearchResult();
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void VLivePanel::sltLocateLater()
{
    locateWidgets();
}

void VLivePanel::sltShowConnectMicVideo()
{
    locateWidgets();
}

// Meant to run once per window: a second run would double the connections, and each horn would
// then be shown twice.
void VLivePanel::linkBannerWindow()
{
    adoptChild(m_nobilityBubble, this);
    m_nobilityBubble->close();
    connect(ui.widget_liveRoomChat, &VChatList::sigOpenBubble, this, [this] {
        // The difference of the two centres is the top left corner: a window of 1200 x 800 and a
        // bubble of 400 x 300 give (599, 399) - (199, 149) = (400, 250).
        m_nobilityBubble->move(rect().center() - m_nobilityBubble->rect().center());
        m_nobilityBubble->loadBubbles();
        m_nobilityBubble->show();
    });
    connect(this, &VLivePanel::sigThousandBroadcast, this, &VLivePanel::sltShowThousandBroadcast);
    connect(this, &VLivePanel::sigHornBroadcast, this, &VLivePanel::sltShowThousandBroadcast);
    connect(this, &VLivePanel::sigRocketBoxResult, this, &VLivePanel::sltShowRocketBoxResult);
    connect(vH5WebConfigMgr::getInstance(), &vH5WebConfigMgr::sigUpdate, this, &VLivePanel::loadLargeBanner);
    connect(VBannerMgr::getInstance(), &VBannerMgr::sigUpdate, this, &VLivePanel::loadLargeBanner);
    ui.widgetSmallBanner->updateBanners(2, false);
}

void VLivePanel::paintEvent(QPaintEvent* event)
{
    // A QWidget subclass gets its style sheet background only when it draws PE_Widget itself;
    // without these lines the window's style would not appear.
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

void VLivePanel::moveEvent(QMoveEvent* event)
{
    emit VLiveMgr::getInstance()->sigHideSearchResult();
    locateWidgets();
    QWidget::moveEvent(event);
    m_chat->placeTextEffects();
}

void VLivePanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    locateWidgets();
    m_chat->placeTextEffects();
}

// Leaves out the layers not created yet. showEvent and hideEvent both work from this list, so a
// floating window missing here would not follow the window on and off the screen.
QList<QWidget*> VLivePanel::floatingLayers() const
{
    QList<QWidget*> layers;
    for (QWidget* layer : std::initializer_list<QWidget*> { m_moveBanner, m_effectLayer, m_officialBroadcast })
        if (layer)
            layers.append(layer);
    return layers;
}

// Minimised or hidden: nothing of the window is painted and its movies wait
// (marquees, pictures and animation views stop on their own hide); on show
// they go on and the window paints what came meanwhile.
void VLivePanel::setDormant(bool dormant)
{
    // Show, hide and state changes can report the same state one after another; only a real change
    // goes further.
    if (dormant == m_dormant)
        return;
    m_dormant = dormant;
    if (dormant) {
        for (QMovie* movie : findChildren<QMovie*>()) {
            // Only running movies are paused and remembered. One that was already paused or
            // stopped for another reason is thus not started when the window wakes.
            if (movie->state() == QMovie::Running) {
                movie->setPaused(true);
                m_pausedMovies.append(movie);
            }
        }
    } else {
        for (const QPointer<QMovie>& movie : qAsConst(m_pausedMovies)) {
            // A movie may have been deleted while the window slept; its QPointer is then null.
            if (movie)
                movie->setPaused(false);
        }
        m_pausedMovies.clear();
    }
    if (m_carousel)
        m_carousel->setPaused(dormant);
    kxTRTCController::getInstance()->setRemoteViewsPaused(dormant);
    // Switching updates on again makes Qt schedule a repaint, which brings the window up to date
    // after the pause.
    setUpdatesEnabled(!dormant);
}

void VLivePanel::showEvent(QShowEvent* event)
{
    // A window can be shown in the minimised state, and it has to stay dormant then.
    setDormant(isMinimized());
    locateWidgets();
    setAttribute(Qt::WA_Mapped);
    // The windows that float over this one are shown only with it.
    for (QWidget* layer : floatingLayers())
        layer->show();
    QWidget::showEvent(event);
    m_chat->placeTextEffects();
}

void VLivePanel::hideEvent(QHideEvent* event)
{
    // Minimising can deliver a hide event as well. It must not count as closing, so panelClosed is
    // set only when the window is hidden in another way.
    if (!isMinimized())
        VLiveMgr::getInstance()->panelClosed = true;
    for (QWidget* layer : floatingLayers())
        layer->hide();
    setSkinLabelsShown(false);
    setDormant(true);
    QWidget::hideEvent(event);
}

void VLivePanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && windowState() == Qt::WindowMinimized)
        emit VLiveMgr::getInstance()->sigHideSearchResult();
    if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::ActivationChange) {
        setSkinLabelsShown(isVisible() && !isMinimized());
    }
    // Activation changes alone do not touch dormancy: a visible window in the background goes on
    // playing.
    if (event->type() == QEvent::WindowStateChange)
        setDormant(!isVisible() || isMinimized());
    QWidget::changeEvent(event);
}

// Returning true consumes the event. That happens for a press on the grade button, for Return or
// Enter in the chat input and for a press on the enabled PK level; the rest goes on to
// QWidget::eventFilter.
bool VLivePanel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        emit VLiveMgr::getInstance()->sigHideSearchResult();
        // Leaves before collapse() below, so a press on the button itself does not fold it.
        if (watched == m_header->liveGradeButton())
            return true;
        if (watched) {
            m_header->liveGradeButton()->collapse();
            if (watched != m_redEnvelopeExplain && watched != m_redEnvelopeRainBox)
                m_redEnvelopeExplain->hide();
        }
    }
    // Entering a watched widget other than the three volume sliders asks for the sliders to be
    // hidden, so an open slider stays while the pointer is on it.
    if (type == QEvent::Enter && watched != m_speakerSlider && watched != m_micSlider && watched != m_bgmSlider)
        emit vSignalsMgr::getInstance()->sigSliderHide();
    if (watched == ui.widget_liveRoomChat->sendTextEdit()) {
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // The main key and the keypad key both send. Modifiers are not looked at, so Shift
            // with Return sends too, and consuming the event keeps a line break out of the text.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ui.widget_liveRoomChat->clickSendButton();
                return true;
            }
        } else if (type == QEvent::WindowActivate && m_roomOptionPanel) {
            m_roomOptionPanel->hide();
        }
    } else if (watched == ui.widget_pkLevel && type == QEvent::MouseButtonPress && ui.widget_pkLevel->isEnabled()) {
        m_pk->showPkLevelInfo();
        return true;
    } else if (watched == this && type == QEvent::WindowActivate) {
        locateWidgets();
    }
    return QWidget::eventFilter(watched, event);
}
