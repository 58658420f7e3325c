// Members whose work lands with later changes. Each logs its name and settles
// at once (or delivers nothing), so the class is complete and callers never wait.
#include "VLiveMgr.h"

#include "VLiveNotReady.h"
#include "stChannelDetail.h"

#include <QDebug>
#include <QFile>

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

void VLiveMgr::inviteToMic(const QString&, int) { laterMember("inviteToMic"); }
void VLiveMgr::kickOutOfRoom(const QString&, int) { laterMember("kickOutOfRoom"); }
void VLiveMgr::hostRoomAction30() { laterMember("hostRoomAction30"); }
void VLiveMgr::anchorRoomAction30() { laterMember("anchorRoomAction30"); }

void VLiveMgr::downloadMovie(const QString&, const QString&, bool, SheetCallback callback)
{
    laterMember("downloadMovie");
    if (callback)
        callback(nullptr);
}

void VLiveMgr::deliverSpriteSheet(const QString&, SpriteSheetVo*) { laterMember("deliverSpriteSheet"); }

// Never rejects: without the union check the answer is "not a channel of the union".
QPromise<stChannelDetail> VLiveMgr::getChannelDetail(const QString& unionId, const QString& roomId)
{
    if (unionId.isEmpty() || isWhiteHorse)
        return QPromise<stChannelDetail>::resolve(stChannelDetail{roomId, unionId, 1, isWhiteHorse ? 0 : -1});
    laterMember("getChannelDetail");
    return QPromise<stChannelDetail>::resolve(stChannelDetail{roomId, unionId, 0, -1});
}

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

