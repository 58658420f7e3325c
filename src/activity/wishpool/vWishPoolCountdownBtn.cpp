/*
 * Runs a five-second countdown shown both as the button's text and as a ring around it.
 * startCountdown sets the count, draws it and starts the timer; each tick lowers the count and
 * redraws through showCount, and a click sets it back to the start. The owner learns of clicks and
 * of the end through two signals, so no gift is sent here.
 */
#include "vWishPoolCountdownBtn.h"

#include "vAnnularProgress.h"

#include <QPushButton>

namespace {
constexpr int kTickMs = 1000;
// Ties the ring to the count: 5 * 20 = 100 at the start, 2 * 20 = 40 with two seconds left. It
// must change together with kSeconds.
constexpr int kPercentPerSecond = 20;
} // namespace

vWishPoolCountdownBtn::vWishPoolCountdownBtn(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vWishPoolCountdownBtn"));
    resize(64, 64);
    m_ring = new vAnnularProgress(this);
    m_ring->setObjectName(QStringLiteral("annularProgressbar"));
    m_ring->setGeometry(0, 0, 64, 64);
    m_ring->setFactors(1.0, 1.0, 0.8);
    QConicalGradient gradient;
    gradient.setAngle(90);
    gradient.setColorAt(0.0, QColor(17, 159, 198));
    gradient.setColorAt(1.0, QColor(37, 224, 199));
    m_ring->setGradient(gradient, true);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setGeometry(5, 5, 54, 54);
    m_button->setStyleSheet(QStringLiteral(
        "QPushButton#pushButton { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgba(44, 233, 208, 1), "
        "stop:1 rgba(21, 174, 216, 1)); border: none; border-radius: 27px; }"));
    m_button->raise();
    m_button->setText(QStringLiteral("连击\n%1s").arg(m_count));
    connect(m_button, &QPushButton::clicked, this, &vWishPoolCountdownBtn::sltResetCountdown);
    connect(&m_timer, &QTimer::timeout, this, &vWishPoolCountdownBtn::sltTimeoutHandle);
}

void vWishPoolCountdownBtn::showCount()
{
    m_button->setText(QStringLiteral("连击\n%1s").arg(m_count));
    m_ring->setValue(m_count * kPercentPerSecond);
}

void vWishPoolCountdownBtn::startCountdown()
{
    m_count = kSeconds;
    showCount();
    m_timer.start(kTickMs);
    show();
}

// The gift goes out before the count starts again; the tick keeps its phase.
void vWishPoolCountdownBtn::sltResetCountdown()
{
    emit sigBtnClick();
    m_count = kSeconds;
    showCount();
    show();
}

void vWishPoolCountdownBtn::sltTimeoutHandle()
{
    // Zero is still shown for one tick: the texts run 5, 4, 3, 2, 1, 0, and the sixth tick reaches
    // -1 and hides the button.
    --m_count;
    if (m_count < 0) {
        emit sigBtnHide();
        m_timer.stop();
        m_count = kSeconds;
        hide();
        return;
    }
    showCount();
}
