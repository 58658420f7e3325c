// What the PK action bars ask of the live manager beyond its own members.
#include "VLiveMgr.h"

void VLiveMgr::prankPeer(const QString& peerId, bool isPeak)
{
    emit sigPrankPeer(peerId, isPeak);
}
