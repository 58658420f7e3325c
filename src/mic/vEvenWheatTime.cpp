/*
 * Counts down to the start of a connect mic on a small card. The pace comes from the caller: each
 * updateTime call is one step, and the step that finds 0 closes the card.
 */
#include "vEvenWheatTime.h"

#include "VConnectMicForms.h"

#include <QLabel>
#include <QTimer>

vEvenWheatTime::vEvenWheatTime(QWidget* parent)
    : QWidget(parent)
    , countdownTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("vEvenWheatTime"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(300, 168);
    // Without this attribute a QWidget subclass would not paint the white background of its style
    // sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#vEvenWheatTime{background:#FFFFFF;border-radius:4px;}"));
    VConnectMicForms::label(this, "label_name", QStringLiteral("休闲连麦，准备好话题即将开始"), QRect(33, 30, 234, 22),
                            QStringLiteral("font-size:18px;color:#222324;"));
    label_num = VConnectMicForms::label(this, "label_num", QStringLiteral("倒计时：5s"), QRect(87, 90, 123, 25),
                                        QStringLiteral("font-size:24px;color:#4C58FF;"));
    connect(countdownTimer.data(), &QTimer::timeout, this, &vEvenWheatTime::sltRunTimer);
    hide();
}

// Writes first and lowers afterwards: from 5, five calls show 5, 4, 3, 2 and 1, and the sixth
// shows 0 and closes.
void vEvenWheatTime::updateTime()
{
    if (m_remainSeconds != 0) {
        label_num->setText(QStringLiteral("倒计时：%1").arg(m_remainSeconds));
        --m_remainSeconds;
        return;
    }
    countdownTimer->stop();
    label_num->setText(QStringLiteral("倒计时：%1").arg(0));
    close();
}

QString vEvenWheatTime::numText() const
{
    return label_num->text();
}

void vEvenWheatTime::sltRunTimer()
{
    countdownTimer->stop();
    close();
}
