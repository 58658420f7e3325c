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
