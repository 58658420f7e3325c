/*
 * Checks what the live manager holds when new, how it follows the signals of neighbouring classes,
 * which room ids and codes it derives, and how its promises settle. Compile-time assertions pin
 * the member signatures, and two tables do the same for signals and slots looked up by name. Most
 * tests write public fields of the manager or emit on another singleton, then compare getters,
 * spies or log lines. Three tests hand ready-made promises to the free settle helpers instead. The
 * instances are shared, so cleanup() resets them after each row and no test builds on another.
 */
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "KxServerComm.h"
#include "kxTRTCController.h"
#include "LiveTestSupport.h"
#include "MessageInfo.h"
#include "PromiseOutcome.h"
#include "stChannelDetail.h"
#include "stTRTCStreamIds.h"
#include "vDailyComsumptionLimitWidget.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLiveRequest.h"
#include "VLiveSession.h"
#include "vSignalsMgr.h"
#include "vUserInfoManager.h"
#include "VWsComm.h"

#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QMetaObject>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>
#include <type_traits>

// The members whose work lands later keep their shape: a changed signature fails the build.
static_assert(std::is_same_v<decltype(&VLiveMgr::toGrayPixmap), QPixmap (*)(const QPixmap&)>);
// Static members show up as plain function pointers, without the class in the type. Turning one
// into an ordinary member, or the reverse, breaks its assertion.
static_assert(std::is_same_v<decltype(&VLiveMgr::isChannelManager), bool (*)()>);
// The trailing const belongs to the compared type, so a getter that loses it fails the build.
static_assert(std::is_same_v<decltype(&VLiveMgr::isAnchorAbsent), bool (VLiveMgr::*)() const>);
// Taking a member's address this way works only while the name has a single overload. A second one
// makes the expression ambiguous and stops the build here, even if the old signature is still
// there.
static_assert(std::is_same_v<decltype(&VLiveMgr::inviteToMic), void (VLiveMgr::*)(const QString&, int)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::kickOutOfRoom), void (VLiveMgr::*)(const QString&, int)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::hostRoomAction30), void (VLiveMgr::*)()>);
static_assert(std::is_same_v<decltype(&VLiveMgr::anchorRoomAction30), void (VLiveMgr::*)()>);
// Default arguments are not part of a function type. Adding or changing one passes these checks,
// so callers that leave out an argument are not covered by them.
static_assert(std::is_same_v<decltype(&VLiveMgr::downloadMovie),
                             void (VLiveMgr::*)(const QString&, const QString&, bool, VLiveMgr::SheetCallback)>);
// The type inside the promise is compared as well: a member that starts to resolve with a value,
// or stops doing so, fails here before its callers do.
static_assert(std::is_same_v<decltype(&VLiveMgr::getLastNewMsg),
                             QtPromise::QPromise<MessageInfo> (VLiveMgr::*)(const QVector<int>&, int)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getMsgList),
                             QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, int, int, int)>);
// Several neighbouring parameters share one type. The assertions see types but not meaning, so two
// swapped QString parameters would still pass.
static_assert(std::is_same_v<decltype(&VLiveMgr::opMsg),
                             QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, const QString&, const QString&,
                                                                     const QString&, const QString&, int)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::bindMobile),
                             QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, const QString&)>);
static_assert(
    std::is_same_v<decltype(&VLiveMgr::sendGetMsgCode), QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, int)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::reportUser),
                             QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, int, int, qint64, const QString&,
                                                                     bool, const QString&, const QStringList&)>);
// Resolves with the list of channels, which uploadImage() below takes as its first argument.
// Changing the element type of one means changing the other.
static_assert(std::is_same_v<decltype(&VLiveMgr::createUploadChannel),
                             QtPromise::QPromise<QList<stUploadInfo>> (VLiveMgr::*)(int, const QStringList&)>);
static_assert(
    std::is_same_v<decltype(&VLiveMgr::uploadImage),
                   QtPromise::QPromise<QString> (VLiveMgr::*)(const QList<stUploadInfo>&, const QList<QByteArray>&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getPlatVIPInfo), QtPromise::QPromise<void> (VLiveMgr::*)()>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getChannelDetail),
                             QtPromise::QPromise<stChannelDetail> (VLiveMgr::*)(const QString&, const QString&)>);
static_assert(
    std::is_same_v<decltype(&VLiveMgr::getBlackboard), QtPromise::QPromise<QString> (VLiveMgr::*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::confirmUnion),
                             QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, const QString&, bool)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getUnionChannelInfos), QtPromise::QPromise<void> (VLiveMgr::*)()>);
static_assert(
    std::is_same_v<decltype(&VLiveMgr::getFansGroupData), QtPromise::QPromise<void> (VLiveMgr::*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getFansGroupList),
                             QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, int, int)>);
static_assert(
    std::is_same_v<decltype(&VLiveMgr::setFansGroupName), QtPromise::QPromise<void> (VLiveMgr::*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::auditJoinBroGroup),
                             QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, const QString&, int, int)>);
static_assert(
    std::is_same_v<decltype(&VLiveMgr::getAnchorFightInfo), QtPromise::QPromise<void> (VLiveMgr::*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getLiveRoomFightData),
                             QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, bool)>);
// Resolves with the whole server reply and not with void, because callers read its code, as
// refreshRoomFightDataResetsAndResolves() does.
static_assert(std::is_same_v<decltype(&VLiveMgr::refreshRoomFightData),
                             QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)(const QString&, const QString&)>);
static_assert(
    std::is_same_v<decltype(&VLiveMgr::getPrankList), QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, int)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getRoomVoteSubjectInfo),
                             QtPromise::QPromise<void> (VLiveMgr::*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getRoomVoteSubjectInfosHistory),
                             QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, const QString&, int)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::subjectVote),
                             QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::subjectGiftVote),
                             QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, const QString&, const QString&,
                                                                     int, const QString&)>);
static_assert(
    std::is_same_v<decltype(&VLiveMgr::getHongBaoRainRank), QtPromise::QPromise<void> (VLiveMgr::*)(const QString&)>);
// The room data goes in by const reference and comes back as the value of the promise, so a caller
// has to take the result from there and not from the object it passed.
static_assert(std::is_same_v<decltype(&VLiveMgr::enterLive),
                             QtPromise::QPromise<stEnterRoom> (VLiveMgr::*)(const QString&, const QString&, bool,
                                                                            const stEnterRoom&)>);
// Takes an int where enterLive() has a bool, and at another position. Since bool and int convert
// into each other silently, the exact types matter more here than usual.
static_assert(std::is_same_v<decltype(&VLiveMgr::_tryEnterLive),
                             QtPromise::QPromise<stEnterRoom> (VLiveMgr::*)(const QString&, int, const QString&,
                                                                            const stEnterRoom&)>);
static_assert(
    std::is_same_v<decltype(&VLiveMgr::requestSpeakSwitch), QtPromise::QPromise<void> (VLiveMgr::*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::loadMultiConnectMicData),
                             QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::hosterEnterRoom),
                             QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::openLive),
                             QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, const QString&, const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::uploadLogoFile),
                             QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::leaveLiveRoom), QtPromise::QPromise<void> (VLiveMgr::*)(bool)>);
static_assert(
    std::is_same_v<decltype(&VLiveMgr::queueForMic), QtPromise::QPromise<void> (VLiveMgr::*)(const QString&)>);
static_assert(
    std::is_same_v<decltype(&VLiveMgr::cancelQueueForMic), QtPromise::QPromise<void> (VLiveMgr::*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::downLive), QtPromise::QPromise<void> (VLiveMgr::*)(const QString&)>);
