#include "VLivePanel.h"

#include "FFPlayer.h"
#include "KxPlayer.h"
#include "NobilityBubble.h"
#include "QMyButton.h"
#include "RocketBoxWidget.h"
#include "ui_VLivePanel.h"
#include "vAnnualBox.h"
#include "vAnnualBoxList.h"
#include "VBannerScrollWidget.h"
#include "vBanTips.h"
#include "vBonusBox.h"
#include "VCameraLoadingWidget.h"
#include "VCaptureWidget.h"
#include "VConnectMicBroadCast.h"
#include "VConnectMicResult.h"
#include "VConnMicUserAvatars.h"
#include "VDisMicDialog.h"
#include "vFansShow.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"
#include "VGuardsHelp.h"
#include "VGuardsSuggest.h"
#include "VGuardsWidget.h"
#include "VHosterLivePanel.h"
#include "VideoConnetMicFailWidget.h"
#include "VideoRender.h"
#include "vLiveGradeButton.h"
#include "VLiveMgr.h"
#include "vLoveBox.h"
#include "VNobilityList.h"
#include "VOpenLiveOptions.h"
#include "VPanelChildren.h"
#include "vPKGuardTips.h"
#include "VPlayerSlider.h"
#include "VReconnectBar.h"
#include "vRedEnveLopeBox.h"
#include "vRedEnvelopeExplain.h"
#include "VRoomActivities.h"
#include "VRoomGifts.h"
#include "VRoomMic.h"
#include "VRoomMultiMic.h"
#include "VRoomOptionPanel.h"
#include "VRoomPassword.h"
#include "VRoomPk.h"
#include "VRoomVisit.h"
#include "vSignalsMgr.h"
#include "VSliderWidget.h"
#include "VTalentBroadCast.h"
#include "VTalkToPrivateDelegate.h"
#include "vToastWidget.h"
#include "VTyrantList.h"
#include "vUnionLiveGrade.h"
#include "VUnionLivePanel.h"
#include "vUserInfoManager.h"
#include "WidgetFlash.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

VLivePanel::VLivePanel(QWidget* parent)
    : QWidget(parent)
    , m_form(std::make_unique<Ui_VLivePanel>())
    , ui(*m_form)
    , m_popupHideTimer(this)
{
    constructMembers();
    VLiveMgr::getInstance()->roomPanel = this;
    ui.setupUi(this);
    initRoomVisit();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    registerBroadcastHandlers();

    initToast();
    initWebPublic();
    loadWebPublic();
    initChat();
    initChatPages();
    initFollowButton();
    initPkLevelAndHelp();
    initSplitters();
    initConnectMic();
    initVideoParamControls();

    ui.widget_title->setFollowTarget(this);
    ui.widget_banner->hide();
    m_anchorFrameFlash = new WidgetFlash(this);
    m_anchorFrameFlash->setAttribute(Qt::WA_DeleteOnClose);
    m_anchorFrameLabel = new QLabel(this);
    m_anchorFrameLabel2 = new QLabel(this);
    installEventFilter(this);
    linkBannerWindow();
    initSkinLabels();

    initAnnualBox();
    initTitleBar();
    m_mainRender = ui.widget_camera;
    makeConnections();
    initVideoArea();
    connectVideoSignals();
    initOpenLiveDialogs();

    VLiveMgr::getInstance()->getBlackFriendList();
    vUserInfoManager::getInstance()->requestMyBubbleInfo();

    m_popupHideTimer.setInterval(500);
    m_popupHideTimer.setSingleShot(true);
    m_popupHideTimer.setObjectName(QStringLiteral("popupHideTimer"));
    initNobility();
    initGuards();
    initFans();
    initTyrant();
    initServiceButtons();
    for (QWidget* w :
         std::initializer_list<QWidget*> { ui.label_nobility, m_nobilityButton, ui.label_guard, m_guardsButton,
                                           ui.label_fire, ui.label_todayPop, m_tyrantButton })
        w->hide();

    initBanners();
    initBoxes();
    initGradesAndOptions();
    findOpenLiveControls();
    connectOpenLiveControls();
    initVoiceSettings();
    connectMicAndNotices();
    initChatCombo();
    initMicLists();
    initPk();
    initEvenWheat();
    initEntrance();
    writePcInfo();
    connectRoomEntry();
    initNoticeLabels();
    connectAnchorPanel();
    connectPlayback();
    initFeatures();
    new VReconnectBar(this);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &VLivePanel::quitForExit);
}

