// The live manager's rocket-box requests and signals, lent to the activity area.
#include "VLiveMgr.h"
#include "VRocketBoxHooks.h"

// Links VRocketBoxHooks and VLiveMgr in both directions: requests reach the manager through two
// callbacks, and two manager signals are relayed as the hooks' signals of the same name.
void registerRocketBoxHooks()
{
    VRocketBoxHooks* hooks = VRocketBoxHooks::getInstance();
    VLiveMgr* live = VLiveMgr::getInstance();
    hooks->updateInfoHook = [] { VLiveMgr::getInstance()->updateRocketBoxInfo(); };
    hooks->shareBoxHook = [](const QString& boxId) { VLiveMgr::getInstance()->shareAnnualCeremonyRocketBox(boxId); };
    // UniqueConnection keeps a second registration from delivering each update twice.
    QObject::connect(live, &VLiveMgr::sigRocketBoxInfoUpdate, hooks, &VRocketBoxHooks::sigRocketBoxInfoUpdate,
                     Qt::UniqueConnection);
    QObject::connect(live, &VLiveMgr::sigOpenRocketBox, hooks, &VRocketBoxHooks::sigOpenRocketBox,
                     Qt::UniqueConnection);
}
