/*
 * Builds the live manager and ties it to the rest of the program. The constructor makes the list
 * models first, then fills the push table, connects the platform and UI singletons, sets up the
 * timers and opens the settings; widgets come last and only under a QApplication. Afterwards
 * signals drive the work: sort signals start short timers that sort the contact models, and retry
 * timers repeat list loads and the IM login. The getters lend out plain pointers, while ownership
 * stays here. Widgets are released before the application ends, the models with the manager.
 */
#include "VLiveMgr.h"

#include "ActivityRainDataModel.h"
#include "KxServerComm.h"
#include "kxTRTCController.h"
#include "RedEnvelopeRainDataModel.h"
#include "sortFriendUserIds.h"
#include "VFansModel.h"
#include "VFollowAnchorInfoModel.h"
#include "vFriendChatManager.h"
#include "VImMgr.h"
#include "VImMsg.h"
#include "VInstanceOwner.h"
#include "VLiveBrowsers.h"
#include "VMessageModel.h"
#include "vNewPrankModel.h"
#include "vNobleUserListModel.h"
#include "VoteRecordDataModel.h"
#include "VRestartGuard.h"
#include "VRoomPassword.h"
#include "vSafeModePopup.h"
#include "VSearchUserInfoModel.h"
#include "vSignalsMgr.h"
#include "VTyrantRankModel.h"
#include "vUiKitRelay.h"
#include "VUiServices.h"
#include "VUnionGradeModel.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"
#include "VWsComm.h"

#include <QApplication>
#include <QDebug>
#include <QMenu>
#include <QSystemTrayIcon>

namespace {
// Default wait before a contact list is loaded again; setListRetryIntervalMs can replace it.
constexpr int kRetryListMs = 30000;
// Gathers bursts of sort signals, because each signal starts the wait afresh: signals at 0, 400
// and 900 ms lead to one sort at about 1900 ms.
constexpr int kSortListMs = 1000;
constexpr int kImRetryMs = 10000;
} // namespace

// VInstanceOwner is a friend of the class, which lets it reach the private constructor.
VLiveMgr* VLiveMgr::getInstance()
{
    return VInstanceOwner::instance<VLiveMgr>();
}

// Passes two functions that look up the manager when they are run. The same pointer fills all five
// places of Ports, because the class implements each of the five port interfaces.
void VLiveMgr::install()
{
    VLiveSession::install([]() -> VLiveSession* { return getInstance(); },
                          []() -> Ports {
                              VLiveMgr* live = getInstance();
                              return { live, live, live, live, live };
                          });
}

// The models are made in the initializer list because the body relies on them: connectPlatform
// connects to unionGradeModel, and setUpTimers stores the contact models' addresses in its slots.
VLiveMgr::VLiveMgr()
    : onlineUserModel(new vUserListModel)
    , nobleUserModel(new vNobleUserListModel)
    , unionGradeModel(new VUnionGradeModel)
    , tyrantRankModel(new VTyrantRankModel)
    , roomUserModel2(new vUserListModel)
    , prankModel(new vNewPrankModel)
    , liveFollowModel(new VFollowAnchorInfoModel)
    , unLiveFollowModel(new VFollowAnchorInfoModel)
    , searchUserModel(new VSearchUserInfoModel)
    , voteRecordModel(new VoteRecordDataModel)
    , strangerModel(new vUserListModel)
    , friendModel(new vUserListModel)
    , closeFriendModel(new vUserListModel)
    , groupModel(new vUserListModel)
    , restartGuard(new VRestartGuard)
{
    // The array slots start out null and the getters do not test them, so each one is filled here.
    for (auto& model : messageModels)
        model.reset(new VMessageModel);
    for (auto& model : redEnvelopeRainModels)
        model.reset(new RedEnvelopeRainDataModel);
    for (auto& model : activityRainModels)
        model.reset(new ActivityRainDataModel);
    // Qt must know a type before it can copy it into a queued call, so this comes ahead of
    // connectPlatform, which connects the broadcasts as queued.
    qRegisterMetaType<VProtoMsgPtr>("VProtoMsgPtr");
    qRegisterMetaType<QSharedPointer<VImMsg>>("QSharedPointer<VImMsg>");
    qRegisterMetaType<stEnterRoom>("stEnterRoom");
    // The joined rooms' invitation travels by value in queued signals.
    qRegisterMetaType<VFightInvite>("VFightInvite");

    registerBroadcastHandlers();
    connectPlatform();
    connectUiKit();
    setUpTimers();
    settings.settings_init(QStringLiteral("Cvsetting.ini"));
    tempSettings.settings_init(QStringLiteral("CvsettingTemp.ini"));

    // Widgets need a widget application; they go when it is about to quit.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // Without a QApplication these three stay null, and so do the results of their getters.
        trayMenu.reset(new QMenu);
        trayIcon.reset(new QSystemTrayIcon);
        roomPasswordDialog.reset(new VRoomPassword);
        // Connected by name, so a renamed signal or slot still compiles and shows up only as a
        // failed connection at run time.
        connect(roomPasswordDialog.get(), SIGNAL(sigInputRoomPassword(QString)), this,
                SLOT(sltInputRoomPassword(QString)));
        // Widgets have to be destroyed while the QApplication still exists; the manager itself may
        // live longer.
        connect(qApp, &QCoreApplication::aboutToQuit, this, &VLiveMgr::releaseWidgets);
    }
}

