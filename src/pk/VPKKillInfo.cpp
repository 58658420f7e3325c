#include "VPKKillInfo.h"

VPKKillInfo::VPKKillInfo(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(480, 240);
    hide();
}
