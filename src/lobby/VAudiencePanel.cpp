#include "VAudiencePanel.h"

#include "FlowLayout.h"
#include "MyVideoMessageBox.h"
#include "VAsynLabel.h"
#include "vCertificationWidget.h"
#include "vChangePassWord.h"
#include "VCoverWatch.h"
#include "VFollowAnchorInfoModel.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "VLiveMgr.h"
#include "VLobbyConfig.h"
#include "VPCSkinMgr.h"
#include "VPublicConfigMgr.h"
#include "VReconnectBar.h"
#include "VSafeChatModeWidget.h"
#include "vServiceChatWidget.h"
#include "vSignalsMgr.h"
#include "VSkinFrameStyle.h"
#include "VStateRadioMessage.h"
#include "vUserInfoManager.h"
#include "vWebLobby.h"
#include "VWindowStack.h"
#include "WidgetFlash.h"

#include <QApplication>
#include <QDebug>
#include <QGraphicsColorizeEffect>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {
constexpr int kHeaderHeight = 112;
constexpr int kToastWidth = 250;
constexpr int kToastHeight = 100;
constexpr int kFollowPageSize = 10;

int publicDefine(int define)
{
    return VPublicConfigMgr::getInstance()->getInfoByDefine(define).intValue();
}
} // namespace

VAudiencePanel::VAudiencePanel(QWidget* parent)
    : QWidget(parent)
    , m_toast(nullptr)
    , m_searchBox(this)
    , m_searchResult(this)
    , m_searchReco(this)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->audiencePanel = this;
    ui.setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    installEventFilter(this);
    QGuiApplication::setQuitOnLastWindowClosed(false);

    connectWindowButtons();
    if (live->trayEnabled)
        setUpTray();
    m_headFrameFlash = new WidgetFlash(this);
    m_headFrameFlash->setAttribute(Qt::WA_DeleteOnClose);
    m_headFrameLabel = new VAsynLabel(this);
    m_headFrameLabel->setScaledContents(true);
    m_badgeLayout = new FlowLayout(ui.widget_audiencemedal, 0, 3, 3);
    m_badgeLayout->setContentsMargins(0, 0, 0, 0);

    m_toast.setParent(this);
    m_toast.setStyleSheet(QStringLiteral(
        "color:white;background-color: rgba(0, 0, 0, 70%);border-radius:8px;font: 16px Microsoft YaHei;"));
    m_toast.resize(kToastWidth, kToastHeight);
    m_toast.move((width() - kToastWidth) / 2, (height() - kToastHeight) / 2);
    m_toast.hide();

    connectOutsideSignals();
    sltShowUserInfoEx();
    new VReconnectBar(this);

    connect(live, &VLiveMgr::sigShowAudiencePanel, this, [this] {
        activateWindow();
        show();
        if (isMinimized())
            showNormal();
        VLiveMgr::getInstance()->showGodNoblePopup();
    });
    connect(live, &VLiveMgr::sigHideAudiencePanel, this, &QWidget::hide);
    watchRoomCover();
    loadLobbyPage();
    connect(ui.radioButton_refresh, &QRadioButton::clicked, ui.webEngineView, [this] {
        nudgeHeight();
        loadLobbyPage();
    });
    ui.webEngineView->setPageType(false);
    connect(ui.webEngineView, &vWebLobby::sigReceiveFromWebPage, this, &VAudiencePanel::onLobbyPageMessage);

    loadInitialLists();
    initSkinLayers();

    m_officialBar = new VStateRadioMessage(this);
    placeOfficialBroadcast();
    m_officialBar->show();
    connect(live, SIGNAL(sigStartOfficialBroadcast(QString, int)), this, SLOT(sltStartOfficialBroadcast(QString, int)));

    initServiceButtons();
    m_cloakButton.setParent(ui.widget_audiencepanel_bottom);
    m_cloakButton.move(900, 140);
    m_cloakButton.hide();
    ui.widget_audiencepanel_bottom->installEventFilter(this);
    initSearchBox();

    connect(live, &VLiveMgr::sigTitlePopupNotify, this, [](const QString& text) {
        MyVideoMessageBox::information(nullptr, QStringLiteral("提示"), text, false, QString());
    });
    VSafeChatModeWidget::getInstance();
}

