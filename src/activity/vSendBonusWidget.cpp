#include "vSendBonusWidget.h"

vSendBonusWidget::vSendBonusWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vSendBonusWidget"));
}

vSendBonusWidget::~vSendBonusWidget() = default;
