#include "vEvenWheatAcceptorWidget.h"

vEvenWheatAcceptorWidget::vEvenWheatAcceptorWidget(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(300, 169);
    hide();
}
