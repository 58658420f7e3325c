#include "vLoveBox.h"

vLoveBox::vLoveBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vLoveBox"));
}

vLoveBox::~vLoveBox() = default;

void vLoveBox::closeBox()
{
    hide();
}
