// What the user card asks: the room button, the guard badge, the guard-group
// names and the noble pictures.
#include "VFansClubName.h"
#include "VLiveMgr.h"
#include "vLiveRoomButton.h"
#include "vNobleManager.h"

// Members of VLiveMgr that build the room button and the guard badge as plain QWidget pointers,
// fill them in later calls, and hand out the fans group names and the noble image URL. Each set
// member acts only on the widget class that its make member creates.
QWidget* VLiveMgr::makeRoomButton(QWidget* parent)
{
    return new vLiveRoomButton(parent);
}

void VLiveMgr::setRoomButtonUser(QWidget* button, const QString& userId)
{
    if (auto* roomButton = qobject_cast<vLiveRoomButton*>(button))
        roomButton->setUserId(userId);
}

QWidget* VLiveMgr::makeGuardBadge(QWidget* parent)
{
    return new VFansClubName(parent);
}

void VLiveMgr::setGuardBadge(QWidget* badge, const QString& name, int days)
{
    // Null or another widget class is skipped silently.
    if (auto* clubName = qobject_cast<VFansClubName*>(badge)) {
        clubName->setName(name);
        clubName->setGuardDays(days);
    }
}

QString VLiveMgr::roomFansGroupName()
{
    // A field separate from ownFansGroupData.fansGroupName below; returned by value, so the
    // caller's copy does not follow later changes.
    return fansGroupName;
}

QString VLiveMgr::ownFansGroupName()
{
    return ownFansGroupData.fansGroupName;
}

QString VLiveMgr::nobleImageUrl(int nobleId, int kind)
{
    return vNobleManager::getInstance()->getNobleImageUrl(nobleId, kind);
}
