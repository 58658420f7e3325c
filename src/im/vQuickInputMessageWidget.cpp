#include "vQuickInputMessageWidget.h"

#include <QDebug>

vQuickInputMessageWidget::vQuickInputMessageWidget(QWidget* parent) : QWidget(parent) {}

bool vQuickInputMessageWidget::containsTriggerText(const QString& text) const
{
    Q_UNUSED(text)
    return false;
}

void vQuickInputMessageWidget::loadData(int mode)
{
    qInfo() << "vQuickInputMessageWidget::loadData not built yet" << mode;
}

void vQuickInputMessageWidget::setMaxWidth(int width)
{
    setMaximumWidth(width);
}
