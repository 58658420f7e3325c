#include "vJointVideoWidget.h"

#include <QDebug>

vJointVideoWidget::vJointVideoWidget(QWidget* parent)
    : QWidget(parent)
    , m_countdown(this)
{
    setObjectName(QStringLiteral("vJointVideoWidget"));
    setFixedHeight(40);
    m_countdown.setInterval(1000);
    connect(&m_countdown, &QTimer::timeout, this, &vJointVideoWidget::sltTimeout);
    hide();
}

vJointVideoWidget::~vJointVideoWidget() = default;

// The two sides and the two times of a snapshot; the box figures, the boxes
// and the arrows come with the joined-rooms feature.
void vJointVideoWidget::updateBoxInfo(const VProtoMsgPtr& pbMsg, bool fromBroadcast)
{
    if (!pbMsg)
        return;
    m_fromBroadcast = fromBroadcast;
    const auto sideId = [&pbMsg](const QString& side) {
        return pbMsg->hasField(side) ? pbMsg->getMutableMessage(side)->stringValue(QStringLiteral("userId")) : QString();
    };
    m_inviterId = sideId(QStringLiteral("inviter"));
    m_inviteeId = sideId(QStringLiteral("invitee"));
    m_boxLeftMs = int(pbMsg->intValue(QStringLiteral("leftTime")));
    m_connectMicLeftMs = int(pbMsg->intValue(QStringLiteral("connectMicLeftTime")));
    qInfo() << "vJointVideoWidget::updateBoxInfo" << m_inviterId << m_inviteeId << m_boxLeftMs << m_connectMicLeftMs;
    m_countdown.start();
}

void vJointVideoWidget::closeBar()
{
    hide();
    m_countdown.stop();
}

void vJointVideoWidget::sltTimeout()
{
    m_boxLeftMs -= 1000;
    m_connectMicLeftMs -= 1000;
    emit sigConnectMicLeftChanged(m_connectMicLeftMs);
}
