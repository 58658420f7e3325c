#include "vCloakButton.h"

vCloakButton::vCloakButton()
{
    setObjectName(QStringLiteral("vCloakButton"));
    setFixedSize(48, 48);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("勇士斗篷"));
}
