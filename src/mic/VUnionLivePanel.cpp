/*
 * Only fills in the chooser it derives from: two object names, a caption and a style sheet whose
 * selectors repeat pushButton_openUnionLive, so name and style must change together.
 */
#include "VUnionLivePanel.h"

VUnionLivePanel::VUnionLivePanel(QWidget* parent)
    : VUnionChannelChooser({ "pushButton_backToLiveOption", "pushButton_openUnionLive", "排麦",
                             "#pushButton_openUnionLive { color: white; font-size: 16px; border: none;"
                             " border-radius: 2px; background: #0078FF; }"
                             "#pushButton_openUnionLive:hover { background: rgb(28, 196, 252); }"
                             "#pushButton_openUnionLive:disabled { background: rgb(192, 192, 192); }" },
                           parent)
{
}
