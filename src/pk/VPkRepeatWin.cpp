#include "VPkRepeatWin.h"

VPkRepeatWin::VPkRepeatWin(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(30);
    hide();
}
