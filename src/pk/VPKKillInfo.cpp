#include "VPKKillInfo.h"

#include <QDebug>

VPKKillInfo::VPKKillInfo(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(480, 240);
    hide();
}

void VPKKillInfo::showKillMoment(int lead, int a, int b, int seconds, bool restore)
{
    qInfo() << "VPKKillInfo::showKillMoment" << lead << a << b << seconds << restore;
    m_lead = lead;
    m_a = a;
    m_b = b;
    m_seconds = seconds;
    show();
}

void VPKKillInfo::updateKillMoment(int lead, int a, int b, bool restore)
{
    qInfo() << "VPKKillInfo::updateKillMoment" << lead << a << b << restore;
    m_lead = lead;
    m_a = a;
    m_b = b;
    show();
}
