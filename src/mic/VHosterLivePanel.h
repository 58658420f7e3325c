#pragma once

#include "VUnionChannelChooser.h"

// The host's union room: "进入直播间" joins the chosen channel as its host.
class VHosterLivePanel : public VUnionChannelChooser
{
    Q_OBJECT
public:
    explicit VHosterLivePanel(QWidget* parent = nullptr);
};
