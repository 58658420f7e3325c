/*
 * Polls the server for the room a user is in and shows or hides itself by the answer. setUserId
 * asks at once and starts the timer, whose ticks repeat the request; each successful reply goes
 * through setRoomId, which keeps the room id and the visibility in step. A press is caught by the
 * event filter and, after a confirmation, sends the stored room id to whoever is connected.
 */
#include "vLiveRoomButton.h"

#include "KxServerResponse.h"
#include "MyCmd.h"
#include "MyMessageBox.h"
#include "WidgetFlash.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

namespace {
constexpr int kRefreshMs = 10000;
} // namespace

vLiveRoomButton::vLiveRoomButton(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    setCursor(Qt::PointingHandCursor);
    // The widget filters its own events, so eventFilter sees a press before the normal mouse
    // handlers do.
    installEventFilter(this);
    widget_flash->playFlash(QStringLiteral("yuanjiaozhibo"),
                            QStringLiteral("%1/flash/yuanjiaozhibo").arg(QStringLiteral("ui/")), 0.5F, 0);
    // Only the period is set here; the timer stays idle until setUserId starts it.
    m_timer.setInterval(kRefreshMs);
    connect(&m_timer, &QTimer::timeout, this, &vLiveRoomButton::sltRoomStatusTimer);
}

void vLiveRoomButton::buildForm()
{
    setObjectName(QStringLiteral("RoomLiveButton"));
    setWindowTitle(QStringLiteral("Form"));
    resize(92, 23);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QStringLiteral("#frame { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #FF3AB4,"
                                        " stop:1 #FF417A); border-top-left-radius: 11px;"
                                        " border-bottom-left-radius: 11px; }"));
    grid->addWidget(frame, 0, 0);
    label_txt = new QLabel(QStringLiteral("正在房间"), frame);
    label_txt->setObjectName(QStringLiteral("label_txt"));
    label_txt->setGeometry(23, 3, 48, 17);
    label_txt->setFixedSize(48, 17);
    label_txt->setStyleSheet(QStringLiteral("font: 12px \"微软雅黑\"; color: #FFFFFF;"));
    widget_flash = new WidgetFlash(frame);
    widget_flash->setObjectName(QStringLiteral("widget_flash"));
    widget_flash->setGeometry(6, 4, 16, 16);
    widget_flash->setFixedSize(16, 16);
    widget_flash->raise();
}

void vLiveRoomButton::setUserId(const QString userId)
{
    m_userId = userId;
    requestRoomState(userId);
    // start on a running timer begins the interval anew, so the next refresh comes a full period
    // after the request just made.
    m_timer.start();
}

void vLiveRoomButton::requestRoomState(const QString userId)
{
    if (userId.isEmpty())
        return;
    MyCmd_getUserDetail(userId, true).then(this, [this](const KxServerResponse& reply) {
        // A failed reply leaves the last known room and the visibility alone. A successful one
        // without details passes an empty id on, which hides the button.
        if (reply.code != KxResultCode::Success)
            return;
        QString roomId;
        if (reply.pbMsg) {
            const VProtoMsgPtr details = reply.pbMsg->hasField(QStringLiteral("details"))
                ? reply.pbMsg->getMutableMessage(QStringLiteral("details"))
                : VProtoMsgPtr();
            if (details)
                roomId = details->stringValue(QStringLiteral("roomId"));
        }
        setRoomId(roomId);
    });
}

void vLiveRoomButton::setRoomId(const QString roomId)
{
    m_roomId = roomId;
    setVisible(!roomId.isEmpty());
}

void vLiveRoomButton::sltRoomStatusTimer()
{
    QWidget* owner = parentWidget();
    // The parent's visibility is tested rather than the button's own: the button is hidden while
    // the user is in no room, and testing itself would stop the very refresh that could bring it
    // back.
    if (owner && owner->isVisible())
        requestRoomState(m_userId);
}

bool vLiveRoomButton::eventFilter(QObject* watched, QEvent* event)
{
    // Any mouse button counts as a press. Once past this check the event is always consumed,
    // whether or not a room is known and whatever the answer is.
    if (watched != this || event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    if (m_roomId.isEmpty())
        return true;
    if (MyMessageBox::question(nullptr, QStringLiteral("提示"), QStringLiteral("是否跟随进房？"))
        == QDialogButtonBox::Yes)
        emit sigSendRoomState(m_roomId);
    return true;
}
