#include "vDragonButton.h"

vDragonButton::vDragonButton(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vDragonButton"));
}

vDragonButton::~vDragonButton() = default;
