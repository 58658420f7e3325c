#pragma once

#include "VArrowPopup.h"

// The big-spender pop-up of the anchor block.
class VTyrantList : public VArrowPopup
{
    Q_OBJECT
public:
    explicit VTyrantList(QWidget* parent = nullptr);

    void applyRoomMode(int roomMode);
};
