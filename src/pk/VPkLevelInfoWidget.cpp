#include "VPkLevelInfoWidget.h"

#include <QDebug>

VPkLevelInfoWidget::VPkLevelInfoWidget(QWidget* parent)
    : QWidget(parent)
{
    hide();
}

void VPkLevelInfoWidget::reload()
{
    qInfo() << "VPkLevelInfoWidget::reload";
}
