#include "RocketBoxWidget.h"

RocketBoxWidget::RocketBoxWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RocketBoxWidget"));
}

RocketBoxWidget::~RocketBoxWidget() = default;

void RocketBoxWidget::resetBox()
{
    hide();
}
