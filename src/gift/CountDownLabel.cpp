#include "CountDownLabel.h"

#include "vGiftManager.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

CountDownLabel::CountDownLabel(qint64 seconds, int status, QWidget* parent) : QWidget(parent), m_remaining(seconds)
{
    setObjectName(QStringLiteral("CountDownLabel"));
    resize(70, 16);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label_CountDownLabel"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setProperty("status", status);
    m_label->setStyleSheet(QStringLiteral(
        "QLabel#label_CountDownLabel { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0097F5, stop:1 #0773FF);"
        " border-radius: 6px; padding-left: 3px; padding-right: 3px; padding-top: -2px; color: white;"
        " font: 8px \"微软雅黑\"; }"
        "QLabel#label_CountDownLabel[status=\"1\"] { background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 #FF0BD7, stop:1 #FF005D); }"));
    layout->addWidget(m_label);
    connect(&m_timer, &QTimer::timeout, this, &CountDownLabel::sltCountDown);
    m_timer.setInterval(2000);
    m_timer.start();
    sltCountDown();
}

QString CountDownLabel::countDownText(qint64 seconds)
{
    if (seconds <= 0)
        return QStringLiteral("不足1分钟");
    const qint64 days = seconds / 86400;
    const qint64 rest = seconds - days * 86400;
    const qint64 hours = rest / 3600;
    const qint64 minutes = (rest - hours * 3600) / 60;
    if (days > 0 && (days != 1 || hours != 0))
        return QStringLiteral("%1天%2时").arg(days).arg(hours);
    if (days == 1)
        return QStringLiteral("%1时%2分").arg(24).arg(0);
    if (hours > 0)
        return QStringLiteral("%1时%2分").arg(hours).arg(minutes);
    if (minutes > 0)
        return QStringLiteral("%1分").arg(minutes);
    return QStringLiteral("不足1分钟");
}

void CountDownLabel::sltCountDown()
{
    m_label->setText(countDownText(m_remaining));
    adjustSize();
    if (m_remaining > 0) {
        m_remaining -= 2;
        return;
    }
    // Once at the end: the package refresh replaces the goods.
    m_timer.stop();
    vGiftManager::getInstance()->updateBagGoodsInfo(QString());
}
