/*
 * Turns a connection request into an agree or refuse call on the room. setRequest fills the form
 * without showing it and offers cameras unless the type is voice. A camera choice is kept twice:
 * as text in m_cameraText, to preselect it for the next request, and as an id in the session's
 * connectMicCameraId. Agreeing sends the chosen id; refusing and sltCloseAlone clear the session's
 * id for a video request but keep the remembered text.
 */
#include "VConnectMicBroadCast.h"

#include "kxTRTCController.h"
#include "MyMessageBox.h"
#include "VConnectMicForms.h"
#include "vGiftComboBox.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VRoomPort.h"

#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollBar>

namespace {
// Serves both as the first combo entry and as the text sltConnectMic compares with, so the two
// must stay identical.
QString broadCastPlaceholder()
{
    return QStringLiteral("请选择摄像头");
}
// Any other connection type is handled as one that needs a camera.
constexpr int kBroadCastVoice = 1;

QString broadCastOwnId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

QString broadCastScrollStyle()
{
    QFile file(QStringLiteral("ui/") + QStringLiteral("/qss/") + QStringLiteral("blackScrollbar.qss"));
    // Without the file the style is empty and the scroll bar keeps its default look.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The own user queued, live or holding the channel's mic cannot connect.
bool broadCastOwnBusy(const QString& own)
{
    const VLiveSession* session = VLiveSession::getInstance();
    return own == session->micAdminId || session->liveList.contains(own) || own == session->liveUserId;
}
} // namespace

VConnectMicBroadCast::VConnectMicBroadCast(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    // An explicit hide keeps this child from appearing together with its parent; it needs its own
    // show().
    hide();
}

void VConnectMicBroadCast::buildForm()
{
    using namespace VConnectMicForms;
    setObjectName(QStringLiteral("VConnectMicBroad"));
    setFixedSize(290, 225);
    label(this, "label", QString(), QRect(0, 0, 290, 48),
          QStringLiteral("background:%1;border-top-left-radius:4px;border-top-right-radius:4px;").arg(titleGradient()));
    label(this, "label_mName", QStringLiteral("温馨提示"), QRect(20, 14, 200, 20),
          QStringLiteral("color:#FFFFFF;font-size:14px;background:transparent;"));
    QPushButton* close = closeButton(this, 260, 10);
    m_contentInfo = label(this, "label_contentInfo", QString(), QRect(20, 70, 250, 41),
                          QStringLiteral("color:#222324;font-size:12px;"));
    m_contentInfo->setWordWrap(true);
    // The text carries another user's nickname.
    m_contentInfo->setTextFormat(Qt::PlainText);
    m_cameraLabel = label(this, "label_lianmai", QStringLiteral("选择摄像头"), QRect(20, 134, 80, 14),
                          QStringLiteral("color:#222324;font-size:12px;"));
    m_camera = new vGiftComboBox(this);
    m_camera->setObjectName(QStringLiteral("comboBox_camera"));
    m_camera->setGeometry(108, 124, 162, 32);
    m_camera->setEditable(false);
    m_camera->setCursor(Qt::PointingHandCursor);
    auto* popupList = new QListView(m_camera);
    popupList->verticalScrollBar()->setStyleSheet(broadCastScrollStyle());
    popupList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_camera->setView(popupList);
    m_camera->setMaxVisibleItems(4);
    // The list sits in a popup window of its own, so the frame and the shadow have to be removed
    // there and not on the combo box.
    if (QWidget* popup = m_camera->view()->window()) {
        popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        popup->setAttribute(Qt::WA_TranslucentBackground);
    }
    QPushButton* cancel
        = plainButton(this, "pushButton_cancel", QStringLiteral("拒绝"), QRect(100, 187, 80, 28), whiteButtonStyle());
    QPushButton* save
        = plainButton(this, "pushButton_save", QStringLiteral("同意"), QRect(190, 187, 80, 28), blueButtonStyle(12));
    connect(close, &QPushButton::clicked, this, &VConnectMicBroadCast::sltCloseByRefuse);
    connect(cancel, &QPushButton::clicked, this, &VConnectMicBroadCast::sltCloseByRefuse);
    connect(save, &QPushButton::clicked, this, &VConnectMicBroadCast::sltConnectMic);
    // The signal is overloaded; this picks the variant that carries the text instead of the index.
    connect(m_camera, qOverload<const QString&>(&QComboBox::currentIndexChanged), this,
            &VConnectMicBroadCast::sltCameraChanged);
    connect(m_camera, &vGiftComboBox::sigPopup, this, [this] { setArrowStyle(true); });
    connect(m_camera, &vGiftComboBox::sigHidePopup, this, [this] { setArrowStyle(false); });
}

void VConnectMicBroadCast::setRequest(const QString& anchorId, int connType, const QString& nickName, bool bInvite)
{
    // Clearing and refilling the combo changes its index and emits currentIndexChanged. Without
    // this flag sltCameraChanged would overwrite m_cameraText with an empty text or the
    // placeholder before fillCameras reads it.
    m_loading = true;
    m_anchorId = anchorId;
    // Set before fillCameras, which reaches chosenCameraId and so reads the type.
    m_connType = connType;
    m_camera->clear();
    const bool voice = connType == kBroadCastVoice;
    m_cameraLabel->setVisible(!voice);
    m_camera->setVisible(!voice);
    if (!voice)
        fillCameras();
    m_contentInfo->setText(QStringLiteral("%1  向你发起连麦申请，是否同意连麦与主播来个小互动呢？").arg(nickName));
    m_bInvite = bInvite;
    m_loading = false;
}

void VConnectMicBroadCast::fillCameras()
{
    // Index 0 carries no id, which is how chosenCameraId tells it from a device. Devices follow
    // with their id as item data.
    m_camera->addItem(broadCastPlaceholder());
    for (const auto& device : kxTRTCController::getInstance()->getCameraList())
        m_camera->addItem(device.first, device.second);
    if (m_cameraText.isEmpty())
        return;
    // The combo is not editable, so a text without a matching entry leaves the index at 0. If "Cam
    // B" was remembered but just "Cam A" is listed, the placeholder stays selected.
    m_camera->setCurrentText(m_cameraText);
    // The change signal is muted by m_loading, so the result is stored by hand. In the example
    // above the remembered text becomes the placeholder and the session's id becomes empty.
    storeCameraChoice();
}

QString VConnectMicBroadCast::text() const
{
    return m_contentInfo->text();
}

QString VConnectMicBroadCast::chosenCameraId() const
{
    const QVariant data = m_camera->currentData(Qt::UserRole);
    // Voice, the placeholder and an empty combo (index -1, invalid data) all yield an empty id.
    if (m_connType == kBroadCastVoice || m_camera->currentIndex() == 0 || !data.isValid())
        return QString();
    return data.toString();
}

void VConnectMicBroadCast::storeCameraChoice()
{
    m_cameraText = m_camera->currentText();
    VLiveSession::getInstance()->connectMicCameraId = chosenCameraId();
}

void VConnectMicBroadCast::sltCameraChanged(const QString& text)
{
    Q_UNUSED(text)
    if (!m_loading)
        storeCameraChoice();
}

void VConnectMicBroadCast::sltConnectMic()
{
    const QString own = broadCastOwnId();
    // The own state may have changed since the request arrived, so it is tested at the moment of
    // agreeing. The refusal goes out before the message box opens.
    if (broadCastOwnBusy(own)) {
        sltCloseByRefuse();
        MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("正在排麦或者上播时不能连麦"), false);
        return;
    }
    // For voice the combo is empty and its text differs from the placeholder, so the test passes.
    // For video without a camera the text turns red and the form stays open.
    if (m_camera->currentText() == broadCastPlaceholder()) {
        m_camera->setStyleSheet(QStringLiteral("QComboBox{color:rgba(255,52,52,1);}QComboBox::down-arrow{width:14px;"
                                               "height:14px;border-image:url(:/ic_xiala copy.png);}"));
        return;
    }
    VLiveSession::room().confirmApplyConnectMic(own, m_connType, chosenCameraId());
    close();
}

