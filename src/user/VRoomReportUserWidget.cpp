#include "VRoomReportUserWidget.h"

#include "VInstanceOwner.h"

#include <QDebug>

VRoomReportUserWidget* VRoomReportUserWidget::getInstance()
{
    return VInstanceOwner::instance<VRoomReportUserWidget>();
}

VRoomReportUserWidget::VRoomReportUserWidget() = default;

VRoomReportUserWidget::~VRoomReportUserWidget() = default;

void VRoomReportUserWidget::openReport(const QString& userId, const QString& userName, int entrance)
{
    qInfo() << "VRoomReportUserWidget::openReport not built yet" << userId << userName.size() << entrance;
}
