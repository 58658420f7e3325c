#include "vMultiAnchorConnectMicStateWidget.h"

#include <QDebug>

vMultiAnchorConnectMicStateWidget::vMultiAnchorConnectMicStateWidget(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(161, 28);
    resize(161, 28);
    hide();
}

void vMultiAnchorConnectMicStateWidget::reset()
{
    qInfo() << "vMultiAnchorConnectMicStateWidget::reset";
}
