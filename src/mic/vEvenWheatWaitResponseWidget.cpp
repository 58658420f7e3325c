/*
 * Tells both the viewers and the inviting anchor how a named invitation stands. The wait and the
 * closing delay have a timer and a counter each. setInvite or onAnchorStart prepares the text and
 * the seconds, and restartCountdown sets the wait going. An outcome arriving by session signal
 * replaces the text and stops both timers, and startHideCountdown then closes the bar after its
 * delay. When the wait runs out, the bar reports that through the room port.
 */
#include "vEvenWheatWaitResponseWidget.h"

#include "KxPromiseError.h"
#include "promiseErrorMessage.h"
#include "VLiveSession.h"
#include "VRoomPort.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>

namespace {

// A name of a push inside the bar's rich text: escaped, in yellow.
QString waitYellowName(const QString& name)
{
    // The label renders rich text, so an unescaped name could bring its own markup into the
    // sentence.
    return QStringLiteral("<font color=#ffff00>%1</font>").arg(name.toHtmlEscaped());
}

} // namespace

vEvenWheatWaitResponseWidget::vEvenWheatWaitResponseWidget(QWidget* parent)
    : QWidget(parent)
    , countdownTimer(new QTimer(this))
    , hideTimer(new QTimer(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(394, 88);
    auto* back = new QLabel(this);
    back->setObjectName(QStringLiteral("label"));
    back->setGeometry(0, 0, 394, 88);
    back->setStyleSheet(QStringLiteral("QLabel{background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
                                       "rgba(221,72,255,80%), stop:1 rgba(23,141,236,80%));border-radius:14px;}"));
    label_name = new QLabel(QStringLiteral("休闲连麦，准备好话题和对方唠嗑吧~"), this);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setGeometry(10, 4, 376, 41);
    label_name->setMinimumSize(376, 31);
    label_name->setMaximumWidth(376);
    label_name->setWordWrap(true);
    label_name->setTextFormat(Qt::RichText);
    label_name->setStyleSheet(QStringLiteral("font-family:\"微软雅黑\";font-size:14px;color:#FFFFFF;"));
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("layoutWidget"));
    row->setGeometry(16, 51, 361, 26);
    auto* layout = new QHBoxLayout(row);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    label_time = new QLabel(QStringLiteral("对方还有15秒响应"), row);
    label_time->setObjectName(QStringLiteral("label_time"));
    label_time->setMinimumSize(100, 12);
    label_time->setFixedHeight(12);
    label_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_time->setTextFormat(Qt::PlainText);
    label_time->setStyleSheet(QStringLiteral("font-family:\"微软雅黑\";font-size:12px;color:#FFE13E;"));
    layout->addWidget(label_time);
    pushButton_cancel = new QPushButton(QStringLiteral("取消匹配"), row);
    pushButton_cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    pushButton_cancel->setFixedSize(80, 24);
    pushButton_cancel->setStyleSheet(QStringLiteral("QPushButton{background:#FFFFFF;border:none;border-radius:12px;"
                                                    "font-family:\"微软雅黑\";font-size:12px;color:#4C66FF;}"));
    layout->addWidget(pushButton_cancel);
    // Stays hidden until onAnchorStart shows it; a bar filled by setInvite alone therefore offers
    // no cancelling.
    pushButton_cancel->hide();

    connect(countdownTimer.data(), &QTimer::timeout, this, &vEvenWheatWaitResponseWidget::sltRunTimer);
    connect(hideTimer.data(), &QTimer::timeout, this, &vEvenWheatWaitResponseWidget::sltRunTimerToHide);
    connect(pushButton_cancel, &QPushButton::clicked, this, &vEvenWheatWaitResponseWidget::cancelInvitation);
    VLiveSession* session = VLiveSession::getInstance();
    connect(session, &VLiveSession::sigEvenWheatChangeWaitResponseWidgetForAudience, this,
            &vEvenWheatWaitResponseWidget::onAudienceOutcome);
    connect(session, &VLiveSession::sigEvenWheatInitializeWaitResponseWidget, this,
            &vEvenWheatWaitResponseWidget::onAnchorStart);
    connect(session, &VLiveSession::sigEvenWheatChangeWaitResponseWidget, this,
            &vEvenWheatWaitResponseWidget::onAnchorOutcome);
    // A visible cancel button marks an invitation of this anchor that is still open, so the signal
    // cancels it just as a click would. Bars without the button ignore the signal.
    connect(session, &VLiveSession::sigCloseEvenWheatSomeWidget, this, [this] {
        if (isVisible() && pushButton_cancel->isVisible())
            pushButton_cancel->click();
    });
    hide();
}

