#include "NobilityBubble.h"

#include <QDebug>

NobilityBubble::NobilityBubble(QWidget* parent) : QWidget(parent) {}

void NobilityBubble::loadBubbles()
{
    qInfo() << "NobilityBubble::loadBubbles not built yet";
}
