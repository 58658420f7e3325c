/*
 * A fixed 160 x 30 strip, initially hidden, whose stop only logs.
 */
#include "VPkTime.h"

#include <QDebug>

VPkTime::VPkTime(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(160, 30);
    hide();
}

void VPkTime::stop()
{
    qInfo() << "VPkTime::stop";
}