// Prepares the wait without starting it. The side is kept because sltRunTimer has to report it
// when nobody answers.
void vEvenWheatWaitResponseWidget::setInvite(int waitSeconds, const VFightInvite& invite, bool bOther)
{
    m_remainSeconds = waitSeconds;
    m_bOther = bOther;
    if (bOther)
        label_name->setText(QStringLiteral("接收到 %1 连麦，正在等待主播同意").arg(waitYellowName(invite.inviterName)));
    else
        label_name->setText(
            QStringLiteral("主播对 %1 连麦，正在等待对方主播同意").arg(waitYellowName(invite.inviteeName)));
}

// Needs m_remainSeconds set beforehand. The step made at once puts the full number on display:
// with 15 the label reads 15 immediately, the first tick shows 14, the 14th shows 1, and the 15th
// ends the wait.
void vEvenWheatWaitResponseWidget::restartCountdown()
{
    label_time->show();
    sltRunTimer();
    countdownTimer->start(m_stepMs);
}

// With 5 the count starts at 4, four ticks bring it to 0, and the fifth closes the bar. With 1 the
// first tick closes it.
void vEvenWheatWaitResponseWidget::startHideCountdown(int seconds)
{
    label_time->hide();
    m_hideSeconds = seconds;
    if (seconds <= 0) {
        hideTimer->stop();
        close();
    } else {
        m_hideSeconds = seconds - 1;
    }
    hideTimer->start(m_stepMs);
}

void vEvenWheatWaitResponseWidget::stopTimer()
{
    if (countdownTimer->isActive())
        countdownTimer->stop();
}

QString vEvenWheatWaitResponseWidget::nameText() const
{
    return label_name->text();
}

QString vEvenWheatWaitResponseWidget::timeText() const
{
    return label_time->text();
}

bool vEvenWheatWaitResponseWidget::isCounting() const
{
    return countdownTimer->isActive();
}

bool vEvenWheatWaitResponseWidget::isHiding() const
{
    return hideTimer->isActive();
}

void vEvenWheatWaitResponseWidget::sltRunTimer()
{
    if (m_remainSeconds >= 1) {
        label_time->setText(QStringLiteral("对方还有%1秒响应").arg(m_remainSeconds));
        --m_remainSeconds;
        return;
    }
    // Stopped before the port is told, so that later ticks do not report the same timeout again.
    countdownTimer->stop();
    // A copy, so both calls below carry the same side even if the first one leads to a change of
    // m_bOther.
    const bool bOther = m_bOther;
    VRoomPort& room = VLiveSession::room();
    room.evenWheatChangeWaitResponseWidgetForAudience(1, VFightInvite(), bOther);
    room.evenWheatShowWaitResponseWidgetForAudience(5, 2, VFightInvite(), bOther);
}

void vEvenWheatWaitResponseWidget::sltRunTimerToHide()
{
    if (m_hideSeconds < 1) {
        hideTimer->stop();
        close();
        return;
    }
    --m_hideSeconds;
}

// Freezes the bar on its outcome: neither timer runs afterwards, and the bar stays until
// startHideCountdown is called, which replaces the seconds stored here with its own argument.
void vEvenWheatWaitResponseWidget::prepareHide(int seconds)
{
    stopTimer();
    m_hideSeconds = seconds;
    // The hide countdown starts afresh with startHideCountdown.
    hideTimer->stop();
}