// Every child held by the window, in declaration order, before the form exists.
void VLivePanel::constructMembers()
{
    for (size_t i = 0; i < m_subRenders.size(); ++i) {
        m_subRenders[i] = new VideoRender(this);
        m_subRenders[i]->setObjectName(QStringLiteral("widget_subRender%1").arg(i));
    }
    m_cameraLoading = makeHiddenChild<VCameraLoadingWidget>(this);
    m_cameraLoading->setObjectName(QStringLiteral("widget_cameraLoading"));
    m_subCameraLoading = makeHiddenChild<VCameraLoadingWidget>(this);
    m_subCameraLoading->setObjectName(QStringLiteral("widget_subCameraLoading"));
    m_videoBackground = makeHiddenChild<QLabel>(this);
    m_pk = std::make_unique<VRoomPk>(*this);
    m_gifts = std::make_unique<VRoomGifts>(*this);
    m_activities = std::make_unique<VRoomActivities>(*this);
    m_multiMic = std::make_unique<VRoomMultiMic>(*this);
    m_openLiveOptions = makeHiddenChild<VOpenLiveOptions>(this);
    m_closeLiveButton = makeHiddenChild<QPushButton>(this);
    m_unionLivePanel = makeHiddenChild<VUnionLivePanel>(this);
    m_hosterLivePanel = makeHiddenChild<VHosterLivePanel>(this);
    m_mic = std::make_unique<VRoomMic>(*this);
    m_connMicAvatars = m_mic->avatars();
    m_talkToPrivateDelegate = new VTalkToPrivateDelegate(this);
    m_rocketBox = makeHiddenChild<RocketBoxWidget>(this);
    m_captureButton = makeHiddenChild<VCaptureWidget>(this);
    m_redEnvelopeRainBox = makeHiddenChild<vRedEnveLopeBox>(this);
    m_loveBox = makeHiddenChild<vLoveBox>(this);
    m_liveGradeButton = makeHiddenChild<vLiveGradeButton>(this);
    m_unionLiveGrade = std::make_unique<vUnionLiveGrade>();
    m_nobilityBubble = makeHiddenChild<NobilityBubble>(this);
    m_fansButton = makeHiddenChild<QMyButton>(this);
    m_fansShow = makeHiddenChild<vFansShow>(this);
    m_guardsButton = makeHiddenChild<QMyButton>(this);
    m_guardsWidget = makeHiddenChild<VGuardsWidget>(this);
    m_guardsHelp = makeHiddenChild<VGuardsHelp>(this);
    m_guardsSuggest = makeHiddenChild<VGuardsSuggest>(this);
    m_tyrantButton = makeHiddenChild<QMyButton>(this);
    m_tyrantList = makeHiddenChild<VTyrantList>(this);
    m_nobilityButton = makeHiddenChild<QMyButton>(this);
    m_nobilityList = makeHiddenChild<VNobilityList>(this);
    m_speakerSlider = makeHiddenChild<VSliderWidget>(this);
    m_speakerSlider->setObjectName(QStringLiteral("slider_speaker"));
    m_micSlider = makeHiddenChild<VSliderWidget>(this);
    m_micSlider->setObjectName(QStringLiteral("slider_mic"));
    m_bgmSlider = makeHiddenChild<VSliderWidget>(this);
    m_bgmSlider->setObjectName(QStringLiteral("slider_bgm"));
    m_connectMicBroadCast = m_mic->connectMicBroadCast();
    m_videoConnMicFail = std::make_unique<VideoConnetMicFailWidget>();
    m_roomPassword = std::make_unique<VRoomPassword>();
    m_roomPassword2 = std::make_unique<VRoomPassword>();
    m_disMicDialog = std::make_unique<VDisMicDialog>();
    m_redEnvelopeExplain = makeHiddenChild<vRedEnvelopeExplain>(this);
    m_banTips = makeHiddenChild<vBanTips>(this);
    m_bonusBox = makeHiddenChild<vBonusBox>(this);
    m_annualBox = makeHiddenChild<vAnnualBox>(this);
    m_annualBoxList = makeHiddenChild<vAnnualBoxList>(this);
    m_skinLabel1 = makeHiddenChild<QLabel>(this);
    m_skinLabel2 = makeHiddenChild<QLabel>(this);
    m_skinLabel3 = makeHiddenChild<QLabel>(this);
    m_noAnchorLabel = makeHiddenChild<QLabel>(this);
    m_noAnchorUnionLabel = makeHiddenChild<QLabel>(this);
    m_entryMarkLabel = makeHiddenChild<QLabel>(this);
    m_entryMarkLabel->setObjectName(QStringLiteral("label_entryMark"));
    m_ffPlayer = std::make_unique<FFPlayer>();
    m_playerSlider = makeHiddenChild<VPlayerSlider>(this);
    m_kxPlayer = std::make_unique<KxPlayer>();
    m_followButton = makeHiddenChild<QPushButton>(this);
    m_toast = makeHiddenChild<vToastWidget>(this);
    m_textEffect = makeHiddenChild<vFlashManager>(this);
    m_textEffect2 = makeHiddenChild<vFlashManager>(this);
    m_bannerScroll = makeHiddenChild<VBannerScrollWidget>(this);
}

