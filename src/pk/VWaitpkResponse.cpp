#include "VWaitpkResponse.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

VWaitpkResponse::VWaitpkResponse(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_waitTimer(new QTimer(this))
    , m_hideTimer(new QTimer(this))
{
    setFixedSize(240, 80);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_waitTimer->setInterval(1000);
    m_hideTimer->setInterval(1000);
    connect(m_waitTimer, &QTimer::timeout, this, &VWaitpkResponse::sltRunTimer);
    connect(m_hideTimer, &QTimer::timeout, this, &VWaitpkResponse::sltRunTimerToHide);
    hide();
}

void VWaitpkResponse::setInvite(int waitFightDuration, const VFightInvite& fightInvite, bool bOther)
{
    m_seconds = waitFightDuration;
    m_invite = fightInvite;
    m_other = bOther;
    m_hideTimer->stop();
    m_label->setText(QStringLiteral("等待对方回应…(%1s)").arg(m_seconds));
}

void VWaitpkResponse::countdownStep()
{
    m_waitTimer->start();
}

void VWaitpkResponse::prepareHide(int seconds)
{
    m_waitTimer->stop();
    m_hideSeconds = seconds;
    m_label->setText(QStringLiteral("PK即将开始"));
}

void VWaitpkResponse::hideCountdownStep()
{
    m_hideTimer->start();
}

void VWaitpkResponse::stopTimer()
{
    m_waitTimer->stop();
}

bool VWaitpkResponse::isWaiting() const { return m_waitTimer->isActive(); }
bool VWaitpkResponse::isHiding() const { return m_hideTimer->isActive(); }

void VWaitpkResponse::sltRunTimer()
{
    if (--m_seconds > 0) {
        m_label->setText(QStringLiteral("等待对方回应…(%1s)").arg(m_seconds));
        return;
    }
    m_waitTimer->stop();
    hide();
}

void VWaitpkResponse::sltRunTimerToHide()
{
    if (--m_hideSeconds > 0)
        return;
    m_hideTimer->stop();
    hide();
}
