/*
 * Builds the room window: the constructor creates the child widgets and feature parts, sets up the
 * form, then runs a fixed series of steps that place, style and connect them. The parts receive a
 * reference to the window when they are made, and some hand widgets back that the window keeps as
 * plain pointers. The order of the steps matters, because later ones use pointers that earlier
 * ones set, such as the main render and the room option panel. The camera container is the common
 * parent for much of what floats over the video.
 */
#include "VLivePanel.h"

#include "FFPlayer.h"
#include "KxPlayer.h"
#include "NobilityBubble.h"
#include "RocketBoxWidget.h"
#include "ui_VLivePanel.h"
#include "vAnnualBox.h"
#include "vAnnualBoxList.h"
#include "vBanTips.h"
#include "vBonusBox.h"
#include "VCameraLoadingWidget.h"
#include "VCaptureWidget.h"
#include "VConnectMicBroadCast.h"
#include "VConnectMicResult.h"
#include "VConnMicUserAvatars.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"
#include "VideoConnetMicFailWidget.h"
#include "VideoRender.h"
#include "VLiveMgr.h"
#include "vLoveBox.h"
#include "VPanelChildren.h"
#include "vPKGuardTips.h"
#include "VPlayerSlider.h"
#include "VReconnectBar.h"
#include "vRedEnveLopeBox.h"
#include "vRedEnvelopeExplain.h"
#include "VRoomActivities.h"
#include "VRoomBanners.h"
#include "VRoomChat.h"
#include "VRoomEntrance.h"
#include "VRoomGifts.h"
#include "VRoomGoLive.h"
#include "VRoomHeader.h"
#include "VRoomMic.h"
#include "VRoomMultiMic.h"
#include "VRoomNotices.h"
#include "VRoomOptionPanel.h"
#include "VRoomPassword.h"
#include "VRoomPk.h"
#include "VRoomVisit.h"
#include "vSignalsMgr.h"
#include "VSliderWidget.h"
#include "VTalentBroadCast.h"
#include "vToastWidget.h"
#include "vUserInfoManager.h"
#include "VWindowStack.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>

namespace {

// The form's widgets the header part drives.
VRoomHeaderForm headerForm(Ui_VLivePanel& ui)
{
    // Copies pointers out of the form, so it needs setupUi() to have run; the two talk combos are
    // fetched through widget_liveRoomChat, which would be no usable object before that. The struct
    // is a set of borrowed pointers, and the widgets and spacers stay with the form's widget tree
    // and layouts.
    VRoomHeaderForm form;
    form.roomName = ui.label_liveRoomName;
    form.cuteIcon = ui.label_cuteIcon;
    form.roomId = ui.label_liveRoomId;
    form.masterLogo = ui.label_liveMasterLogo;
    form.charmLevel = ui.widget_level;
    form.pkLevel = ui.widget_pkLevel;
    form.masterInfo = ui.widget_liveMasterInfo;
    form.left = ui.widget_left;
    form.liveGrade = ui.widget_liveGrade;
    form.headLine = ui.widget_headLine;
    form.nobility = ui.label_nobility;
    form.guard = ui.label_guard;
    form.fire = ui.label_fire;
    form.todayPop = ui.label_todayPop;
    form.fans = ui.label_fans;
    form.location = ui.label_location;
    form.locationIcon = ui.label_location_ico;
    form.help = ui.label_help;
    form.talkToPrivate = ui.widget_liveRoomChat->talkToComboPrivate();
    form.talkToFriend = ui.widget_liveRoomChat->talkToComboFriend();
    form.roomNumberSpacer = ui.horizontalSpacer_2;
    form.charmSpacer = ui.horizontalSpacer_5;
    form.pkLevelSpacer = ui.horizontalSpacer_6;
    form.figureSpacers
        = { ui.horizontalSpacer_11, ui.horizontalSpacer_13, ui.horizontalSpacer_14, ui.horizontalSpacer_15 };
    form.figureRow = ui.horizontalLayout_14;
    return form;
}

} // namespace

