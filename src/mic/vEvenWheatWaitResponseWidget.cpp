#include "vEvenWheatWaitResponseWidget.h"

vEvenWheatWaitResponseWidget::vEvenWheatWaitResponseWidget(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(394, 88);
    hide();
}
