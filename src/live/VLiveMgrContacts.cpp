#include "VLiveMgr.h"

#include "VLiveNotReady.h"
#include "vUserInfoManager.h"

#include <QDebug>

QtPromise::QPromise<void> VLiveMgr::addFriend(const QString& friendId)
{
    Q_UNUSED(friendId)
    qInfo() << "VLiveMgr::addFriend";
}

QtPromise::QPromise<void> VLiveMgr::delFriend(const QString& friendId)
{
    Q_UNUSED(friendId)
    qInfo() << "VLiveMgr::delFriend";
}

QtPromise::QPromise<void> VLiveMgr::confirmAddFriend(const QString& friendId, bool passed)
{
    Q_UNUSED(friendId)
    Q_UNUSED(passed)
    qInfo() << "VLiveMgr::confirmAddFriend";
}

QtPromise::QPromise<void> VLiveMgr::setFriendRemark(const QString& userId, const QString& friendRemark)
{
    Q_UNUSED(userId)
    Q_UNUSED(friendRemark)
    qInfo() << "VLiveMgr::setFriendRemark";
}

QtPromise::QPromise<void> VLiveMgr::AddCloseFriend(const QString& friendId)
{
    Q_UNUSED(friendId)
    qInfo() << "VLiveMgr::AddCloseFriend";
}

QtPromise::QPromise<void> VLiveMgr::DelCloseFriend(const QString& friendId)
{
    Q_UNUSED(friendId)
    qInfo() << "VLiveMgr::DelCloseFriend";
}

QtPromise::QPromise<void> VLiveMgr::setCloseFriendRemark(const QString& friendId, const QString& friendRemark)
{
    Q_UNUSED(friendId)
    Q_UNUSED(friendRemark)
    qInfo() << "VLiveMgr::setCloseFriendRemark";
}

QtPromise::QPromise<void> VLiveMgr::getBlackFriendList()
{
    qInfo() << "VLiveMgr::getBlackFriendList";
}

QtPromise::QPromise<bool> VLiveMgr::addStrangerMsg(const QString& strangerId)
{
    Q_UNUSED(strangerId)
    return liveNotReady<bool>("addStrangerMsg");
}

QtPromise::QPromise<void> VLiveMgr::sendPrivateMsg(const QString& receiveId, const QString& msg)
{
    Q_UNUSED(receiveId)
    Q_UNUSED(msg)
    qInfo() << "VLiveMgr::sendPrivateMsg";
}

QtPromise::QPromise<void> VLiveMgr::getUserInfo(const QString& userId)
{
    Q_UNUSED(userId)
    qInfo() << "VLiveMgr::getUserInfo";
}

QtPromise::QPromise<void> VLiveMgr::requestStrangerInfo(const QStringList& userIds)
{
    Q_UNUSED(userIds)
    qInfo() << "VLiveMgr::requestStrangerInfo";
}

void VLiveMgr::getFriendPageList()
{
    qInfo() << "VLiveMgr::getFriendPageList";
}

void VLiveMgr::getCloseFriendPageList()
{
    qInfo() << "VLiveMgr::getCloseFriendPageList";
}

void VLiveMgr::getMyGroupInfoForContact()
{
    qInfo() << "VLiveMgr::getMyGroupInfoForContact";
}

void VLiveMgr::updateStrangerList()
{
    qInfo() << "VLiveMgr::updateStrangerList";
}

void VLiveMgr::addToFriendList(const QString& userId)
{
    Q_UNUSED(userId)
    qInfo() << "VLiveMgr::addToFriendList";
}

void VLiveMgr::addToCloseFriendList(const QString& userId)
{
    Q_UNUSED(userId)
    qInfo() << "VLiveMgr::addToCloseFriendList";
}

// The cached users changed: the contact lists sort again.
void VLiveMgr::onUserInfoDataChanged(const QString&, E_DataUpdateType)
{
    emit sigFriendListSort();
    emit sigCloseFriendListSort();
    emit sigStrangerListSort();
}