// Takes the callbacks out of VUiServices before the object goes. Releasing the widgets again after
// aboutToQuit does no harm, as resetting an empty pointer does nothing.
VLiveMgr::~VLiveMgr()
{
    VUiServices::setInRoom(nullptr);
    VUiServices::setEnterRoomByPanel(nullptr);
    VUiServices::setH5UrlBuilder(nullptr);
    releaseWidgets();
}

// Must run once per object: apart from the heartbeat connection, a second call would connect the
// slots again and handle each signal twice.
void VLiveMgr::connectPlatform()
{
    VWsComm* ws = VWsComm::getInstance();
    // Queued: a handler never runs inside the websocket's own call.
    connect(ws, &VWsComm::sigRecvBroadCast, this, &VLiveMgr::sltRecvBroadCast, Qt::QueuedConnection);
    connect(ws, &VWsComm::sigForceOffLine, this, &VLiveMgr::onWsForceOffline);
    // Runs inside the emit, so the slot has finished before the websocket code goes on.
    connect(ws, &VWsComm::sigParseError, this, &VLiveMgr::sltParseError, Qt::DirectConnection);

    KxServerComm* server = KxServerComm::getInstance();
    // UniqueConnection refuses an identical second connection, so one heartbeat is not handled
    // twice.
    connect(server, &KxServerComm::sigHeartBeatStatus, this, &VLiveMgr::sltHeartBeatStatus, Qt::UniqueConnection);
    // There is no context object here, so the connection is not tied to the manager's lifetime and
    // the static function runs in the emitting thread.
    connect(server, &KxServerComm::sigProtoError, &vSafeModePopup::showTip);

    VImMgr& im = VImMgr::getInstance();
    connect(&im, &VImMgr::sigRecvNewMsg, this, &VLiveMgr::OnMessage);
    connect(&im, &VImMgr::sigForceOffline, this, &VLiveMgr::onImForceOffline);
    connect(&im, &VImMgr::sigUpdateConvList, this, &VLiveMgr::updateStrangerList);
    connect(&im, &VImMgr::sigImLoginFinished, this, &VLiveMgr::onImLoginFinished);

    // One signal is joined to another, so listeners need only the manager and not the model behind
    // it.
    connect(unionGradeModel.get(), &VUnionGradeModel::sigUpdateUnionGrade, this, &VLiveMgr::sigUpdateUnionGrade);
    connect(vUserInfoManager::getInstance(), &vUserInfoManager::sigUserInfoDataChanged, this,
            &VLiveMgr::onUserInfoDataChanged);
    connect(vUserInfoManager::getInstance(), &vUserInfoManager::sigStreamIdsUpdate, this,
            [](const stTRTCStreamIds& ids) { kxTRTCController::getInstance()->setStreamIds(ids); });
    // Supplies the time of the last message with a contact; one without any message counts as 0.
    setFriendLastMessageTime([](const QString& userId) -> quint64 {
        const auto msg = vFriendChatManager::getInstance()->getLastMsg(userId);
        return msg ? quint64(msg->getTime()) : 0;
    });
}

