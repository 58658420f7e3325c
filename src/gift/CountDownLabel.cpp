/*
 * Shows the time left and lowers it with a repeating timer. The constructor and each timeout go
 * through sltCountDown, which displays the value first and lowers it afterwards; once nothing is
 * left, it asks the gift manager for fresh goods instead.
 */
#include "CountDownLabel.h"

#include "ui_CountDownLabel.h"
#include "vGiftManager.h"

#include <QLabel>
#include <QStyle>

namespace {

constexpr int kCountDownStepSeconds = 2;
const QString kCountDownUnderAMinute = QStringLiteral("不足1分钟");

// The badge text of a positive number of seconds.
QString countDownText(qint64 seconds)
{
    const qint64 days = seconds / 86400;
    const qint64 rest = seconds - days * 86400;
    const qint64 hours = rest / 3600;
    const qint64 minutes = (rest - hours * 3600) / 60;
    // Exactly 86400 seconds reads as 24 hours and 0 minutes, while 90000 seconds reads as 1 day
    // and 1 hour.
    if (days == 1 && hours == 0)
        return QStringLiteral("%1时%2分").arg(24).arg(0);
    if (days > 0)
        return QStringLiteral("%1天%2时").arg(days).arg(hours);
    if (hours > 0)
        return QStringLiteral("%1时%2分").arg(hours).arg(minutes);
    if (minutes > 0)
        return QStringLiteral("%1分").arg(minutes);
    return kCountDownUnderAMinute;
}

} // namespace

CountDownLabel::CountDownLabel(qint64 seconds, int status, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::CountDownLabel>())
    , m_remaining(seconds)
{
    ui->setupUi(this);
    connect(&m_timer, &QTimer::timeout, this, &CountDownLabel::sltCountDown);
    m_timer.setInterval(kCountDownStepSeconds * 1000);
    m_timer.start();
    ui->label_CountDownLabel->setProperty("status", status);
    // Style sheet rules that test a property are evaluated when a widget is polished, so a status
    // set after setupUi needs this renewed polish to show.
    ui->label_CountDownLabel->style()->unpolish(ui->label_CountDownLabel);
    ui->label_CountDownLabel->style()->polish(ui->label_CountDownLabel);
    // Fills the text at once instead of leaving the form's text for the first two seconds.
    sltCountDown();
}

CountDownLabel::~CountDownLabel() = default;

void CountDownLabel::sltCountDown()
{
    // An odd count steps past zero, as 1 becomes -1, so the test includes negative values.
    if (m_remaining <= 0) {
        // Asked again on every step until fresh goods replace the cell that holds this badge.
        vGiftManager::getInstance()->updateBagGoodsInfo(QString());
        ui->label_CountDownLabel->setText(kCountDownUnderAMinute);
        adjustSize();
        return;
    }
    ui->label_CountDownLabel->setText(countDownText(m_remaining));
    adjustSize();
    m_remaining -= kCountDownStepSeconds;
}