VAudiencePanel::~VAudiencePanel() = default;

void VAudiencePanel::connectWindowButtons()
{
    connect(ui.pushButton_close, SIGNAL(clicked()), this, SLOT(sltClose()));
    connect(ui.pushButton_min, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(ui.pushButton_max, &QPushButton::clicked, this, &VAudiencePanel::sltMaxOrNormal);
    connect(ui.pushButton_changePwd, &QPushButton::clicked, this, &VAudiencePanel::sltChangePassWord);
}

void VAudiencePanel::connectOutsideSignals()
{
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigAudiencePanelShowToast, this, &VAudiencePanel::showToast);
    connect(vUserInfoManager::getInstance(), &vUserInfoManager::sigUserInfoDataChanged, this,
            [this](const QString& userId) {
                if (!userId.isEmpty() && userId == lobbyUserId())
                    sltShowUserInfoEx();
            });
}

void VAudiencePanel::loadInitialLists()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    vUserInfoManager::getInstance()->requestWallet();
    live->getCloseFriendPageList();
    live->getFriendPageList();
    live->getMyGroupInfoForContact();
    const QString userId = lobbyUserId();
    live->getLiveFollowAnchorModel()->clear();
    live->getMyFollowListInfo(userId, QString(), 1, kFollowPageSize).then([] {
        emit vSignalsMgr::getInstance()->sigRequestLiveFollowAnchorInfoFinsh(0);
    });
    live->getUnLiveFollowAnchorModel()->clear();
    live->getMyFollowListInfo(userId, QString(), 2, kFollowPageSize).then([] {
        emit vSignalsMgr::getInstance()->sigRequestUnLiveFollowAnchorInfoFinsh(0);
    });
}

void VAudiencePanel::initSkinLayers()
{
    for (QLabel* layer : { &m_skinFrame, &m_skinTop, &m_skinBottom }) {
        layer->setParent(this);
        layer->setAttribute(Qt::WA_TranslucentBackground);
        layer->setAttribute(Qt::WA_TransparentForMouseEvents);
        layer->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    }
    m_skinFrame.setAttribute(Qt::WA_NoSystemBackground, false);
    if (VWindowStack* stack = VWindowStack::instance()) {
        connect(
            stack, &VWindowStack::sigWindowHidden, this,
            [this] {
                if (isVisible() && !isMinimized() && !m_searchBox.isVisible())
                    setLayersShown(true);
            },
            Qt::QueuedConnection);
    }
    applySkin();
    connect(VPCSkinMgr::getInstance(), &VPCSkinMgr::sigDownloadImages, this, &VAudiencePanel::applySkin);
    connect(VPublicConfigMgr::getInstance(), &VPublicConfigMgr::sigUpdateFinished, this, &VAudiencePanel::applySkin);
}

void VAudiencePanel::applySkin()
{
    applyGreyMode(this);
    applyGreyMode(&m_skinFrame);
    applyGreyMode(&m_skinTop);
    if (publicDefine(PUBLIC_SKIN_FRAME_OFF) == 1) {
        m_skinFrame.setStyleSheet(QStringLiteral("background-color: transparent;"));
        VSkinFrameStyle::showOrnament(&m_skinTop, QString(), nullptr);
        VSkinFrameStyle::showOrnament(&m_skinBottom, QString(), nullptr);
        return;
    }
    VPCSkinMgr* skins = VPCSkinMgr::getInstance();
    m_skinFrame.setStyleSheet(VSkinFrameStyle::styleSheet(skins->getSkinPath(0)));
    VSkinFrameStyle::showOrnament(&m_skinTop, skins->getSkinPath(1), [this] { placeSkinLayers(); });
    VSkinFrameStyle::showOrnament(&m_skinBottom, QString(), nullptr);
    placeSkinLayers();
}

