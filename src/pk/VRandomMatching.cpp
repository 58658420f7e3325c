#include "VRandomMatching.h"

#include <QDebug>

VRandomMatching::VRandomMatching(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(240, 80);
    hide();
}

void VRandomMatching::stop()
{
    qInfo() << "VRandomMatching::stop";
}
