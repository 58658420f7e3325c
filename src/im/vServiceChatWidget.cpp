#include "vServiceChatWidget.h"

#include <QDebug>

vServiceChatWidget::vServiceChatWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vServiceChatWidget"));
}

vServiceChatWidget::~vServiceChatWidget() = default;

void vServiceChatWidget::openServiceChat(bool bInRoom)
{
    qInfo() << "vServiceChatWidget::openServiceChat" << bInRoom;
}