// Connects the UI hub and relay to the manager and lends VUiServices three callbacks, which the
// destructor takes back.
void VLiveMgr::connectUiKit()
{
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    connect(hub, &vSignalsMgr::sigLiveToast, this, &VLiveMgr::sigShowToast);
    // Direct, so the restart slot runs before the emit returns.
    connect(hub, &vSignalsMgr::sigReStart, this, &VLiveMgr::sltReStart, Qt::DirectConnection);

    vUiKitRelay* relay = vUiKitRelay::getInstance();
    connect(relay, &vUiKitRelay::sigOpenBrowser, this, [this](const QString& url, bool ishalf, bool isToastVisble) {
        emit sigOpenBrowser(url, ishalf, isToastVisble);
    });
    connect(relay, &vUiKitRelay::sigEnterFirstLiveRoom, this, &VLiveMgr::enterFirstLiveRoom);
    connectActivityBrowser(this);

    // The QPointer turns null once the manager is destroyed; a callback still held elsewhere then
    // answers false or does nothing.
    const QPointer<VLiveMgr> self(this);
    VUiServices::setInRoom([self] { return self && self->inRoom; });
    VUiServices::setEnterRoomByPanel([self](const QString& roomId) {
        if (!self)
            return;
        stEnterRoom entry;
        entry.roomId = roomId;
        // Asks for the leave confirmation, since this entry can be requested while the user is in
        // another room.
        entry.bConfirmLeave = true;
        emit self->sigEnterRoomByPanel(entry);
    });
    VUiServices::setH5UrlBuilder([self](QUrl& url) {
        if (self)
            buildH5Url(url);
    });
}

// Makes all timers single-shot and connects them, but starts none. A retry timer therefore causes
// one repeat per start, and a further failure needs a new start.
void VLiveMgr::setUpTimers()
{
    const auto single = [](QTimer& timer, int ms) {
        timer.setSingleShot(true);
        timer.setInterval(ms);
    };
    single(friendRetryTimer, kRetryListMs);
    single(closeFriendRetryTimer, kRetryListMs);
    single(groupRetryTimer, kRetryListMs);
    single(friendSortTimer, kSortListMs);
    single(closeFriendSortTimer, kSortListMs);
    single(strangerSortTimer, kSortListMs);
    single(groupSortTimer, kSortListMs);
    single(imRetryTimer, kImRetryMs);

    connect(&friendRetryTimer, &QTimer::timeout, this, &VLiveMgr::getFriendPageList);
    connect(&closeFriendRetryTimer, &QTimer::timeout, this, &VLiveMgr::getCloseFriendPageList);
    connect(&groupRetryTimer, &QTimer::timeout, this, &VLiveMgr::getMyGroupInfoForContact);
    connect(&imRetryTimer, &QTimer::timeout, this, &VLiveMgr::loginIm);

    // Builds a slot around a timer's address, which stays good because the timers are members and
    // the connections end with this object.
    const auto startTimer = [](QTimer* timer) { return [timer] { timer->start(); }; };
    connect(this, &VLiveMgr::sigFriendListSort, this, startTimer(&friendSortTimer));
    connect(this, &VLiveMgr::sigCloseFriendListSort, this, startTimer(&closeFriendSortTimer));
    connect(this, &VLiveMgr::sigStrangerListSort, this, startTimer(&strangerSortTimer));
    connect(this, &VLiveMgr::sigStrangerListSort, this, startTimer(&groupSortTimer));

    // The slot keeps a plain model pointer, so replacing a contact model later would leave its
    // sort slot pointing at the old one.
    const auto sorter = [](const char* text, vUserListModel* model) {
        return [text, model] {
            qInfo() << text;
            model->sortFriends();
        };
    };
    connect(&friendSortTimer, &QTimer::timeout, this, sorter("sort friend", friendModel.get()));
    connect(&closeFriendSortTimer, &QTimer::timeout, this, sorter("sort close friend", closeFriendModel.get()));
    connect(&strangerSortTimer, &QTimer::timeout, this, sorter("sort stranger", strangerModel.get()));
    connect(&groupSortTimer, &QTimer::timeout, this, sorter("sort group", groupModel.get()));
}

// Runs on aboutToQuit and again from the destructor. Afterwards the tray and password dialog
// getters return null, so late callers must test for it.
void VLiveMgr::releaseWidgets()
{
    confirmWindowPopup.reset();
    broSummonWidget.reset();
    safeModePopup.reset();
    trayIcon.reset();
    trayMenu.reset();
    roomPasswordDialog.reset();
}

// The menu stays owned by the manager; null without a widget application and after releaseWidgets.
QMenu* VLiveMgr::getTrayMenu() const
{
    return trayMenu.get();
}

QSystemTrayIcon* VLiveMgr::getTrayIcon() const
{
    return trayIcon.get();
}

VRoomPassword* VLiveMgr::getRoomPasswordDialog() const
{
    return roomPasswordDialog.get();
}

void VLiveMgr::setProcessExitHook(ExitFn fn)
{
    exitHook = std::move(fn);
}

