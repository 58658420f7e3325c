#include "VChatGiftHooks.h"

#include "HornRandom.h"
#include "VGiftLiveHooks.h"
#include "VLiveMgr.h"

#include <QWidget>

void registerChatGiftHooks()
{
    VGiftLiveHooks::getInstance()->showHornChooser = [](QWidget* owner, const QString& giftId) {
        // One chooser per owner, a window of its own in the owner's tree.
        auto* chooser = owner->findChild<HornRandom*>(QString(), Qt::FindDirectChildrenOnly);
        if (!chooser) {
            chooser = new HornRandom(owner);
            chooser->setWindowFlags(chooser->windowFlags() | Qt::Window);
        }
        chooser->requestContents(giftId);
        // Over the room window when there is one.
        VLiveMgr::getInstance()->centerOnLivePanel(chooser, 0);
        chooser->show();
        chooser->raise();
    };
}
