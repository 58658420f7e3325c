#include "VGuardsHelp.h"

VGuardsHelp::VGuardsHelp(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VGuardsHelp"));
    hide();
}