void VLivePanel::initToast()
{
    adoptChild(m_toast, this);
    m_toast->resize(480, 150);
}

void VLivePanel::initFollowButton()
{
    adoptChild(m_followButton, this);
    m_followButton->setFixedSize(51, 20);
    m_followButton->setIconSize(QSize(14, 14));
    m_followButton->setCursor(Qt::PointingHandCursor);
    m_followButton->setToolTip(QStringLiteral("关注主播不迷路"));
    connect(m_followButton, &QPushButton::clicked, this, &VLivePanel::sltConcernButton);
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigAddFollow, this, [this](const QString& userId, bool status) {
        if (userId.isEmpty() || userId != VLiveMgr::getInstance()->getCurrentRoomId())
            return;
        setFollowButtonState(userId, status);
    });
}

void VLivePanel::initVideoArea()
{
    QWidget* cam = ui.widget_cameraContainer;
    const QSize half(cam->width() / 2, m_mainRender->height());
    for (VideoRender* render : m_subRenders)
        render->setParent(cam);
    m_subRenders[0]->setStyleSheet(QStringLiteral("background-color:black;"));
    m_subRenders[0]->setFixedSize(half);
    m_subRenders[0]->hide();
    for (VCameraLoadingWidget* loading : { m_cameraLoading, m_subCameraLoading }) {
        loading->setParent(cam);
        loading->setFixedSize(0, 0);
        loading->hide();
    }
    m_videoBackground->setParent(cam);
    m_videoBackground->setFixedSize(cam->size());
    m_videoBackground->setStyleSheet(QStringLiteral("border-image: url(:/sp_bg.png);"));
    m_videoBackground->hide();
    m_pk->initPkWarn(half);
}

void VLivePanel::initOpenLiveDialogs()
{
    adoptChild(m_openLiveOptions, this);
    adoptChild(m_unionLivePanel, this);
    adoptChild(m_hosterLivePanel, this);
    m_connMicAvatars->setFixedWidth(94);
    m_connMicAvatars->setParent(ui.widget_cameraContainer);
    m_connMicAvatars->hide();
}

void VLivePanel::initBoxes()
{
    adoptChild(m_rocketBox, this);
    adoptChild(m_captureButton, this);
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigExistPKGuard, m_pk->guardTips(), &vPKGuardTips::showGuardTips);
    m_pk->initPkGuardTips();
    QWidget* cam = ui.widget_cameraContainer;
    m_redEnvelopeRainBox->setParent(cam);
    m_redEnvelopeRainBox->move(6, 80);
    m_redEnvelopeRainBox->installEventFilter(this);
    connect(m_redEnvelopeRainBox, &vRedEnveLopeBox::sigMouseClicked, this,
            [this] { m_redEnvelopeExplain->requestHongBaoList(3); });
    m_redEnvelopeExplain->setParent(cam);
    m_redEnvelopeExplain->installEventFilter(this);
    m_loveBox->setParent(cam);
    initCountDownTips();
    m_videoFlash = new vFlashManager(cam);
    m_videoFlash->setFixedSize(700, 394);
    m_videoFlash->show();
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigActivityAnimationStart, this,
            &VLivePanel::sltActivityAnimationStart);
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigGodActivityAnimationStart, this, &VLivePanel::sltGodAnimation);
}

void VLivePanel::initGradesAndOptions()
{
    adoptChild(m_liveGradeButton, this);
    m_liveGradeButton->installEventFilter(this);
    connect(m_liveGradeButton, &vLiveGradeButton::sigUnionGrade, this, &VLivePanel::sltOpenUnionGrade);
    m_unionLiveGrade->setWindowFlags(Qt::FramelessWindowHint);
    m_unionLiveGrade->hide();
    connect(m_unionLiveGrade.get(), &vUnionLiveGrade::sigOpenGradeIntroduce, this, &VLivePanel::sltOpenGradeIntroduce);
    VLiveMgr* live = VLiveMgr::getInstance();
    connect(live, SIGNAL(sigPrankPanelPushButton()), this, SLOT(sltPrankPanelPushButton()));
    connect(live, SIGNAL(sigPrankPeer(QString, bool)), this, SLOT(sltPrankPeer(QString, bool)));
    m_roomOptionPanel = makeSharedWidget<VRoomOptionPanel>(nullptr);
    m_roomOptionPanel->setParent(ui.widget_liveRoomChat, Qt::Dialog | Qt::FramelessWindowHint);
    connectRoomOptions();
}