QPromise<void> VLiveMgr::getLiveRoomFightData(const QString&, bool)
{
    fightData.state = -1;
    return liveNotReady<void>("getLiveRoomFightData");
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

QPromise<stEnterRoom> VLiveMgr::enterLive(const QString&, const QString&, bool, const stEnterRoom&)
{
    return liveNotReady<stEnterRoom>("enterLive");
}

QPromise<stEnterRoom> VLiveMgr::_tryEnterLive(const QString&, int, const QString&, const stEnterRoom&)
{
    return liveNotReady<stEnterRoom>("_tryEnterLive");
}

QPromise<void> VLiveMgr::requestSpeakSwitch(const QString&) { return liveNotReady<void>("requestSpeakSwitch"); }

// Never rejects: a room without multi-anchor data is entered all the same.
QPromise<KxServerResponse> VLiveMgr::loadMultiConnectMicData(const QString&)
{
    laterMember("loadMultiConnectMicData");
    return QPromise<KxServerResponse>::resolve(settledResponse());
}

QPromise<void> VLiveMgr::leaveLiveRoom(bool)
{
    enteringRoom = false;
    return liveNotReady<void>("leaveLiveRoom");
}

QPromise<void> VLiveMgr::queueForMic(const QString&) { return liveNotReady<void>("queueForMic"); }
QPromise<void> VLiveMgr::cancelQueueForMic(const QString&) { return liveNotReady<void>("cancelQueueForMic"); }
QPromise<void> VLiveMgr::downLive(const QString&) { return liveNotReady<void>("downLive"); }
QPromise<void> VLiveMgr::addAnchorToLiveList(const QString&) { return liveNotReady<void>("addAnchorToLiveList"); }
QPromise<void> VLiveMgr::closeMic(const QString&, int) { return liveNotReady<void>("closeMic"); }
QPromise<void> VLiveMgr::openMic(const QString&, int) { return liveNotReady<void>("openMic"); }

QPromise<void> VLiveMgr::sendRoomChatText(const QString&, const QStringList&, const QStringList&)
{
    return liveNotReady<void>("sendRoomChatText");
}

QPromise<QString> VLiveMgr::sensitiveWordFilter(const QString&, const QString&, const QString&, int, int)
{
    return liveNotReady<QString>("sensitiveWordFilter");
}

QPromise<void> VLiveMgr::addRoomOnlineUser(const QString&, const QString&)
{
    return liveNotReady<void>("addRoomOnlineUser");
}

void VLiveMgr::updateLiveRoomMicList() { laterMember("updateLiveRoomMicList"); }

QPromise<KxServerResponse> VLiveMgr::roomAction(const QString&, const QString&, int, int)
{
    return liveNotReady<KxServerResponse>("roomAction");
}

QPromise<KxServerResponse> VLiveMgr::checkPwd(const QString&, const QString&)
{
    return liveNotReady<KxServerResponse>("checkPwd");
}

QPromise<KxServerResponse> VLiveMgr::getRoomBase(const QString&) { return liveNotReady<KxServerResponse>("getRoomBase"); }
QPromise<KxServerResponse> VLiveMgr::getRoomState(const QString&) { return liveNotReady<KxServerResponse>("getRoomState"); }

QPromise<KxServerResponse> VLiveMgr::getLiveRoomMicList(const QString&)
{
    return liveNotReady<KxServerResponse>("getLiveRoomMicList");
}

QPromise<KxServerResponse> VLiveMgr::checkFightRoom(const QString&)
{
    return liveNotReady<KxServerResponse>("checkFightRoom");
}

QPromise<KxServerResponse> VLiveMgr::getAllFightRoomList() { return liveNotReady<KxServerResponse>("getAllFightRoomList"); }

QPromise<KxServerResponse> VLiveMgr::getCurrentAnchorLevel(const QString&)
{
    return liveNotReady<KxServerResponse>("getCurrentAnchorLevel");
}

QPromise<KxServerResponse> VLiveMgr::getLiveUserInfo(const QString&, const QString&)
{
    return liveNotReady<KxServerResponse>("getLiveUserInfo");
}

QPromise<KxServerResponse> VLiveMgr::getLiveRoomStatusInfo(const QString&)
{
    return liveNotReady<KxServerResponse>("getLiveRoomStatusInfo");
}

QPromise<KxServerResponse> VLiveMgr::getAnchorMicSearch(const QString&)
{
    return liveNotReady<KxServerResponse>("getAnchorMicSearch");
}

QPromise<KxServerResponse> VLiveMgr::getHotSearch() { return liveNotReady<KxServerResponse>("getHotSearch"); }
QPromise<KxServerResponse> VLiveMgr::getCarList() { return liveNotReady<KxServerResponse>("getCarList"); }

QPromise<KxServerResponse> VLiveMgr::getChannelList(const QString&, int)
{
    return liveNotReady<KxServerResponse>("getChannelList");
}

QPromise<KxServerResponse> VLiveMgr::buyFansGroup(const QString&, const QString&)
{
    return liveNotReady<KxServerResponse>("buyFansGroup");
}

QPromise<KxServerResponse> VLiveMgr::agreeConnectMic(const QString&)
{
    return liveNotReady<KxServerResponse>("agreeConnectMic");
}

QPromise<KxServerResponse> VLiveMgr::cancelConnectMic(const QString&)
{
    return liveNotReady<KxServerResponse>("cancelConnectMic");
}

QPromise<KxServerResponse> VLiveMgr::checkConnectMicRoom(const QString&)
{
    return liveNotReady<KxServerResponse>("checkConnectMicRoom");
}

QPromise<KxServerResponse> VLiveMgr::exitConnectMic() { return liveNotReady<KxServerResponse>("exitConnectMic"); }

QPromise<KxServerResponse> VLiveMgr::getSelectedConnectMicFriendList()
{
    return liveNotReady<KxServerResponse>("getSelectedConnectMicFriendList");
}

QPromise<bool> VLiveMgr::checkSensitiveWord(const QString&, int) { return liveNotReady<bool>("checkSensitiveWord"); }

void VLiveMgr::getAnchorsLevel(bool) { laterMember("getAnchorsLevel"); }

QPromise<void> VLiveMgr::getCompereUnionRoomInfos() { return liveNotReady<void>("getCompereUnionRoomInfos"); }

void VLiveMgr::acceptConnectMic(const QString&, int) { laterMember("acceptConnectMic"); }
void VLiveMgr::confirmApplyConnectMic(const QString&, int, const QString&) { laterMember("confirmApplyConnectMic"); }

QPromise<void> VLiveMgr::disconnectMic(const QString&, int, bool, bool) { return liveNotReady<void>("disconnectMic"); }

void VLiveMgr::doubleLiveTime(const QString&, int) { laterMember("doubleLiveTime"); }
void VLiveMgr::agreeJoinLiveList(const QString&, int) { laterMember("agreeJoinLiveList"); }
void VLiveMgr::muteRoomUser(const QString&, const QString&, bool) { laterMember("muteRoomUser"); }

void VLiveMgr::forceStopRoom(const QString& text) { emit sigForceStopRoom(text); }

void VLiveMgr::showBroSummonSample() { laterMember("showBroSummonSample"); }

stPendingMessage VLiveMgr::takePendingMessage()
{
    return pendingMessages.isEmpty() ? stPendingMessage() : pendingMessages.takeFirst();
}

// Null until the download lands: callers check the reply.
QNetworkReply* VLiveMgr::downloadFile(const QString&, const QString&, const QString&)
{
    laterMember("downloadFile");
    return nullptr;
}

bool VLiveMgr::zipFile(const QString&)
{
    laterMember("zipFile");
    return false;
}

QByteArray VLiveMgr::readFileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray data;
    for (QByteArray block = file.read(10240); !block.isEmpty(); block = file.read(10240))
        data += block;
    return data;
}

// No data, no upload; the upload chain itself lands later.
QPromise<void> VLiveMgr::uploadLogo(int, const QString&, const QByteArray& image)
{
    if (image.isEmpty())
        return QtPromise::resolve();
    return liveNotReady<void>("uploadLogo");
}

// Null until the public chat lands: callers check the message.
QSharedPointer<VImMsg> VLiveMgr::sendPublicChatMsg(const QString&, const QStringList&, const QStringList&)
{
    laterMember("sendPublicChatMsg");
    return {};
}

void VLiveMgr::requestBroGroupBaseData() { laterMember("requestBroGroupBaseData"); }
void VLiveMgr::updateLiveRoomLiveList(int) { laterMember("updateLiveRoomLiveList"); }
void VLiveMgr::refuseConnectMicRequest(const QString&, int, bool) { laterMember("refuseConnectMicRequest"); }
void VLiveMgr::processEnterRoom(VProtoMsgPtr) { laterMember("processEnterRoom"); }
void VLiveMgr::resetRoomState() { laterMember("resetRoomState"); }
void VLiveMgr::openRechargeOnLowBalance() { laterMember("openRechargeOnLowBalance"); }
void VLiveMgr::showGodNoblePopup() { laterMember("showGodNoblePopup"); }

QMap<QString, stMallGift>& VLiveMgr::getMallGiftMap() { return mallGiftMap; }
