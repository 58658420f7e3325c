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

// The bar's texts and countdown come with the multi-anchor views.
void vMultiAnchorConnectMicStateWidget::setLeftSeconds(int seconds)
{
    qInfo() << "vMultiAnchorConnectMicStateWidget::setLeftSeconds" << seconds;
}

void vMultiAnchorConnectMicStateWidget::setState(int type, const QString& title, int state)
{
    qInfo() << "vMultiAnchorConnectMicStateWidget::setState" << type << title << state;
}
