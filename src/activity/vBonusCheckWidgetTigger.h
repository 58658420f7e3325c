/*
 * Adds nothing to the shared grab popup except the choice of skin.
 */
#pragma once

#include "vBonusCheckWidget.h"

// Grab popup, second skin.
class vBonusCheckWidgetTigger : public vBonusCheckPopup
{
    Q_OBJECT
public:
    explicit vBonusCheckWidgetTigger(QWidget* parent = nullptr);
    ~vBonusCheckWidgetTigger() override;
};