// The ui reference binds to *m_form in the initialiser list, which works because m_form is
// declared before ui in the class. Members such as m_entrance, m_videoFlash and m_talentBroadcast
// stay null until their own step below, so a step moved up must not reach for them.
VLivePanel::VLivePanel(QWidget* parent)
    : QWidget(parent)
    , m_form(std::make_unique<Ui_VLivePanel>())
    , ui(*m_form)
{
    // Runs before setupUi(), so nothing created in there can rely on a widget of the form yet. It
    // has to come first all the same, because the steps below call straight into m_chat, m_header,
    // m_pk, m_goLive and m_mic.
    constructMembers();
    // From here on, code that goes through roomPanel reaches a window that is still under
    // construction and whose form is not laid out until the next line.
    VLiveMgr::getInstance()->roomPanel = this;
    ui.setupUi(this);
    initRoomVisit();
    // On Windows, Qt needs the frameless flag for the translucent background set below. The system
    // menu and minimise hints keep those window functions although the frame is gone. Changing the
    // flags hides a window that is already visible, so this belongs in construction.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // Its pop-ups and reminders stay over it whenever it is raised.
    VWindowStack::install();
    registerBroadcastHandlers();

    initToast();
    m_chat->initWebPublic({ ui.widget_liveRoomChat, ui.web_public });
    loadWebPublic();
    initChat();
    m_chat->initChatPages();
    m_header->setForm(headerForm(ui));
    m_header->initFollowButton();
    initPkLevelAndHelp();
    initSplitters();
    initConnectMic();
    initVideoParamControls();

    ui.widget_title->setFollowTarget(this);
    ui.widget_banner->hide();
    m_header->initAnchorFrames();
    // The window filters its own events, so eventFilter() sees them before event() does. It can
    // therefore run during the remaining steps, while members such as m_entrance are still null.
    installEventFilter(this);
    linkBannerWindow();
    initSkinLabels();

    initAnnualBox();
    initTitleBar();
    // m_mainRender is null up to this point. initVideoArea() reads its height and
    // initOpenLiveDialogs() passes it on, so both have to stay below this line.
    m_mainRender = ui.widget_camera;
    makeConnections();
    initVideoArea();
    connectVideoSignals();
    initOpenLiveDialogs();

    VLiveMgr::getInstance()->getBlackFriendList();
    vUserInfoManager::getInstance()->requestMyBubbleInfo();

    m_header->initNobility();
    initGuards();
    m_header->initFans();
    m_header->initTyrant();
    initServiceButtons();
    m_header->hideFigureRow();

    initBanners();
    initBoxes();
    initGradesAndOptions();
    // Finding the controls comes before connecting them; the next step relies on what this one
    // looked up and set up.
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
    // Passing this as the receiver makes Qt drop the connection when the window is destroyed, so a
    // quit that follows finds no dangling target.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &VLivePanel::quitForExit);
}

// Every child held by the window, in declaration order, before the form exists.
void VLivePanel::constructMembers()
{
    // The index goes into the object name, giving widget_subRender0 and widget_subRender1. Style
    // sheets and findChild() match on such names, so they must stay distinct.
    for (size_t i = 0; i < m_subRenders.size(); ++i) {
        m_subRenders[i] = new VideoRender(this);
        m_subRenders[i]->setObjectName(QStringLiteral("widget_subRender%1").arg(i));
    }
    m_cameraLoading = makeHiddenChild<VCameraLoadingWidget>(this);
    m_cameraLoading->setObjectName(QStringLiteral("widget_cameraLoading"));
    m_subCameraLoading = makeHiddenChild<VCameraLoadingWidget>(this);
    m_subCameraLoading->setObjectName(QStringLiteral("widget_subCameraLoading"));
    m_videoBackground = makeHiddenChild<QLabel>(this);
    // The parts are made one after another and each gets the half-built window. While VRoomPk is
    // constructed, m_gifts, m_mic, m_header and the other members assigned below are still null,
    // so a part's constructor may store the reference but not reach its siblings through it.
    m_pk = std::make_unique<VRoomPk>(*this);
    m_gifts = std::make_unique<VRoomGifts>(*this);
    m_activities = std::make_unique<VRoomActivities>(*this);
    m_notices = std::make_unique<VRoomNotices>(*this);
    m_multiMic = std::make_unique<VRoomMultiMic>(*this);
    m_goLive = std::make_unique<VRoomGoLive>(*this);
    // Borrowed from the part made on the line before. The same holds for the union and hoster
    // panels below and, from m_mic, for the avatars and the broadcast widget, so each of these
    // lines must follow the creation of its part.
    m_openLiveOptions = m_goLive->openLiveOptions();
    m_closeLiveButton = makeHiddenChild<QPushButton>(this);
    m_unionLivePanel = m_goLive->unionLivePanel();
    m_hosterLivePanel = m_goLive->hosterLivePanel();
    m_mic = std::make_unique<VRoomMic>(*this);
    m_connMicAvatars = m_mic->avatars();
    m_rocketBox = makeHiddenChild<RocketBoxWidget>(this);
    m_captureButton = makeHiddenChild<VCaptureWidget>(this);
    m_redEnvelopeRainBox = makeHiddenChild<vRedEnveLopeBox>(this);
    m_loveBox = makeHiddenChild<vLoveBox>(this);
    m_header = std::make_unique<VRoomHeader>(*this);
    m_nobilityBubble = makeHiddenChild<NobilityBubble>(this);
    m_speakerSlider = makeHiddenChild<VSliderWidget>(this);
    m_speakerSlider->setObjectName(QStringLiteral("slider_speaker"));
    m_micSlider = makeHiddenChild<VSliderWidget>(this);
    m_micSlider->setObjectName(QStringLiteral("slider_mic"));
    m_bgmSlider = makeHiddenChild<VSliderWidget>(this);
    m_bgmSlider->setObjectName(QStringLiteral("slider_bgm"));
    m_connectMicBroadCast = m_mic->connectMicBroadCast();
    // Created without a parent, unlike the neighbours that get this, so the unique_ptr is what
    // deletes it. The password widget and the two players are held in the same way.
    m_videoConnMicFail = std::make_unique<VideoConnetMicFailWidget>();
    m_roomPassword2 = std::make_unique<VRoomPassword>();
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
    m_toast = makeHiddenChild<vToastWidget>(this);
    m_chat = std::make_unique<VRoomChat>(*this);
    // Signal-to-signal connections: the window emits its own signal of the same name when the chat
    // part does, so listeners can connect to the window and need not know the part.
    connect(m_chat.get(), &VRoomChat::sigSendGroupMsg, this, &VLivePanel::sigSendGroupMsg);
    connect(m_chat.get(), &VRoomChat::sigSendGroupMsg_Private, this, &VLivePanel::sigSendGroupMsg_Private);
    connect(m_chat.get(), &VRoomChat::sigHornBroadcast, this, &VLivePanel::sigHornBroadcast);
    connect(m_chat.get(), &VRoomChat::sigThousandBroadcast, this, &VLivePanel::sigThousandBroadcast);
    m_banners = std::make_unique<VRoomBanners>(*this);
    // The part's box results are the window's.
    connect(m_banners.get(), &VRoomBanners::sigRocketBoxResult, this, &VLivePanel::sigRocketBoxResult);
}

