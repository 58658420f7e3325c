#include "VSafeChatModeWidget.h"

#include "VInstanceOwner.h"

VSafeChatModeWidget* VSafeChatModeWidget::getInstance()
{
    return VInstanceOwner::instance<VSafeChatModeWidget>();
}

VSafeChatModeWidget::VSafeChatModeWidget()
{
    setObjectName(QStringLiteral("VSafeChatModeWidget"));
}

VSafeChatModeWidget::~VSafeChatModeWidget() = default;