static_assert(
    std::is_same_v<decltype(&VLiveMgr::addAnchorToLiveList), QtPromise::QPromise<void> (VLiveMgr::*)(const QString&)>);
static_assert(
    std::is_same_v<decltype(&VLiveMgr::closeMic), QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, int)>);
static_assert(
    std::is_same_v<decltype(&VLiveMgr::openMic), QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, int)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::quitRoomGroupAndMedia),
                             QtPromise::QPromise<void> (VLiveMgr::*)(const QString&)>);
// The two role switches of this kind are told apart by their types alone: this one takes a plain
// int, so an enum in its place would fail the check.
static_assert(std::is_same_v<decltype(&VLiveMgr::switchSdkRole), QtPromise::QPromise<void> (VLiveMgr::*)(int)>);
static_assert(
    std::is_same_v<decltype(&VLiveMgr::sendRoomChatText),
                   QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, const QStringList&, const QStringList&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::sensitiveWordFilter),
                             QtPromise::QPromise<QString> (VLiveMgr::*)(const QString&, const QString&, const QString&,
                                                                        int, int)>);
static_assert(
    std::is_same_v<decltype(&VLiveMgr::refreshOnlineMembers), QtPromise::QPromise<void> (VLiveMgr::*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::addRoomOnlineUser),
                             QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::updateLiveRoomMicList), void (VLiveMgr::*)()>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getLiveRoomData), void (VLiveMgr::*)()>);
// From here on many members resolve with the raw KxServerResponse. Their callers read the reply
// themselves, which ties them to that type.
static_assert(
    std::is_same_v<decltype(&VLiveMgr::roomAction),
                   QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)(const QString&, const QString&, int, int)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::checkPwd),
                             QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)(const QString&, const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getRoomBase),
                             QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getRoomState),
                             QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getLiveRoomMicList),
                             QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::checkFightRoom),
                             QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)(const QString&)>);
// A member without parameters is pinned too, so that a new required argument cannot slip in.
static_assert(
    std::is_same_v<decltype(&VLiveMgr::getAllFightRoomList), QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)()>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getCurrentAnchorLevel),
                             QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getLiveUserInfo),
                             QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)(const QString&, const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getLiveRoomStatusInfo),
                             QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getAnchorMicSearch),
                             QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getHotSearch), QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)()>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getCarList), QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)()>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getChannelList),
                             QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)(const QString&, int)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::buyFansGroup),
                             QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)(const QString&, const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::agreeConnectMic),
                             QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::cancelConnectMic),
                             QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::checkConnectMicRoom),
                             QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)(const QString&)>);
static_assert(
    std::is_same_v<decltype(&VLiveMgr::exitConnectMic), QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)()>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getSelectedConnectMicFriendList),
                             QtPromise::QPromise<KxServerResponse> (VLiveMgr::*)()>);
static_assert(std::is_same_v<decltype(&VLiveMgr::checkSensitiveWord),
                             QtPromise::QPromise<bool> (VLiveMgr::*)(const QString&, int)>);
// Returns void although it may start requests: a caller gets nothing to wait on and learns of no
// failure through the return value.
static_assert(std::is_same_v<decltype(&VLiveMgr::getAnchorsLevel), void (VLiveMgr::*)(bool)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getCompereUnionRoomInfos), QtPromise::QPromise<void> (VLiveMgr::*)()>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getNameAndLogo), QtPromise::QPromise<void> (VLiveMgr::*)()>);
static_assert(std::is_same_v<decltype(&VLiveMgr::acceptConnectMic), void (VLiveMgr::*)(const QString&, int)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::confirmApplyConnectMic),
                             void (VLiveMgr::*)(const QString&, int, const QString&)>);
// The two flags at the end are neighbours of the same type, so their order is not protected by
// this check.
static_assert(std::is_same_v<decltype(&VLiveMgr::disconnectMic),
                             QtPromise::QPromise<void> (VLiveMgr::*)(const QString&, int, bool, bool)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::doubleLiveTime), void (VLiveMgr::*)(const QString&, int)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::agreeJoinLiveList), void (VLiveMgr::*)(const QString&, int)>);
static_assert(
    std::is_same_v<decltype(&VLiveMgr::muteRoomUser), void (VLiveMgr::*)(const QString&, const QString&, bool)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::forceStopRoom), void (VLiveMgr::*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::showBroSummonTest), void (VLiveMgr::*)()>);
// Returns the pending message by value, so the caller owns its copy. laterStateStartsEmpty() reads
// such a copy from a new manager.
static_assert(std::is_same_v<decltype(&VLiveMgr::takePendingMessage), stPendingMessage (VLiveMgr::*)()>);
// The URL is a reference without const: the function changes the caller's object in place and
// returns nothing.
static_assert(std::is_same_v<decltype(&VLiveMgr::buildH5Url), void (*)(QUrl&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::getCuteIdIconUrl), QString (VLiveMgr::*)(const QString&) const>);
// The raw reply pointer is part of the shape. A smart pointer or a promise in its place would
// break callers that connect to the reply's signals.
static_assert(std::is_same_v<decltype(&VLiveMgr::downloadFile),
                             QNetworkReply* (VLiveMgr::*)(const QString&, const QString&, const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::zipFile), bool (*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::readFileBytes), QByteArray (*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::uploadRoomCover),
                             QtPromise::QPromise<void> (VLiveMgr::*)(int, const QString&, const QByteArray&)>);
// Returns the message object through a shared pointer and not a promise, so the caller has
// something in hand as soon as the call returns.
static_assert(
    std::is_same_v<decltype(&VLiveMgr::sendPublicChatMsg),
                   QSharedPointer<VImMsg> (VLiveMgr::*)(const QString&, const QStringList&, const QStringList&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::requestBroGroupBaseData), void (VLiveMgr::*)()>);
static_assert(std::is_same_v<decltype(&VLiveMgr::updateLiveRoomLiveList), void (VLiveMgr::*)(int)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::processUpLiveBroadcast), void (VLiveMgr::*)(const QString&)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::refuseConfirmOrInviteConnectMic),
                             void (VLiveMgr::*)(const QString&, int, bool)>);
// The push arrives by value as a shared message pointer type, the same type that the broadcast
// slot takes in its signature further down.
static_assert(std::is_same_v<decltype(&VLiveMgr::processEnterRoomBroadcast), void (VLiveMgr::*)(VProtoMsgPtr)>);
static_assert(std::is_same_v<decltype(&VLiveMgr::resetRoomState), void (VLiveMgr::*)()>);
static_assert(std::is_same_v<decltype(&VLiveMgr::openRechargeOnLowBalance), void (VLiveMgr::*)()>);
static_assert(std::is_same_v<decltype(&VLiveMgr::showGodNoblePopup), void (VLiveMgr::*)()>);
// The reference has no const, so callers can change the manager's own map through it. Returning a
// copy would compile at many call sites but lose their changes, which this check prevents.
static_assert(std::is_same_v<decltype(&VLiveMgr::getMallGiftMap), QMap<QString, stMallGift>& (VLiveMgr::*)()>);
static_assert(std::is_same_v<decltype(&VLiveMgr::buyMallGift), void (VLiveMgr::*)(const QString&, int)>);

