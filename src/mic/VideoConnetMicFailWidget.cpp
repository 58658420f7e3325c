#include "VideoConnetMicFailWidget.h"

VideoConnetMicFailWidget::VideoConnetMicFailWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VideoConnetMicFailWidget"));
    hide();
}
