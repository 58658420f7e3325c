#include "vEvenWheatWaitResponseWidget.h"

#include <QDebug>

vEvenWheatWaitResponseWidget::vEvenWheatWaitResponseWidget(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(394, 88);
    hide();
}

// The bar's texts and countdowns come with the connect-mic views; the values
// are kept for them.
void vEvenWheatWaitResponseWidget::setInvite(int waitFightDuration, const VFightInvite& invite, bool other)
{
    qInfo() << "vEvenWheatWaitResponseWidget::setInvite" << waitFightDuration << invite.fromAnchorId
            << invite.fromRoomId << invite.toAnchorId << invite.toRoomId << other;
    m_remainSeconds = waitFightDuration;
    m_invite = invite;
    m_other = other;
}

void vEvenWheatWaitResponseWidget::restartCountdown()
{
    qInfo() << "vEvenWheatWaitResponseWidget::restartCountdown";
    ++m_countdownStarts;
}

void vEvenWheatWaitResponseWidget::startHideCountdown(int waitFightDuration)
{
    qInfo() << "vEvenWheatWaitResponseWidget::startHideCountdown" << waitFightDuration;
    m_hideSeconds = waitFightDuration;
    ++m_hideCountdownStarts;
}