void VAudiencePanel::applyGreyMode(QWidget* widget)
{
    if (publicDefine(PUBLIC_GREY_MODE) == 1) {
        auto* effect = new QGraphicsColorizeEffect(widget);
        effect->setColor(QColor(128, 128, 128, 0));
        widget->setGraphicsEffect(effect);
        return;
    }
    widget->setGraphicsEffect(nullptr);
}

void VAudiencePanel::placeSkinLayers()
{
    const int x0 = x();
    const int y0 = y();
    const int w = width();
    const int h = height();
    m_skinFrame.setGeometry(x0 - 44, y0 - 36, w + 91, h + 41);
    m_skinTop.move(x0 + (w - m_skinTop.width()) / 2, y0 - 53);
    m_skinBottom.move(x0 + (w - m_skinBottom.width()) / 2, y0 + h - 27);
}

void VAudiencePanel::placeOfficialBroadcast()
{
    if (!m_officialBar)
        return;
    const int friends = ui.widget_friendlist_area->width();
    m_officialBar->resizeBar(width() - friends - 256, 32);
    m_officialBar->move((width() - friends - m_officialBar->width()) / 2, ui.widget_audiencepanel_top->height() + 20);
}

void VAudiencePanel::placeSearchBox()
{
    m_searchBox.move(ui.widget_audiencesearch->mapToGlobal(QPoint(0, 0)));
    PCInfo& hall = VGlobalConfig::getInstance()->getPCInfo_Hall();
    hall.width = width();
    hall.height = height();
    hall.x = x();
    hall.y = y();
}

void VAudiencePanel::placeAll()
{
    placeSkinLayers();
    placeOfficialBroadcast();
    placeSearchBox();
}

void VAudiencePanel::initSearchBox()
{
    m_searchBox.setSearchPopups(&m_searchResult, &m_searchReco);
    for (QWidget* widget : { static_cast<QWidget*>(&m_searchBox), static_cast<QWidget*>(&m_searchResult),
                             static_cast<QWidget*>(&m_searchReco) }) {
        widget->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        widget->setAttribute(Qt::WA_TranslucentBackground);
    }
    for (QWidget* popup : { static_cast<QWidget*>(&m_searchResult), static_cast<QWidget*>(&m_searchReco) }) {
        popup->show();
        popup->setFixedSize(0, 0);
    }
    placeSearchBox();
}

void VAudiencePanel::initServiceButtons()
{
    refreshServiceButtons();
    connect(vUserInfoManager::getInstance(), &vUserInfoManager::sigIsVipService, this,
            &VAudiencePanel::refreshServiceButtons);
    for (QPushButton* button : { ui.pushButton_service, ui.pushButton_vip }) {
        QWidget* chat = vGlobalWidgetManager::getInstance()->getServiceChatWidget();
        auto* service = qobject_cast<vServiceChatWidget*>(chat);
        if (!service)
            continue;
        connect(button, &QPushButton::clicked, service, [service] { service->openServiceChat(false); });
    }
}

void VAudiencePanel::refreshServiceButtons()
{
    const bool vip = vUserInfoManager::getInstance()->isVipService();
    ui.pushButton_vip->setVisible(vip);
    ui.pushButton_service->setVisible(!vip);
}

void VAudiencePanel::showToast(const QString& text)
{
    m_toast.showToast(text);
}

