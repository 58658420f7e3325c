#include "VPKKillRemind.h"

VPKKillRemind::VPKKillRemind(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(159, 28);
    hide();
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
