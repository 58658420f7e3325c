/*
 * Shows queued text lines one after another on a small strip, driven by one repeating timer. The
 * head of m_tips is the line on show and stays in the list until its timeout, so the duplicate
 * check covers it as well as the waiting lines. showGuardTips writes to the same label without
 * touching that queue.
 */
#include "vPKGuardTips.h"

#include <QDebug>
#include <QLabel>

namespace {
constexpr int kGuardTipsShownMs = 1000;
}

vPKGuardTips::vPKGuardTips(QWidget* parent)
    : QWidget(parent)
    , m_timer(this)
    , m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("vPKGuardTips"));
    setFixedHeight(35);
    resize(161, 35);
    m_text->setObjectName(QStringLiteral("label_2"));
    m_text->setGeometry(16, 6, 146, 24);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setTextFormat(Qt::PlainText);
    m_timer.setInterval(kGuardTipsShownMs);
    connect(&m_timer, &QTimer::timeout, this, &vPKGuardTips::sltTimeout);
}

void vPKGuardTips::showTips(const QString& giftId, const QString& message)
{
    qInfo() << "vPKGuardTips::showTips" << giftId;
    // Must run before the append: an empty queue means no queued line is on show; otherwise the
    // message waits its turn.
    if (m_tips.isEmpty())
        displayTips(message);
    for (const auto& tip : qAsConst(m_tips)) {
        if (tip.first == giftId)
            return;
    }
    m_tips.append({giftId, message});
    m_timer.start();
}

QString vPKGuardTips::shownText() const { return m_text->text(); }

QStringList vPKGuardTips::queuedGiftIds() const
{
    QStringList ids;
    for (const auto& tip : m_tips)
        ids << tip.first;
    return ids;
}

void vPKGuardTips::displayTips(const QString& message)
{
    m_text->setText(message);
    show();
}

// The line on show is done: the next one, or the strip hides.
void vPKGuardTips::sltTimeout()
{
    // With A and B queued, one timeout drops A and displays B; the next drops B, stops the timer
    // and hides.
    if (!m_tips.isEmpty())
        m_tips.removeFirst();
    if (m_tips.isEmpty()) {
        m_timer.stop();
        emit sigPkGuardTipsHide(true);
        hide();
        return;
    }
    displayTips(m_tips.first().second);
}

void vPKGuardTips::showGuardTips(bool status)
{
    if (status)
        m_text->setText(QStringLiteral("神秘人携带守护符"));
    setVisible(status);
}