void VAudiencePanel::sltMaxOrNormal()
{
    emit VLiveMgr::getInstance()->sigHideSearchResult();
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void VAudiencePanel::sltRefreshAnchorList()
{
}

void VAudiencePanel::sltStartOfficialBroadcast(QString officialContent, int officialPlayCount)
{
    m_officialBar->showMessage(QStringLiteral("<font size=4 color=#fff>%1</font>").arg(officialContent),
                               officialPlayCount);
}

void VAudiencePanel::sltChangePassWord()
{
    if (vUserInfoManager::getInstance()->getMobile().isEmpty()) {
        qInfo().noquote() << "打开实名认证窗口";
        vCertificationWidget::getInstance()->showWindow();
        return;
    }
    qInfo().noquote() << "打开修改密码窗口";
    vChangePassWord::getInstance()->showWindow();
}

bool VAudiencePanel::eventFilter(QObject* watched, QEvent* event)
{
    // The cloak switch stays inside the bottom area once that has its size
    // (the window's own resize comes before the layout sizes the area).
    if (watched == ui.widget_audiencepanel_bottom && event->type() == QEvent::Resize) {
        const QWidget* bottom = ui.widget_audiencepanel_bottom;
        QPoint pos = m_cloakButton.pos();
        pos.setX(qMax(0, qMin(pos.x(), bottom->width() - m_cloakButton.width())));
        pos.setY(qMax(0, qMin(pos.y(), bottom->height() - m_cloakButton.height())));
        m_cloakButton.move(pos);
    }
    if (watched == this && event->type() == QEvent::MouseButtonPress)
        emit VLiveMgr::getInstance()->sigHideSearchResult();
    if (watched == this && event->type() == QEvent::Enter) {
        QWidget* active = QApplication::activeWindow();
        if (!active || active == this)
            activateWindow();
    }
    return QWidget::eventFilter(watched, event);
}

void VAudiencePanel::mousePressEvent(QMouseEvent* event)
{
    const int y0 = event->pos().y();
    if (event->button() == Qt::LeftButton && y0 > 0 && y0 < kHeaderHeight && !isMaximized()) {
        m_bDragging = true;
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QWidget::mousePressEvent(event);
}

void VAudiencePanel::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_bDragging)
        move(event->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void VAudiencePanel::mouseReleaseEvent(QMouseEvent* event)
{
    m_bDragging = false;
    QWidget::mouseReleaseEvent(event);
}

void VAudiencePanel::moveEvent(QMoveEvent* event)
{
    emit VLiveMgr::getInstance()->sigHideSearchResult();
    emit vSignalsMgr::getInstance()->sigIMToolBoxMoveEvent();
    placeAll();
    QWidget::moveEvent(event);
}

void VAudiencePanel::resizeEvent(QResizeEvent* event)
{
    placeAll();
    QWidget::resizeEvent(event);
}

void VAudiencePanel::showEvent(QShowEvent* event)
{
    placeAll();
    nudgeHeight();
    loadLobbyPage();
    setAttribute(Qt::WA_Mapped);
    QWidget::showEvent(event);
}

void VAudiencePanel::hideEvent(QHideEvent* event)
{
    setLayersShown(false);
    QWidget::hideEvent(event);
}

void VAudiencePanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && windowState() == Qt::WindowMinimized)
        emit VLiveMgr::getInstance()->sigHideSearchResult();
    if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::ActivationChange)
        setLayersShown(isVisible() && !isMinimized());
    QWidget::changeEvent(event);
}

// Under the room window the lobby's animations stand still, as they do when
// it is hidden or minimised.
void VAudiencePanel::watchRoomCover()
{
    auto* watch = new VCoverWatch(this);
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigShowAnchorPanel, watch,
            [watch] { watch->setCover(qobject_cast<QWidget*>(VLiveMgr::getInstance()->roomPanel.data())); });
    connect(watch, &VCoverWatch::sigCoveredChanged, this, [this](bool covered) {
        for (FlashView* flash : findChildren<FlashView*>())
            flash->setHeld(covered);
    });
}

// Without a window manager a window shown goes over all others: hidden layers
// wait while another window lies over the lobby, so that they stay under it,
// and come when it has gone (shown ones stay where they are).
void VAudiencePanel::setLayersShown(bool shown)
{
    if (shown && !m_searchBox.isVisible() && !VWindowStack::isOnTop(this))
        shown = false;
    m_skinFrame.setVisible(shown);
    VSkinFrameStyle::setOrnamentShown(&m_skinTop, shown);
    VSkinFrameStyle::setOrnamentShown(&m_skinBottom, shown);
    m_searchBox.setVisible(shown);
}
