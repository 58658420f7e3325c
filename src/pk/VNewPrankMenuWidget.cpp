#include "VNewPrankMenuWidget.h"

#include <QDebug>

VNewPrankMenuWidget::VNewPrankMenuWidget(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(360, 480);
    hide();
}

void VNewPrankMenuWidget::setPrankList()
{
    qInfo() << "VNewPrankMenuWidget::setPrankList";
}