namespace {
using LaterCall = std::function<QtPromise::QPromise<void>(VLiveMgr*)>;

// Pairs a member with a call of one common type. Promises that carry a value end in an empty
// then() in the table, which turns them into QPromise<void>.
struct LaterRow
{
    // A string literal, so the pointer stays valid while QTest uses it as the row name.
    const char* name;
    LaterCall call;
};

// Every promise member whose work lands later, called with empty arguments.
const LaterRow kLaterPromises[] = {
    { "getLastNewMsg", [](VLiveMgr* live) { return live->getLastNewMsg(QVector<int>(), 0).then([] {}); } },
    { "getMsgList", [](VLiveMgr* live) { return live->getMsgList(QString(), 0, 0, 0); } },
    { "opMsg", [](VLiveMgr* live) { return live->opMsg(QString(), QString(), QString(), QString(), QString(), 0); } },
    { "bindMobile", [](VLiveMgr* live) { return live->bindMobile(QString(), QString()); } },
    { "sendGetMsgCode", [](VLiveMgr* live) { return live->sendGetMsgCode(QString(), 0); } },
    { "reportUser",
      [](VLiveMgr* live) { return live->reportUser(QString(), 0, 0, 0, QString(), false, QString(), QStringList()); } },
    { "createUploadChannel", [](VLiveMgr* live) { return live->createUploadChannel(0, QStringList()).then([] {}); } },
    { "getPlatVIPInfo", [](VLiveMgr* live) { return live->getPlatVIPInfo(); } },
    { "getChannelDetail", [](VLiveMgr* live) { return live->getChannelDetail(QString(), QString()).then([] {}); } },
    { "getBlackboard", [](VLiveMgr* live) { return live->getBlackboard(QString()).then([] {}); } },
    { "confirmUnion", [](VLiveMgr* live) { return live->confirmUnion(QString(), QString(), false); } },
    { "getUnionChannelInfos", [](VLiveMgr* live) { return live->getUnionChannelInfos(); } },
    { "getFansGroupData", [](VLiveMgr* live) { return live->getFansGroupData(QString()); } },
    { "getFansGroupList", [](VLiveMgr* live) { return live->getFansGroupList(QString(), 0, 0); } },
    { "setFansGroupName", [](VLiveMgr* live) { return live->setFansGroupName(QString()); } },
    { "auditJoinBroGroup", [](VLiveMgr* live) { return live->auditJoinBroGroup(QString(), QString(), 0, 0); } },
    { "getAnchorFightInfo", [](VLiveMgr* live) { return live->getAnchorFightInfo(QString()); } },
    { "getPrankList", [](VLiveMgr* live) { return live->getPrankList(QString(), 0); } },
    { "getRoomVoteSubjectInfo", [](VLiveMgr* live) { return live->getRoomVoteSubjectInfo(QString()); } },
    { "getRoomVoteSubjectInfosHistory",
      [](VLiveMgr* live) { return live->getRoomVoteSubjectInfosHistory(QString(), QString(), 0); } },
    { "subjectVote", [](VLiveMgr* live) { return live->subjectVote(QString(), QString()); } },
    { "subjectGiftVote",
      [](VLiveMgr* live) { return live->subjectGiftVote(QString(), QString(), QString(), 0, QString()); } },
    { "getHongBaoRainRank", [](VLiveMgr* live) { return live->getHongBaoRainRank(QString()); } },
    { "uploadRoomCover", [](VLiveMgr* live) { return live->uploadRoomCover(0, QString(), QByteArray()); } },
};
} // namespace

// No local server is started here. Each row gets instances that cleanup() has reset before, so
// fields written directly in one row, such as roomType or anchorAbsent, are not seen by the next.
class TestLiveMgr : public QObject
{
    Q_OBJECT
private slots:
    // Makes the live manager available before the first getInstance() call. It runs once, although
    // the instances are reset after each row.
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void oneInstance();
    void sessionIsTheLiveManager();
    void requestFailuresLogByKind_data();
    void requestFailuresLogByKind();
    void failuresSettleByTheirKind_data();
    void failuresSettleByTheirKind();
    void failureOfALostContextIsNotLogged();
    void signalsExist_data();
    void signalsExist();
    void slotsExist_data();
    void slotsExist();
    void initialRoomState();
    void serverClock_data();
    void serverClock();
    void consumeTipsType2_data();
    void consumeTipsType2();
    void consumeTipsType1ShowsTheNotice();
    void toSdkRoomId_data();
    void toSdkRoomId();
    void currentRoomId_data();
    void currentRoomId();
    void enterPcType_data();
    void enterPcType();
    void roomIdToUserId_data();
    void roomIdToUserId();
    void hubToastReachesTheRoomToast();
    void laterPromisesSettle_data();
    void laterPromisesSettle();
    void grayPixmap_data();
    void grayPixmap();
    void grayPixmapKeepsPartialAlpha();
    void channelDetailWithoutUnionCheck_data();
    void channelDetailWithoutUnionCheck();
    void refreshRoomFightDataResetsAndResolves_data();
    void refreshRoomFightDataResetsAndResolves();
    void laterStateStartsEmpty();
};

void TestLiveMgr::init()
{
    // The tests that build a push by its name, and look up the number it is emitted with, come
    // after this step.
    loadLivePushKeys();
}

void TestLiveMgr::cleanup()
{
    // A notice window that a test left open belongs to no instance, so it is deleted here.
    // Otherwise it would stay among the application's top-level widgets and be found by a later
    // count. The loop runs over a list returned by value, so deleting does not change it.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<vDailyComsumptionLimitWidget*>(widget))
            delete widget;
    // Comes after the windows are gone, so that no notice is still on screen when the instances
    // are dropped.
    VInstanceOwner::resetAll();
}

void TestLiveMgr::oneInstance()
{
    // Within one test the instance is stable, so the other tests may fetch it once and keep the
    // pointer until cleanup().
    QCOMPARE(VLiveMgr::getInstance(), VLiveMgr::getInstance());
}

void TestLiveMgr::sessionIsTheLiveManager()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // Both getInstance() functions must give one object. Code that knows just the session base
    // class then sees the state that the live manager sets, as the entering flag below shows.
    QCOMPARE(VLiveSession::getInstance(), static_cast<VLiveSession*>(live));

    // Stream ids the user data reads reach the audio/video engine.
    stTRTCStreamIds ids;
    ids.pushSingle = true;
    ids.mainStreamId = QStringLiteral("main_LP10002");
    // The results are read right after the emit, without running the event loop. The connection
    // therefore has to be a direct one.
    emit vUserInfoManager::getInstance()->sigStreamIdsUpdate(ids);
    QVERIFY(kxTRTCController::getInstance()->streamIds().pushSingle);
    QCOMPARE(kxTRTCController::getInstance()->streamIds().mainStreamId, ids.mainStreamId);

    // The entering flag changes only through its two members, which write no line.
    CvLogCapture log;
    // The flag is set through the manager and read through the session, so both names must reach
    // the same field. The capture starts right before, which keeps lines of the earlier steps out
    // of the check.
    live->setEnteringRoom();
    QVERIFY(VLiveSession::getInstance()->enteringRoom);
    live->clearEnteringRoom();
    QVERIFY(!live->enteringRoom);
    QVERIFY2(log.joined().isEmpty(), qPrintable(log.joined()));
}