// The sentence names just the other side. A refusal with bOther true and inviter A reads "我方主播拒绝了
// A 的连麦"; with bOther false and invitee B it reads "对方主播 B 拒绝了连麦".
void vEvenWheatWaitResponseWidget::onAudienceOutcome(int type, const VFightInvite& invite, bool bOther)
{
    const QString ours = bOther ? QStringLiteral("我方主播") : QStringLiteral("对方主播");
    const QString invitee = bOther ? QString() : QStringLiteral(" %1 ").arg(waitYellowName(invite.inviteeName));
    const QString inviter = bOther ? QStringLiteral(" %1 的").arg(waitYellowName(invite.inviterName)) : QString();
    switch (type) {
    // No answer: the text uses neither name, so an empty invite is enough for this type.
    case 1:
        label_name->setText(QStringLiteral("由于%1无应答，连麦取消").arg(ours));
        break;
    case 2:
        // All three at once: a name's own "%1" stays text.
        label_name->setText(QStringLiteral("%1%2拒绝了%3连麦").arg(ours, invitee, inviter));
        break;
    case 3:
        label_name->setText(QStringLiteral("%1%2同意了%3连麦，开启连麦").arg(ours, invitee, inviter));
        break;
    // An unknown type leaves the text as it is and the countdown running, because it returns
    // before prepareHide.
    default:
        return;
    }
    prepareHide(1);
}

void vEvenWheatWaitResponseWidget::onAnchorStart(const QString& userId, const QString& userName, int waitFightDuration)
{
    // Kept for cancelInvitation, which has to tell the server whose invitation is withdrawn.
    m_peerUserId = userId;
    m_remainSeconds = waitFightDuration;
    label_name->setText(QStringLiteral("我对%1发起了连麦。").arg(userName.toHtmlEscaped()));
    label_time->show();
    label_time->setStyleSheet(QStringLiteral("color: #FFE870;"));
    // Shows the full number before any tick. A following restartCountdown writes the same number
    // again, as sltRunTimer writes before it lowers the count.
    label_time->setText(QStringLiteral("对方还有%1秒响应").arg(waitFightDuration));
    pushButton_cancel->show();
}

// Puts the result in the time label and leaves the sentence about the invitation above it. The
// cancel button goes, since an answered or expired invitation can no longer be withdrawn; that
// also makes the bar ignore sigCloseEvenWheatSomeWidget.
void vEvenWheatWaitResponseWidget::onAnchorOutcome(int type)
{
    struct Outcome
    {
        const char* style;
        QString text;
        int hideSeconds;
    };
    Outcome outcome;
    switch (type) {
    case 1:
        outcome = { "color: #FFE870;", QStringLiteral("对方无应答,换一个试试吧"), 5 };
        break;
    case 2:
        outcome = { "color: #FF6275;", QStringLiteral("对方拒绝你的连麦"), 5 };
        break;
    case 3:
        outcome = { "color: #5FFFDB;", QStringLiteral("匹配成功"), 1 };
        break;
    // Has to return here: style and hideSeconds of outcome hold no value until one of the cases
    // assigns them.
    default:
        return;
    }
    label_time->setStyleSheet(QLatin1String(outcome.style));
    label_time->setText(outcome.text);
    pushButton_cancel->hide();
    prepareHide(outcome.hideSeconds);
}

void vEvenWheatWaitResponseWidget::cancelInvitation()
{
    // Stopped before the request goes out, so the countdown cannot report a missing answer while
    // the cancelling is under way.
    stopTimer();
    // The handlers log the peer this request was for, even if onAnchorStart has stored another one
    // by the time the reply comes. Both outcomes are only logged; the bar's text and visibility do
    // not change here.
    const QString peer = m_peerUserId;
    VLiveSession::room()
        .cancelConnectMic(peer)
        .then(this,
              [peer](const KxServerResponse& reply) {
                  if (reply.code == 1)
                      qInfo() << "cancelInviteFight success" << peer;
                  else
                      qInfo() << "cancelInviteFight fail1" << promiseErrorMessage(reply) << reply.code << peer;
              })
        .fail(this, [peer](const KxPromiseError& e) {
            qInfo() << "cancelInviteFight fail2" << e.message() << e.code() << peer;
        });
}