void VLivePanel::initToast()
{
    adoptChild(m_toast, this);
    m_toast->resize(480, 150);
}

// Moves the video children into the camera container. setParent() hides a widget, so the second
// sub render is invisible after this even though it gets no hide() call.
void VLivePanel::initVideoArea()
{
    QWidget* cam = ui.widget_cameraContainer;
    // One half of the container for a side-by-side picture: a container 700 wide with a main
    // render 394 high gives 350 x 394. The width uses integer division, so an odd width loses one
    // pixel. The size is taken once and does not follow later resizes.
    const QSize half(cam->width() / 2, m_mainRender->height());
    for (VideoRender* render : m_subRenders)
        render->setParent(cam);
    m_subRenders[0]->setStyleSheet(QStringLiteral("background-color:black;"));
    m_subRenders[0]->setFixedSize(half);
    m_subRenders[0]->hide();
    for (VCameraLoadingWidget* loading : { m_cameraLoading, m_subCameraLoading }) {
        loading->setParent(cam);
        // A fixed size of zero keeps the loading widgets from covering anything, even if shown,
        // until they are given a real size.
        loading->setFixedSize(0, 0);
        loading->hide();
    }
    // Reparented after the sub renders and loading widgets, which puts it above them in the
    // container's stacking order at this point. It spans the whole container, so it would cover
    // the video if it were not hidden below.
    m_videoBackground->setParent(cam);
    m_videoBackground->setFixedSize(cam->size());
    m_videoBackground->setStyleSheet(QStringLiteral("border-image: url(:/sp_bg.png);"));
    m_videoBackground->hide();
    m_pk->initPkWarn(half);
}

// Needs m_mainRender from the constructor and m_banTips from constructMembers(). The ban tips are
// handed over here because they did not exist yet when the going-live part was created.
void VLivePanel::initOpenLiveDialogs()
{
    m_goLive->initOpenLiveDialogs(m_mainRender, m_banTips);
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
    // Routes the box's events through the window's eventFilter(), as is done for the explanation
    // widget below; the filter has to tell the watched objects apart.
    m_redEnvelopeRainBox->installEventFilter(this);
    connect(m_redEnvelopeRainBox, &vRedEnveLopeBox::sigMouseClicked, this,
            [this] { m_redEnvelopeExplain->requestHongBaoList(3); });
    m_redEnvelopeExplain->setParent(cam);
    m_redEnvelopeExplain->installEventFilter(this);
    m_loveBox->setParent(cam);
    initCountDownTips();
    // Added to the container after the rain box, explanation and love box, so it starts out
    // stacked above them. The fixed 700 x 394 size does not follow the container.
    m_videoFlash = new vFlashManager(cam);
    m_videoFlash->setFixedSize(700, 394);
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigActivityAnimationStart, this,
            &VLivePanel::sltActivityAnimationStart);
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigGodActivityAnimationStart, this, &VLivePanel::sltGodAnimation);
}