void VLivePanel::findOpenLiveControls()
{
    m_openLiveButton = m_openLiveOptions->findChild<QPushButton*>(QStringLiteral("pushButton_openLive"));
    m_liveTitleEdit = m_openLiveOptions->findChild<QLineEdit*>(QStringLiteral("lineEdit_liveTitle"));
    m_liveLogoLabel = m_openLiveOptions->findChild<QLabel*>(QStringLiteral("label_liveLogo"));
    m_cameraCombo = m_openLiveOptions->findChild<QComboBox*>(QStringLiteral("comboBox_camera"));
    m_independModeRadio = m_openLiveOptions->findChild<QRadioButton*>(QStringLiteral("radioButton_independMode"));
    m_unionModeRadio = m_openLiveOptions->findChild<QRadioButton*>(QStringLiteral("radioButton_unionMode"));
    m_beautyLiveRadio = m_openLiveOptions->findChild<QRadioButton*>(QStringLiteral("radioButton_beautyLive"));
    m_gameLiveRadio = m_openLiveOptions->findChild<QRadioButton*>(QStringLiteral("radioButton_gameLive"));
    m_openUnionLiveButton = m_unionLivePanel->findChild<QPushButton*>(QStringLiteral("pushButton_openUnionLive"));
    m_backToLiveOptionButton = m_unionLivePanel->findChild<QPushButton*>(QStringLiteral("pushButton_backToLiveOption"));
    m_hosterGoBackButton = m_hosterLivePanel->findChild<QPushButton*>(QStringLiteral("pushButton_hosterGoBack"));
    m_hosterJoinRoomButton = m_hosterLivePanel->findChild<QPushButton*>(QStringLiteral("pushButton_hosterJoinRoom"));
    m_closeLiveButton->setText(QStringLiteral("退出房间"));
    m_closeLiveButton->setFixedSize(60, 22);
    m_closeLiveButton->setParent(ui.widget_title);
    m_closeLiveButton->setObjectName(QStringLiteral("pushButton_closeLive"));
    m_closeLiveButton->setCursor(Qt::PointingHandCursor);
    if (m_liveLogoLabel)
        m_liveLogoLabel->installEventFilter(this);
}

void VLivePanel::initEntrance()
{
    createEntranceLanes();
    m_talentBroadcast = new VTalentBroadCast(ui.widget_cameraContainer);
    m_talentBroadcast->show();
    m_mic->initConnectMicWidgets(ui.widget_left, ui.widget_cameraContainer);
}

void VLivePanel::initNoticeLabels()
{
    QWidget* cam = ui.widget_cameraContainer;
    m_noAnchorLabel->setParent(cam);
    m_noAnchorLabel->setFixedSize(200, 20);
    m_noAnchorLabel->setStyleSheet(QStringLiteral("font: 75 10pt \"微软雅黑\"; color: white;"));
    m_noAnchorLabel->setText(QStringLiteral("主播未开播，去看看其他直播间吧"));
    m_noAnchorLabel->hide();
    m_noAnchorUnionLabel->setParent(cam);
    m_noAnchorUnionLabel->setFixedSize(342, 60);
    m_noAnchorUnionLabel->setStyleSheet(QStringLiteral("font: 75 18px \"微软雅黑\"; color: white;"));
    m_noAnchorUnionLabel->setWordWrap(true);
    m_noAnchorUnionLabel->setAlignment(Qt::AlignCenter);
    m_noAnchorUnionLabel->setTextFormat(Qt::PlainText);
    m_noAnchorUnionLabel->hide();
    m_entryMarkLabel->setParent(cam);
    m_entryMarkLabel->setFixedSize(84, 28);
    m_entryMarkLabel->setScaledContents(true);
    m_entryMarkLabel->setStyleSheet(
        QStringLiteral("font: 75 12px \"微软雅黑\"; color: white; background-image: url(:/splm_bg.png);"));
    m_entryMarkLabel->show();
    m_playerSlider->setParent(cam);
    m_playerSlider->hide();
}

void VLivePanel::writePcInfo()
{
    PCInfo& info = VGlobalConfig::getInstance()->getPCInfo();
    info.width = width();
    info.height = height();
    info.x = x();
    info.y = y();
}

void VLivePanel::setBonusButtonState(int state)
{
    ui.widget_bar->setBonusButtonState(state);
    m_bonusBox->setAnimationType(state);
}

void VLivePanel::onMaskBanInfo(const QString& userId, int maskTime)
{
    m_banTips->setBanSeconds(userId, maskTime);
}
