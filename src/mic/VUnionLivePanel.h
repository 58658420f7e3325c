#pragma once

#include "VUnionChannelChooser.h"

// The union channel choice before a union live.
class VUnionLivePanel : public VUnionChannelChooser
{
    Q_OBJECT
public:
    explicit VUnionLivePanel(QWidget* parent = nullptr);
};
