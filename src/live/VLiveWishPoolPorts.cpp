// The gift sends' anonymous flag, which the wish pool reads and sets.
#include "vGiftManager.h"
#include "VLiveMgr.h"

bool VLiveMgr::isAnonymousSend()
{
    return vGiftManager::getInstance()->isAnonymousSend();
}

void VLiveMgr::setAnonymousSend(bool anonymous)
{
    vGiftManager::getInstance()->setAnonymousSend(anonymous);
}
