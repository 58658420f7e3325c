#include "VpkScheduleWidget.h"

#include <QDebug>

VpkScheduleWidget::VpkScheduleWidget(QWidget* parent)
    : QWidget(parent)
{
    hide();
}

void VpkScheduleWidget::resizeBar(int width, int height)
{
    resize(width, height);
}

bool VpkScheduleWidget::isPunishmentOver() const
{
    qInfo() << "VpkScheduleWidget::isPunishmentOver";
    return true;
}

void VpkScheduleWidget::sltActionBarTaopao(const QString& userId)
{
    qInfo() << "VpkScheduleWidget::sltActionBarTaopao" << userId;
}