void VLivePanel::initGradesAndOptions()
{
    m_header->initGrades();
    VLiveMgr* live = VLiveMgr::getInstance();
    // Text-based connections are matched at run time: renaming the signal or slot, or changing its
    // arguments, still compiles and leaves just a warning in the log. Slots declared with const
    // QString& match the QString written here.
    connect(live, SIGNAL(sigPrankPanelPushButton()), this, SLOT(sltPrankPanelPushButton()));
    connect(live, SIGNAL(sigPrankPeer(QString, bool)), this, SLOT(sltPrankPeer(QString, bool)));
    m_roomOptionPanel = makeSharedWidget<VRoomOptionPanel>(nullptr);
    // The Dialog flag makes the panel a window of its own that floats above the chat instead of
    // being clipped inside it. It must exist before connectRoomOptions() runs.
    m_roomOptionPanel->setParent(ui.widget_liveRoomChat, Qt::Dialog | Qt::FramelessWindowHint);
    connectRoomOptions();
}

void VLivePanel::findOpenLiveControls()
{
    m_goLive->findOpenLiveControls();
    // Installed after the part's, so the window's filter sees the cover press first.
    if (QLabel* logo = m_goLive->liveLogoLabel())
        logo->installEventFilter(this);
    m_closeLiveButton->setText(QStringLiteral("退出房间"));
    m_closeLiveButton->setFixedSize(60, 22);
    // setParent() hides the button, and no show() follows here, so it stays out of sight until
    // other code shows it.
    m_closeLiveButton->setParent(ui.widget_title);
    m_closeLiveButton->setObjectName(QStringLiteral("pushButton_closeLive"));
    m_closeLiveButton->setCursor(Qt::PointingHandCursor);
}

void VLivePanel::initEntrance()
{
    // Until this line entrancePart() would dereference a null pointer.
    m_entrance = std::make_unique<VRoomEntrance>(*this, ui.widget_publicShowArea);
    m_talentBroadcast = new VTalentBroadCast(ui.widget_cameraContainer);
    m_talentBroadcast->show();
    m_mic->initConnectMicWidgets(ui.widget_left, ui.widget_cameraContainer);
}

void VLivePanel::initNoticeLabels()
{
    QWidget* cam = ui.widget_cameraContainer;
    m_noAnchorLabel->setParent(cam);
    m_noAnchorLabel->setStyleSheet(QStringLiteral("font: 75 10pt \"微软雅黑\"; color: white;"));
    m_noAnchorLabel->setText(QStringLiteral("主播未开播，去看看其他直播间吧"));
    // 200 px where the text fits; wider where the font at hand draws it wider.
    m_noAnchorLabel->ensurePolished();
    // ensurePolished() has to come first, as it applies the style sheet's font; without it the
    // text would be measured in the default font. A text 180 wide gives max(200, 182) = 200, one
    // 230 wide gives 232.
    m_noAnchorLabel->setFixedSize(
        qMax(200, m_noAnchorLabel->fontMetrics().horizontalAdvance(m_noAnchorLabel->text()) + 2), 20);
    m_noAnchorLabel->hide();
    m_noAnchorUnionLabel->setParent(cam);
    m_noAnchorUnionLabel->setFixedSize(342, 60);
    m_noAnchorUnionLabel->setStyleSheet(QStringLiteral("font: 75 18px \"微软雅黑\"; color: white;"));
    m_noAnchorUnionLabel->setWordWrap(true);
    m_noAnchorUnionLabel->setAlignment(Qt::AlignCenter);
    // Plain text keeps a name that contains markup characters from being read as rich text.
    m_noAnchorUnionLabel->setTextFormat(Qt::PlainText);
    m_noAnchorUnionLabel->hide();
    m_entryMarkLabel->setParent(cam);
    m_entryMarkLabel->setFixedSize(84, 28);
    m_entryMarkLabel->setScaledContents(true);
    m_entryMarkLabel->setStyleSheet(
        QStringLiteral("font: 75 12px \"微软雅黑\"; color: white; background-image: url(:/splm_bg.png);"));
    // Needed because setParent() above hid the label. With the window itself still hidden, this
    // just marks it, and it appears together with the window.
    m_entryMarkLabel->show();
    m_playerSlider->setParent(cam);
    m_playerSlider->hide();
}

void VLivePanel::writePcInfo()
{
    // A reference, so the four assignments write straight into the shared configuration. They
    // record the geometry at this moment of construction and are not updated by later moves or
    // resizes.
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
