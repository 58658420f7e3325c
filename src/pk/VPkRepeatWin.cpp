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
}

void VPkRepeatWin::reset()
{
    m_shown = false;
}
