// What the online-list rows and their user menu ask: the badge painters, the
// vests, the users on the mic, the search result's hiding, the private chat,
// the close-friend mark and the report dialog.
#include "getWaistcoatImage.h"
#include "vAchieveLeveIIcon.h"
#include "VFunLevelIcon.h"
#include "VLiveMgr.h"

void VLiveMgr::paintFunLevel(QPainter* painter, int& x, int y, int funLevel)
{
    VFunLevelIcon::paintFunLevel(painter, x, y, funLevel, true);
}

void VLiveMgr::paintAchievement(QPainter* painter, int& x, int y, int level)
{
    vAchieveLeveIIcon::makeAchievePixmap(painter, x, y, level);
}

QString VLiveMgr::waistcoatImage(int jobId, int sex)
{
    return getWaistcoatImage(jobId, sex);
}

QStringList VLiveMgr::usersOnMic()
{
    QStringList ids;
    for (const MicListEntry& entry : getMicUserIds())
        ids << entry.userId;
    return ids;
}

void VLiveMgr::hideSearchResult()
{
    emit sigHideSearchResult();
}

void VLiveMgr::beginPrivateChat(const QString& userId, bool onlyAddModel)
{
    emit sigBeginPrivateChat(userId, onlyAddModel);
}

void VLiveMgr::addCloseFriend(const QString& userId)
{
    AddCloseFriend(userId);
}
