/*
 * Offers a room's options as a small panel of three items: connecting to the mic, sending feedback
 * and reporting the room. Presses on the first two items arrive through eventFilter, while the
 * report item uses its button's clicked signal. The live manager's signals set m_onMic and
 * m_applying, which updateMicButton turns into icon and caption and sltToShowOperationMic uses to
 * choose between disconnecting, cancelling and applying. The two mic dialogs are created with the
 * panel and reused at each opening.
 */
#include "VRoomOptionPanel.h"

#include "FlowLayout.h"
#include "MyMessageBox.h"
#include "vCertificationWidget.h"
#include "VConnectMicType.h"
#include "VDisconnectMic.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "VLiveMgr.h"
#include "vMultiAnchorMgr.h"
#include "VRoomRect.h"
#include "VRoomReportUserWidget.h"
#include "vServiceChatWidget.h"
#include "VSystemConfigMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {
// Key of the system setting that sltToShowOperationMic reads to decide whether a mobile number is
// required.
constexpr int kOptionPhoneDefine = 87;
constexpr int kOptionReportEntrance = 21;

void optionNotice(const QString& text)
{
    // No parent is given, so the notice does not depend on the panel, which may already be closed.
    MyMessageBox::information(nullptr, QStringLiteral("提示"), text, false);
}

QString optionOwnId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

void optionShowCentred(QWidget* window)
{
    // Placed before it is shown, so the window does not appear at its old position and then jump.
    // activateWindow also brings it forward when it was already open.
    centreOnRoomRect(window);
    window->show();
    window->activateWindow();
}
} // namespace

VRoomOptionPanel::VRoomOptionPanel(QWidget* parent)
    : QWidget(parent)
    , m_disconnect(std::make_unique<VDisconnectMic>())
    , m_connectType(std::make_unique<VConnectMicType>())
{
    // The filters, attributes and connections below need the items and buttons that this creates.
    buildForm();
    m_micItem->installEventFilter(this);
    m_reportItem->installEventFilter(this);
    // Without this the icon button would take the press itself, and the item, which the event
    // filter watches, would not see it. The same goes for the feedback button below.
    m_micButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    findChild<QPushButton*>(QStringLiteral("pushButton_report"))->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_close")), &QPushButton::clicked, this, &QWidget::close);
    // eventFilter emits this signal for a press on the mic item, so other code can start the same
    // steps by emitting it.
    connect(this, &VRoomOptionPanel::sigToShowOperationMic, this, &VRoomOptionPanel::sltToShowOperationMic);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_reportUser")), &QPushButton::clicked, this,
            &VRoomOptionPanel::sltOpenReportRoomWidget);
    followMicState();
    updateMicButton();
}

// Defined here, where both dialog types are complete, because unique_ptr needs the full type to
// delete its object.
VRoomOptionPanel::~VRoomOptionPanel() = default;

void VRoomOptionPanel::buildForm()
{
    setObjectName(QStringLiteral("VRoomOptionPanel"));
    setWindowTitle(QStringLiteral("房间设置"));
    setFixedSize(260, 220);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget_top"));
    top->setGeometry(0, 0, 260, 48);
    auto* strip = new QLabel(top);
    strip->setObjectName(QStringLiteral("label"));
    strip->setGeometry(0, 0, 260, 48);
    strip->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #3355FF, "
                                        "stop:1 #19B2FF);"));
    auto* name = new QLabel(QStringLiteral("房间设置"), top);
    name->setObjectName(QStringLiteral("label_Name"));
    name->setGeometry(16, 14, 120, 20);
    name->setStyleSheet(QStringLiteral("color: #FFFFFF; font-size: 16px;"));
    auto* close = new QPushButton(top);
    close->setObjectName(QStringLiteral("pushButton_close"));
    close->setGeometry(230, 10, 24, 24);
    close->setToolTip(QStringLiteral("关闭"));
    close->setStyleSheet(QStringLiteral("QPushButton { border-image: url(:/panel_close.png); border: none; }"));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setGeometry(0, 48, 260, 172);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    // The selector names this one widget, so the white background is not passed on to the items
    // inside it.
    contents->setStyleSheet(QStringLiteral("#scrollAreaWidgetContents { background-color: #FFFFFF; }"));
    scroll->setWidget(contents);
    QPushButton* reportButton = nullptr;
    QPushButton* reportUserButton = nullptr;
    m_micItem = buildItem(contents, QStringLiteral("mic"), QStringLiteral(":/live_icon_lianmai.png"),
                          QStringLiteral("申请连麦"), &m_micButton, &m_micLabel);
    m_reportItem = buildItem(contents, QStringLiteral("report"), QStringLiteral(":/Audience/Audience/yhd_ic_wtfk.png"),
                             QStringLiteral("问题反馈"), &reportButton, nullptr);
    QWidget* reportUser = buildItem(contents, QStringLiteral("reportUser"), QStringLiteral(":/reportRoomUserIcon.png"),
                                    QStringLiteral("举报"), &reportUserButton, nullptr);
    // Placed by hand and not added to the flow layout below, which arranges just the other two
    // items.
    reportUser->move(166, 0);
    auto* flow = new FlowLayout(contents, 0, 0, 0);
    flow->addWidget(m_micItem);
    flow->addWidget(m_reportItem);
    QFile qss(QDir::current().filePath(QStringLiteral("ui/") + QStringLiteral("/qss/")
                                       + QStringLiteral("blackScrollbar.qss")));
    // If the file can't be read, the scroll area keeps its default look.
    if (qss.open(QIODevice::ReadOnly))
        scroll->setStyleSheet(QString::fromUtf8(qss.readAll()));
}

