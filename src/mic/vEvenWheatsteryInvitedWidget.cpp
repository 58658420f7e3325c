/*
 * Builds the fixed-size prompt of an invitation and counts its seconds down on one repeating
 * timer. A caller gives the inviter with setInviter and the seconds with startCountdown; neither
 * shows the widget, which the constructor leaves hidden. Each tick runs sltRunTimer, which closes
 * the prompt once the seconds are used up. Refusing and the session's close signal stop the timer
 * and close too, while accepting only sends the request for the stored inviter and lets the
 * countdown go on.
 */
#include "vEvenWheatsteryInvitedWidget.h"

#include "VConnectMicForms.h"
#include "VLiveSession.h"
#include "VRoomPort.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>

vEvenWheatsteryInvitedWidget::vEvenWheatsteryInvitedWidget(QWidget* parent)
    : QWidget(parent)
    , countdownTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("vEvenWheatsteryInvitedWidget"));
    setFixedSize(260, 134);
    // A QWidget subclass paints its style sheet background only with this attribute; the id
    // selector below keeps that background off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#vEvenWheatsteryInvitedWidget{background:#FFFFFF;border-radius:4px;}"));
    const QString font = QStringLiteral("font-size:14px;color:#222324;");
    QLabel* text = VConnectMicForms::label(this, "label_txt", QStringLiteral("神秘人邀请你进行一场连麦，是否接受?"),
                                           QRect(16, 0, 211, 41), font);
    text->setMinimumWidth(205);
    text->setWordWrap(true);
    pushButton_sure = VConnectMicForms::plainButton(
        this, "pushButton_sure", QStringLiteral("接受"), QRect(16, 70, 109, 33),
        QStringLiteral("QPushButton{background:%1;border:none;border-radius:4px;font-size:14px;color:#FFFFFF;}")
            .arg(VConnectMicForms::titleGradient()));
    QPushButton* refuse = VConnectMicForms::plainButton(
        this, "pushButton_pclose", QStringLiteral("拒绝"), QRect(135, 70, 109, 33),
        QStringLiteral("QPushButton{background:#EBF1FA;border:none;border-radius:4px;font-size:14px;color:#222324;}"));
    pushButton_sure->setFixedSize(109, 33);
    refuse->setFixedSize(109, 33);
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("layoutWidget"));
    row->setGeometry(0, 110, 261, 22);
    auto* layout = new QHBoxLayout(row);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    // Equal expanding spacers on both sides keep the label in the middle of the row.
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    label_time = new QLabel(QStringLiteral("(15S)"), row);
    label_time->setObjectName(QStringLiteral("label_time"));
    label_time->setMinimumWidth(35);
    label_time->setAlignment(Qt::AlignCenter);
    label_time->setStyleSheet(font);
    layout->addWidget(label_time);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    VConnectMicForms::label(this, "label_marked", QString(), QRect(70, 145, 120, 10),
                            QStringLiteral("font-size:10px;color:rgba(0,0,0,50%);"));

    connect(countdownTimer.data(), &QTimer::timeout, this, &vEvenWheatsteryInvitedWidget::sltRunTimer);
    connect(pushButton_sure, &QPushButton::clicked, this, &vEvenWheatsteryInvitedWidget::agree);
    // Refusing sends nothing: the invitation runs out on its own.
    const auto stopAndClose = [this] {
        // close() alone would leave the timer ticking behind the hidden prompt.
        stopTimer();
        close();
    };
    connect(refuse, &QPushButton::clicked, this, stopAndClose);
    connect(VLiveSession::getInstance(), &VLiveSession::sigCloseEvenWheatSomeWidget, this, stopAndClose);
    hide();
}

void vEvenWheatsteryInvitedWidget::setInviter(const QString& inviterId)
{
    m_inviterId = inviterId;
    // agree() disabled the button for the last inviter, so a new one has to enable it again.
    pushButton_sure->setEnabled(true);
}

void vEvenWheatsteryInvitedWidget::startCountdown(int seconds)
{
    m_remainSeconds = seconds;
    // The direct call shows the first number without waiting a step. With 3 seconds: "(3S)" at
    // once, "(2S)" and "(1S)" after one and two steps, then "(0S)" and the close after three.
    sltRunTimer();
    countdownTimer->start(m_stepMs);
}

void vEvenWheatsteryInvitedWidget::stopTimer()
{
    if (countdownTimer->isActive())
        countdownTimer->stop();
}

bool vEvenWheatsteryInvitedWidget::isCounting() const
{
    return countdownTimer->isActive();
}

QString vEvenWheatsteryInvitedWidget::timeText() const
{
    return label_time->text();
}

void vEvenWheatsteryInvitedWidget::sltRunTimer()
{
    if (m_remainSeconds < 1) {
        countdownTimer->stop();
        label_time->setText(QStringLiteral("(0S)"));
        close();
        return;
    }
    label_time->setText(QStringLiteral("(%1S)").arg(m_remainSeconds));
    // Lowered after showing, so the field is one below the number on the label.
    --m_remainSeconds;
}

void vEvenWheatsteryInvitedWidget::agree()
{
    // One request per invitation: the button stays off, even after a failure, until setInviter
    // runs.
    pushButton_sure->setEnabled(false);
    // Copied because setInviter may change the member before the reply is logged.
    const QString inviterId = m_inviterId;
    VLiveSession::room()
        .agreeConnectMic(inviterId)
        .then(this, [inviterId](const KxServerResponse&) { qInfo() << "接受连麦成功" << inviterId; })
        .fail(this, [inviterId] { qInfo() << "接受连麦失败" << inviterId; });
}
