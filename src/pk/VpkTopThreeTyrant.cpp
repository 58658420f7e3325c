#include "VpkTopThreeTyrant.h"

#include <QDebug>

VpkTopThreeTyrant::VpkTopThreeTyrant(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(60);
    hide();
}

void VpkTopThreeTyrant::clear()
{
    qInfo() << "VpkTopThreeTyrant::clear";
}