void TestLiveMgr::signalsExist_data()
{
    QTest::addColumn<QString>("signature");
    // The lookup compares text, so a type has to be spelled as in the signal's declaration:
    // int32_t and int are different here. Names listed more than once, such as
    // sigOpenNobleIntroduce with two, one and no arguments, cover each argument list that a
    // connect by name may use. A new form of a signal needs a line of its own.
    const char* const signatures[] = {
        "sigErrorMessage(QString,bool)",
        "sigRecvLiveRoomMsg(QSharedPointer<VImMsg>)",
        "sigRecvPrivateMsg(QString,QString,bool)",
        "sigRecvFriendMsg(QSharedPointer<VImMsg>)",
        "sigOpenLive()",
        "sigSendGiftBroadCast(SendGiftBroadCast)",
        "sigGiftBroadCast(SendGiftBroadCast)",
        "sigSendStampBroadCast(SendStampBroadCast)",
        "sigUpdateIncome(QString,QString)",
        "sigForceOffLine(QString)",
        "sigForceStopRoom(QString)",
        "sigSystemNotify(QString)",
        "sigPopupNotify(QString)",
        "sigRoomDisconnect()",
        "sigTitlePopupNotify(QString)",
        "sigMallListInfoUpdate()",
        "sigRocketBoxInfoUpdate(ActivityInfo)",
        "sigOpenRocketBox(bool,RocketBoxOpenInfo)",
        "sigMicListUpdated()",
        "sigLiveListUpdated()",
        "sigAudienceUpMicSuccess(QString)",
        "sigAudienceDownMicSuccess(QString)",
        "sigHosterUpMicSuccess(QString)",
        "sigHosterDownMicSuccess(QString)",
        "sigMyselfUpLiveSuccess()",
        "sigMyselfDownLiveSuccess()",
        "sigAudienceOpenMicSuccess(QString)",
        "sigAudienceCloseMicSuccess(QString)",
        "sigCloseMicAll()",
        "sigApplyUpLive()",
        "sigUpLiveFlag()",
        "sigUpdataFriList(QString,QString)",
        "sigSendOrRecvPrankMenu(QJsonObject)",
        "sigSelectedPrankItem(QJsonObject,QString)",
        "sigPrankPanelPushButton()",
        "sigPrankPeer(QString,bool)",
        "sigLiveRoomControlMic(bool)",
        "sigBeginPrivateChat(QString,bool)",
        "sigLiveUserInfoUpdated()",
        "sigSelectRoomLiveItem(int32_t,QString,QString,QString)",
        "sigShowPrivateChatTab(bool)",
        "sigUpdateFansIcon()",
        "sigOnlineMemberSort(QString)",
        "sigOnlineMemberSort()",
        "sigFriendListSort()",
        "sigCloseFriendListSort()",
        "sigStrangerListSort()",
        "sigShowGuardsPay(int)",
        "sigShowGuardsPay()",
        "sigUpdateGuardsNum(int)",
        "sigExistGuards()",
        "sigUpdateSearchNoStyle()",
        "sigShowRandomMatchingWidgetForAudience(int,bool,bool)",
        "sigShowRandomMatchingResponseForAudience(bool,bool)",
        "sigShowWaitResponseWidgetForAudience(int,int,VFightInvite,bool)",
        "sigChangeWaitResponseWidgetForAudience(int,VFightInvite,bool)",
        "sigStartPKVideo()",
        "sigEndPKVideo()",
        "sigUpdatePeerVoice(QString,int)",
        "sigControlBanditButton(bool)",
        "sigRestoreTyrantData()",
        "sigClearTyrantData(int)",
        "sigClosepkAllWidget()",
        "sigSetPanelStatusInClosePk()",
        "sigShowRandomNoRespondingWidget()",
        "sigCloseRandomNoRespondingWidget()",
        "sigActivatePKSomeWidget()",
        "sigClosePKSomeWidget()",
        "sigUpdateUnionGrade(int,bool,int,int)",
        "sigCloseLiveRoom(bool)",
        "sigUpdateAtChat()",
        "sigInsertAtChat(QString,QString,QString)",
        "sigStartTalentTime(QString,int)",
        "sigShowNobilityStyle(bool)",
        "sigAddFollow(QString,bool)",
        "sigConfirmEnterRoom(QString,QString,QString,QString)",
        "sigEnterRoom(stEnterRoom)",
        "sigRequestConnectMic(int)",
        "sigConfirmRequestConnectMic(int,QString,bool)",
        "sigGotoMicListTab()",
        "sigConnectMicButton()",
        "sigConnectMic()",
        "sigNotConnectMic()",
        "sigConnectMicSwitchCamera(QString,int,QString)",
        "sigConnectMicPushStream(QString)",
        "sigConnectMicStopStream()",
        "sigCloseConnectMicBroadCast()",
        "sigCloseConnectMicBroadCastFull()",
        "sigAskDisconnectMic()",
        "sigAskMsgToConnetMic(QString)",
        "sigAskMsgToVideoConnetMic()",
        "sigUpdateAnchorMicListItem(QString,QString,QString)",
        "sigShowUserInfoEx(QString,bool)",
        "sigUpdateFansGroupData()",
        "sigShowInfoUI_UpLive()",
        "sigHideInfoUI_DownLive()",
        "sigShowLabelNoAnchor(bool)",
        "sigHideLabelNoAnchor()",
        "sigClearSearchAnchorList()",
        "sigEnterRoomByPanel(stEnterRoom)",
        "sigEnterRoomByPanelExt(QString,bool,E_IntoRoomType)",
        "sigEnterRoomByPanelExt(QString,bool)",
        "sigStartPlayback(stEnterRoom)",
        "sigStopPlayback()",
        "sigEnterRoomResult(stEnterRoom)",
        "sigShowConnectMicVideo()",
        "sigHideConnectMicVideo()",
        "sigStartOfficialBroadcast(QString,int)",
        "sigShowAudiencePanel()",
        "sigHideAudiencePanel()",
        "sigShowAnchorPanel()",
        "sigHideAnchorPanel()",
        "sigCloseAnchorPanel()",
        "sigHideSearchResult()",
        "sigClearSearchText()",
        "sigShowRecoHot(QList<stRecoHot>)",
        "sigResetRoomSearch()",
        "sigToChangeFriMessagePonit(QString)",
        "sigToSendFriText(QString)",
        "sigFinishGetCloseFirList()",
        "sigFinishGetFirList()",
        "sigChangePkLevelInfo(PKLevelInfo)",
        "sigOpenBrowser(QString,bool,bool)",
        "sigOpenBrowser(QString,bool)",
        "sigOpenBrowser(QString)",
        "sigOpenBrowserSetWidth(QString,int,bool,bool)",
        "sigOpenBrowserSetWidth(QString,int,bool)",
        "sigOpenBrowserSetWidth(QString,int)",
        "sigFFPlayVideo(QString)",
        "sigSysMessageRedPoint(QString,QStringList)",
        "sigGetOriginUnionFinished()",
        "sigOpenNobleIntroduce(int,bool)",
        "sigOpenNobleIntroduce(int)",
        "sigOpenNobleIntroduce()",
        "sigShowToast(QString)",
        "sigSendToastToJs(QString)",
        "sigTranRecvBroadCast(int,VProtoMsgPtr)",
        "sigExistPKGuard(bool)",
        "sigShowHeadlinePartake()",
        "sigShowBannerPublic(QString,QString)",
        "sigDangerUserList(bool,QStringList)",
        "sigLivePkBonusResult(int,VProtoMsgPtr)",
        "sigPkStartInviteActionBroadcast(int,VProtoMsgPtr)",
        "sigCloseEvenWheatSomeWidget()",
        "sigEvenWheatInitializeWaitResponseWidget(QString,QString,int)",
        "sigEvenWheatChangeWaitResponseWidget(int)",
        "sigEvenWheatShowWaitResponseWidget(int)",
        "sigActivateEvenWheatSomeWidget()",
        "sigShowEvenWheatRandomNoRespondingWidget()",
        "sigShowEvenWheatRandomMatchingWidget(int,bool)",
        "sigCloseEvenWheatRandomNoRespondingWidget()",
        "sigSetPanelStatusInCloseEvenWheat()",
        "sigCloseEvenWheatAllWidget()",
        "sigSetPanelStatusInStartEvenWheat()",
        "sigStartEvenWheatVideo()",
        "sigEndEvenWheatVideo()",
        "sigEvenWheatShowRandomMatchingWidgetForAudience(int,bool,bool)",
        "sigEvenWheatShowRandomMatchingResponseForAudience(bool,bool)",
        "sigEvenWheatShowWaitResponseWidgetForAudience(int,int,VFightInvite,bool)",
        "sigEvenWheatChangeWaitResponseWidgetForAudience(int,VFightInvite,bool)",
        "sigChecking(sendGiftData,int)",
        "sigBroGroupMain(QString,QString)",
        "sigBroGroupClose()",
        "sigBroGroupAskFriend(QString,QString,int,int)",
        "sigBroGroupYaoqing(int)",
        "sigUseSummonCard(QString)",
        "sigOpenGodBrowser()",
        "sigOpenPeakPkMenu(QString)",
        "sigChangeAnchorRole()",
        "sigShowGiftToast(QString,QPoint)",
        "sigCapture(bool)",
    };
    // The signature doubles as the row name, so a failing row tells at once which signal is
    // missing.
    for (const char* signature : signatures)
        QTest::newRow(signature) << QString::fromLatin1(signature);
}

