#include "vEvenWheatsteryInvitedWidget.h"

vEvenWheatsteryInvitedWidget::vEvenWheatsteryInvitedWidget(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(260, 134);
    hide();
}
