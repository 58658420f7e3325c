// Members whose work lands with later changes. Each logs its name and settles
// at once (or delivers nothing), so the class is complete and callers never wait.
#include "VLiveMgr.h"

#include "VLiveNotReady.h"
#include "stChannelDetail.h"

#include <QDebug>

namespace {
using QtPromise::QPromise;

void laterMember(const char* member)
{
    qInfo() << "VLiveMgr::" << member;
}

KxServerResponse settledResponse()
{
    KxServerResponse done;
    done.code = KxResultCode::Success;
    return done;
}
} // namespace

QPromise<QString> VLiveMgr::getBlackboard(const QString&) { return liveNotReady<QString>("getBlackboard"); }

QPromise<void> VLiveMgr::confirmUnion(const QString&, const QString&, bool)
{
    return liveNotReady<void>("confirmUnion");
}

QPromise<void> VLiveMgr::getUnionChannelInfos()
{
    unionChannels.clear();
    return liveNotReady<void>("getUnionChannelInfos");
}

QPromise<void> VLiveMgr::getFansGroupData(const QString&) { return liveNotReady<void>("getFansGroupData"); }

QPromise<void> VLiveMgr::getFansGroupList(const QString&, int, int) { return liveNotReady<void>("getFansGroupList"); }

QPromise<void> VLiveMgr::setFansGroupName(const QString&) { return liveNotReady<void>("setFansGroupName"); }

QPromise<void> VLiveMgr::auditJoinBroGroup(const QString&, const QString&, int, int)
{
    return liveNotReady<void>("auditJoinBroGroup");
}

QPromise<void> VLiveMgr::getAnchorFightInfo(const QString&)
{
    pkLevelInfo = PKLevelInfo();
    return liveNotReady<void>("getAnchorFightInfo");
}

// Never rejects: the room entry goes on whatever the fight data does.
QPromise<KxServerResponse> VLiveMgr::refreshRoomFightData(const QString& roomId, const QString& unionId)
{
    fightData = stFightData();
    if (!unionId.isEmpty())
        return QPromise<KxServerResponse>::resolve(settledResponse());
    return getLiveRoomFightData(roomId, true)
        .then([]() { return settledResponse(); })
        .fail([]() { return settledResponse(); });
}

QPromise<void> VLiveMgr::getPrankList(const QString&, int) { return liveNotReady<void>("getPrankList"); }

QPromise<void> VLiveMgr::getRoomVoteSubjectInfo(const QString&) { return liveNotReady<void>("getRoomVoteSubjectInfo"); }

QPromise<void> VLiveMgr::getRoomVoteSubjectInfosHistory(const QString&, const QString&, int)
{
    return liveNotReady<void>("getRoomVoteSubjectInfosHistory");
}

QPromise<void> VLiveMgr::subjectVote(const QString&, const QString&) { return liveNotReady<void>("subjectVote"); }

QPromise<void> VLiveMgr::subjectGiftVote(const QString&, const QString&, const QString&, int, const QString&)
{
    return liveNotReady<void>("subjectGiftVote");
}

QPromise<void> VLiveMgr::getHongBaoRainRank(const QString&) { return liveNotReady<void>("getHongBaoRainRank"); }


void VLiveMgr::requestBroGroupBaseData() { laterMember("requestBroGroupBaseData"); }
void VLiveMgr::updateLiveRoomLiveList(int) { laterMember("updateLiveRoomLiveList"); }

QMap<QString, stMallGift>& VLiveMgr::getMallGiftMap() { return mallGiftMap; }
