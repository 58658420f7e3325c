#pragma once

#include "VUnionChannelChooser.h"

// The host's choice of the union room to join.
class VHosterLivePanel : public VUnionChannelChooser
{
    Q_OBJECT
public:
    explicit VHosterLivePanel(QWidget* parent = nullptr);
};
