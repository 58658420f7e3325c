#pragma once

#include "VUnionChannelChooser.h"

// The union and channel of a union live: "排麦" goes live there.
class VUnionLivePanel : public VUnionChannelChooser
{
    Q_OBJECT
public:
    explicit VUnionLivePanel(QWidget* parent = nullptr);
};
