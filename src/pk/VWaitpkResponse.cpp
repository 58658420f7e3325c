/*
 * Drives the waiting banner with two separate one-second timers, one for the answer and one for
 * closing. setInvite stores the seconds and the text, then countdownStep takes the first second
 * and starts the wait timer. An outcome passed to changeWaitResponse stops the wait and prepares a
 * closing timer, which stays idle until hideCountdownStep starts it. When the wait runs out,
 * endWait emits signals and leaves the banner's own text as it is.
 */
#include "VWaitpkResponse.h"

#include "ui_VWaitpkResponse.h"

#include <QTimer>

namespace {

// Names come from pushes: escaped before they go into the rich text.
QString yellowName(const QString& name)
{
    // The label is set to Qt::RichText in the constructor, so an unescaped name such as "<b>"
    // would be read as markup instead of shown.
    return QStringLiteral("<font color=#ffff00>%1</font>").arg(name.toHtmlEscaped());
}

QString waitingText(const VFightInvite& invite, bool other)
{
    return other ? QStringLiteral("接收到 %1 PK约战挑战，正在等待主播同意").arg(yellowName(invite.inviterName))
                 : QStringLiteral("主播对 %1 发起了 PK约战，正在等待对方主播同意").arg(yellowName(invite.inviteeName));
}

// The three placeholders are the answering side, the name in front of the verb and the name behind
// it. With other true, %2 is empty and the inviter goes into %3; otherwise the invitee goes into
// %2 and %3 is empty. The multi-argument arg() fills them in one pass, so a name containing "%3"
// is not expanded again.
QString outcomeText(int type, const VFightInvite& invite, bool other)
{
    const QString side = other ? QStringLiteral("我方主播") : QStringLiteral("对方主播");
    if (type == 1)
        return QStringLiteral("由于%1无应答，PK约战取消").arg(side);
    const QString pattern
        = type == 2 ? QStringLiteral("%1%2认怂，拒绝了%3PK约战") : QStringLiteral("%1%2同意了%3约战邀请，开启连麦PK");
    if (other)
        return pattern.arg(side, QString(), QLatin1Char(' ') + yellowName(invite.inviterName) + QStringLiteral(" 的"));
    return pattern.arg(side, QLatin1Char(' ') + yellowName(invite.inviteeName) + QLatin1Char(' '), QString());
}

} // namespace

VWaitpkResponse::VWaitpkResponse(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::VWaitpkResponse)
{
    ui->setupUi(this);
    ui->pushButton_cancel->hide();
    setAttribute(Qt::WA_TranslucentBackground);
    m_waitTimer = new QTimer(this);
    m_waitTimer->setInterval(1000);
    connect(m_waitTimer, &QTimer::timeout, this, &VWaitpkResponse::sltRunTimer);
    setFixedSize(485, 30);
    ui->label->setFixedSize(485, 30);
    ui->label_name->setFixedSize(465, 22);
    ui->label_name->setTextFormat(Qt::RichText);
    ui->label_time->clear();
}

VWaitpkResponse::~VWaitpkResponse()
{
    delete ui;
}

void VWaitpkResponse::setInvite(int waitFightDuration, const VFightInvite& fightInvite, bool bOther)
{
    m_seconds = waitFightDuration;
    m_invite = fightInvite;
    m_other = bOther;
    ui->label_name->setText(waitingText(fightInvite, bOther));
}

// Takes one second at once and leaves the rest to sltRunTimer. With 15 seconds it goes to 14,
// fourteen ticks bring it to 0, and the fifteenth calls endWait.
void VWaitpkResponse::countdownStep()
{
    if (m_seconds >= 1) {
        --m_seconds;
        m_waitTimer->start(1000);
        return;
    }
    endWait();
}

void VWaitpkResponse::prepareHide(int seconds)
{
    // Without this stop, the wait could still run out after an outcome is shown and announce "no
    // answer" over it.
    stopTimer();
    m_hideSeconds = seconds;
    if (m_hideTimer)
        m_hideTimer->deleteLater();
    // The QPointer moves to the new timer at once, while deleteLater removes the old one after
    // control returns to the event loop.
    m_hideTimer = new QTimer(this);
    m_hideTimer->setInterval(1000);
    connect(m_hideTimer, &QTimer::timeout, this, &VWaitpkResponse::sltRunTimerToHide);
}

// With the 1 second from changeWaitResponse, this step goes to 0 and the first tick closes the
// banner. With no seconds left or no timer it closes immediately.
void VWaitpkResponse::hideCountdownStep()
{
    if (m_hideSeconds > 0 && m_hideTimer) {
        --m_hideSeconds;
        m_hideTimer->start(1000);
        return;
    }
    if (m_hideTimer)
        m_hideTimer->stop();
    close();
}

void VWaitpkResponse::stopTimer()
{
    if (m_waitTimer->isActive())
        m_waitTimer->stop();
}

bool VWaitpkResponse::isWaiting() const
{
    return m_waitTimer->isActive();
}
bool VWaitpkResponse::isHiding() const
{
    return m_hideTimer && m_hideTimer->isActive();
}
QString VWaitpkResponse::text() const
{
    return ui->label_name->text();
}
QString VWaitpkResponse::timeText() const
{
    return ui->label_time->text();
}

void VWaitpkResponse::changeWaitResponse(int type, VFightInvite fightInvite, bool bOther)
{
    if (type < 1 || type > 3)
        return;
    ui->label_name->setText(outcomeText(type, fightInvite, bOther));
    prepareHide(1);
}

void VWaitpkResponse::sltRunTimer()
{
    if (m_seconds >= 1) {
        --m_seconds;
        return;
    }
    endWait();
}

void VWaitpkResponse::endWait()
{
    // Stopped before the signals, so a slot that asks isWaiting gets false.
    stopTimer();
    emit sigChangeWaitResponseWidgetForAudience(1, VFightInvite(), m_other);
    emit sigShowWaitResponseWidgetForAudience(0, 2, VFightInvite(), m_other);
}

void VWaitpkResponse::sltRunTimerToHide()
{
    if (m_hideSeconds < 1) {
        m_hideTimer->stop();
        close();
        return;
    }
    --m_hideSeconds;
}
