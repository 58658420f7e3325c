#include "VConnectMicType.h"

VConnectMicType::VConnectMicType(QWidget* parent)
    : QWidget(parent)
{
}

void VConnectMicType::reset()
{
}