void TestLiveMgr::signalsExist()
{
    QFETCH(QString, signature);
    // Normalizing removes blanks as well as const and & around arguments, the form in which moc
    // stores signatures. A signature written with "const QString&" in the table would therefore
    // match too.
    const QByteArray normalized = QMetaObject::normalizedSignature(signature.toLatin1().constData());
    // The static meta object is enough, so no manager is created. The search returns -1 if nothing
    // matches, and it includes signals inherited from base classes.
    const int index = VLiveMgr::staticMetaObject.indexOfSignal(normalized.constData());
    QVERIFY2(index >= 0, normalized.constData());
}

void TestLiveMgr::slotsExist_data()
{
    QTest::addColumn<QString>("signature");
    // These slots can be reached by name, where a wrong spelling shows up only at run time. The
    // argument type is matched as text: a slot declared with qint64 would not be found as
    // qlonglong, although both name the same type.
    for (const char* signature :
         { "stopLive_Exit()", "sltRecvBroadCast(int,VProtoMsgPtr)", "OnMessage(QSharedPointer<VImMsg>)",
           "sltParseError()", "sltReStart()", "sltHeartBeatStatus(int,qlonglong)", "sltInputRoomPassword(QString)",
           "sltUsePrankCardEnterRoom(QString)" })
        QTest::newRow(signature) << QString::fromLatin1(signature);
}

void TestLiveMgr::slotsExist()
{
    QFETCH(QString, signature);
    const QByteArray normalized = QMetaObject::normalizedSignature(signature.toLatin1().constData());
    // indexOfSlot() passes over signals and plain invokable methods, so a member moved out of its
    // slots section fails here even though it can still be called.
    QVERIFY2(VLiveMgr::staticMetaObject.indexOfSlot(normalized.constData()) >= 0, normalized.constData());
}

void TestLiveMgr::initialRoomState()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QCOMPARE(live->roomType, 0);
    QCOMPARE(live->roomState, 0);
    // The room mode starts at -1 while type and state start at 0, so 0 cannot be used to ask
    // whether a mode has been set.
    QCOMPARE(live->roomMode, -1);
    QVERIFY(!live->inRoom);
    QVERIFY(!live->playback);
    // The four flags start as true: a new manager counts its lists as loaded, and code that begins
    // a load has to clear the flag first.
    QVERIFY(live->friendsLoaded && live->closeFriendsLoaded && live->strangersLoaded && live->groupsLoaded);
    // Lists that look alike must not share a model, or filling one would change the other.
    QVERIFY(live->getFriendListModel() != live->getCloseFriendListModel());
    QVERIFY(live->getMessageModelTab2() != live->getMessageModelOther());
}

void TestLiveMgr::serverClock_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<qlonglong>("offsetMs"); // server minus local, 0: no time sent
    QTest::addColumn<bool>("applied");
    // Four cases: the clock follows the server with status 1 and a time sent, whether the server
    // is ahead by an hour or behind by 50 seconds. A status of 0 or a missing time leaves the
    // local clock in use.
    QTest::newRow("good heartbeat") << 1 << 3600000LL << true;
    QTest::newRow("server behind") << 1 << -50000LL << true;
    QTest::newRow("status 0") << 0 << 3600000LL << false;
    QTest::newRow("no server time") << 1 << 0LL << false;
}

void TestLiveMgr::serverClock()
{
    QFETCH(int, status);
    QFETCH(qlonglong, offsetMs);
    QFETCH(bool, applied);
    VLiveMgr* live = VLiveMgr::getInstance();
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    // Before a heartbeat the server clock is the local one. The second of tolerance covers the
    // time that passes between the two readings.
    QVERIFY(qAbs(live->getServerTimeMs() - before) < 1000);
    // An offset of 0 in the table means that no time was sent, so the signal carries 0. Taken as a
    // real time, that 0 would throw the clock back to 1970.
    const qint64 serverTime = offsetMs == 0 ? 0 : before + offsetMs;
    emit KxServerComm::getInstance()->sigHeartBeatStatus(status, serverTime);
    // With "server behind" the signal carries before - 50000, and the clock must then read about
    // now - 50000. It keeps running with the local clock and does not freeze at the value
    // received.
    const qint64 expectedOffset = applied ? offsetMs : 0;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QVERIFY(qAbs(live->getServerTimeMs() - (now + expectedOffset)) < 1000);
    QCOMPARE(live->getServerTime(), live->getServerTimeMs() / 1000);
}

void TestLiveMgr::consumeTipsType2_data()
{
    QTest::addColumn<bool>("hasStatus");
    QTest::addColumn<bool>("status");
    QTest::addColumn<bool>("required");
    QTest::newRow("status true") << true << true << true;
    QTest::newRow("status false") << true << false << false;
    // A push without the status field counts as true. Only an explicit false turns the check off,
    // so the two must not be treated alike when the field is read.
    QTest::newRow("status absent") << false << false << true;
}

void TestLiveMgr::consumeTipsType2()
{
    QFETCH(bool, hasStatus);
    QFETCH(bool, status);
    QFETCH(bool, required);
    VLiveMgr* live = VLiveMgr::getInstance();
    // The spy is attached before the push, so a signal sent too early, by the push and not by the
    // intercepted gift, would raise the count too.
    QSignalSpy checking(live, &VLiveMgr::sigChecking);
    VProtoMsgPtr push = makeLivePush(QStringLiteral("BroadcastResult.consumeTipsBroadCast"));
    QVERIFY(push);
    push->setInt32(QStringLiteral("type"), 2);
    // The field is set only on request, because a field set to false and a field that is absent
    // lead to opposite results.
    if (hasStatus)
        push->setBool(QStringLiteral("status"), status);
    // Emits the signal of the connection class as if the push had come over the network. The key
    // has to belong to the same message name as the push.
    emit VWsComm::getInstance()->sigRecvBroadCast(livePushKey(QStringLiteral("BroadcastResult.consumeTipsBroadCast")),
                                                  push);
    QTRY_COMPARE(live->isRealNameCheckRequired(), required);
    // The call answers whether the gift is held back. When it is, sigChecking goes out once; when
    // it is not, the gift passes and no signal is sent. The first argument is an empty gift, so
    // the decision rests on the flag alone.
    QCOMPARE(live->interceptForRealNameCheck(sendGiftData(), 1), required);
    QCOMPARE(checking.count(), required ? 1 : 0);
}