// One item: the icon button in its grey circle over the caption.
QWidget* VRoomOptionPanel::buildItem(QWidget* parent, const QString& name, const QString& icon, const QString& caption,
                                     QPushButton** button, QLabel** label)
{
    // The name becomes part of the object names, and the constructor finds buttons by them:
    // "report" gives pushButton_report. Renaming an item means changing those lookups too, since
    // findChild returns null for an unknown name and the result is used unchecked.
    auto* item = new QWidget(parent);
    item->setObjectName(QStringLiteral("widget_") + name);
    item->setFixedSize(86, 80);
    item->setAttribute(Qt::WA_StyledBackground);
    // For "mic" the selector becomes #widget_mic, so the colours stay off the button and caption
    // inside. The reportUser item gets white for hover as well and so shows no highlight; there
    // only the button reacts to a click.
    item->setStyleSheet(
        QStringLiteral("#widget_%1 { background-color: #FFFFFF; } #widget_%1:hover { "
                       "background-color: %2; }")
            .arg(name, name == QLatin1String("reportUser") ? QStringLiteral("#FFFFFF") : QStringLiteral("#F0F1F5")));
    auto* iconButton = new QPushButton(item);
    iconButton->setObjectName(QStringLiteral("pushButton_") + name);
    iconButton->setGeometry(24, 16, 36, 36);
    iconButton->setIconSize(QSize(20, 20));
    iconButton->setIcon(QIcon(icon));
    iconButton->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(211, 211, 211); border: none; "
                                             "border-radius: 18px; }"));
    auto* text = new QLabel(caption, item);
    text->setObjectName(QStringLiteral("label_") + name);
    text->setGeometry(0, 57, 86, 14);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    text->setStyleSheet(QStringLiteral("font-family: \"PingFangSC-Regular\"; font-size: 10px; color: #222324;"));
    *button = iconButton;
    // The label is optional, whereas button is written without a check and must not be null. Only
    // the mic item asks for its label, as its caption changes later.
    if (label)
        *label = text;
    return item;
}

// The own connect-mic state from the live manager's three signals.
void VRoomOptionPanel::followMicState()
{
    // Each handler sets both flags, so after any of these signals at most one of them is true.
    // Using this as the context object ends the connections when the panel is destroyed.
    VLiveMgr* live = VLiveMgr::getInstance();
    connect(live, &VLiveMgr::sigConnectMicButton, this, [this] {
        m_applying = true;
        m_onMic = false;
    });
    connect(live, &VLiveMgr::sigConnectMic, this, [this] {
        m_onMic = true;
        m_applying = false;
    });
    connect(live, &VLiveMgr::sigNotConnectMic, this, [this] {
        m_onMic = false;
        m_applying = false;
    });
}

void VRoomOptionPanel::updateMicButton()
{
    // The defaults stand for the idle state, neither on the mic nor applying. Being on the mic is
    // tested first and wins, in the same order as in sltToShowOperationMic.
    QString icon = QStringLiteral(":/live_icon_lianmai.png");
    QString caption = QStringLiteral("申请连麦");
    if (m_onMic) {
        icon = QStringLiteral(":/live_icon_disconnectmai.png");
        caption = QStringLiteral("断开连麦");
    } else if (m_applying) {
        icon = QStringLiteral(":/live_icon_quxiaolianmai.png");
        caption = QStringLiteral("取消连麦");
    }
    m_micButton->setIcon(QIcon(icon));
    // The path is kept as a property too, because a QIcon does not give back the resource path it
    // was built from.
    m_micButton->setProperty("iconPath", icon);
    m_micLabel->setText(caption);
}

void VRoomOptionPanel::setMicMode(bool open)
{
    // Read when the user applies, as the last of the refusal checks; it does not affect
    // disconnecting or cancelling.
    m_micOpen = open;
}

