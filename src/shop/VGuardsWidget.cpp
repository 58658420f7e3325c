#include "VGuardsWidget.h"

#include <QDebug>

VGuardsWidget::VGuardsWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VGuardsWidget"));
}

VGuardsWidget::~VGuardsWidget() = default;

void VGuardsWidget::sltGetFansList()
{
    qInfo() << "VGuardsWidget::sltGetFansList";
}

void VGuardsWidget::sltExistGuards()
{
    qInfo() << "VGuardsWidget::sltExistGuards";
}

void VGuardsWidget::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    emit WidgetShow();
}
