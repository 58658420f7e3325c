// What the vote windows ask of the live manager and the gift manager.
#include "CooldownGiftType.h"
#include "vGiftManager.h"
#include "VLiveMgr.h"

stVotingInfo VLiveMgr::currentVotingInfo()
{
    return votingInfo;
}

void VLiveMgr::updateCooldownGiftData(int cooldownType, const QString& giftId, bool enterRoom)
{
    emit vGiftManager::getInstance()->sigUpdateCooldownGiftData(CooldownGiftType(cooldownType), giftId, enterRoom);
}
