// The chat safe-mode chooser's hooks into the live manager.
#include "VLiveMgr.h"
#include "VSafeChatLiveHooks.h"

void registerSafeChatLiveHooks()
{
    VSafeChatLiveHooks::getInstance()->centerOnLivePanel = [](QWidget* widget, int yOffset) {
        return VLiveMgr::getInstance()->centerOnLivePanel(widget, yOffset);
    };
}
