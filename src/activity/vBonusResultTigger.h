#pragma once

#include "vBonusResult.h"

// Skin 2 of the red-envelope result.
class vBonusResultTigger : public vBonusResultPopup
{
    Q_OBJECT
public:
    explicit vBonusResultTigger(QWidget* parent = nullptr);
    ~vBonusResultTigger() override;
};