void TestLiveMgr::consumeTipsType1ShowsTheNotice()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    VProtoMsgPtr push = makeLivePush(QStringLiteral("BroadcastResult.consumeTipsBroadCast"));
    QVERIFY(push);
    push->setInt32(QStringLiteral("type"), 1);
    emit VWsComm::getInstance()->sigRecvBroadCast(livePushKey(QStringLiteral("BroadcastResult.consumeTipsBroadCast")),
                                                  push);
    // Counts visible windows of the notice class. In the sum the && is evaluated before the ?:, so
    // a widget adds 1 only if it has the right class and is shown.
    const auto notices = [] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += qobject_cast<vDailyComsumptionLimitWidget*>(widget) && widget->isVisible() ? 1 : 0;
        return count;
    };
    // Polled because the window may appear after the emit returns. Exactly one is expected: a
    // second notice for one push would fail as well.
    QTRY_COMPARE(notices(), 1);
    // Type 1 informs the user and nothing more. It must not switch on the check that type 2
    // controls.
    QVERIFY(!live->isRealNameCheckRequired());
}

void TestLiveMgr::toSdkRoomId_data()
{
    QTest::addColumn<QString>("serverType");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("expected");
    // The result combines a high part, chosen by room kind and server type, with the number after
    // the two-letter prefix. For LP123 the number is 123 = 0x7B, and server type 1000 gives
    // 0x20000000, so the id is 0x2000007B. The other server types give 0x10000000 and 0x30000000.
    QTest::newRow("LP 1000") << "1000"
                             << "LP123" << 0x2000007B;
    QTest::newRow("LP 1002") << "1002"
                             << "LP123" << 0x1000007B;
    QTest::newRow("LP other") << ""
                              << "LP123" << 0x3000007B;
    // Ids that begin with U use another set of high parts, so LP9 and UN9 cannot meet in one SDK
    // room. The highest, 0x60000000, still fits a positive int.
    QTest::newRow("U 1000") << "1000"
                            << "UN9" << 0x50000009;
    QTest::newRow("U 1002") << "1002"
                            << "UN9" << 0x40000009;
    // The prefix is two characters long whatever the second one is. Here it takes up the 5, no
    // digits are left, and the number part is 0.
    QTest::newRow("U5 prefix only") << ""
                                    << "U5" << 0x60000000;
    // Text that is not a number counts as 0 and is not reported, so all such ids end in the same
    // SDK room for a server type.
    QTest::newRow("L not a number") << "1000"
                                    << "LPabc" << 0x20000000;
    // An id without a known prefix is taken as a number as it stands. The server type then has no
    // influence, and an empty id gives 0.
    QTest::newRow("plain number") << "1000"
                                  << "12345" << 12345;
    QTest::newRow("empty") << ""
                           << "" << 0;
}

void TestLiveMgr::toSdkRoomId()
{
    QFETCH(QString, serverType);
    QFETCH(QString, roomId);
    QFETCH(int, expected);
    // toSdkRoomId() is static and takes the server type from the configuration, so the value has
    // to be set before the call.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ServerType"), serverType);
    QCOMPARE(VLiveMgr::toSdkRoomId(roomId), expected);
}

void TestLiveMgr::currentRoomId_data()
{
    QTest::addColumn<int>("roomType");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<QString>("expected");
    // For room type 1 the flag decides: outside a room the own user id is the answer, inside it
    // the live room's id. For type 2 the flag makes no difference. Type 0 gives an empty id even
    // while inRoom is set.
    QTest::newRow("own live room") << 1 << false << "me";
    QTest::newRow("other live room") << 1 << true << "LP42";
    QTest::newRow("channel") << 2 << false << "U7";
    QTest::newRow("channel in room") << 2 << true << "U7";
    QTest::newRow("none") << 0 << true << "";
}

void TestLiveMgr::currentRoomId()
{
    QFETCH(int, roomType);
    QFETCH(bool, inRoom);
    QFETCH(QString, expected);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("me"));
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomType = roomType;
    live->inRoom = inRoom;
    // Both ids are filled in each row, so picking the wrong field gives a wrong text and not just
    // an empty one.
    live->liveRoomId = QStringLiteral("LP42");
    live->liveUserId = QStringLiteral("U7");
    QCOMPARE(live->getCurrentRoomId(), expected);
}

void TestLiveMgr::enterPcType_data()
{
    QTest::addColumn<int>("roleType");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<bool>("forceAudience");
    QTest::addColumn<bool>("reEnter");
    QTest::addColumn<int>("expected");
    // The first two rows differ only in inRoom: an anchor coming back gets 1 from outside, but 3
    // when already inside. Role 1 gives 2, and 3 is also the answer for a viewer and for an anchor
    // forced into the audience.
    QTest::newRow("anchor re-enter outside") << 2 << false << false << true << 1;
    QTest::newRow("anchor re-enter inside") << 2 << true << false << true << 3;
    QTest::newRow("host") << 1 << false << false << false << 2;
    QTest::newRow("forced audience") << 2 << false << true << false << 3;
    QTest::newRow("viewer") << 0 << false << false << false << 3;
}

void TestLiveMgr::enterPcType()
{
    QFETCH(int, roleType);
    QFETCH(bool, inRoom);
    QFETCH(bool, forceAudience);
    QFETCH(bool, reEnter);
    QFETCH(int, expected);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roleType = roleType;
    live->inRoom = inRoom;
    // The argument order is forceAudience, then reEnter. Both are bool, so swapping them compiles
    // but turns the "forced audience" row into the re-entering one.
    QCOMPARE(live->getEnterPcType(forceAudience, reEnter), expected);
}

void TestLiveMgr::roomIdToUserId_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("expected");
    // The three prefixes LP, LD and LR are cut off and the rest is returned as text. The match is
    // case-sensitive, and an id of another kind gives an empty string, which callers have to
    // expect.
    QTest::newRow("LP") << "LP100"
                        << "100";
    QTest::newRow("LD") << "LD7"
                        << "7";
    QTest::newRow("LR") << "LR8"
                        << "8";
    QTest::newRow("lower case") << "lp100"
                                << "";
    QTest::newRow("union") << "UN1"
                           << "";
}

void TestLiveMgr::roomIdToUserId()
{
    QFETCH(QString, roomId);
    QFETCH(QString, expected);
    // The function is static and works on the text alone, so no manager or room state is needed.
    QCOMPARE(VLiveMgr::roomIdToUserId(roomId), expected);
}

void TestLiveMgr::hubToastReachesTheRoomToast()
{
    // The manager has to exist before the emit, since a signal reaches only receivers that are
    // already connected.
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy toast(live, &VLiveMgr::sigShowToast);
    emit vSignalsMgr::getInstance()->sigLiveToast(QStringLiteral("您已在房间中"));
    // The count is read without waiting, so the toast has to be passed on within the emit, once
    // and with its text unchanged.
    QCOMPARE(toast.count(), 1);
    QCOMPARE(toast.first().first().toString(), QStringLiteral("您已在房间中"));
}

void TestLiveMgr::laterPromisesSettle_data()
{
    QTest::addColumn<int>("row");
    // The column holds the index into the table, because QTest needs a registered meta type for
    // its columns and an int is one already. std::size() keeps the loop in step when rows are
    // added.
    for (int row = 0; row < int(std::size(kLaterPromises)); ++row)
        QTest::newRow(kLaterPromises[row].name) << row;
}

// No caller waits for ever on a member whose work is not there yet.
void TestLiveMgr::laterPromisesSettle()
{
    QFETCH(int, row);
    QtPromise::QPromise<void> promise = kLaterPromises[row].call(VLiveMgr::getInstance());
    // Resolved or rejected are both fine here; only a promise that stays pending fails. The macro
    // runs the event loop while it waits, which the promises need in order to settle.
    QTRY_VERIFY(!promise.isPending());
}

