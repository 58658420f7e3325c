#pragma once

#include "VArrowPopup.h"

// The nobles pop-up of the anchor block.
class VNobilityList : public VArrowPopup
{
    Q_OBJECT
public:
    explicit VNobilityList(QWidget* parent = nullptr);
};
