// Members whose work lands with later changes. Each logs its name and settles
// at once (or delivers nothing), so the class is complete and callers never wait.
#include "VLiveMgr.h"

#include <QDebug>

namespace {

void laterMember(const char* member)
{
    qInfo() << "VLiveMgr::" << member;
}
} // namespace

void VLiveMgr::updateLiveRoomLiveList(int) { laterMember("updateLiveRoomLiveList"); }

QMap<QString, stMallGift>& VLiveMgr::getMallGiftMap() { return mallGiftMap; }
