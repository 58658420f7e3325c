#include "vPKBox.h"

vPKBox::vPKBox(QWidget* parent)
    : QWidget(parent)
{
    hide();
}
