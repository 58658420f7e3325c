#include "vBlindBoxTaskPopup.h"

#include <QDebug>

vBlindBoxTaskPopup::vBlindBoxTaskPopup(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vBlindBoxTaskPopup"));
}

vBlindBoxTaskPopup::~vBlindBoxTaskPopup() = default;

