/*
 * A small clickable box that shows how many red-packet rains a room has and counts down to the
 * next one. A server reply goes through applyRainInfo into the members, and updateView then shows
 * the box and starts the one-second timer, or hides it and stops. The timer in turn asks the
 * server again when the countdown runs out, which closes the loop.
 */
#include "vAnnualBox.h"

#include "RedPacketRainCmd.h"
#include "vActivityFormLabel.h"
#include "vAnnualBoxShared.h"
#include "VProtoBufMessage.h"
#include "WidgetFlash.h"

#include <QMouseEvent>

namespace {

constexpr int kAnnualTickMs = 1000;
constexpr float kAnnualFlashScale = 0.33f;

} // namespace

vAnnualBox::vAnnualBox(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vAnnualBox"));
    resize(50, 50);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QWidget\n{\n\tfont-family: 微软雅黑;\n}"));
    widget_flash = new WidgetFlash(this);
    widget_flash->setObjectName(QStringLiteral("widget_flash"));
    widget_flash->setGeometry(4, 4, 42, 42);
    label_num = activityFormLabel(this, "label_num", QRect(32, 0, 16, 16),
                                  QStringLiteral("color: rgb(255, 255, 255);\nfont-size:9px;\nbackground-color: "
                                                 "rgba(255,52,52,100%);\nborder-radius: 7px;"));
    label_num->setAlignment(Qt::AlignCenter);
    label_num->setScaledContents(false);
    label_num->setText(QStringLiteral("0"));
    label_text = activityFormLabel(this, "label_text", QRect(10, 33, 30, 16),
                                   QStringLiteral("background: rgba(0, 0, 0, 0.7);\nborder-radius: 8px;\ncolor: "
                                                  "#FFFFFF;\nfont-size: 9px;\npadding-top:-2px;"));
    label_text->setAlignment(Qt::AlignCenter);
    label_text->setText(QStringLiteral("30s"));
    // The badge and the countdown overlap the flash area, so they are raised after it to stay on
    // top.
    widget_flash->raise();
    label_num->raise();
    label_text->raise();
    timer.setInterval(kAnnualTickMs);
    connect(&timer, &QTimer::timeout, this, &vAnnualBox::sltTimeOut);
}

vAnnualBox::~vAnnualBox() = default;

QString vAnnualBox::badgeText() const
{
    return label_num->text();
}

bool vAnnualBox::badgeShown() const
{
    // Asks for the label's own hidden flag, so the answer does not depend on whether the box is on
    // screen.
    return !label_num->isHidden();
}

QString vAnnualBox::countdownText() const
{
    return label_text->text();
}

void vAnnualBox::clearRain()
{
    // type is left as it was; applyRainInfo sets it again with each new message.
    num = 0;
    m_rainId.clear();
    m_countdown = 0;
    widget_flash->stopFlash();
    m_flashName.clear();
}

void vAnnualBox::applyRainInfo(VProtoMsgPtr pbMsg)
{
    // Clearing first means that a null message leaves a count of 0, with which updateView hides
    // the box.
    clearRain();
    if (pbMsg) {
        num = int(pbMsg->intValue(QStringLiteral("num")));
        m_rainId = pbMsg->stringValue(QStringLiteral("rainId"));
        type = int(pbMsg->intValue(QStringLiteral("type")));
        m_countdown = int(pbMsg->intValue(QStringLiteral("countdown")));
    }
    updateView();
}

void vAnnualBox::requestRainInfo(const QString& roomId)
{
    if (roomId.isEmpty())
        return;
    annualRequest(RedPacketRainCmd_getRoomRedPacketRainInfo(roomId), this,
                  [this, roomId](const KxServerResponse& reply) {
                      // The user may have changed rooms while the request ran; a reply for the
                      // earlier room is dropped.
                      if (annualRoomId() == roomId)
                          applyRainInfo(reply.pbMsg);
                  });
}

void vAnnualBox::reset()
{
    hide();
    timer.stop();
    clearRain();
}

void vAnnualBox::updateView()
{
    // 99 is shown as it is and 100 as "99+". A single rain shows no badge.
    label_num->setText(num < 100 ? QString::number(num) : QStringLiteral("99+"));
    label_num->setVisible(num >= 2);
    updateCountdownText();
    if (num > 0) {
        m_flashName = type == 1 ? QStringLiteral("app_ndhj_zbfm04") : QStringLiteral("ic_jhj");
        widget_flash->playConfigFlash(m_flashName, kAnnualFlashScale);
        show();
        // Starting a running timer restarts its interval, so the first tick comes a full second
        // after the new countdown is set.
        timer.start();
        return;
    }
    hide();
    timer.stop();
    clearRain();
}

void vAnnualBox::updateCountdownText()
{
    // The counter goes on below zero for the repeat requests, but the text stops at "0s".
    label_text->setText(QStringLiteral("%1s").arg(qMax(m_countdown, 0)));
}

// At 0 and every ten seconds below it the rain info is asked again.
void vAnnualBox::sltTimeOut()
{
    // From 1 the tick gives 0 and asks. Then -1 to -9 leave a non-zero remainder and only update
    // the text, and -10 asks again, until a reply sets a new countdown or stops the timer.
    --m_countdown;
    if (m_countdown > 0 || m_countdown % 10 != 0) {
        updateCountdownText();
        return;
    }
    requestRainInfo(annualRoomId());
}

void vAnnualBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit sigOpenAnnualBox();
    QWidget::mouseReleaseEvent(event);
}

void vAnnualBox::hideEvent(QHideEvent* event)
{
    // Runs for hiding by updateView and reset too, so listeners hear of it whatever the cause.
    QWidget::hideEvent(event);
    emit sigHideAnnualBox();
}
