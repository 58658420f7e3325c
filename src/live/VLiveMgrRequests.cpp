#include "VLiveMgr.h"

#include "VLiveNotReady.h"

#include <QDebug>

QtPromise::QPromise<void> VLiveMgr::addFollow(const QString& userId, bool flag)
{
    Q_UNUSED(userId)
    Q_UNUSED(flag)
    qInfo() << "VLiveMgr::addFollow";
}

QtPromise::QPromise<void> VLiveMgr::getMyFollowListInfo(const QString& userId, const QString& lastId, int type, int pageSize)
{
    Q_UNUSED(userId)
    Q_UNUSED(lastId)
    Q_UNUSED(type)
    Q_UNUSED(pageSize)
    qInfo() << "VLiveMgr::getMyFollowListInfo";
}

QtPromise::QPromise<void> VLiveMgr::getRecommendUserInfoList(const QString& overLookUserId, const QString& keyword, int start, int end,
                                                             bool emitNoStyle)
{
    Q_UNUSED(overLookUserId)
    Q_UNUSED(keyword)
    Q_UNUSED(start)
    Q_UNUSED(end)
    Q_UNUSED(emitNoStyle)
    qInfo() << "VLiveMgr::getRecommendUserInfoList";
}

QtPromise::QPromise<void> VLiveMgr::getLiveRoomRankList(const QString& roomId, int rankType, int start, int end)
{
    Q_UNUSED(roomId)
    Q_UNUSED(rankType)
    Q_UNUSED(start)
    Q_UNUSED(end)
    qInfo() << "VLiveMgr::getLiveRoomRankList";
}

QtPromise::QPromise<void> VLiveMgr::getTyrantRankData(int rankType, int start, int end)
{
    Q_UNUSED(rankType)
    Q_UNUSED(start)
    Q_UNUSED(end)
    qInfo() << "VLiveMgr::getTyrantRankData";
}

QtPromise::QPromise<void> VLiveMgr::getNobleList(const QString& roomId, int index)
{
    Q_UNUSED(roomId)
    Q_UNUSED(index)
    qInfo() << "VLiveMgr::getNobleList";
}

QtPromise::QPromise<int> VLiveMgr::getLiveRoomSpeakSpend(const QString& roomId)
{
    Q_UNUSED(roomId)
    return liveNotReady<int>("getLiveRoomSpeakSpend");
}

QtPromise::QPromise<bool> VLiveMgr::getLiveRoomIsOpenMic(const QString& roomId)
{
    Q_UNUSED(roomId)
    return liveNotReady<bool>("getLiveRoomIsOpenMic");
}

QtPromise::QPromise<void> VLiveMgr::getLiveRoomLiveList(const QString& roomId)
{
    Q_UNUSED(roomId)
    qInfo() << "VLiveMgr::getLiveRoomLiveList";
}

QtPromise::QPromise<int> VLiveMgr::getUserForbidTime(const QString& userId, const QString& roomId)
{
    Q_UNUSED(userId)
    Q_UNUSED(roomId)
    return liveNotReady<int>("getUserForbidTime");
}

void VLiveMgr::enterFirstLiveRoom()
{
    qInfo() << "VLiveMgr::enterFirstLiveRoom";
}

void VLiveMgr::sltInputRoomPassword(QString password)
{
    roomPassword = password;
    qInfo() << "VLiveMgr::sltInputRoomPassword";
}

void VLiveMgr::sltUsePrankCardEnterRoom(QString roomId)
{
    Q_UNUSED(roomId)
    qInfo() << "VLiveMgr::sltUsePrankCardEnterRoom";
}