void TestLiveMgr::grayPixmap_data()
{
    QTest::addColumn<QRgb>("source");
    QTest::addColumn<QRgb>("expected");
    // A fully transparent pixel must stay so and not become opaque black.
    QTest::newRow("transparent") << qRgba(0, 0, 0, 0) << qRgba(0, 0, 0, 0);
    QTest::newRow("white") << qRgb(255, 255, 255) << qRgb(255, 255, 255);
    // The values match the weights of Qt's qGray(), (11 r + 16 g + 5 b) / 32 in whole numbers. Red
    // gives 2805 / 32 = 87, green 4080 / 32 = 127, blue 1275 / 32 = 39. White keeps 255, because
    // the weights add up to 32.
    QTest::newRow("red") << qRgb(255, 0, 0) << qRgb(87, 87, 87);
    QTest::newRow("green") << qRgb(0, 255, 0) << qRgb(127, 127, 127);
    QTest::newRow("blue") << qRgb(0, 0, 255) << qRgb(39, 39, 39);
}

void TestLiveMgr::grayPixmap()
{
    QFETCH(QRgb, source);
    QFETCH(QRgb, expected);
    // Width and height differ so that swapping them would show. The pixel checked later, (1, 2),
    // is the last one, which proves that the work covers the whole picture.
    QImage image(2, 3, QImage::Format_ARGB32);
    image.fill(source);
    // A pixmap may use another format inside, so the result is brought back to ARGB32 before it is
    // compared.
    const QImage gray
        = VLiveMgr::toGrayPixmap(QPixmap::fromImage(image)).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(gray.size(), image.size());
    QCOMPARE(gray.pixel(1, 2), expected);
    // A null pixmap comes back as null, so callers may pass a picture that failed to load.
    QVERIFY(VLiveMgr::toGrayPixmap(QPixmap()).isNull());
}

void TestLiveMgr::grayPixmapKeepsPartialAlpha()
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(qRgba(255, 0, 0, 128));
    const QRgb gray = VLiveMgr::toGrayPixmap(QPixmap::fromImage(image))
                          .toImage()
                          .convertToFormat(QImage::Format_ARGB32)
                          .pixel(0, 0);
    // Half transparency has to survive the change to gray. An approach that draws or rebuilds the
    // picture without its alpha channel would give 255 here.
    QCOMPARE(qAlpha(gray), 128);
    // One step of difference is allowed, because colours stored multiplied by their alpha lose
    // precision. For instance 87 * 128 / 255 is rounded to 44, and 44 * 255 / 128 is about 87.7,
    // which may come back as 87 or 88.
    QVERIFY2(qAbs(qRed(gray) - 87) <= 1, qPrintable(QString::number(qRed(gray))));
    // The rounding is the same for the three channels, so they have to agree exactly.
    QCOMPARE(qRed(gray), qGreen(gray));
    QCOMPARE(qGreen(gray), qBlue(gray));
}

void TestLiveMgr::channelDetailWithoutUnionCheck_data()
{
    QTest::addColumn<QString>("unionId");
    QTest::addColumn<bool>("whiteHorse");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("jobId");
    // Without a union the answer is positive with job -1. The white horse flag gives 1 with job 0
    // whether or not there is a union. Only a union without the flag needs the check, and then the
    // result is 0 and the job stays -1.
    QTest::newRow("no union") << QString() << false << 1 << -1;
    QTest::newRow("no union, white horse") << QString() << true << 1 << 0;
    QTest::newRow("union, white horse") << QStringLiteral("u1") << true << 1 << 0;
    QTest::newRow("union, check not there") << QStringLiteral("u1") << false << 0 << -1;
}

void TestLiveMgr::channelDetailWithoutUnionCheck()
{
    QFETCH(QString, unionId);
    QFETCH(bool, whiteHorse);
    QFETCH(int, result);
    QFETCH(int, jobId);
    VLiveMgr* live = VLiveMgr::getInstance();
    // The flag is read from the manager and is not an argument, so it has to be set before the
    // call.
    live->isWhiteHorse = whiteHorse;
    stChannelDetail detail;
    // A separate flag marks the arrival of the value. The fields of the detail would not do, as
    // some expected values may equal the ones a new stChannelDetail starts with.
    bool settled = false;
    live->getChannelDetail(unionId, QStringLiteral("LP7")).then([&](const stChannelDetail& value) {
        detail = value;
        settled = true;
    });
    QTRY_VERIFY(settled);
    // Both ids are handed through from the arguments in each row, even when the result is 0.
    QCOMPARE(detail.roomId, QStringLiteral("LP7"));
    QCOMPARE(detail.unionId, unionId);
    QCOMPARE(detail.result, result);
    QCOMPARE(detail.jobId, jobId);
}

void TestLiveMgr::refreshRoomFightDataResetsAndResolves_data()
{
    QTest::addColumn<QString>("unionId");
    // Both forms of the call, with and without a union id, have to end the same way.
    QTest::newRow("channel room") << QStringLiteral("u1");
    QTest::newRow("live room") << QString();
}

void TestLiveMgr::refreshRoomFightDataResetsAndResolves()
{
    QFETCH(QString, unionId);
    VLiveMgr* live = VLiveMgr::getInstance();
    // The data is filled with values other than the initial ones, otherwise a call that resets
    // nothing would pass.
    live->fightData.state = 1;
    live->fightData.roomId = QStringLiteral("LP7");
    live->fightData.list.append(stFightScore());
    // Starts at 0, which differs from the expected 1, so the wait below ends only when the handler
    // has run with a successful reply.
    int code = 0;
    live->refreshRoomFightData(QStringLiteral("LP7"), unionId).then([&](const KxServerResponse& reply) {
        code = reply.code;
    });
    QTRY_COMPARE(code, 1);
    // The state goes back to -1, the value a new manager has according to laterStateStartsEmpty().
    // Since 1 marks the filled data above, 0 would not be the same as reset.
    QCOMPARE(live->fightData.state, -1);
    QVERIFY(live->fightData.roomId.isEmpty());
    QVERIFY(live->fightData.list.isEmpty());
}

void TestLiveMgr::laterStateStartsEmpty()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // State and type start at -1, not 0, so that an untouched value can be told from a real one.
    QCOMPARE(live->fightData.state, -1);
    QCOMPARE(live->fightData.type, -1);
    QVERIFY(live->unionChannels.isEmpty());
    QVERIFY(live->uploadInfos.isEmpty());
    QVERIFY(live->getMallGiftMap().isEmpty());
    QVERIFY(!live->broSummonWidget);
    // Taking a message from a new manager is allowed and gives empty texts and zero values.
    // Callers have to check for that, since no error tells them that nothing was pending.
    const stPendingMessage pending = live->takePendingMessage();
    QVERIFY(pending.text1.isEmpty() && pending.text2.isEmpty() && pending.text3.isEmpty());
    QCOMPARE(pending.value1 + pending.value2 + pending.value3, 0);
    QVERIFY(!live->isAnchorAbsent());
    // The getter follows the field directly, without a request or an event in between.
    live->anchorAbsent = true;
    QVERIFY(live->isAnchorAbsent());
    QSignalSpy stopped(live, &VLiveMgr::sigForceStopRoom);
    live->forceStopRoom(QStringLiteral("closed"));
    // The signal goes out during the call, exactly once, and carries the text given as the reason.
    // Reading the first entry is possible only because a wrong count has already ended the test.
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(stopped.at(0).at(0).toString(), QStringLiteral("closed"));
}

