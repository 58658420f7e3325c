#include "VpkScheduleWidget.h"

#include <QDebug>
#include <QTimer>

VpkScheduleWidget::VpkScheduleWidget(QWidget* parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &VpkScheduleWidget::sltRunTimer);
    hide();
}

void VpkScheduleWidget::resizeBar(int width, int height)
{
    resize(width, height);
}

bool VpkScheduleWidget::isPunishmentOver() const
{
    return m_punish && m_seconds <= 0;
}

void VpkScheduleWidget::startPunishment(int seconds, int result)
{
    qInfo() << "VpkScheduleWidget::startPunishment" << seconds << result;
    m_punish = true;
    m_seconds = seconds;
    m_timer->start();
}

void VpkScheduleWidget::stopTimer()
{
    m_timer->stop();
}

void VpkScheduleWidget::sltRunTimer()
{
    if (--m_seconds <= 0)
        m_timer->stop();
}

void VpkScheduleWidget::sltActionBarTaopao(const QString& userId)
{
    qInfo() << "VpkScheduleWidget::sltActionBarTaopao" << userId;
}
