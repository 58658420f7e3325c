#include "vDragonOver.h"

vDragonOver::vDragonOver(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vDragonOver"));
}

vDragonOver::~vDragonOver() = default;