// A server's refusal logs the request's fail line; a plain text failure its
// own line; both reject with a KxPromiseError.
void TestLiveMgr::requestFailuresLogByKind_data()
{
    // The columns give the kind of rejection, the line prefix for plain texts, the prefix expected
    // in the log and the code expected in the error.
    QTest::addColumn<bool>("kxError");
    QTest::addColumn<QString>("otherLog");
    QTest::addColumn<QString>("expectedLog");
    QTest::addColumn<int>("code");
    // A refusal uses the request's fail line although another prefix is given as well. It keeps
    // the server's code 1099.
    QTest::newRow("refusal") << true << "获取拉黑名单失败: "
                             << "getBlackFriendList fail" << 1099;
    // A plain text uses the other prefix and has no code, so the error made from it carries 0.
    QTest::newRow("plain text") << false << "获取拉黑名单失败: "
                                << "获取拉黑名单失败: " << 0;
    // With an empty second prefix the fail line serves both kinds, so a caller with one wording
    // passes nothing more.
    QTest::newRow("plain text, one line for all") << false << QString() << "getBlackFriendList fail" << 0;
}

void TestLiveMgr::requestFailuresLogByKind()
{
    QFETCH(bool, kxError);
    QFETCH(QString, otherLog);
    QFETCH(QString, expectedLog);
    QFETCH(int, code);
    // The promise is rejected from the start with one of two types, a KxPromiseError or a QString.
    // The helper has to tell them apart by type, since the text is the same in both.
    const auto request = kxError ? QtPromise::QPromise<KxServerResponse>::reject(KxPromiseError("拒绝", 1099))
                                 : QtPromise::QPromise<KxServerResponse>::reject(QStringLiteral("拒绝"));
    QObject context;
    CvLogCapture log;
    const auto outcome = trackVoid(liveSettle<void>(
        request, &context, QStringLiteral("getBlackFriendList fail"), [](const KxServerResponse&) {}, otherLog));
    QTRY_VERIFY(outcome->settled);
    // Expected for both kinds: the caller finds a coded error even where the request failed with a
    // mere text, and needs one handler only.
    QVERIFY(outcome->kxError);
    QCOMPARE(outcome->code, code);
    QCOMPARE(outcome->text, QStringLiteral("拒绝"));
    // The test adds a blank after the prefix. With the prefix that already ends in one, the line
    // from liveSettle() thus has two blanks, where the lines compared for liveSettleByKind() below
    // have one.
    QVERIFY2(log.joined().contains(expectedLog + QStringLiteral(" 拒绝")), qPrintable(log.joined()));
}

// One line per failure, by its kind; a plain text rejects as the failures say.
void TestLiveMgr::failuresSettleByTheirKind_data()
{
    QTest::addColumn<bool>("kxError");
    QTest::addColumn<QString>("kx");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("textKind");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("rejectsKx");
    QTest::addColumn<int>("code");
    // The enum travels through the table as an int and is cast back in the test, which avoids
    // registering it as a meta type.
    const int asKx = int(VLiveFailures::Text::AsKx);
    const int asText = int(VLiveFailures::Text::AsText);
    const int passed = int(VLiveFailures::Text::Passed);
    // The line for a refusal is the first prefix, the text, then the code: "getX fail 拒绝 1099". A
    // tail follows after one more blank, as the next row shows. The second prefix is given too,
    // but must not be used.
    QTest::newRow("refusal") << true << "getX fail"
                             << "获取失败: " << asKx << QString() << QStringList { "getX fail 拒绝 1099" } << true
                             << 1099;
    QTest::newRow("refusal with arguments")
        << true << "vote fail2"
        << "vote fail3 " << asKx << "880002 O1" << QStringList { "vote fail2 拒绝 1099 880002 O1" } << true << 1099;
    // An empty prefix silences a refusal altogether. For a plain text it does not: "text, no
    // prefix" below still logs the bare text.
    QTest::newRow("refusal, no log") << true << QString() << QString() << asKx << QString() << QStringList {} << true
                                     << 1099;
    QTest::newRow("text") << false << "getX fail"
                          << "获取失败: " << asKx << QString() << QStringList { "获取失败: 拒绝" } << true << 0;
    QTest::newRow("text, no prefix") << false << QString() << QString() << asKx << QString() << QStringList { "拒绝" }
                                     << true << 0;
    // A text has no code, so its line goes from the text straight to the tail, without a 0 in
    // between.
    QTest::newRow("text with arguments") << false << "vote fail2"
                                         << "vote fail3 " << asKx << "880002 O1"
                                         << QStringList { "vote fail3 拒绝 880002 O1" } << true << 0;
    // With AsText the line is logged but the rejection stays a QString, for callers whose handler
    // expects one.
    QTest::newRow("text stays text") << false << "getX fail"
                                     << "失败: " << asText << QString() << QStringList { "失败: 拒绝" } << false << 0;
    // Passed leaves the text alone: no line and no coded error, even though a prefix for refusals
    // is set.
    QTest::newRow("text without handler")
        << false << "getX fail" << QString() << passed << QString() << QStringList {} << false << 0;
}

void TestLiveMgr::failuresSettleByTheirKind()
{
    QFETCH(bool, kxError);
    QFETCH(QString, kx);
    QFETCH(QString, text);
    QFETCH(int, textKind);
    QFETCH(QString, tail);
    QFETCH(QStringList, lines);
    QFETCH(bool, rejectsKx);
    QFETCH(int, code);
    const auto request = kxError ? QtPromise::QPromise<KxServerResponse>::reject(KxPromiseError("拒绝", 1099))
                                 : QtPromise::QPromise<KxServerResponse>::reject(QStringLiteral("拒绝"));
    // The helper ties its work to this object, so it has to live until the promise has settled.
    QObject context;
    CvLogCapture log;
    // The braces fill the failure description by position: prefix for refusals, prefix for texts,
    // kind of text handling, tail. Prefixes and tail are all strings, so a swap would compile.
    const auto outcome = trackVoid(liveSettleByKind<void>(request, &context, [](const KxServerResponse&) {},
                                                          { kx, text, VLiveFailures::Text(textKind), tail }));
    QTRY_VERIFY(outcome->settled);
    QVERIFY(outcome->rejected);
    QCOMPARE(outcome->kxError, rejectsKx);
    QCOMPARE(outcome->code, code);
    QCOMPARE(outcome->text, QStringLiteral("拒绝"));
    // Compares the complete list and not a part of it, so a second line for the same failure fails
    // as well.
    QCOMPARE(log.takeLines(), lines);
}

// A reply read after its context is gone rejects unlogged.
void TestLiveMgr::failureOfALostContextIsNotLogged()
{
    auto context = std::make_unique<QObject>();
    // The request succeeds, so the rejection checked below can come only from the lost context.
    const auto request = QtPromise::QPromise<KxServerResponse>::resolve(KxServerResponse());
    CvLogCapture log;
    bool read = false;
    const auto outcome
        = trackVoid(liveSettleByKind<void>(request, context.get(), [&read](const KxServerResponse&) { read = true; },
                                           { QStringLiteral("getX fail"), QStringLiteral("x: ") }));
    // Handlers of a promise run from the event loop even if it has already settled. The context is
    // therefore gone before the reply is read, although the request was resolved first.
    context.reset();
    QTRY_VERIFY(outcome->settled);
    // The reader must not run: it usually works on the context, which no longer exists. The caller
    // still gets a coded error and so is not left waiting.
    QVERIFY(!read);
    QVERIFY(outcome->kxError);
    QCOMPARE(log.takeLines(), QStringList {});
}

CV_TEST_MAIN(TestLiveMgr)
#include "tst_livemgr.moc"