void VLiveMgr::setAtOnceExitHook(ExitFn fn)
{
    atOnceExitHook = std::move(fn);
}

void VLiveMgr::setNoticeHook(NoticeFn fn)
{
    noticeHook = std::move(fn);
}

void VLiveMgr::setRestartProgram(const QString& program)
{
    restartProgram = program;
}

void VLiveMgr::setExitWaitMs(int ms)
{
    exitWaitMs = ms;
}

// If the timer is already running, Qt counts the new interval from now, dropping the time already
// waited.
void VLiveMgr::setImRetryIntervalMs(int ms)
{
    imRetryTimer.setInterval(ms);
}

// As with the other model getters, the pointer is only lent: callers must not delete it or keep it
// beyond the manager's life.
vUserListModel* VLiveMgr::getOnlineUserModel()
{
    return onlineUserModel.get();
}
vUserListModel* VLiveMgr::getRoomMemberModel()
{
    return roomUserModel2.get();
}
vNobleUserListModel* VLiveMgr::getNobleUserListModel()
{
    return nobleUserModel.get();
}
VUnionGradeModel* VLiveMgr::getUnionGradeModel()
{
    return unionGradeModel.get();
}
VTyrantRankModel* VLiveMgr::getTyrantRankModel()
{
    return tyrantRankModel.get();
}
vNewPrankModel* VLiveMgr::getPrankModel()
{
    return prankModel.get();
}
VFollowAnchorInfoModel* VLiveMgr::getLiveFollowAnchorModel()
{
    return liveFollowModel.get();
}
VFollowAnchorInfoModel* VLiveMgr::getUnLiveFollowAnchorModel()
{
    return unLiveFollowModel.get();
}
VSearchUserInfoModel* VLiveMgr::getSearchUserInfoModel()
{
    return searchUserModel.get();
}
VoteRecordDataModel* VLiveMgr::getVoteRecordModel()
{
    return voteRecordModel.get();
}
RedEnvelopeRainDataModel* VLiveMgr::getRedEnvelopeRainModel()
{
    return redEnvelopeRainModels[0].get();
}
// The second of two separate models; filling one leaves the other as it is.
RedEnvelopeRainDataModel* VLiveMgr::getRedEnvelopeRainModel2()
{
    return redEnvelopeRainModels[1].get();
}
ActivityRainDataModel* VLiveMgr::getActivityRainModel()
{
    return activityRainModels[0].get();
}
ActivityRainDataModel* VLiveMgr::getActivityRainModel2()
{
    return activityRainModels[1].get();
}
vUserListModel* VLiveMgr::getStrangerListModel()
{
    return strangerModel.get();
}
vUserListModel* VLiveMgr::getFriendListModel()
{
    return friendModel.get();
}
vUserListModel* VLiveMgr::getCloseFriendListModel()
{
    return closeFriendModel.get();
}
vUserListModel* VLiveMgr::getGroupListModel()
{
    return groupModel.get();
}
// Message-centre tabs in the order 2, 5, 6, 16, 17, 18, 20, 21.
VMessageModel* VLiveMgr::getMessageModelTab2()
{
    return messageModels[0].get();
}
VMessageModel* VLiveMgr::getMessageModelTab5()
{
    return messageModels[1].get();
}
VMessageModel* VLiveMgr::getMessageModelTab6()
{
    return messageModels[2].get();
}
VMessageModel* VLiveMgr::getMessageModelTab16()
{
    return messageModels[3].get();
}
VMessageModel* VLiveMgr::getMessageModelTab17()
{
    return messageModels[4].get();
}
VMessageModel* VLiveMgr::getMessageModelTab18()
{
    return messageModels[5].get();
}
VMessageModel* VLiveMgr::getMessageModelTab20()
{
    return messageModels[6].get();
}
// Slot 7 is the last one, tab 21 in the order given above.
VMessageModel* VLiveMgr::getMessageModelOther()
{
    return messageModels[7].get();
}
// Gives the list itself and not a copy, so a caller's changes take effect for everyone who reads
// it.
QVector<MicListEntry>& VLiveMgr::getMicUserIds()
{
    return micUserIds;
}

// Changes the three contact-list retries together; the IM retry and the sort delays keep their own
// intervals.
void VLiveMgr::setListRetryIntervalMs(int ms)
{
    friendRetryTimer.setInterval(ms);
    closeFriendRetryTimer.setInterval(ms);
    groupRetryTimer.setInterval(ms);
}
