#include "VPKActionCenBar.h"

VPKActionCenBar::VPKActionCenBar(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(40);
    hide();
}
