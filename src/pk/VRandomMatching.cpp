#include "VRandomMatching.h"

#include <QDebug>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

VRandomMatching::VRandomMatching(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_timer(new QTimer(this))
{
    setFixedSize(240, 80);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    m_label->setAlignment(Qt::AlignCenter);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &VRandomMatching::sltRunTimer);
    hide();
}

void VRandomMatching::setOther(bool bOther) { m_other = bOther; }
void VRandomMatching::setFailWait(bool bFailWait) { m_failWait = bFailWait; }

void VRandomMatching::startMatching(int waitFightDuration)
{
    m_seconds = waitFightDuration;
    m_label->setText(QStringLiteral("正在匹配中…(%1s)").arg(m_seconds));
    m_timer->start();
}

void VRandomMatching::showResult(bool bFail, bool bOther)
{
    m_other = bOther;
    m_timer->stop();
    m_label->setText(bFail ? QStringLiteral("对方拒绝了PK") : QStringLiteral("对方同意了PK"));
}

void VRandomMatching::stop()
{
    m_timer->stop();
}

QString VRandomMatching::text() const
{
    return m_label->text();
}

void VRandomMatching::sltRunTimer()
{
    if (--m_seconds > 0) {
        m_label->setText(QStringLiteral("正在匹配中…(%1s)").arg(m_seconds));
        return;
    }
    m_timer->stop();
    if (m_failWait)
        qInfo() << "VRandomMatching: matching ended";
    hide();
}
