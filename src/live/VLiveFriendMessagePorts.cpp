// The friends and messages panel's requests of the live manager.
#include "VLiveMgr.h"

void VLiveMgr::reloadFriendLists()
{
    getCloseFriendPageList();
    getFriendPageList();
}
