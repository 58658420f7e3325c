#include "VHosterLivePanel.h"

VHosterLivePanel::VHosterLivePanel(QWidget* parent)
    : VUnionChannelChooser({ "pushButton_hosterGoBack", "pushButton_hosterJoinRoom", "进入直播间",
                             "#pushButton_hosterJoinRoom { color: white; font-size: 16px; border: none;"
                             " border-radius: 2px; background: #0078FF; }"
                             "#pushButton_hosterJoinRoom:hover { background: #388BFF; }" },
                           parent)
{
}
