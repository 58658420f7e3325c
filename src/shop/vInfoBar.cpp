#include "vInfoBar.h"

vInfoBar::vInfoBar(QWidget* parent)
    : QWidget(parent)
{
}
