#include "vDragonTitle.h"

vDragonTitle::vDragonTitle(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vDragonTitle"));
}

vDragonTitle::~vDragonTitle() = default;
