#include "VPKKillRemind.h"

VPKKillRemind::VPKKillRemind(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(159, 28);
    hide();
}

void VPKKillRemind::showRemind(int seconds)
{
    m_seconds = seconds;
    m_started = false;
    show();
}

void VPKKillRemind::showKillMomentStarted()
{
    m_started = true;
    show();
}

bool VPKKillRemind::isShowing() const
{
    return m_showing;
}

void VPKKillRemind::sltPkkillRemindShow(bool isShow)
{
    m_showing = isShow;
    setVisible(isShow);
}
