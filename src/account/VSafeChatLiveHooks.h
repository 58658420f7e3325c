#pragma once

#include <functional>

class QWidget;
class VInstanceOwner;

// What the chat safe-mode chooser asks of the live manager, which sits above
// this area. The live area fills it at start-up (registerSafeChatLiveHooks);
// an empty hook does nothing and is logged once.
struct VSafeChatLiveHooks
{
    static VSafeChatLiveHooks* getInstance();

    // VLiveMgr::centerOnLivePanel: centres the widget on a shown room window.
    std::function<bool(QWidget* widget, int yOffset)> centerOnLivePanel;

    bool callCenterOnLivePanel(QWidget* widget, int yOffset) const;

private:
    friend class VInstanceOwner;
    VSafeChatLiveHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerSafeChatLiveHooks();
