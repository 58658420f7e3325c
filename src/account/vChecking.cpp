#include "vChecking.h"

vChecking::vChecking(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("vChecking"));
}

vChecking::~vChecking() = default;
