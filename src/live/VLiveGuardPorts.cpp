// What the guard widgets ask of the live manager.
#include "VLiveMgr.h"

// Hands out a copy of the fans group record and announces changes to it through signals.
FansGroupData VLiveMgr::guardData()
{
    return fansGroupData;
}

// Emits nothing itself; updateFansGroupData is the separate notice.
void VLiveMgr::storeGroupName(const QString& name)
{
    fansGroupData.fansGroupName = name;
    fansGroupName = name;
    if (ownFansGroupData.liveUserId == fansGroupData.liveUserId)
        ownFansGroupData.fansGroupName = name;
}

void VLiveMgr::updateFansGroupData()
{
    emit sigUpdateFansGroupData();
}

void VLiveMgr::showGuardsPay(int index)
{
    emit sigShowGuardsPay(index);
}
