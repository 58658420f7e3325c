/*
 * Shows how a random invitation goes: waiting, then an answer or the lack of one, then closed. One
 * timer and one counter, m_remainSeconds, serve both the wait and the display of the result, and
 * m_resultShown tells sltRunTimer which of the two is running. Set the side and the fail-wait flag
 * before startMatching, since the texts and the end of the wait depend on them.
 */
#include "vEvenWheatRandomMatching.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>

namespace {

const QString kMystery = QStringLiteral(" <font color=#ffff00>神秘人</font> ");
const QString kMysteryOf = QStringLiteral(" <font color=#ffff00>神秘人</font> 的");
const QString kOtherMystery = QStringLiteral("对方主播 <font color=#ffff00>神秘人</font> ");
const QString kOurs = QStringLiteral("我方主播");

} // namespace

vEvenWheatRandomMatching::vEvenWheatRandomMatching(QWidget* parent)
    : QWidget(parent)
    , countdownTimer(new QTimer(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* back = new QLabel(this);
    back->setObjectName(QStringLiteral("label"));
    back->setGeometry(0, 0, 394, 72);
    back->setStyleSheet(QStringLiteral("QLabel{background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 "
                                       "rgba(105,64,255,80%), stop:1 rgba(68,142,243,80%));border-radius:14px;}"));
    label_name = new QLabel(QStringLiteral("休闲连麦，准备好话题和对方唠嗑吧~"), this);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_name->setGeometry(10, 10, 376, 20);
    label_name->setTextFormat(Qt::RichText);
    label_name->setStyleSheet(QStringLiteral("font-family:\"微软雅黑\";font-size:14px;color:#FFFFFF;"));
    auto* cancel = new QPushButton(QStringLiteral("取消匹配"), this);
    cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    cancel->setGeometry(305, 42, 80, 24);
    cancel->setStyleSheet(QStringLiteral("QPushButton{background:#FFFFFF;border:none;border-radius:12px;"
                                         "font-family:\"微软雅黑\";font-size:12px;color:#4C66FF;}"));
    auto* timeRow = new QWidget(this);
    timeRow->setObjectName(QStringLiteral("widget_time"));
    timeRow->setGeometry(10, 48, 287, 12);
    auto* layout = new QHBoxLayout(timeRow);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(new QSpacerItem(40, 12, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* time = new QLabel(QStringLiteral("随机匹配中：30s"), timeRow);
    time->setObjectName(QStringLiteral("label_time"));
    time->setMinimumSize(92, 12);
    time->setFixedHeight(12);
    time->setStyleSheet(QStringLiteral("font-family:\"微软雅黑\";font-size:12px;color:#FFE13E;"));
    layout->addWidget(time);

    // The slim form of the bar: one line of text.
    setFixedSize(360, 30);
    // The backdrop and the text were laid out for a larger bar, so both are resized with the
    // widget; the cancel button and the time row do not fit this form and stay hidden.
    back->setFixedSize(360, 30);
    label_name->move(10, 4);
    label_name->setFixedSize(340, 22);
    cancel->hide();
    timeRow->hide();
    time->hide();
    connect(countdownTimer.data(), &QTimer::timeout, this, &vEvenWheatRandomMatching::sltRunTimer);
    hide();
}

void vEvenWheatRandomMatching::setOtherSide(bool other)
{
    m_bOther = other;
}

void vEvenWheatRandomMatching::setFailWait(bool failWait)
{
    m_bFailWait = failWait;
}

// With 15, the step made at once leaves 14, the ticks bring it to 0 after 14 steps, and the 15th
// tick ends the wait.
void vEvenWheatRandomMatching::startMatching(int waitSeconds)
{
    // Has to be cleared before the step below; left over from an earlier result, it would make a
    // finished wait close the bar without the no-answer text.
    m_resultShown = false;
    m_remainSeconds = waitSeconds;
    label_name->setText(m_bOther
                            ? QStringLiteral("接收到 <font color=#ffff00>神秘人</font> 连麦，正在等待主播同意")
                            : QStringLiteral("主播对 <font color=#ffff00>神秘人</font> 连麦，正在等待对方主播同意"));
    sltRunTimer();
    countdownTimer->start(m_stepMs);
}

// Uses its own bOther and leaves m_bOther alone. A refusal reads "我方主播拒绝了 神秘人 的连麦" when bOther is
// true and "对方主播 神秘人 拒绝了连麦" when it is false.
void vEvenWheatRandomMatching::showResult(bool bFail, bool bOther)
{
    m_resultShown = true;
    // The step at once leaves 4, so the fifth tick closes the bar. Starting the timer again also
    // drops a wait still in progress.
    m_remainSeconds = 5;
    const QString actor = bOther ? kOurs : kOtherMystery;
    const QString whose = bOther ? kMysteryOf : QString();
    label_name->setText(
        (bFail ? QStringLiteral("%1拒绝了%2连麦") : QStringLiteral("%1同意了%2连麦，开启连麦")).arg(actor, whose));
    sltRunTimer();
    countdownTimer->start(m_stepMs);
}

void vEvenWheatRandomMatching::stopTimer()
{
    if (countdownTimer->isActive())
        countdownTimer->stop();
}

bool vEvenWheatRandomMatching::isCounting() const
{
    return countdownTimer->isActive();
}

QString vEvenWheatRandomMatching::nameText() const
{
    return label_name->text();
}

void vEvenWheatRandomMatching::sltRunTimer()
{
    if (m_remainSeconds >= 1) {
        --m_remainSeconds;
        return;
    }
    // The count is used up: a result has had its time, or the fail-wait flag asks for no text
    // after the wait.
    if (m_resultShown || m_bFailWait) {
        countdownTimer->stop();
        close();
        return;
    }
    // The wait ended without an answer. The timer keeps running and the same counter now times
    // this text: five ticks bring it from 5 to 0 and the sixth closes the bar.
    m_resultShown = true;
    m_remainSeconds = 5;
    label_name->setText(QStringLiteral("由于%1无应答，连麦取消").arg(m_bOther ? kOurs : kMystery));
}