void VConnectMicBroadCast::clearCameraIdOfVideo()
{
    // A voice request does not use the camera id, so a stored one is left alone.
    if (m_connType != kBroadCastVoice)
        VLiveSession::getInstance()->connectMicCameraId.clear();
}

void VConnectMicBroadCast::sltCloseByRefuse()
{
    // Closing hides the form, so a second call sends no further refusal, nor does one made before
    // the form was shown.
    if (!isVisible())
        return;
    VLiveSession::room().refuseConfirmOrInviteConnectMic(m_anchorId, m_connType, m_bInvite);
    clearCameraIdOfVideo();
    close();
}

// Closes without telling the room anything, unlike sltCloseByRefuse.
void VConnectMicBroadCast::sltCloseAlone()
{
    clearCameraIdOfVideo();
    close();
}

void VConnectMicBroadCast::setArrowStyle(bool popupOpen)
{
    // Each style replaces the whole sheet, so the red text set by sltConnectMic disappears as soon
    // as the list opens or closes.
    if (popupOpen) {
        if (!m_camera->currentText().isEmpty())
            m_camera->setStyleSheet(QStringLiteral("QComboBox{color:rgba(34,35,36,50%);}QComboBox::down-arrow{width:"
                                                   "14px;height:14px;border-image:url(:/ic_xiala_up.png);}"));
        return;
    }
    m_camera->setStyleSheet(
        QStringLiteral("QComboBox::down-arrow{width:14px;height:14px;border-image:url(:/ic_xiala copy.png);}"));
}

void VConnectMicBroadCast::paintEvent(QPaintEvent* event)
{
    // A plain QWidget subclass does not paint a style sheet background by itself, so the white
    // panel is drawn here, with the 4 pixel corners of the title strip.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect(), 4, 4);
    QWidget::paintEvent(event);
}
