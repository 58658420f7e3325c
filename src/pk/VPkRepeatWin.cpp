#include "VPkRepeatWin.h"

#include <QDebug>

VPkRepeatWin::VPkRepeatWin(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(30);
    hide();
}

void VPkRepeatWin::setScore(int own, int opponent)
{
    qInfo() << "VPkRepeatWin::setScore" << own << opponent;
    m_shown = true;
    m_own = own;
    m_peer = opponent;
}

void VPkRepeatWin::reset()
{
    m_shown = false;
    m_own = 0;
    m_peer = 0;
}
