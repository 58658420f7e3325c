/*
 * Shows a room's red packets as an animated icon with a count badge and a seconds countdown. A
 * message, whether passed in from outside or taken from the box's own request, goes through
 * updateFromBroadcast, which replaces the whole state and then shows the box or resets it. The
 * one-second timer runs the countdown and, once it has run out, asks the server again, whose
 * answer takes the same path.
 */
#include "vBonusBox.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "promiseErrorMessage.h"
#include "RedPacketCmd.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "WidgetFlash.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>

namespace {

QString configuredRoomId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

} // namespace

vBonusBox::vBonusBox(QWidget* parent)
    : QWidget(parent)
    , m_timer(this)
{
    buildForm();
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &vBonusBox::sltTimeOut);
    // The animation is chosen on each finished configuration update; the constructor itself
    // selects none.
    connect(VPublicConfigMgr::getInstance(), &VPublicConfigMgr::sigUpdateFinished, this, [this] { applySkinValue(); });
}

vBonusBox::~vBonusBox() = default;

void vBonusBox::buildForm()
{
    setObjectName(QStringLiteral("vBonusBox"));
    setFixedSize(50, 50);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QWidget\n{\n\tfont-family: 微软雅黑;\n}"));
    widget_flash = new WidgetFlash(this);
    widget_flash->setObjectName(QStringLiteral("widget_flash"));
    widget_flash->setGeometry(4, 4, 42, 42);
    label_num = new QLabel(QStringLiteral("0"), this);
    label_num->setObjectName(QStringLiteral("label_num"));
    label_num->setGeometry(32, 0, 16, 16);
    label_num->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);\nfont-size:9px;\n"
                                            "background-color: rgba(255,52,52,100%);\nborder-radius: 7px;"));
    label_num->setAlignment(Qt::AlignCenter);
    label_text = new QLabel(QStringLiteral("30s"), this);
    label_text->setObjectName(QStringLiteral("label_text"));
    label_text->setGeometry(10, 33, 30, 16);
    label_text->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 0.7);\nborder-radius: 8px;\n"
                                             "color: #FFFFFF;\nfont-size: 9px;\npadding-top:-2px;"));
    label_text->setAlignment(Qt::AlignCenter);
}

void vBonusBox::applySkinValue()
{
    setAnimationType(VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_BONUS_SKIN).intValue());
}

void vBonusBox::setAnimationType(int type)
{
    if (type == 1)
        widget_flash->playConfigFlash(QStringLiteral("app_icon_hbdd01"), 0.33f);
    else if (type == 2)
        widget_flash->playConfigFlash(QStringLiteral("hb_cj"), 0.33f);
    else
        return;
    // Reached only for a known type, so an unknown one leaves both the running animation and the
    // remembered type as they were.
    m_animationType = type;
}

void vBonusBox::reset()
{
    hide();
    m_timer.stop();
    m_num = 0;
    m_redPacketId.clear();
    m_seconds = 0;
}

void vBonusBox::updateFromBroadcast(VProtoMsgPtr pbMsg)
{
    // Cleared before the message is read, so a null message counts as no packets and updateView
    // hides the box.
    m_num = 0;
    m_redPacketId.clear();
    m_seconds = 0;
    if (pbMsg) {
        m_num = int(pbMsg->intValue(QStringLiteral("num")));
        m_redPacketId = pbMsg->stringValue(QStringLiteral("redPacketId"));
        m_seconds = int(pbMsg->intValue(QStringLiteral("endTime")));
    }
    updateView();
}

void vBonusBox::updateView()
{
    // One packet needs no number, 2 to 99 are shown as they are, and 100 becomes 99+ to fit the
    // small label.
    const QString badge = m_num > 99 ? QStringLiteral("99+") : QString::number(m_num);
    if (m_num < 2) {
        label_num->hide();
    } else {
        label_num->setText(badge);
        label_num->show();
    }
    updateCountdown();
    if (m_num > 0) {
        show();
        // start() restarts a running timer, so a full second passes after each update before the
        // first decrement.
        m_timer.start();
    } else {
        reset();
    }
}

void vBonusBox::updateCountdown()
{
    label_text->setText(QStringLiteral("%1s").arg(qMax(0, m_seconds)));
}

// At 0, -10, -20 … the server is asked again; the text waits for its answer.
void vBonusBox::sltTimeOut()
{
    // The count keeps falling below zero to pace the requests. In C++ the remainder keeps the
    // sign, so -3 % 10 is -3 and only repaints 0s, while -10 % 10 is 0 and asks again. The timer
    // is not stopped for a request, so one that fails is followed by another ten ticks later.
    --m_seconds;
    if (m_seconds > 0 || m_seconds % 10 != 0)
        updateCountdown();
    else
        requestRoomRedPackets(configuredRoomId());
}

void vBonusBox::requestRoomRedPackets(const QString& roomId)
{
    if (roomId.isEmpty())
        return;
    // The box can be destroyed while the request is under way, so the failure handler checks this
    // pointer before reporting.
    QPointer<vBonusBox> self(this);
    RedPacketCmd_getRoomRedPacketInfo(roomId)
        .then(this,
              [this, roomId](const KxServerResponse& reply) {
                  // Throwing turns a reply with an error code into a rejection, so it reaches the
                  // same toast as other promise errors.
                  if (reply.code != KxResultCode::Success)
                      throw KxPromiseError(promiseErrorMessage(reply), reply.code);
                  // The configured room may have changed during the request; the old room's answer
                  // must not overwrite the state of the new one.
                  if (roomId != configuredRoomId())
                      return;
                  updateFromBroadcast(reply.pbMsg);
              })
        .fail([self](const KxPromiseError& error) {
            if (self)
                emit VLiveSession::getInstance()->sigShowToast(error.message());
        });
}

void vBonusBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit sigOpenBonusBox(m_redPacketId);
    // QWidget's own handler ignores the event, so the release is also offered to the parent
    // widget.
    QWidget::mouseReleaseEvent(event);
}
