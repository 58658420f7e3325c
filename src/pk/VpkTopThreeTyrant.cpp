#include "VpkTopThreeTyrant.h"

VpkTopThreeTyrant::VpkTopThreeTyrant(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(60);
    hide();
}
