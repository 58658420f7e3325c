// The friend chat's requests of the live manager (VImPort).
#include "VLiveMgr.h"
#include "vUserListModel.h"

// Serves the friend chat through the VImPort interface with the manager's own models, signals and
// block list, doing the same work as the friend chat's hooks.
void VLiveMgr::removeGroupListUser(const QString& groupId)
{
    getGroupListModel()->removeUser(groupId);
}

void VLiveMgr::updataFriList(const QString& userId, const QString& remark)
{
    emit sigUpdataFriList(userId, remark);
}

VFollowAnchorInfoModel* VLiveMgr::followModel(int listType)
{
    return listType == 2 ? getUnLiveFollowAnchorModel() : getLiveFollowAnchorModel();
}

// Returns null for a type outside 1 to 4; the models stay owned by the manager.
vUserListModel* VLiveMgr::contactListModel(int groupType)
{
    switch (groupType) {
    case 1:
        return getStrangerListModel();
    case 2:
        return getFriendListModel();
    case 3:
        return getCloseFriendListModel();
    case 4:
        return getGroupListModel();
    default:
        return nullptr;
    }
}

QStringList VLiveMgr::blackFriendIds()
{
    return blackList;
}