bool VRoomOptionPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only presses on the two watched items are handled here; other events take their normal way.
    if (event->type() != QEvent::MouseButtonPress || (watched != m_micItem && watched != m_reportItem))
        return QWidget::eventFilter(watched, event);
    if (watched == m_reportItem) {
        problemFeedback();
        return true;
    }
    // The mic item works only while the multi-anchor manager is idle. Otherwise a notice appears
    // and the panel stays open.
    if (vMultiAnchorMgr::instance()->isIdle())
        emit sigToShowOperationMic();
    else
        optionNotice(QStringLiteral("多人连麦中，无法使用连麦功能！"));
    return true;
}

void VRoomOptionPanel::refuseMic(const QString& text)
{
    // The panel closes first, so it is already gone when the notice opens.
    close();
    optionNotice(text);
}

// The first rule that holds decides; the checks only shape what is shown,
// the server decides on the application itself.
void VRoomOptionPanel::sltToShowOperationMic()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString phoneRule = VSystemConfigMgr::getInstance()->getInfoByDefine(kOptionPhoneDefine).value;
    // This comes before the mic state is looked at, so with the setting at "0" a user without a
    // mobile number gets the certification window even when already on the mic.
    if (phoneRule == QLatin1String("0") && !vUserInfoManager::getInstance()->hasMobile()) {
        vCertificationWidget::getInstance()->showWindow();
        return;
    }
    if (m_onMic) {
        m_disconnect->setMode(1, QString(), QString(), QString(), QString());
        optionShowCentred(m_disconnect.get());
        close();
        return;
    }
    // A second press while applying withdraws the application, using the user's own id and mic
    // position.
    if (m_applying) {
        emit live->sigCloseConnectMicBroadCast();
        live->refuseConnectMic(optionOwnId(), live->ownMicPosition, true);
        close();
        return;
    }
    // The order of these checks picks the message when several apply: in state 0 the user is told
    // to enter a room, even if the mic is closed as well.
    if (live->roomState == 0)
        return refuseMic(QStringLiteral("请进入房间后再申请连麦"));
    if (!live->inRoom)
        return refuseMic(QStringLiteral("开播中不能连麦哦，若想连麦\r\n请下播后再试"));
    // State 1 and the other states judge the anchor differently. In state 2 an empty liveUserId
    // refuses; in state 1 liveUserId is not looked at and anchorAbsent decides.
    if (live->roomState != 1 && live->liveUserId.isEmpty())
        return refuseMic(QStringLiteral("当前无主播开播，请稍后"));
    if (live->roomState == 1 && live->anchorAbsent)
        return refuseMic(QStringLiteral("主播不在，还不能连麦哦~~~"));
    if (live->isInPkVideo)
        return refuseMic(QStringLiteral("对战时不能连麦"));
    if (!m_micOpen)
        return refuseMic(QStringLiteral("啊哦~主播已关闭申请连麦"));
    centreOnRoomRect(m_connectType.get());
    // The same dialog object serves each application, so it is reset before it is shown again.
    m_connectType->reset();
    m_connectType->show();
    m_connectType->activateWindow();
    close();
    emit live->sigGotoMicListTab();
}

void VRoomOptionPanel::sltAskDisconnectMic()
{
    // Same dialog as in sltToShowOperationMic, but with mode 3 instead of 1, and the panel is left
    // as it is.
    m_disconnect->setMode(3, QString(), QString(), QString(), QString());
    optionShowCentred(m_disconnect.get());
}

// Without a user record of the current room id nothing is reported.
void VRoomOptionPanel::sltOpenReportRoomWidget()
{
    const QString roomId = VLiveMgr::getInstance()->getCurrentRoomId();
    // The room id is looked up as a user id, and the report carries that user's nickname.
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(roomId);
    if (!user)
        return;
    VRoomReportUserWidget::getInstance()->openReport(roomId, user->getNickName(), kOptionReportEntrance);
}

void VRoomOptionPanel::problemFeedback()
{
    close();
    // The day is read once, so both log names carry the same date even if midnight passes between
    // the two uploads.
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    VLiveMgr* live = VLiveMgr::getInstance();
    live->uploadLogFile(QStringLiteral("log/log_helper_%1.txt").arg(day), 3, true);
    live->uploadLogFile(QStringLiteral("log/log_%1.txt").arg(day), 3, true);
    // The cast gives null when there is no widget or it has another type. The chat then stays
    // closed, though both uploads have already been requested.
    if (auto* chat = qobject_cast<vServiceChatWidget*>(vGlobalWidgetManager::getInstance()->getServiceChatWidget()))
        chat->openServiceChat(false);
}
