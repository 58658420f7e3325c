/*
 * Asks the invited anchor about a connect-mic invitation and takes the question away when its time
 * is over. A caller names the inviter with setInviter and then starts the countdown; a tick a
 * second lowers the shared m_remainSeconds until sltRunTimer closes the prompt. The cancel button
 * and the session's sigCloseEvenWheatSomeWidget share one way out, which stops the timer before
 * closing.
 */
#include "vEvenWheatAcceptorWidget.h"

#include "VConnectMicForms.h"
#include "VLiveSession.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

vEvenWheatAcceptorWidget::vEvenWheatAcceptorWidget(QWidget* parent)
    : QWidget(parent)
    , countdownTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("vEvenWheatAcceptorWidget"));
    setFixedSize(300, 169);
    // The white card is a plain child because a QWidget subclass does not paint a style-sheet
    // background by itself. Created first, it stays below the labels and buttons that follow.
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("widget"));
    back->setGeometry(0, 0, 300, 169);
    back->setStyleSheet(QStringLiteral("#widget{background:#FFFFFF;border-radius:2px;}"));
    const QString font = QStringLiteral("font-family:\"微软雅黑\";font-size:16px;color:#000000;");
    VConnectMicForms::label(this, "label_Title", QStringLiteral("温馨提示"), QRect(118, 16, 66, 22), font)
        ->setAlignment(Qt::AlignCenter);
    label_Text = VConnectMicForms::label(this, "label_Text", QStringLiteral("主播 向你发起连麦申请，是否同意连麦"),
                                         QRect(19, 54, 262, 40), font);
    label_Text->setAlignment(Qt::AlignCenter);
    label_Text->setWordWrap(true);
    // The inviter's name comes from outside; as plain text, markup in it is shown and not
    // rendered.
    label_Text->setTextFormat(Qt::PlainText);
    QPushButton* closeButton = VConnectMicForms::plainButton(
        this, "pushButton_close", QStringLiteral("取消"), QRect(8, 128, 139, 33),
        QStringLiteral("QPushButton{background:rgba(245,247,250,100%);border:none;border-radius:4px;"
                       "font-size:14px;color:rgba(34,35,36,100%);}"));
    pushButton_ok = VConnectMicForms::plainButton(
        this, "pushButton_ok", QStringLiteral("同意"), QRect(153, 128, 139, 33),
        QStringLiteral("QPushButton{background:%1;border:none;border-radius:4px;font-size:14px;color:#FFFFFF;}")
            .arg(VConnectMicForms::titleGradient()));
    connect(countdownTimer.data(), &QTimer::timeout, this, &vEvenWheatAcceptorWidget::sltRunTimer);
    // Agreeing sends nothing here: the prompt only closes.
    connect(pushButton_ok, &QPushButton::clicked, this, [this] {
        pushButton_ok->setEnabled(false);
        close();
    });
    const auto stopAndClose = [this] {
        stopTimer();
        close();
    };
    connect(closeButton, &QPushButton::clicked, this, stopAndClose);
    connect(VLiveSession::getInstance(), &VLiveSession::sigCloseEvenWheatSomeWidget, this, stopAndClose);
    // An explicit hide keeps the prompt from appearing together with its parent.
    hide();
}

void vEvenWheatAcceptorWidget::setInviter(const QString& inviterId, const QString& inviterName)
{
    label_Text->setText(QStringLiteral("%1 向你发起连麦申请，是否同意连麦").arg(inviterName));
    m_inviterId = inviterId;
    // A click on agree disables the button, so each new inviter has to enable it again.
    pushButton_ok->setEnabled(true);
}

// The first tick comes a second after the start, hence the one taken off: for 3 the count is 2,
// the ticks leave 1 and 0, and the third tick finds 0 and closes, three seconds after the start.
void vEvenWheatAcceptorWidget::startCountdown(int seconds)
{
    m_remainSeconds = seconds;
    if (seconds <= 0) {
        countdownTimer->stop();
        close();
    } else {
        m_remainSeconds = seconds - 1;
    }
    countdownTimer->start(1000);
}

void vEvenWheatAcceptorWidget::stopTimer()
{
    if (countdownTimer->isActive())
        countdownTimer->stop();
}

bool vEvenWheatAcceptorWidget::isCounting() const
{
    return countdownTimer->isActive();
}

QString vEvenWheatAcceptorWidget::text() const
{
    return label_Text->text();
}

void vEvenWheatAcceptorWidget::sltRunTimer()
{
    if (m_remainSeconds <= 0) {
        countdownTimer->stop();
        close();
    }
    --m_remainSeconds;
}
