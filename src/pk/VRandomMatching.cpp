/*
 * Runs a one-line banner through two phases on a single one-second timer: a countdown with the
 * waiting text, then a short outcome text, after which the widget closes. m_seconds holds the
 * ticks left in the current phase, and m_resultShown tells sltRunTimer which phase that is. The
 * owner sets the two flags before startMatching and shows the widget itself, since nothing here
 * calls show().
 */
#include "VRandomMatching.h"

#include "ui_VRandomMatching.h"

#include <QTimer>

namespace {

const QString kMystery = QStringLiteral(" <font color=#ffff00>神秘人</font> ");

QString matchingWaitText(bool other)
{
    return other ? QStringLiteral("接收到 <font color=#ffff00>神秘人</font> PK约战挑战，正在等待主播同意")
                 : QStringLiteral("主播对 <font color=#ffff00>神秘人</font> 发起了 PK约战，正在等待对方主播同意");
}

QString matchingNoAnswerText(bool other)
{
    return QStringLiteral("由于%1无应答，PK约战取消").arg(other ? QStringLiteral("我方主播") : kMystery);
}

QString matchingResultText(bool fail, bool other)
{
    const QString pattern
        = fail ? QStringLiteral("%1认怂，拒绝了%2PK约战") : QStringLiteral("%1同意了%2约战邀请，开启连麦PK");
    if (other)
        return pattern.arg(QStringLiteral("我方主播"), QStringLiteral(" <font color=#ffff00>神秘人</font> 的"));
    return pattern.arg(QStringLiteral("对方主播") + kMystery, QString());
}

} // namespace

VRandomMatching::VRandomMatching(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::VRandomMatching)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &VRandomMatching::sltRunTimer);
    setFixedSize(360, 30);
    ui->label->setFixedSize(360, 30);
    ui->label_name->move(10, 4);
    ui->label_name->setFixedSize(340, 22);
    // The texts carry font tags, so the label must read them as rich text.
    ui->label_name->setTextFormat(Qt::RichText);
    ui->pushButton_cancel->hide();
    ui->widget_time->hide();
}

VRandomMatching::~VRandomMatching()
{
    delete ui;
}

void VRandomMatching::setOther(bool bOther)
{
    m_other = bOther;
}
void VRandomMatching::setFailWait(bool bFailWait)
{
    m_failWait = bFailWait;
}

void VRandomMatching::startMatching(int waitFightDuration)
{
    m_resultShown = false;
    m_seconds = waitFightDuration;
    setText(matchingWaitText(m_other));
    sltRunTimer();
    m_timer->start(1000);
}

void VRandomMatching::showResult(bool bFail, bool bOther)
{
    m_resultShown = true;
    // The immediate tick takes this 1 to 0, so the timer's first tick, a second later, closes the
    // banner.
    m_seconds = 1;
    setText(matchingResultText(bFail, bOther));
    sltRunTimer();
    m_timer->start(1000);
}

void VRandomMatching::stop()
{
    if (m_timer->isActive())
        m_timer->stop();
}

bool VRandomMatching::isCounting() const
{
    return m_timer->isActive();
}

QString VRandomMatching::text() const
{
    return ui->label_name->text();
}

void VRandomMatching::setText(const QString& text)
{
    ui->label_name->setText(text);
}

void VRandomMatching::sltRunTimer()
{
    if (m_seconds >= 1) {
        --m_seconds;
        return;
    }
    if (m_resultShown || m_failWait) {
        m_timer->stop();
        close();
        return;
    }
    // Time ran out with no outcome, so this text stands in for a result. The timer keeps running:
    // one tick takes m_seconds from 1 to 0 and the next closes the banner, two seconds in all.
    m_resultShown = true;
    m_seconds = 1;
    setText(matchingNoAnswerText(m_other));
}
