// The live manager's union, fans-group, PK, vote, prank and rain requests
// against the in-process local server: each with a good reply, a refusal and
// a lost reply, then the cases where a reply must not be taken as it comes.
#include "ActivityInfo.h"
#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "E_LoadImageType.h"
#include "FansInfo.h"
#include "KeptViewerLogin.h"
#include "MessageInfo.h"
#include "NewPrankInfo.h"
#include "NobleUserInfo.h"
#include "PromiseOutcome.h"
#include "RedEnvelopeRainDataModel.h"
#include "stChannelDetail.h"
#include "stUnionChannel.h"
#include "stVotingInfo.h"
#include "TyrantRankInfo.h"
#include "UnionGradeInfo.h"
#include "VCommandSend.h"
#include "VDevFansCommands.h"
#include "VDevFightRankCommands.h"
#include "VDevReplyOf.h"
#include "VDevRoomVotes.h"
#include "VDevServer.h"
#include "VDevUnionCommands.h"
#include "VFansModel.h"
#include "VFollowAnchorInfoModel.h"
#include "VGlobalConfig.h"
#include "VHeadStampDataMgr.h"
#include "VLiveMgr.h"
#include "VMessageModel.h"
#include "vNewPrankModel.h"
#include "vNobleUserListModel.h"
#include "VoteRecordData.h"
#include "VoteRecordDataModel.h"
#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "VSearchUserInfo.h"
#include "VSearchUserInfoModel.h"
#include "vSignalsMgr.h"
#include "VTyrantRankModel.h"
#include "VUnionGradeModel.h"
#include "vUserImageInfo.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QAbstractItemModelTester>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

namespace {
using QtPromise::QPromise;

const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("20001");
const QString kRoom = QStringLiteral("880002");
constexpr int kRefusal = 5;
// The code a request fails with when its deadline passes without an answer; the "lost" rows of
// eachRequest() expect it.
constexpr int kLostReply = -1301;
const QString kDeadlineKey = QStringLiteral("RequestTimeoutMs");

// A list row as the server sends it: the contribution on top, the user's own data in the nested
// baseVo. The nickname goes in as given, so a caller can pass it percent-encoded ("a%20b") and
// check that it is decoded.
QVariantMap fansMember(const QString& userId, int contribute, const QString& nickName)
{
    return { { "contribute", contribute },
             { "buyFansMaxDay", 7 },
             { "baseVo",
               QVariantMap { { "userId", userId }, { "nickName", nickName }, { "headUrl", "/h/" + userId } } } };
}

// Code 1 and no message at all.
VDevReply bareReply(const VDevRequest&)
{
    // Differs from a reply with an empty message, which still counts as an answer for many
    // requests. The failure tables ask for this reply with code 1.
    VDevReply bare;
    bare.withoutMessage = true;
    return bare;
}

// The rank is 1 in each option made here. That lets the vote history test tell an option sent
// without a rank (0) from one that took over the rank of the option before it.
QVariantMap voteOption(const QString& id, const QString& content, qint64 tickets)
{
    return { { "option", QVariantMap { { "optionId", id }, { "content", content } } },
             { "optionTicket", tickets },
             { "rank", 1 } };
}

QVariantMap prank(const QString& id, const QString& content)
{
    return { { "id", id }, { "prankContent", content }, { "giftId", "101" }, { "giftNum", 2 } };
}
// Runs the event loop for up to 10 seconds, far longer than the deadline silence() sets, so a
// request without an answer settles as a failure within the wait. The outcome is held by shared
// pointer, as the promise's handlers may outlive the caller.
template <class T> bool waitSettled(const std::shared_ptr<PromiseOutcome<T>>& outcome)
{
    return QTest::qWaitFor([outcome] { return outcome->settled; }, 10000);
}
} // namespace

// Each test sets up the server's answer, starts a request through live() and looks at what reached
// the manager's fields, its models, its signals and the server. init() brings the kept login back
// to its first state or makes a new one, then attaches fresh spies and model testers; cleanup()
// drops those before a login can go. Requests travel on one channel and are answered in order, so
// many tests send a prank list request at the end and wait for it: then what was sent before has
// been answered.
class TestLiveReplies : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void eachRequest_data();
    void eachRequest();
    void failureLines_data();
    void failureLines();
    void chainLines_data();
    void chainLines();
    void ownPkLevelOfAnUnknownOwnUser();
    void searchTellsTheHeadAddressAsSent();
    void channelVerdict_data();
    void channelVerdict();
    void closedChannelIsRefusedByTheServer();
    void channelDetailWithoutUnionInfoReply();
    void unionRequestsOverTheServer();
    void blackboardChecks_data();
    void blackboardChecks();
    void fansGroupOfAnotherAnchorStartsEmpty();
    void ownGuardsAreListedOnce();
    void ownGuardsStayOverAFirstPage();
    void fansGroupNameRefusals_data();
    void fansGroupNameRefusals();
    void auditRefusalShowsOneBox();
    void voteTickets_data();
    void voteTickets();
    void runningVoteOverTheServer();
    void voteHistoryKeepsKnownIds();
    void fightDataGuards_data();
    void fightDataGuards();
    void anchorFightInfoOfTheOwnUser();
    void prankListFailureKeepsTheMenu();
    void rainRankHeadAddresses();
    void anchorGrades_data();
    void anchorGrades();
    void unionLiveRole_data();
    void unionLiveRole();
    void unionLiveQueueOverTheServer();
    void unionLiveListRefusalStopsTheChain();
    void activityRainOfTheCurrentRoomOnly_data();
    void activityRainOfTheCurrentRoomOnly();
    void rocketBoxWithoutRoomSendsNothing();
    void rocketBoxOpening_data();
    void rocketBoxOpening();
    void followSetsTheKnownUsersFlag_data();
    void followSetsTheKnownUsersFlag();
    void followListReadsWhatCame();
    void peerVoiceBeforeTheSides();
    void noblePages();

private:
    // A request of the table that eachRequest() and failureLines() share. send starts it and may
    // prepare fields first; good holds the fields of a successful reply. The functions capture the
    // test object and run after init(), when there is a login.
    struct Case
    {
        QString command;
        std::function<QPromise<void>()> send;
        QVariantMap good;
        std::function<void()> checkGood;
        // Resolves on a refusal or a lost reply too (checkFailed then tells).
        bool alwaysResolves = false;
        // Empty when a failure leaves nothing more to look at, so eachRequest() tests it before
        // calling it.
        std::function<void()> checkFailed = {};
    };
    QMap<QString, Case> cases();
    std::shared_ptr<VoidOutcome> run(const QPromise<void>& promise);
    void answer(const QString& command, const QVariantMap& fields);
    // The server's answer for this row; the next row gets the route back.
    void route(const QString& command, VDevServer::CommandHandler handler);
    void silence(const QString& command);
    // The server's data from the folder; the next row gets the demo data back.
    bool loadServerData(const QString& folder);
    VDevServer& server() { return m_login.server(); }
    VLiveMgr* live() { return VLiveMgr::getInstance(); }
    // The anchor's cached record, made without a request when there is none.
    static QSharedPointer<vUserInfo> followedRecord();

    // One login for the program; each row and function after the first
    // starts from what the login left (resetRow()).
    bool logIn();
    void logOut();
    void resetRow();
    // Asked by init() for the first row of a function only; rows after it share the login unless a
    // row fails.
    bool needsNewLogin() const;

    KeptViewerLogin m_login;
    // The function of the row before, by which init() recognises a function's first row.
    QString m_function;
    bool m_serverDataLoaded = false;
    // Puts back the fields and settings as they were right after the login. Empty while there is
    // no login.
    std::function<void()> m_restoreLive;
    // Where a request that yields a value leaves it, so that each case can be run as a promise
    // without a value. Cleared before each row.
    QString m_text;
    stChannelDetail m_detail;
    // The spies belong to one row: made after the login is ready and dropped before it may be torn
    // down, so that their counts start from zero.
    std::unique_ptr<QSignalSpy> m_guards;
    std::unique_ptr<QSignalSpy> m_pkLevel;
    std::unique_ptr<QSignalSpy> m_toasts;
    std::unique_ptr<QSignalSpy> m_rainRank;
    std::unique_ptr<QSignalSpy> m_peerVoice;
    QList<std::shared_ptr<QAbstractItemModelTester>> m_testers;
};

namespace {
// What the functions and their rows change in the live manager.
auto rowFields(VLiveMgr* live)
{
    // A tuple of references into the manager, so the same list serves for reading the values and
    // for writing them back. A field a test changes that is not listed here, and that no other
    // step resets, would reach the next row.
    return std::tie(live->unionChannels, live->topRankUserId, live->fansGroupData, live->ownFansGroupData,
                    live->pkLevelInfo, live->fightData, live->pkEndTime, live->currentRoomId, live->pendingRoomId,
                    live->inRoom, live->roomType, live->votingInfo, live->nobleCount, live->liveUserId, live->roomState,
                    live->liveList, live->liveTime, live->applyLiveList, live->fansGroupName);
}
} // namespace

bool TestLiveReplies::logIn()
{
    if (!m_login.logIn())
        return false;
    // Taken right after the login, so these are the values each later row starts from. The
    // function asks for the manager at the time of use and holds no pointer to it.
    const auto restoreFields = fieldRestorer([] { return rowFields(VLiveMgr::getInstance()); });
    // Only these three settings are put back between rows. A test that changes another one, as
    // ownPkLevelOfAnUnknownOwnUser() does with the user id, has to restore it itself.
    const auto restoreConfig
        = configRestorer({ QStringLiteral("roomId"), kDeadlineKey, QStringLiteral("ImageResServer") });
    m_restoreLive = [restoreFields, restoreConfig] {
        restoreFields();
        restoreConfig();
    };
    return true;
}

void TestLiveReplies::logOut()
{
    // The flag and the restorer belong to the login that ends here. Left set, they would make the
    // next reset reload data or write back values of a login that is gone.
    m_serverDataLoaded = false;
    m_restoreLive = nullptr;
    m_login.tearDown();
}

// What a new login gives and a kept one may not; looked at before a
// function's first row.
bool TestLiveReplies::needsNewLogin() const
{
    // A byte array, so that the comparisons below are of text and not of pointers.
    const QByteArray function = QTest::currentTestFunction();
    // The room's whole vote history is counted: no vote of an earlier function.
    if (function == "voteHistoryKeepsKnownIds")
        return true;
    // The anchor is no known user yet: one request must not add it, the
    // other follows it unless its focus flag is known.
    if (function == "anchorFightInfoOfTheOwnUser" || function == "rocketBoxOpening")
        return vUserInfoManager::getInstance()->hasUserInfo(kAnchor);
    // Other functions do with a reset login, which is quicker than a new one. A function that
    // depends on something resetRow() does not clear, such as the user cache, has to be named
    // above.
    return false;
}

// The previous row's requests are answered (one channel, in order), then its
// routes, server data, requests, notices, models and live-manager fields go
// back.
void TestLiveReplies::resetRow()
{
    // First of all, so that the prank list request below is answered by the server's own handler
    // and not by a refusal or a silence the previous row had set.
    m_login.restoreRoutes();
    if (m_serverDataLoaded) {
        m_serverDataLoaded = false;
        // The demo data goes back before the next request, as the row before may have replaced the
        // server's data with a folder of its own.
        QVERIFY(server().loadDemoData(VDevServer::defaultDataFolder()));
    }
    // Comes before the clearing below: a late reply of the previous row would otherwise fill a
    // model or a field after it had been emptied.
    QVERIFY(!run(live()->getPrankList(kAnchor, 1))->rejected);
    // After the request above, so that it does not count among the requests of the new row.
    server().clearRequests();
    m_login.fixture().notices.clear();
    m_login.fixture().exits.clear();
    // After the last reply has arrived, since replies write some of these fields. It also ends the
    // short deadline a silenced row has set.
    m_restoreLive();
    live()->getFansModel()->clear();
    live()->getFansModel2()->clear();
    // Needed after each reset, not only after a prank test, because the request above has filled
    // this model.
    live()->getPrankModel()->clear();
    live()->getVoteRecordModel()->clear();
    live()->getRedEnvelopeRainModel()->clear();
    live()->getUnionGradeModel()->clear();
    live()->getTyrantRankModel()->clear();
    live()->getSearchUserInfoModel()->clear();
    live()->getNobleUserListModel()->clear();
    live()->getMessageModelTab2()->clear();
}

void TestLiveReplies::init()
{
    // Qt runs this before each data row, so the name stays the same from row to row and changes
    // only when a new function begins.
    const QString function = QString::fromLatin1(QTest::currentTestFunction());
    const bool firstRow = function != m_function;
    m_function = function;
    // A failed row has logged out in cleanup(), so isUp() is false here and the next row gets a
    // new login whatever its function needs.
    if (m_login.isUp() && !(firstRow && needsNewLogin())) {
        resetRow();
    } else {
        logOut();
        QVERIFY(logIn());
    }
    // Attached after the reset or the login, so signals those set off are not counted.
    m_guards = std::make_unique<QSignalSpy>(live(), &VLiveMgr::sigExistGuards);
    m_pkLevel = std::make_unique<QSignalSpy>(live(), &VLiveMgr::sigChangePkLevelInfo);
    m_toasts = std::make_unique<QSignalSpy>(live(), &VLiveMgr::sigShowToast);
    m_peerVoice = std::make_unique<QSignalSpy>(live(), &VLiveMgr::sigUpdatePeerVoice);
    m_rainRank
        = std::make_unique<QSignalSpy>(vSignalsMgr::getInstance(), &vSignalsMgr::sigRequestHongBaoRainResultRankFinsh);
    // The testers check a model's signals and indexes at each change and report a break as a
    // failure of the running row, also when the row itself looks at nothing but the final count.
    for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*> {
             live()->getFansModel(), live()->getFansModel2(), live()->getPrankModel(), live()->getVoteRecordModel(),
             live()->getRedEnvelopeRainModel(), live()->getUnionGradeModel(), live()->getTyrantRankModel(),
             live()->getSearchUserInfoModel(), live()->getNobleUserListModel() })
        m_testers << std::make_shared<QAbstractItemModelTester>(model,
                                                                QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_text.clear();
    m_detail = stChannelDetail();
}

void TestLiveReplies::cleanup()
{
    // Testers and spies point at the manager's objects, so they go before a logout that may take
    // those objects away.
    m_testers.clear();
    m_guards.reset();
    m_pkLevel.reset();
    m_toasts.reset();
    m_peerVoice.reset();
    m_rainRank.reset();
    // A failed row may leave anything behind: the next row logs in afresh.
    if (QTest::currentTestFailed())
        logOut();
}

void TestLiveReplies::initTestCase()
{
    VLiveMgr::install();
}

void TestLiveReplies::cleanupTestCase()
{
    logOut();
}

QSharedPointer<vUserInfo> TestLiveReplies::followedRecord()
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    if (!users->hasUserInfo(kAnchor))
        users->addUserInfo(QSharedPointer<vUserInfo>(new vUserInfo(kAnchor)));
    // The request and the checks of the "follow" case both come through here, so they look at the
    // same record.
    return users->getUserInfo(kAnchor);
}

std::shared_ptr<VoidOutcome> TestLiveReplies::run(const QPromise<void>& promise)
{
    // Starts watching before the wait, so an early result is not missed. A promise that does not
    // settle is only warned about here; eachRequest() and failureLines() look at settled
    // themselves.
    auto outcome = trackVoid(promise);
    if (!waitSettled(outcome))
        qWarning() << "promise did not settle";
    return outcome;
}

bool TestLiveReplies::loadServerData(const QString& folder)
{
    // Set before loading, so that the demo data is put back also when the load fails halfway.
    m_serverDataLoaded = true;
    return server().loadDemoData(folder);
}

void TestLiveReplies::answer(const QString& command, const QVariantMap& fields)
{
    // The fields are copied into the handler, because it answers later and perhaps more than once,
    // after the caller's map is gone.
    route(command, [fields](const VDevRequest& request) { return replyOf(request, fields); });
}

void TestLiveReplies::route(const QString& command, VDevServer::CommandHandler handler)
{
    m_login.route(command, std::move(handler));
}

// Unanswered from now on; this row's requests fail by a short deadline.
void TestLiveReplies::silence(const QString& command)
{
    m_login.silence(command);
    // Holds for the requests sent after this call, whatever their command, until the settings are
    // restored for the next row. Without it a lost reply would keep a row waiting for the normal
    // deadline.
    VGlobalConfig::getInstance()->setConfig(kDeadlineKey, QStringLiteral("400"));
}

QMap<QString, TestLiveReplies::Case> TestLiveReplies::cases()
{
    // Each entry reads command, send, good reply, check of it, then optionally whether it resolves
    // on failure and the check after a failure. The map is built anew by each call and sorts by
    // name, so the test rows come in alphabetical order and not in the order written here.
    QMap<QString, Case> all;
    // The promise yields a text. The then() stores it in m_text and makes it a promise without a
    // value, the type that all cases share.
    all.insert("blackboard",
               { "UnionCmd.getBlackboard",
                 [this] { return live()->getBlackboard("7001").then([this](const QString& t) { m_text = t; }); },
                 { { "data", "今晚八点开会" } },
                 [this] { QCOMPARE(m_text, QStringLiteral("今晚八点开会")); } });
    all.insert("confirm union",
               { "UnionCmd.confirm",
                 [this] { return live()->confirmUnion("7001", kAnchor, true); },
                 {},
                 [this] {
                     // The good reply has no fields, so what can be checked is the message the
                     // server received, and that success shows no notice.
                     const VProtoMsgPtr sent = server().requests("UnionCmd.confirm").last().message;
                     QCOMPARE(sent->stringValue("memberId"), kAnchor);
                     QVERIFY(sent->boolValue("pass"));
                     QVERIFY(m_login.fixture().notices.isEmpty());
                 } });
    all.insert("union channels",
               { "LiveRoomCmd.getUnionChannelInfos",
                 [this] { return live()->getUnionChannelInfos(); },
                 { { "familyId", "F1" },
                   { "list",
                     QVariantList { QVariantMap {
                         { "unionId", "7001" },
                         { "unionName", "%E5%85%AC%E4%BC%9A" },
                         { "isMember", true },
                         { "rooms",
                           QVariantList { QVariantMap { { "roomId", "880101" }, { "roomName", "一" } },
                                          QVariantMap { { "roomId", "880102" }, { "needPwd", true } } } } } } } },
                 [this] {
                     // The union's name arrives percent-encoded and is decoded, and the family id,
                     // sent once for the whole list, is found on the channel. needPwd is missing
                     // in the first room and reads false.
                     QCOMPARE(live()->unionChannels.size(), 1);
                     const stUnionChannel& channel = live()->unionChannels.first();
                     QCOMPARE(channel.unionName, QStringLiteral("公会"));
                     QCOMPARE(channel.familyId, QStringLiteral("F1"));
                     QVERIFY(channel.isMember);
                     QCOMPARE(channel.rooms.size(), 2);
                     QVERIFY(!channel.rooms.at(0).needPwd);
                     QVERIFY(channel.rooms.at(1).needPwd);
                 },
                 false,
                 [this] { QVERIFY(live()->unionChannels.isEmpty()); } });
    all.insert("host unions",
               { "LiveRoomCmd.getCompereUnionRoomInfos",
                 [this] { return live()->getCompereUnionRoomInfos(); },
                 { { "list",
                     QVariantList { QVariantMap {
                         { "unionId", "7001" },
                         { "unionName", "%E5%85%AC" },
                         { "jobId", 30 },
                         { "rooms",
                           QVariantList { QVariantMap {
                               { "roomId", "880777" }, { "roomName", "厅" }, { "needPwd", true } } } } } } } },
                 [this] {
                     QCOMPARE(live()->unionChannels.size(), 1);
                     const stUnionChannel& channel = live()->unionChannels.first();
                     QCOMPARE(channel.unionName, QStringLiteral("%E5%85%AC")); // as sent
                     QCOMPARE(channel.jobId, 30);
                     QVERIFY(!channel.isMember);
                     // The rooms of this reply are looked up in the room cache, with their name
                     // and password flag, and not in the channel as in the case before.
                     const QSharedPointer<vRoomInfo> room = vRoomInfoManager::getInstance()->getRoomInfo("880777");
                     QCOMPARE(room->getRoomName(), QStringLiteral("厅"));
                     QVERIFY(room->isNeedPwd());
                 } });
    all.insert("follow",
               { "LiveRoomCmd.addFollow",
                 [this] {
                     // The record lives in a cache that outlasts the row, so a good row before
                     // this one would have left the flag set. Cleared here, it shows whether this
                     // request changed it.
                     followedRecord()->setLiveFocus(false);
                     return live()->addFollow(kAnchor, true);
                 },
                 {},
                 [this] {
                     QVERIFY(followedRecord()->getLiveFocus());
                     // One toast for one follow, with the text for following.
                     QCOMPARE(m_toasts->size(), 1);
                     QCOMPARE(m_toasts->first().first().toString(), QStringLiteral("关注成功"));
                 },
                 false,
                 [this] { QVERIFY(!followedRecord()->getLiveFocus()); } });
    all.insert("room rank",
               { "CenterCmd.getLiveRoomRankList",
                 [this] {
                     // A value no reply contains: after a failure it has to be there still, which
                     // shows that the field is written by a good reply only.
                     live()->topRankUserId = QStringLiteral("old");
                     return live()->getLiveRoomRankList(kRoom, 1, 0, 10);
                 },
                 { { "list",
                     QVariantList { QVariantMap { { "rank", 2 }, { "userId", "30001" } },
                                    QVariantMap { { "rank", 1 }, { "userId", "30002" } },
                                    QVariantMap { { "rank", 1 }, { "userId", "30003" } } } } },
                 [this] { QCOMPARE(live()->topRankUserId, QStringLiteral("30002")); },
                 false,
                 [this] { QCOMPARE(live()->topRankUserId, QStringLiteral("old")); } });
    // Uses the same command as the room rank, through another method, and fills a model instead of
    // a single field.
    all.insert(
        "big spenders",
        { "CenterCmd.getLiveRoomRankList",
          [this] { return live()->getTyrantRankData(1, 0, 10); },
          { { "totalRank", 12 },
            { "list",
              QVariantList {
                  QVariantMap {
                      { "rank", 1 }, { "userId", "30001" }, { "isAnonymous", true }, { "headUrl", "http://h/1.png" } },
                  QVariantMap {
                      { "rank", 4 }, { "userId", "../30002" }, { "userName", "a%20b" }, { "headUrl", "app/2.png" } },
                  QVariantMap { { "rank", 5 }, { "userId", "30003" }, { "headUrl", "http://h/5.png" } } } } },
          [this] {
              // The count is the total the server names, 12, and not the three rows that came with
              // this page.
              VTyrantRankModel* rank = live()->getTyrantRankModel();
              QCOMPARE(rank->getCount(), 12);
              // An anonymous row shows the built-in picture although the server sent an address
              // for its head.
              QCOMPARE(rank->getRecord("30001").headPath, QStringLiteral(":/Room/RoomInfo/smr.png"));
              const TyrantRankInfo fourth = rank->getRecord("../30002");
              QCOMPARE(fourth.userName, QStringLiteral("a b"));
              // A relative head address gets the configured image server in front of it.
              QVERIFY(fourth.headUrl.endsWith(QLatin1String("app/2.png")));
              QVERIFY(fourth.headUrl.startsWith(VGlobalConfig::getInstance()->getConfig("ImageResServer")));
              // The logo path of an id unfit for a file name stays in the logo folder.
              QVERIFY(!fourth.headPath.isEmpty());
              QVERIFY(!fourth.headPath.contains(QLatin1String("..")));
              // The avatar file of the image cache: folder, id and the address's hash.
              const QByteArray hash
                  = QCryptographicHash::hash("http://h/5.png", QCryptographicHash::Md5).toHex().toUpper();
              QCOMPARE(rank->getRecord("30003").headPath,
                       QStringLiteral("res/logo//30003_") + QString::fromLatin1(hash));
          } });
    all.insert("user search",
               { "CenterCmd.getRecommendUserInfoList",
                 [this] { return live()->getRecommendUserInfoList(QString(), "x", 0, 10, true); },
                 { { "list",
                     QVariantList { QVariantMap { { "userId", kViewer }, { "nickname", "me" } },
                                    QVariantMap { { "userId", "30009" }, { "headUrl", "http://h/9.png" } } } } },
                 [this] {
                     QCOMPARE(live()->getSearchUserInfoModel()->rowCount(), 2);
                     QVERIFY(live()->getSearchUserInfoModel()->getRecord(kViewer).isFriend); // the user self
                     QVERIFY(!live()->getSearchUserInfoModel()->getRecord("30009").isFriend);
                 } });
    all.insert(
        "nobles",
        { "RoomCmd.getNobleList",
          [this] { return live()->getNobleList(kRoom, 0); },
          { { "nobleSizeNew", 3 },
            { "nobleList",
              QVariantList { QVariantMap { { "nobleId", 3 }, { "userBase", QVariantMap { { "userId", "30001" } } } },
                             QVariantMap { { "nobleId", 0 }, { "userBase", QVariantMap { { "userId", "30002" } } } },
                             QVariantMap { { "nobleId", 2 },
                                           { "isWarriorCloak", true },
                                           { "userBase", QVariantMap { { "userId", "30003" } } } } } } },
          [this] {
              // Of the 3 seats the server names, the entry with nobleId 0 is taken off, which
              // leaves 2. The entry behind the warrior cloak stays in that count but gets no row,
              // so the model holds 1.
              QCOMPARE(live()->nobleCount, 2);
              QCOMPARE(live()->getNobleUserListModel()->rowCount(), 1);
          } });
    all.insert("live anchor",
               { "LiveRoomCmd.getLiveRoomLiveList",
                 [this] { return live()->getLiveRoomLiveList(kRoom); },
                 { { "liveUserId", kAnchor } },
                 [this] { QCOMPARE(live()->liveUserId, kAnchor); } });
    all.insert("message page",
               { "MessageCmd.getMsgList",
                 [this] { return live()->getMsgList(QString(), 10, 2, 0); },
                 { { "list",
                     QVariantList { QVariantMap {
                         { "id", "M1" }, { "msgId", "T" }, { "msgParams", QStringList { "<b>x</b>" } } } } } },
                 [this] {
                     VMessageModel* tab = live()->getMessageModelTab2();
                     QCOMPARE(tab->rowCount(), 1);
                     QCOMPARE(tab->index(0).data(Qt::UserRole).value<MessageInfo>().msgParams,
                              QStringList { "<b>x</b>" }); // stored as sent, shown as plain text
                 } });
    all.insert(
        "newest message",
        { "MessageCmd.getLastNewMsg",
          [this] {
              return live()->getLastNewMsg({ 2, 5 }, 0).then([this](const MessageInfo& info) { m_text = info.msgId; });
          },
          { { "list", QVariantList { QVariantMap { { "msgId", "A" } }, QVariantMap { { "msgId", "B" } } } },
            { "newNum", QVariantList { 5, 2 } } },
          [this] { QCOMPARE(m_text, QStringLiteral("B")); } });
    all.insert("operate message",
               { "MessageCmd.opMsg",
                 [this] { return live()->opMsg("M1", "T", kViewer, kAnchor, QString(), 1); },
                 {},
                 [this] { QCOMPARE(server().requests("MessageCmd.opMsg").last().message->intValue("status"), 1); },
                 false,
                 [this] { QCOMPARE(m_login.fixture().notices.size(), 1); } });
    all.insert("fans group data",
               { "LiveRoomCmd.getFansGroupData",
                 [this] { return live()->getFansGroupData(kAnchor); },
                 { { "fansGroupName", "A%20B" }, { "fansGroupCount", 3 }, { "myOvertime", 99 } },
                 [this] {
                     // The name is decoded, while the anchor's id does not come from the reply but
                     // from the request. The viewer's own group data stays empty, as this anchor
                     // is not the viewer.
                     QCOMPARE(live()->fansGroupData.fansGroupName, QStringLiteral("A B"));
                     QCOMPARE(live()->fansGroupData.fansGroupCount, 3);
                     QCOMPARE(live()->fansGroupData.myOvertime, 99);
                     QCOMPARE(live()->fansGroupData.liveUserId, kAnchor);
                     QVERIFY(live()->ownFansGroupData.liveUserId.isEmpty());
                 } });
    all.insert("fans group list",
               { "LiveRoomCmd.getFansGroupList",
                 [this] { return live()->getFansGroupList(kAnchor, 1, 100); },
                 { { "list", QVariantList { fansMember("30001", 5, "a%20b"), fansMember("30002", 9, "c") } } },
                 [this] {
                     VFansModel* fans = live()->getFansModel();
                     // The list of another anchor goes to the first model only; the second one
                     // holds the viewer's own guards. Sorting by contribution puts 9 before 5,
                     // although the reply has them the other way round.
                     QCOMPARE(fans->rowCount(), 2);
                     const FansInfo first = fans->getList().first();
                     QCOMPARE(first.userId, QStringLiteral("30002")); // higher contribution first
                     QCOMPARE(fans->getList().at(1).nickName, QStringLiteral("a b"));
                     QVERIFY(!first.isWarriorCloak); // the list's flag: absent reads false
                     QVERIFY(first.userIsWarriorCloak); // shown behind the cloak unless told otherwise
                     QCOMPARE(first.buyFansMaxDay, 7);
                     QCOMPARE(live()->getFansModel2()->rowCount(), 0);
                     QCOMPARE(m_guards->size(), 1);
                 },
                 false,
                 [this] { QCOMPARE(m_guards->size(), 0); } });
    all.insert("fans group name",
               { "LiveRoomCmd.setFansGroupName",
                 [this] { return live()->setFansGroupName("守护"); },
                 {},
                 [this] {
                     QCOMPARE(server().requests("LiveRoomCmd.setFansGroupName").last().message->stringValue("name"),
                              QStringLiteral("守护"));
                     // A success stays silent here; the refusal with code 5 and the lost reply
                     // each bring one toast.
                     QCOMPARE(m_toasts->size(), 0);
                 },
                 false,
                 [this] { QCOMPARE(m_toasts->size(), 1); } });
    all.insert("audit brothers group",
               { "BroGroupCmd.audit4JoinGroup",
                 [this] { return live()->auditJoinBroGroup("B1", "30001", 1, 2); },
                 {},
                 [this] {
                     const VProtoMsgPtr sent = server().requests("BroGroupCmd.audit4JoinGroup").last().message;
                     QCOMPARE(sent->intValue("auditStatus"), 1);
                     QCOMPARE(sent->intValue("auditType"), 2);
                     QVERIFY(m_login.fixture().notices.isEmpty());
                 },
                 false,
                 [this] { QCOMPARE(m_login.fixture().notices.size(), 1); } });
    all.insert("anchor fight info",
               { "LiveRoomCmd.getAnchorFightInfo",
                 [this] { return live()->getAnchorFightInfo(kAnchor); },
                 { { "anchorId", kAnchor }, { "dayCount", 2 }, { "fightMonthLevel", 4 }, { "lastFightRank", 8 } },
                 [this] {
                     QCOMPARE(m_pkLevel->size(), 1);
                     // The signal carries the whole record. monthCount was not in the reply and
                     // reads 0.
                     const PKLevelInfo info = m_pkLevel->first().first().value<PKLevelInfo>();
                     QCOMPARE(info.anchorId, kAnchor);
                     QCOMPARE(info.dayCount, 2);
                     QCOMPARE(info.fightMonthLevel, 4);
                     QCOMPARE(info.lastFightRank, 8);
                     QCOMPARE(info.monthCount, 0);
                 },
                 false,
                 [this] {
                     // A failure neither announces anything nor leaves a half-filled record
                     // behind.
                     QCOMPARE(m_pkLevel->size(), 0);
                     QVERIFY(live()->pkLevelInfo.anchorId.isEmpty());
                 } });
    all.insert("fight data",
               { "LiveRoomCmd.getLiveRoomFightData",
                 [this] {
                     // The reply is taken only for the room the user is in or is entering, and the
                     // peer's voice is announced only while in a room, so both fields are set
                     // before the request.
                     live()->currentRoomId = kRoom;
                     live()->inRoom = true;
                     return live()->getLiveRoomFightData(kRoom, true);
                 },
                 { { "roomId", kRoom },
                   { "inviterName", "%E7%94%B2" },
                   { "type", 5 },
                   { "voiceStatus", 1 },
                   { "otherSideRoomId", "880003" },
                   { "list",
                     QVariantList { QVariantMap { { "roomId", kRoom },
                                                  { "total", 30 },
                                                  { "userInfos",
                                                    QVariantList { QVariantMap { { "userId", "30001" },
                                                                                 { "userName", "x%20y" },
                                                                                 { "userUrl", "http://h/1.png" },
                                                                                 { "score", 30 } } } } },
                                    QVariantMap { { "roomId", "880003" }, { "total", 10 } } } } },
                 [this] {
                     const stFightData& fight = live()->fightData;
                     QCOMPARE(fight.state, 1);
                     QCOMPARE(fight.inviterName, QStringLiteral("甲"));
                     QCOMPARE(fight.type, 5);
                     QCOMPARE(fight.list.size(), 2);
                     QCOMPARE(fight.list.at(0).userInfos.size(), 1);
                     QCOMPARE(fight.list.at(0).userInfos.first().userName, QStringLiteral("x y"));
                     QVERIFY(!fight.list.at(0).userInfos.first().imagePath.isEmpty());
                     // The second side was sent without this field, and its default is -1 and not
                     // 0. A side without users keeps its total.
                     QCOMPARE(fight.list.at(1).killMomentStatus, -1);
                     QCOMPARE(m_peerVoice->size(), 1);
                     QCOMPARE(m_peerVoice->first().at(0).toString(), QStringLiteral("880003"));
                 },
                 true,
                 [this] {
                     // This request resolves when it is refused or lost, so the caller learns of
                     // the failure by the state, -1 instead of 1.
                     QCOMPARE(live()->fightData.state, -1);
                     QCOMPARE(m_peerVoice->size(), 0);
                 } });
    all.insert("prank list",
               { "PrankCmd.getPrankList",
                 [this] { return live()->getPrankList(kAnchor, 1); },
                 { { "list", QVariantList { prank("1", "%E6%95%B4"), prank("2", "b") } },
                   { "popularList", QVariantList { prank(QString(), "p") } },
                   { "recommendList", QVariantList { prank("3", "r") } } },
                 [this] {
                     vNewPrankModel* pranks = live()->getPrankModel();
                     // Counts the entries of "list" alone. The popular and the recommended ones
                     // are kept apart, one in each here, and add no rows.
                     QCOMPARE(pranks->rowCount(), 2);
                     QCOMPARE(pranks->getList().first().prankContent, QStringLiteral("整"));
                     QCOMPARE(pranks->getList().first().giftNum, 2);
                     QCOMPARE(pranks->popularList().size(), 1); // kept without an id
                     QCOMPARE(pranks->recommendList().size(), 1);
                     QCOMPARE(server().requests("PrankCmd.getPrankList").last().message->intValue("prankListType"), 1);
                 } });
    all.insert("running vote",
               { "RoomCmd.getRoomVoteSubjectInfo",
                 [this] { return live()->getRoomVoteSubjectInfo(kRoom); },
                 { { "config",
                     QVariantMap {
                         { "voteId", "V1" },
                         { "subjectType", 1 },
                         { "votingType", 1 },
                         { "title", "t" },
                         { "autoOverDuration", 60 },
                         { "giftTickets", QVariantList { QVariantMap { { "giftId", "101" }, { "ticket", 3 } } } } } },
                   { "options",
                     QVariantList { voteOption("O1", "a", 5), voteOption("O2", "b", 5), voteOption("O3", "c", 3) } },
                   { "lessFreeTicket", 1 },
                   { "totalTicket", 13 } },
                 [this] {
                     const stVotingInfo& vote = live()->votingInfo;
                     QVERIFY(vote.bHasVoting);
                     // The name is chosen by the pair of subjectType and votingType, here 1 and 1.
                     QCOMPARE(vote.typeName, QStringLiteral("主题单选"));
                     QCOMPARE(vote.voteId, QStringLiteral("V1"));
                     QCOMPARE(vote.giftTickets.size(), 1);
                     QCOMPARE(vote.giftTickets.first().ticket, 3);
                     QCOMPARE(vote.options.size(), 3);
                     QCOMPARE(vote.options.at(1).optionId, QStringLiteral("O2"));
                     // Options with 5, 5 and 3 tickets: the second value is the next lower count,
                     // 3, and not the other 5. The total of 13 is sent by the server.
                     QCOMPARE(vote.topTicket, 5);
                     QCOMPARE(vote.secondTicket, 3);
                     QCOMPARE(vote.totalTicket, 13);
                 },
                 false,
                 [this] { QVERIFY(!live()->votingInfo.bHasVoting); } });
    all.insert(
        "vote history",
        { "RoomCmd.getRoomVoteSubjectInfosHistory",
          [this] { return live()->getRoomVoteSubjectInfosHistory(kRoom, QString(), 10); },
          { { "votes",
              QVariantList { QVariantMap {
                  { "config", QVariantMap { { "voteId", "V1" }, { "realOverTime", 77 } } },
                  { "totalTicket", 9 },
                  { "options",
                    QVariantList { voteOption("O1", "a", 9), QVariantMap { { "optionTicket", 0 } } } } } } } },
          [this] {
              VoteRecordDataModel* history = live()->getVoteRecordModel();
              QCOMPARE(history->rowCount(), 1);
              const VoteRecordData record = history->getRecord("V1");
              QCOMPARE(record.realOverTime, 77);
              QCOMPARE(record.totalTicket, 9);
              // The second entry has neither id nor content and is kept all the same, so the
              // options stay in the number and order the server sent.
              QCOMPARE(record.options.size(), 2);
              QCOMPARE(record.options.at(1).rank, 0); // not the previous option's rank
              QCOMPARE(server().requests("RoomCmd.getRoomVoteSubjectInfosHistory").last().message->intValue("num"), 10);
          } });
    all.insert("vote",
               { "RoomCmd.subjectVote",
                 [this] { return live()->subjectVote(kRoom, "O1"); },
                 {},
                 [this] {
                     QCOMPARE(server().requests("RoomCmd.subjectVote").last().message->stringValue("optionId"),
                              QStringLiteral("O1"));
                 } });
    all.insert("gift vote",
               { "RoomCmd.subjectGiftVote",
                 [this] { return live()->subjectGiftVote(kRoom, kAnchor, "101", 3, "O2"); },
                 {},
                 [this] {
                     // The reply is empty, so the check is on what was sent: the receiver and the
                     // number of gifts, two values that are easily swapped in the call's long
                     // argument list.
                     const VProtoMsgPtr sent = server().requests("RoomCmd.subjectGiftVote").last().message;
                     QCOMPARE(sent->stringValue("receiverId"), kAnchor);
                     QCOMPARE(sent->intValue("giftNum"), 3);
                 } });
    all.insert(
        "rain rank",
        { "HongBaoRainCmd.getHongBaoRainRank",
          [this] { return live()->getHongBaoRainRank("H1"); },
          { { "rankList",
              QVariantList { QVariantMap {
                  { "userId", "30001" }, { "nickName", "n" }, { "headUrl", "http://h/1.png" }, { "gotNum", 4 } } } } },
          [this] {
              RedEnvelopeRainDataModel* rank = live()->getRedEnvelopeRainModel();
              QCOMPARE(rank->rowCount(), 1);
              QCOMPARE(rank->getRecord("30001").gotNum, 4);
              QVERIFY(!rank->getRecord("30001").headPath.isEmpty());
              // The signal's argument is the number of ranked users, 1 here. After a failure the
              // signal does not come at all.
              QCOMPARE(m_rainRank->size(), 1);
              QCOMPARE(m_rainRank->first().first().toInt(), 1);
          },
          false,
          [this] { QCOMPARE(m_rainRank->size(), 0); } });
    all.insert("open mic flag",
               { "LiveRoomCmd.getLiveRoomIsOpenMic",
                 [this] {
                     // Both answers are turned into words, because an empty m_text would not tell
                     // a false flag from a handler that never ran.
                     return live()->getLiveRoomIsOpenMic(kRoom).then(
                         [this](bool open) { m_text = open ? QStringLiteral("open") : QStringLiteral("closed"); });
                 },
                 { { "flag", true } },
                 [this] { QCOMPARE(m_text, QStringLiteral("open")); } });
    all.insert("speak spend",
               { "RoomCmd.getLiveRoomSpeakSpend",
                 [this] {
                     return live()->getLiveRoomSpeakSpend(kRoom).then(
                         [this](int spend) { m_text = QString::number(spend); });
                 },
                 { { "data", 30 } },
                 [this] { QCOMPARE(m_text, QStringLiteral("30")); } });
    all.insert(
        "channel detail",
        { "ChannelCmd.getChannelList",
          [this] {
              return live()->getChannelDetail("7001", "880101").then([this](const stChannelDetail& d) {
                  m_detail = d;
              });
          },
          { { "channels", QVariantList { QVariantMap { { "roomId", "880101" }, { "open", true }, { "jobId", 1 } } } } },
          [this] {
              // The asked room is in the list and open without a password, which gives verdict 1.
              QCOMPARE(m_detail.result, 1);
              QCOMPARE(m_detail.roomId, QStringLiteral("880101"));
          },
          true,
          [this] {
              // The detail comes back also when the channel list fails, with verdict 0 and the job
              // unknown (-1), so a caller has to read the result and cannot rely on a rejection.
              QCOMPARE(m_detail.result, 0);
              QCOMPARE(m_detail.jobId, -1);
          } });
    return all;
}

void TestLiveReplies::eachRequest_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("mode");
    // Runs before init(), at a time when there may be no login yet. That works because cases()
    // only builds functions and texts; an entry that used the manager or the server while being
    // built would break this.
    for (const QString& name : cases().keys()) {
        for (const char* mode : { "good", "refused", "lost" })
            QTest::newRow(qPrintable(name + " " + mode)) << name << QString::fromLatin1(mode);
    }
}

void TestLiveReplies::eachRequest()
{
    QFETCH(QString, request);
    QFETCH(QString, mode);
    const Case c = cases().value(request);
    if (mode == "good")
        answer(c.command, c.good);
    else if (mode == "refused")
        route(c.command, [](const VDevRequest&) { return refusalOf(kRefusal, QStringLiteral("拒绝了")); });
    else
        silence(c.command);
    // The answer is in place before the request starts, as the route decides what this very
    // request gets.
    const auto outcome = run(c.send());
    QVERIFY(outcome->settled);
    // Holds for a lost reply as well: the request has to reach the server, so that a failure
    // before sending is not taken for a lost reply.
    QVERIFY(!server().requests(c.command).isEmpty());
    if (mode == "good") {
        QVERIFY2(!outcome->rejected, qPrintable(outcome->text));
        c.checkGood();
        return;
    }
    // Some requests report a failure in their result instead of rejecting; their checkFailed then
    // tells the two apart.
    if (c.alwaysResolves) {
        QVERIFY(!outcome->rejected);
    } else {
        // The caller gets the server's code and text with a refusal, and the deadline's own code
        // with a lost reply. The text of the latter is not compared.
        QVERIFY(outcome->rejected);
        QVERIFY(outcome->kxError);
        QCOMPARE(outcome->code, mode == "refused" ? kRefusal : kLostReply);
        if (mode == "refused")
            QCOMPARE(outcome->text, QStringLiteral("拒绝了"));
    }
    if (c.checkFailed)
        c.checkFailed();
}

// One line for each failure, by its kind: a refusal as the request's fail line,
// a reply without a message as its text line; what the caller gets.
void TestLiveReplies::failureLines_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("code"); // the server's code; 1 answers without a message
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("rejects");
    QTest::addColumn<int>("rejectedCode");
    // The text of the error made on the client when the code is good but the message is missing;
    // the 1 is the reply's code.
    const QString bare = QStringLiteral("ProtoMessage is null, state = 1");
    const auto row
        = [](const char* name, const char* request, int code, const QStringList& lines, bool rejects = true) {
              // A reply without message rejects with code 0, as the server named no error; a
              // refusal keeps the server's code. So code 1 in a row expects 0 and code 5 expects
              // 5.
              QTest::newRow(name) << request << code << lines << rejects << (code == 1 ? 0 : code);
          };
    row("blackboard refused", "blackboard", kRefusal, { "getBlackboard fail1 拒绝了 5 7001" });
    row("blackboard bare", "blackboard", 1, { "getBlackboard fail2 " + bare + " 7001" });
    row("union channels refused", "union channels", kRefusal, { "获取公会开播信息失败 拒绝了 5" });
    row("union channels bare", "union channels", 1, { bare });
    row("confirm union refused", "confirm union", kRefusal, { "UnionCmd.confirm fail 拒绝了 5" });
    // An empty list means that this refusal writes no line at all, while the same request without
    // a message does write one.
    row("fans group data refused", "fans group data", kRefusal, {});
    row("fans group data bare", "fans group data", 1, { bare });
    row("fans group list refused", "fans group list", kRefusal, {});
    row("fans group list bare", "fans group list", 1, { bare });
    // Two lines for one failure: the request writes the first and a later step of the same chain
    // the second, in this order.
    row("vote refused", "vote", kRefusal,
        { "subjectVote fail 拒绝了 5 880002 O1", "subjectVote fail2 拒绝了 5 880002 O1" });
    row("gift vote refused", "gift vote", kRefusal,
        { "subjectGiftVote fail 拒绝了 5 880002 20001 101 3 O2",
          "subjectGiftVote fail2 拒绝了 5 880002 20001 101 3 O2" });
    row("running vote refused", "running vote", kRefusal,
        { "getRoomVoteSubjectInfo fail 拒绝了 5 880002", "getRoomVoteSubjectInfo fail2 拒绝了 5 880002" });
    // The first line comes from the missing message itself, the last from the end of the chain,
    // which passes by the "fail2" line of a refusal.
    row("running vote bare", "running vote", 1,
        { "getRoomVoteSubjectInfo fail null 880002", "getRoomVoteSubjectInfo fail3 " + bare + " 880002" });
    row("vote history refused", "vote history", kRefusal, { "getRoomVoteSubjectInfosHistory fail 拒绝了 5" });
    row("vote history bare", "vote history", 1, { "获取投票记录列表失败: " + bare });
    row("anchor fight info refused", "anchor fight info", kRefusal, { "getAnchorFightInfo fail 拒绝了 5" });
    row("anchor fight info bare", "anchor fight info", 1, { "获取主播PK对战信息失败: " + bare });
    row("fight data refused", "fight data", kRefusal, { "getLiveRoomFightData fail is 2 maybe none 拒绝了 5 880002" },
        false);
    // Code 3040 rejects, while the refusal with code 5 in the row before resolves. The two also
    // write different lines.
    row("fight data, no fight", "fight data", 3040,
        { "getLiveRoomFightData fail1 (if 2 maybe none) 拒绝了 3040 880002" });
    row("fight data bare", "fight data", 1, { "getLiveRoomFightData fail by pbMsg null 880002" });
    row("prank list refused", "prank list", kRefusal, { "请求新整蛊列表失败===>5 拒绝了" });
    row("rain rank refused", "rain rank", kRefusal, { "HongBaoRainResultRank fail 拒绝了 5" });
    row("rain rank bare", "rain rank", 1, { "获取红包雨开奖结果排行榜详情失败: " + bare });
    row("follow refused", "follow", kRefusal, { "addFollow fail 拒绝了 5" });
    row("room rank refused", "room rank", kRefusal, { "获取getLiveRoomRankList失败 拒绝了 5" });
    row("room rank bare", "room rank", 1, { bare });
    row("big spenders refused", "big spenders", kRefusal, { "getTyrankRankData fail 拒绝了 5" });
    row("big spenders bare", "big spenders", 1, { "获取豪客榜失败: " + bare });
    row("user search refused", "user search", kRefusal, { "getRecommendUserInfoList fail 拒绝了 5" });
    row("user search bare", "user search", 1, { "搜索用户信息列表失败: " + bare });
    row("live anchor refused", "live anchor", kRefusal, { "getLiveRoomLiveList fail 拒绝了 5" });
    row("live anchor bare", "live anchor", 1, { "获取公会在播主播列表失败: " + bare });
    row("speak spend refused", "speak spend", kRefusal, { "getLiveRoomSpeakSpend fail 拒绝了 5" });
    row("speak spend bare", "speak spend", 1, { "获取个人开播私聊最低消费失败: " + bare });
    row("open mic flag bare", "open mic flag", 1, { bare });
    // Resolves, as the channel detail reports a missing list by its verdict; the line is the only
    // trace of the failure.
    row("channel list bare", "channel detail", 1, { "getChannelList fail2 " + bare }, false);
}

// Lines of requests whose outcome reaches no caller: a refusal or a reply
// without message (code 1) of command, written by what action starts.
void TestLiveReplies::chainLines_data()
{
    // An empty command with code 0 leaves the server's answers as they are; such rows look at what
    // an ordinary run writes.
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("stems"); // the lines looked at besides the failure's own
    QTest::addColumn<QStringList>("lines");
    const QString bare = QStringLiteral("ProtoMessage is null, state = 1");
    QTest::newRow("red-envelope rain bare") << "HongBaoRainCmd.getRoomRainInfo" << 1 << "rain" << QStringList {}
                                            << QStringList { "更新红包雨宝箱信息 " + bare };
    QTest::newRow("rocket box bare") << "ActivityCmd.getRoomACRocketBoxInfo" << 1 << "rocket box" << QStringList {}
                                     << QStringList { "更新穿云箭宝箱信息 " + bare };
    QTest::newRow("union live user bare")
        << "LiveRoomCmd.getLiveRoomLiveList" << 1 << "union live user" << QStringList {}
        << QStringList { "获取公会在播主播列表失败: (liveUserId) " + bare };
    // This line carries neither the refusal's text nor the one for a missing message, so the
    // filter would pass over it without the stem.
    QTest::newRow("own anchor's live info refused")
        << "LiveRoomCmd.getLiveUserInfo" << kRefusal << "own up live" << QStringList { "获取主播信息失败" }
        << QStringList { "获取主播信息失败" };
    // Expects no line, so the stem is wide on purpose: any line of the manager that starts with
    // its class name would fail the row.
    QTest::newRow("another anchor up live")
        << QString() << 0 << "up live" << QStringList { "VLiveMgr::" } << QStringList {};
    // Refused, and still nothing may be written. The second stem also catches a line that names
    // the request without the class.
    QTest::newRow("brothers group base refused") << "BroGroupCmd.getBroGroupBaseData" << kRefusal << "brothers group"
                                                 << QStringList { "VLiveMgr::", "getBroGroup" } << QStringList {};
    // The second request replaces the first before that is answered, and this may not be logged as
    // an error.
    QTest::newRow("big spenders superseded")
        << QString() << 0 << "two big spender pages" << QStringList { "getTyrantRankData" } << QStringList {};
}

void TestLiveReplies::chainLines()
{
    QFETCH(QString, command);
    QFETCH(int, code);
    QFETCH(QString, action);
    QFETCH(QStringList, stems);
    QFETCH(QStringList, lines);
    if (code == 1)
        route(command, bareReply);
    else if (code != 0)
        route(command, [code](const VDevRequest&) { return refusalOf(code, QStringLiteral("拒绝了")); });
    // Several of these actions send nothing while no room is configured, as
    // rocketBoxWithoutRoomSendsNothing() shows for two of them.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    CvLogCapture log;
    if (action == "rain") {
        live()->updateHongBaoRainInfo();
    } else if (action == "rocket box") {
        live()->updateRocketBoxInfo();
    } else if (action == "union live user") {
        live()->getLiveRoomLiveUserId(kRoom, QStringLiteral("7001")).then([this](const QString& id) { m_text = id; });
    } else if (action == "own up live") {
        live()->processUpLiveBroadcast(kViewer);
    } else if (action == "up live") {
        live()->processUpLiveBroadcast(kAnchor);
    } else if (action == "brothers group") {
        live()->requestBroGroupBaseData();
    } else {
        // Reached by any action not named above. The empty fail handlers take the rejection the
        // superseded first request may end with, as this row is about the lines only.
        live()->getTyrantRankData(1, 0, 10).fail([] {});
        live()->getTyrantRankData(2, 0, 10).fail([] {});
    }
    // The one channel answers in order: the earlier requests are settled after this.
    QVERIFY(!run(live()->getPrankList(kAnchor, 1))->rejected);
    if (!command.isEmpty())
        QVERIFY(!server().requests(command).isEmpty());
    QStringList written;
    for (QString line : log.takeLines()) {
        // Strings are logged in quotes; the expected lines are written without them.
        line.remove(QLatin1Char('"'));
        const bool stemmed
            = std::any_of(stems.begin(), stems.end(), [&line](const QString& stem) { return line.startsWith(stem); });
        if (stemmed || line.contains(QLatin1String("拒绝了")) || line.contains(QLatin1String("ProtoMessage")))
            written << line;
    }
    // Compares the whole list in order, so a line written twice or one too many fails as a missing
    // one does.
    QCOMPARE(written, lines);
}

// A search row's head address goes to the image cache whenever the row names one, also an empty one.
void TestLiveReplies::searchTellsTheHeadAddressAsSent()
{
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    // Both users start with an address in the cache. The first row then names an empty one and
    // replaces it; the second has no such field at all and leaves the cached address in place.
    images->setImageUrl("30009", QStringLiteral("http://h/old.png"), E_LoadImage_Avatar);
    images->setImageUrl("30010", QStringLiteral("http://h/kept.png"), E_LoadImage_Avatar);
    answer("CenterCmd.getRecommendUserInfoList",
           { { "list",
               QVariantList { QVariantMap { { "userId", "30009" }, { "headUrl", "" } },
                              QVariantMap { { "userId", "30010" } } } } });
    QVERIFY(!run(live()->getRecommendUserInfoList(QString(), "x", 0, 10, true))->rejected);
    QCOMPARE(images->getUserImageInfo("30009")->getUrl(E_LoadImage_Avatar), QString());
    QCOMPARE(images->getUserImageInfo("30010")->getUrl(E_LoadImage_Avatar), QStringLiteral("http://h/kept.png"));
}

// The own user's PK level goes to its record; a record not known yet is asked for.
void TestLiveReplies::ownPkLevelOfAnUnknownOwnUser()
{
    // An id the cache must not hold, which is checked first: with a record at hand the level would
    // be written straight to it and nobody would be asked for.
    const QString stranger = QStringLiteral("10077");
    VGlobalConfig* config = VGlobalConfig::getInstance();
    const QString own = config->getConfig(QStringLiteral("userId"));
    QVERIFY(!vUserInfoManager::getInstance()->hasUserInfo(stranger));
    VDevFightRankCommands::setFightStats(server(), stranger, 6, 3);
    config->setConfig(QStringLiteral("userId"), stranger);
    const auto outcome = run(live()->getAnchorFightInfo(stranger));
    // Put back before the first check, because a failed check leaves the function at once, and the
    // user id is not among the settings restored between rows.
    config->setConfig(QStringLiteral("userId"), own);
    QVERIFY(!outcome->rejected);
    QCOMPARE(live()->pkLevelInfo.fightMonthLevel, 6);
    // The lookup is started by the reply and nobody here holds its promise. Once this later
    // request is answered, the lookup has reached the server.
    QVERIFY(!run(live()->getPrankList(kAnchor, 1))->rejected);
    const auto asked = server().requests(QStringLiteral("MyCmd.getUserOptList"));
    // Looks through the ids of each lookup, as one lookup may ask for several users and others may
    // have been sent for other reasons.
    QVERIFY(std::any_of(asked.begin(), asked.end(), [&stranger](const VDevRequest& request) {
        return request.message->getRepeatedString(QStringLiteral("userIds")).contains(stranger);
    }));
}

void TestLiveReplies::failureLines()
{
    QFETCH(QString, request);
    QFETCH(int, code);
    QFETCH(QStringList, lines);
    QFETCH(bool, rejects);
    QFETCH(int, rejectedCode);
    const Case c = cases().value(request);
    if (code == 1)
        route(c.command, bareReply);
    else
        route(c.command, [code](const VDevRequest&) { return refusalOf(code, QStringLiteral("拒绝了")); });
    // Started after the route is set and before the request, so the lines are those of this
    // request.
    CvLogCapture log;
    const auto outcome = run(c.send());
    QVERIFY(outcome->settled);
    QCOMPARE(outcome->rejected, rejects);
    if (rejects) {
        QVERIFY(outcome->kxError);
        // For a reply without message the expected code is 0, the mark of an error made on the
        // client.
        QCOMPARE(outcome->code, rejectedCode);
    }
    // The lines of this failure: those with its text, or of its request.
    const QString stem = lines.isEmpty() ? QString() : lines.first().section(QLatin1Char(' '), 0, 0);
    // The stem is the first word of the first expected line, "getBlackboard" for "getBlackboard
    // fail1 ...". It adds lines of the same request that carry neither failure text, so that one
    // too many is noticed.
    QStringList written;
    for (QString line : log.takeLines()) {
        line.remove(QLatin1Char('"'));
        if (line.contains(QLatin1String("拒绝了")) || line.contains(QLatin1String("ProtoMessage"))
            || (!stem.isEmpty() && line.startsWith(stem)))
            written << line;
    }
    QCOMPARE(written, lines);
}

// The verdict shapes the entry dialog only; its input is the channel's own job.
void TestLiveReplies::channelVerdict_data()
{
    QTest::addColumn<QVariantList>("channels");
    QTest::addColumn<int>("result");
    const auto channel = [](const QString& roomId, bool open, bool needPwd, int jobId) {
        return QVariantMap { { "roomId", roomId }, { "open", open }, { "needPwd", needPwd }, { "jobId", jobId } };
    };
    // The test asks for room 880101. A list without that room, like an empty list, gives 0.
    QTest::newRow("not a channel") << QVariantList { channel("880999", true, false, 1) } << 0;
    QTest::newRow("no channels") << QVariantList {} << 0;
    // A closed channel gives 2 with job 1000 and also with job 30, where the password flag makes
    // no difference, but 1 with job 9.
    QTest::newRow("closed, job 1000") << QVariantList { channel("880101", false, false, 1000) } << 2;
    QTest::newRow("closed, job 30") << QVariantList { channel("880101", false, true, 30) } << 2;
    QTest::newRow("closed, job 9") << QVariantList { channel("880101", false, false, 9) } << 1;
    // An open channel with a password gives 3 with job 9 and 1 with job 8, so the border lies
    // between the two.
    QTest::newRow("password, job 9") << QVariantList { channel("880101", true, true, 9) } << 3;
    QTest::newRow("password, job 8") << QVariantList { channel("880101", true, true, 8) } << 1;
    // Taken alone, the second entry would give 2, as the row with job 1000 shows; the result of 1
    // comes from the first.
    QTest::newRow("first match decides") << QVariantList { channel("880101", true, false, 1),
                                                           channel("880101", false, false, 1000) }
                                         << 1;
}

void TestLiveReplies::channelVerdict()
{
    QFETCH(QVariantList, channels);
    QFETCH(int, result);
    // 20 is the job of none of the channels in the table, so the check of jobId can tell the two
    // sources apart.
    answer("UnionCmd.getUnionInfo", { { "myJobId", 20 } });
    answer("ChannelCmd.getChannelList", { { "channels", channels } });
    const auto outcome = trackPromise(live()->getChannelDetail("7001", "880101"));
    QVERIFY(waitSettled(outcome));
    QVERIFY(!outcome->rejected);
    QCOMPARE(outcome->value.result, result);
    QCOMPARE(outcome->value.jobId, 20); // the user's job, not the channel's
    QCOMPARE(server().requests("ChannelCmd.getChannelList").last().message->intValue("type"), 32);
}

// Whatever the client's verdict says, the server decides at the entry.
void TestLiveReplies::closedChannelIsRefusedByTheServer()
{
    answer("ChannelCmd.getChannelList",
           { { "channels",
               QVariantList { QVariantMap { { "roomId", "880102" }, { "open", false }, { "jobId", 1000 } } } } });
    const auto detail = trackPromise(live()->getChannelDetail("7001", "880102"));
    QVERIFY(waitSettled(detail));
    // The client's verdict for a closed channel with job 1000, kept here beside the server's
    // answer to the same room.
    QCOMPARE(detail->value.result, 2);
    VProtoBufMessage enter;
    makeCommandMessage(enter, QStringLiteral("RoomCmd.enter"));
    enter.setString(QStringLiteral("roomId"), QStringLiteral("880102"));
    // Sent past the manager's own entry code, so nothing on the client can hold it back. The
    // refusal is read from the reply's code, as the promise resolves with the reply.
    const auto entry = trackPromise(sendCommand(enter, QStringLiteral("RoomCmd.enter")));
    QVERIFY(waitSettled(entry));
    QCOMPARE(entry->value.code, 3073);
}

// A lost union-info reply leaves the user's job unknown and still asks for the channels.
void TestLiveReplies::channelDetailWithoutUnionInfoReply()
{
    silence("UnionCmd.getUnionInfo");
    answer(
        "ChannelCmd.getChannelList",
        { { "channels", QVariantList { QVariantMap { { "roomId", "880101" }, { "open", true }, { "jobId", 1 } } } } });
    const auto outcome = trackPromise(live()->getChannelDetail("7001", "880101"));
    QVERIFY(waitSettled(outcome));
    QVERIFY(!outcome->rejected);
    // The verdict needs the channel list only, so it is the same as with a known job; -1 marks the
    // job as unknown.
    QCOMPARE(outcome->value.result, 1);
    QCOMPARE(outcome->value.jobId, -1);
    QCOMPARE(server().requests("ChannelCmd.getChannelList").size(), 1);
}

// The viewer holds no union job: no union to go live in, no approvals.
void TestLiveReplies::unionRequestsOverTheServer()
{
    // An entry to lose: the refusal must empty the list, which an already empty one could not
    // show.
    live()->unionChannels.append(stUnionChannel());
    const auto unions = run(live()->getUnionChannelInfos());
    QCOMPARE(unions->code, int(VDevUnionCommands::kNoUnionToGoLive));
    QVERIFY(live()->unionChannels.isEmpty());
    // Each of the two refusals shows one notice, so the count goes from 1 to 2 with the second.
    QCOMPARE(m_login.fixture().notices.size(), 1);
    QCOMPARE(m_login.fixture().notices.first().first, QStringLiteral("没有可开播的公会"));
    QCOMPARE(run(live()->confirmUnion("7001", kAnchor, true))->code, int(VDevUnionCommands::kNoUnionRight));
    QCOMPARE(m_login.fixture().notices.size(), 2);
    const auto board = trackPromise(live()->getBlackboard("7001"));
    QVERIFY(waitSettled(board));
    QVERIFY(!board->rejected);
    // run() takes promises without a value, hence the then() that drops the text; a rejection
    // passes through it unchanged.
    QCOMPARE(run(live()->getBlackboard("9999").then([](const QString&) {}))->code,
             int(VDevUnionCommands::kNoSuchUnion));
}

void TestLiveReplies::blackboardChecks_data()
{
    QTest::addColumn<QString>("unionId");
    QTest::addColumn<bool>("withData");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("sent");
    // The empty id is turned down before anything is sent, while the other row needs the server's
    // reply to find that the field is missing.
    QTest::newRow("empty union id") << QString() << true << "getBlackboard unionId empty" << false;
    QTest::newRow("reply without data") << "7001" << false << "getBlackboard result no data" << true;
}

void TestLiveReplies::blackboardChecks()
{
    QFETCH(QString, unionId);
    QFETCH(bool, withData);
    QFETCH(QString, error);
    QFETCH(bool, sent);
    answer("UnionCmd.getBlackboard", withData ? QVariantMap { { "data", "x" } } : QVariantMap {});
    const auto outcome = trackPromise(live()->getBlackboard(unionId));
    QVERIFY(waitSettled(outcome));
    QVERIFY(outcome->rejected);
    QCOMPARE(outcome->errorText, error);
    // The error is made on the client, so it has no server code.
    QCOMPARE(outcome->errorCode, 0);
    // Both sides are negated: no request was recorded exactly when the row says that none is sent.
    QCOMPARE(server().requests("UnionCmd.getBlackboard").isEmpty(), !sent);
}

// Anchor Y's group never shows anchor X's membership end.
void TestLiveReplies::fansGroupOfAnotherAnchorStartsEmpty()
{
    answer("LiveRoomCmd.getFansGroupData",
           { { "fansGroupName", "X" }, { "fansGroupCount", 4 }, { "myOvertime", 500 } });
    QVERIFY(!run(live()->getFansGroupData(kAnchor))->rejected);
    answer("LiveRoomCmd.getFansGroupData", { { "fansGroupCount", 1 } });
    QVERIFY(!run(live()->getFansGroupData("20002"))->rejected);
    // The second reply names only the count. The membership end of 500 and the name "X" belong to
    // the first anchor and must have gone with the change of the id.
    QCOMPARE(live()->fansGroupData.liveUserId, QStringLiteral("20002"));
    QCOMPARE(live()->fansGroupData.fansGroupCount, 1);
    QCOMPARE(live()->fansGroupData.myOvertime, 0);
    QVERIFY(live()->fansGroupData.fansGroupName.isEmpty());
    // The same anchor again keeps what a shorter reply leaves out.
    answer("LiveRoomCmd.getFansGroupData", { { "fansGroupName", "Y" } });
    QVERIFY(!run(live()->getFansGroupData("20002"))->rejected);
    // The reply held the name alone, so the count of 1 is the one from the reply before. Starting
    // empty depends on the anchor changing, not on each request.
    QCOMPARE(live()->fansGroupData.fansGroupCount, 1);
    QCOMPARE(live()->fansGroupData.fansGroupName, QStringLiteral("Y"));
}

// Listing the own group again, from its first page, gives each guard one row.
void TestLiveReplies::ownGuardsAreListedOnce()
{
    VDevFansCommands::addMember(server(), kViewer, "G", "30001", "甲", 5, 100);
    VDevFansCommands::addMember(server(), kViewer, "G", "30002", "乙", 9, 200);
    // Clears the first model before each round, as the callers do, but not the second. Rows added
    // without a look at what is there would make it 4 instead of 2.
    for (int round = 0; round < 2; ++round) {
        live()->getFansModel()->clear();
        QVERIFY(!run(live()->getFansGroupList(kViewer, 1, 100))->rejected);
    }
    QCOMPARE(live()->getFansModel()->rowCount(), 2);
    QCOMPARE(live()->getFansModel2()->rowCount(), 2);
    // The members were added with 5 first and 9 second, so the one with the higher contribution in
    // front shows the order of the reply.
    QCOMPARE(live()->getFansModel2()->getList().first().nickName, QStringLiteral("乙")); // the server's order
    // A later page adds only guards not listed yet.
    QVERIFY(!run(live()->getFansGroupList(kViewer, 2, 100))->rejected);
    QCOMPARE(live()->getFansModel2()->rowCount(), 2);
    QVERIFY(!run(live()->getFansGroupData(kViewer))->rejected);
    QCOMPARE(live()->ownFansGroupData.fansGroupName, QStringLiteral("G"));
    QCOMPARE(live()->ownFansGroupData.fansGroupCount, 2);
    // The owner is no paying member of the own group, so the membership end stays 0 while the name
    // and the count are filled.
    QCOMPARE(live()->ownFansGroupData.myOvertime, 0);
}

// The callers empty the lists; a first page of the own group adds to what it holds.
void TestLiveReplies::ownGuardsStayOverAFirstPage()
{
    answer("LiveRoomCmd.getFansGroupList", { { "list", QVariantList { fansMember("30001", 5, "甲") } } });
    QVERIFY(!run(live()->getFansGroupList(kViewer, 1, 100))->rejected);
    answer("LiveRoomCmd.getFansGroupList", { { "list", QVariantList { fansMember("30002", 9, "乙") } } });
    live()->getFansModel()->clear();
    QVERIFY(!run(live()->getFansGroupList(kViewer, 1, 100))->rejected);
    QCOMPARE(live()->getFansModel()->rowCount(), 1);
    // The first model was cleared and has the second reply's guard alone. The other one still has
    // 30001 from the first reply and gained 30002.
    QCOMPARE(live()->getFansModel2()->rowCount(), 2);
    QVERIFY(live()->getFansModel2()->holdsRow("30001"));
}

void TestLiveReplies::fansGroupNameRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("toasts");
    // Code 1 stands for a name the server accepts, so no rejection is expected.
    QTest::newRow("accepted") << "守护" << 1 << 0;
    QTest::newRow("empty: 2000 without toast") << "" << int(VDevFansCommands::kBadGroupName) << 0;
    QTest::newRow("three characters: 2000 without toast") << "守护团" << int(VDevFansCommands::kBadGroupName) << 0;
    // Of the refusals in this table only this code is shown to the user as a toast; for the others
    // the caller has the code and nothing pops up.
    QTest::newRow("listed word: toasted") << "违禁" << int(VDevFansCommands::kListedName) << 1;
}

void TestLiveReplies::fansGroupNameRefusals()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    QFETCH(int, toasts);
    const auto outcome = run(live()->setFansGroupName(name));
    // An accepted name is also looked up on the server, to see that it was stored and not just
    // answered for.
    QCOMPARE(outcome->rejected, code != 1);
    if (code != 1)
        QCOMPARE(outcome->code, code);
    else
        QCOMPARE(VDevFansCommands::groupName(server(), kViewer), name);
    QCOMPARE(m_toasts->size(), toasts);
}

// The local server's own refusal (not the group's owner) is boxed once.
void TestLiveReplies::auditRefusalShowsOneBox()
{
    VDevFansCommands::addClaim(server(), "B1", kViewer, "30001");
    QVERIFY(!run(live()->auditJoinBroGroup("B1", "30001", 1, 1))->rejected);
    // The first audit used the claim up, so the same call again finds none. That gives a refusal
    // from the real command without a route.
    const auto again = run(live()->auditJoinBroGroup("B1", "30001", 1, 1));
    QCOMPARE(again->code, int(VDevFansCommands::kNoSuchClaim));
    VDevFansCommands::addClaim(server(), "B2", kAnchor, "30001");
    const auto foreign = run(live()->auditJoinBroGroup("B2", "30001", 1, 1));
    QCOMPARE(foreign->code, int(VDevFansCommands::kNotGroupOwner));
    // One box for the missing claim and one for the foreign group. A box shown at two levels of
    // the chain would make it 3 or 4.
    QCOMPARE(m_login.fixture().notices.size(), 2);
    QCOMPARE(m_login.fixture().notices.last().first, QStringLiteral("无权审核"));
}

void TestLiveReplies::voteTickets_data()
{
    QTest::addColumn<QVariantList>("tickets");
    QTest::addColumn<qint64>("highest");
    QTest::addColumn<qint64>("second");
    QTest::addColumn<int>("subjectType");
    QTest::addColumn<int>("votingType");
    QTest::addColumn<QString>("typeName");
    // Equal counts are one place: the second value is 3 and not the other 5.
    QTest::newRow("5 5 3") << QVariantList { 5, 5, 3 } << qint64(5) << qint64(3) << 1 << 2 << "主题多选";
    // With no lower count left the second value is 0.
    QTest::newRow("7 7") << QVariantList { 7, 7 } << qint64(7) << qint64(0) << 2 << 5 << "主播钻石";
    QTest::newRow("rising") << QVariantList { 1, 4, 9 } << qint64(9) << qint64(4) << 2 << 3 << "主播单礼";
    QTest::newRow("negative never counts") << QVariantList { -3, 2 } << qint64(2) << qint64(0) << 1 << 3 << "主题礼物";
    // For the pair 2 and 1 there is no name, and without a name the vote is not taken as running,
    // even though the reply has a vote id.
    QTest::newRow("none, unknown pair") << QVariantList {} << qint64(0) << qint64(0) << 2 << 1 << "";
}

void TestLiveReplies::voteTickets()
{
    QFETCH(QVariantList, tickets);
    QFETCH(qint64, highest);
    QFETCH(qint64, second);
    QFETCH(int, subjectType);
    QFETCH(int, votingType);
    QFETCH(QString, typeName);
    QVariantList options;
    for (const QVariant& count : tickets)
        options << voteOption("O" + count.toString(), "c", count.toLongLong());
    answer("RoomCmd.getRoomVoteSubjectInfo",
           { { "config",
               QVariantMap { { "voteId", "V9" }, { "subjectType", subjectType }, { "votingType", votingType } } },
             { "options", options } });
    // A reply with an unknown kind still resolves; it is the fields below that tell the caller
    // there is no vote to show.
    QVERIFY(!run(live()->getRoomVoteSubjectInfo(kRoom))->rejected);
    QCOMPARE(live()->votingInfo.topTicket, highest);
    QCOMPARE(live()->votingInfo.secondTicket, second);
    QCOMPARE(live()->votingInfo.typeName, typeName);
    // Ties the flag to the name in each row: known pairs show a vote, the unknown one does not.
    QCOMPARE(live()->votingInfo.bHasVoting, !typeName.isEmpty());
}

namespace {
// Sets the title and the options only. The kind is left at the Spec's default, on which the tests
// of a single-choice vote rely.
VDevRoomVotes::Spec singleChoice(const QString& title, const QStringList& contents)
{
    VDevRoomVotes::Spec spec;
    spec.title = title;
    for (const QString& content : contents)
        spec.options.append({ content, QString(), 0 });
    return spec;
}
} // namespace

// A single-choice vote over the local server: one vote per user, no gifts;
// code 3246 once it ended.
void TestLiveReplies::runningVoteOverTheServer()
{
    VDevRoomVotes::startVote(server(), kRoom, singleChoice(QStringLiteral("谁唱得好"), { "甲", "乙" }));
    // The server makes the ids, so they are read back before voting; they stand in the order of
    // the options.
    const QStringList ids = VDevRoomVotes::optionIds(server(), kRoom);
    QVERIFY(!run(live()->getRoomVoteSubjectInfo(kRoom))->rejected);
    QVERIFY(live()->votingInfo.bHasVoting);
    QCOMPARE(live()->votingInfo.title, QStringLiteral("谁唱得好"));
    QCOMPARE(live()->votingInfo.lessFreeTicket, 0);
    QVERIFY(!run(live()->subjectVote(kRoom, ids.at(1)))->rejected);
    // Refused although it names the other option: the limit is one vote for each user, not for
    // each option.
    QCOMPARE(run(live()->subjectVote(kRoom, ids.at(0)))->code, int(VDevRoomVotes::kAlreadyVoted));
    QCOMPARE(run(live()->subjectGiftVote(kRoom, kAnchor, "G02", 4, ids.at(0)))->code, int(VDevRoomVotes::kWrongKind));
    // One ticket, so neither the refused second vote nor the refused gifts were counted.
    QCOMPARE(VDevRoomVotes::optionTickets(server(), kRoom, ids.at(1)), 1);
    QVERIFY(!run(live()->getRoomVoteSubjectInfo(kRoom))->rejected);
    QCOMPARE(live()->votingInfo.topTicket, 1);
    // One option has 1 ticket and the other none, so there is no second count above zero.
    QCOMPARE(live()->votingInfo.secondTicket, 0);
    QCOMPARE(live()->votingInfo.voteMore, 1);
    QCOMPARE(live()->votingInfo.options.at(1).userJoinTicket, 1);
    QVERIFY(VDevRoomVotes::endVote(server(), kRoom));
    QVERIFY(!run(live()->getRoomVoteSubjectInfo(kRoom))->rejected); // 3246: no vote, not a failure
    QVERIFY(!live()->votingInfo.bHasVoting);
    // The end of a vote clears the flag but not the rest. Whoever reads these fields has to look
    // at bHasVoting first.
    QCOMPARE(live()->votingInfo.title, QStringLiteral("谁唱得好"));
    QCOMPARE(run(live()->subjectVote(kRoom, ids.at(1)))->code, int(VDevRoomVotes::kNoVote));
}

void TestLiveReplies::voteHistoryKeepsKnownIds()
{
    // Three votes are started and ended at once, since only an ended vote belongs to the history.
    // The titles count from 0, so the newest is round 2.
    for (int i = 0; i < 3; ++i) {
        VDevRoomVotes::startVote(server(), kRoom, singleChoice(QStringLiteral("第%1轮").arg(i), { "a" }));
        VDevRoomVotes::endVote(server(), kRoom);
    }
    VoteRecordDataModel* history = live()->getVoteRecordModel();
    QVERIFY(!run(live()->getRoomVoteSubjectInfosHistory(kRoom, QString(), 2))->rejected);
    QCOMPARE(history->rowCount(), 2);
    QCOMPARE(history->getRecord(history->getIds().first()).title, QStringLiteral("第2轮"));
    QVERIFY(!run(live()->getRoomVoteSubjectInfosHistory(kRoom, QString(), 10))->rejected);
    // The second reply brings all three, two of which are listed already. 3 and not 5 shows that
    // known ids are not added again.
    QCOMPARE(history->rowCount(), 3);
    // The last id is that of the oldest round, the point from which an older page would go on.
    QCOMPARE(history->getRecord(history->lastId()).title, QStringLiteral("第0轮"));
}

void TestLiveReplies::fightDataGuards_data()
{
    QTest::addColumn<QString>("replyRoom");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("pending");
    QTest::addColumn<int>("pkEnd"); // -1 none, 0 before the request, 1 while it runs
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("error");
    // The reply may name the current room, or the one being entered while there is no current room
    // yet.
    QTest::newRow("current room") << kRoom << kRoom << "" << -1 << true << "";
    QTest::newRow("entering room") << kRoom << "" << kRoom << -1 << true << "";
    // The brackets in the error show the reply's room, the current room and the pending room, in
    // this order.
    QTest::newRow("another room") << "880003" << kRoom << "" << -1 << false
                                  << "getLiveRoomFightData invalid by roomId mismatch [880003] [880002] []";
    QTest::newRow("no room ids") << kRoom << ""
                                 << "" << -1 << false
                                 << "getLiveRoomFightData invalid by roomId mismatch [880002] [] []";
    // An empty room in the reply does not match the empty pending room; otherwise this row would
    // be accepted.
    QTest::newRow("empty reply room") << "" << kRoom << "" << -1 << false
                                      << "getLiveRoomFightData invalid by roomId mismatch [] [880002] []";
    QTest::newRow("PK ended earlier") << kRoom << kRoom << "" << 0 << true << "";
    // Dropped without an error: the promise resolves, but the state is -1 and the fields keep
    // their old values. So a caller cannot tell this by the promise.
    QTest::newRow("PK ended meanwhile") << kRoom << kRoom << "" << 1 << false << "";
}

void TestLiveReplies::fightDataGuards()
{
    QFETCH(QString, replyRoom);
    QFETCH(QString, current);
    QFETCH(QString, pending);
    QFETCH(int, pkEnd);
    QFETCH(bool, accepted);
    QFETCH(QString, error);
    live()->currentRoomId = current;
    live()->pendingRoomId = pending;
    live()->inRoom = false;
    // A mark that only an accepted reply overwrites.
    live()->fightData.title = QStringLiteral("old");
    if (pkEnd == 0)
        live()->pkEndTime = QDateTime::currentDateTime().addSecs(-5);
    VLiveMgr* manager = live();
    // The server runs in this process, so its handler can change the manager while the request is
    // on its way, which is the moment this row is about. One second ahead puts the end after the
    // start of the request for certain; the other row sets it 5 seconds before.
    route("LiveRoomCmd.getLiveRoomFightData", [=](const VDevRequest& request) {
        if (pkEnd == 1)
            manager->pkEndTime = QDateTime::currentDateTime().addSecs(1);
        return replyOf(request, { { "roomId", replyRoom }, { "title", "PK" }, { "voiceStatus", 1 } });
    });
    const auto outcome = run(live()->getLiveRoomFightData(kRoom, true));
    QCOMPARE(live()->fightData.state, accepted ? 1 : -1);
    QCOMPARE(live()->fightData.title, QString::fromLatin1(accepted ? "PK" : "old"));
    QCOMPARE(outcome->rejected, !error.isEmpty());
    QCOMPARE(outcome->text, error);
    // The reply has voiceStatus 1, so the signal would come in a room; inRoom is false here.
    QCOMPARE(m_peerVoice->size(), 0); // not in a room
}

// The own anchor's statistics reach the own user's PK level; the server's row
// gives zeros for fields it does not hold.
void TestLiveReplies::anchorFightInfoOfTheOwnUser()
{
    VDevFightRankCommands::setFightStats(server(), kViewer, 6, 3);
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // The record has to be in the cache before the request, as the level is written to it. The
    // case without one is ownPkLevelOfAnUnknownOwnUser().
    users->addUserInfo(QSharedPointer<vUserInfo>::create(kViewer));
    QVERIFY(!run(live()->getAnchorFightInfo(kViewer))->rejected);
    QCOMPARE(live()->pkLevelInfo.fightMonthLevel, 6);
    QCOMPARE(live()->pkLevelInfo.dayCount, 3);
    QCOMPARE(users->getUserInfo(kViewer)->getPkLevel(), 6);
    VDevFightRankCommands::setFightStats(server(), kAnchor, 2, 1);
    QVERIFY(!run(live()->getAnchorFightInfo(kAnchor))->rejected);
    QCOMPARE(users->getUserInfo(kViewer)->getPkLevel(), 6);
    // This needs an anchor the cache has not met, for which needsNewLogin() gives this function a
    // login of its own.
    QVERIFY(!users->hasUserInfo(kAnchor));
    // The signal comes for both anchors; it is only the user's own level that depends on whose
    // statistics they are.
    QCOMPARE(m_pkLevel->size(), 2);
}

void TestLiveReplies::prankListFailureKeepsTheMenu()
{
    QVERIFY(!run(live()->getPrankList(kAnchor, 0))->rejected);
    QCOMPARE(live()->getPrankModel()->rowCount(), 3);
    // Type 0 is left out of the message, while type 1 is sent, as the "prank list" case checks.
    QVERIFY(!server().requests("PrankCmd.getPrankList").last().message->hasField("prankListType"));
    route("PrankCmd.getPrankList", [](const VDevRequest&) { return refusalOf(kRefusal, "x"); });
    QCOMPARE(run(live()->getPrankList(kAnchor, 1))->code, kRefusal);
    // The rows of the first request are still there, so the menu remains usable after a refusal.
    // The recommended entries are kept in the same way.
    QCOMPARE(live()->getPrankModel()->rowCount(), 3);
    QCOMPARE(live()->getPrankModel()->recommendList().size(), 1);
    // Code 1 without a body empties the menu.
    route("PrankCmd.getPrankList", [](const VDevRequest&) { return VDevReply(); });
    QVERIFY(!run(live()->getPrankList(kAnchor, 1))->rejected);
    QCOMPARE(live()->getPrankModel()->rowCount(), 0);
    QVERIFY(live()->getPrankModel()->popularList().isEmpty());
}

void TestLiveReplies::rainRankHeadAddresses()
{
    // A fixed prefix, so the full address can be compared. It is one of the settings put back
    // after the row.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://res.local/"));
    VDevFightRankCommands::addRainRank(server(), "H1", "30001", "甲", "app/h1.png", 3);
    VDevFightRankCommands::addRainRank(server(), "H1", "30002", "乙", "https://cdn/h2.png", 1);
    QVERIFY(!run(live()->getHongBaoRainRank("H1"))->rejected);
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    // The relative address got the prefix before it went to the image cache; the second user's
    // complete address is kept as sent.
    QCOMPARE(images->getUserImageInfo("30001")->getUrl(E_LoadImage_Avatar),
             QStringLiteral("http://res.local/app/h1.png"));
    QCOMPARE(images->getUserImageInfo("30002")->getUrl(E_LoadImage_Avatar), QStringLiteral("https://cdn/h2.png"));
    QCOMPARE(live()->getRedEnvelopeRainModel()->rowCount(), 2);
    // The number of ranked users in this reply.
    QCOMPARE(m_rainRank->last().first().toInt(), 2);
    QCOMPARE(run(live()->getHongBaoRainRank("H2"))->code, int(VDevFightRankCommands::kNoSuchRain));
}

void TestLiveReplies::anchorGrades_data()
{
    QTest::addColumn<QVariantList>("rows");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<int>("code");
    QTest::addColumn<QVariantList>("announced");
    const QVariantList two { QVariantMap { { "userId", "20001" },
                                           { "level", 3 },
                                           { "receivedMoney", 50 },
                                           { "requireMoney", 80 },
                                           { "nickName", "a%20b" } },
                             QVariantMap { { "userId", "20002" }, { "level", 1 } } };
    // The signal's arguments are the level, the reset flag, the received and the required money.
    // They are taken from the first row, while the second only adds a row to the model.
    QTest::newRow("grades") << two << false << 1 << QVariantList { 3, false, 50, 80 };
    // The caller passes false and the signal says true: an empty list is announced as a reset
    // whatever was asked for.
    QTest::newRow("none: grade 0, reset") << QVariantList {} << false << 1 << QVariantList { 0, true, 0, 0 };
    QTest::newRow("refused: nothing") << two << true << kRefusal << QVariantList {};
}

void TestLiveReplies::anchorGrades()
{
    QFETCH(QVariantList, rows);
    QFETCH(bool, reset);
    QFETCH(int, code);
    QFETCH(QVariantList, announced);
    live()->currentRoomId = kRoom;
    route("LiveRoomCmd.getAnchorsLevel", [rows, code](const VDevRequest& request) {
        return code == 1 ? replyOf(request, { { "anchorsLevelList", rows } }) : refusalOf(code, "x");
    });
    QSignalSpy grade(live(), &VLiveMgr::sigUpdateUnionGrade);
    live()->getAnchorsLevel(reset);
    // No promise is looked at for the grades, so an empty spy means something only after this
    // request has been answered.
    QVERIFY(!run(live()->getPrankList(kAnchor, 1))->rejected); // answered after the grades
    QCOMPARE(server().requests("LiveRoomCmd.getAnchorsLevel").last().message->stringValue("unionLiveRoomId"), kRoom);
    QCOMPARE(grade.size(), announced.isEmpty() ? 0 : 1);
    if (announced.isEmpty())
        return;
    // Compares all four arguments at once, types included as the table has them.
    QCOMPARE(grade.first(), announced);
    QCOMPARE(live()->getUnionGradeModel()->rowCount(), rows.size());
    if (!rows.isEmpty())
        QCOMPARE(live()->getUnionGradeModel()->getList().first().nickName, QStringLiteral("a b"));
}

void TestLiveReplies::unionLiveRole_data()
{
    QTest::addColumn<QString>("liveUser");
    QTest::addColumn<QStringList>("queue");
    QTest::addColumn<int>("role");
    // Being live comes before being queued: the viewer is both, and the role is 4.
    QTest::newRow("live, also queued") << kViewer << QStringList { kViewer, kAnchor } << 4;
    QTest::newRow("queued") << kAnchor << QStringList { "20002", kViewer } << 3;
    // An empty queue and someone else live leaves role 2.
    QTest::newRow("another anchor live") << kAnchor << QStringList {} << 2;
}

void TestLiveReplies::unionLiveRole()
{
    QFETCH(QString, liveUser);
    QFETCH(QStringList, queue);
    QFETCH(int, role);
    live()->currentRoomId = kRoom;
    live()->roomType = 1;
    answer("LiveRoomCmd.getLiveRoomLiveList",
           { { "liveUserId", liveUser }, { "liveList", queue }, { "liveTime", 30 } });
    // Answers with an empty message, so no data of the demo room gets into the checks below.
    answer("LiveRoomCmd.getLiveRoomData", {});
    QSignalSpy updated(live(), &VLiveMgr::sigLiveListUpdated);
    // The signal has overloads, and this picks the one with a text argument.
    QSignalSpy sorted(live(), qOverload<QString>(&VLiveMgr::sigOnlineMemberSort));
    QSignalSpy shown(live(), &VLiveMgr::sigShowUserInfoEx);
    live()->updateLiveRoomLiveList(1);
    // The chain runs over several requests and ends with this signal, so the checks wait for it
    // and find the earlier steps done.
    QTRY_COMPARE_WITH_TIMEOUT(sorted.size(), 1, 10000);
    QCOMPARE(updated.size(), 1);
    // The role was worked out from this one reply, by comparing the viewer with the live user and
    // with the queue.
    QCOMPARE(live()->roomState, role);
    QCOMPARE(live()->liveList, queue);
    QCOMPARE(live()->liveTime, 30);
    QVERIFY(live()->applyLiveList.isEmpty()); // the applicants' reply has no body
    QCOMPARE(shown.size(), 0); // a live room asks no anchor info
}

// A channel room's queue from the local server, with its applicants, head
// stamps and fans-group name, and the anchor's card shown.
void TestLiveReplies::unionLiveQueueOverTheServer()
{
    // The room is changed in a copy of the demo data, as the original folder serves the other
    // tests. The copy is deleted when the function ends.
    QTemporaryDir data;
    const QString source = VDevServer::defaultDataFolder();
    for (const QString& name : QDir(source).entryList(QDir::Files))
        QVERIFY(QFile::copy(source + "/" + name, data.filePath(name)));
    QFile rooms(data.filePath("rooms.json"));
    QVERIFY(rooms.open(QIODevice::ReadOnly));
    QJsonDocument doc = QJsonDocument::fromJson(rooms.readAll());
    rooms.close();
    // The file may be a plain list or an object with the list under "rooms". Both are read here,
    // and the same form is written back below.
    QJsonArray list = doc.isArray() ? doc.array() : doc.object().value("rooms").toArray();
    for (int i = 0; i < list.size(); ++i) {
        QJsonObject room = list.at(i).toObject();
        if (room.value("roomId").toString() != kRoom)
            continue;
        room.insert("liveQueue",
                    QJsonObject { { "liveUserId", kAnchor },
                                  { "liveList", QJsonArray { kAnchor, kViewer } },
                                  { "liveHeadStampList", QJsonArray { "7" } },
                                  { "applicants", QJsonArray { "20003" } } });
        // Takes the room's existing live data and adds to it, so its other fields stay as they
        // are.
        QJsonObject liveData = room.value("liveData").toObject();
        liveData.insert("fansGroupName", "%E5%AE%88");
        room.insert("liveData", liveData);
        // Objects taken from a JSON array are copies; without this the changes would be lost.
        list.replace(i, room);
    }
    if (doc.isArray()) {
        doc.setArray(list);
    } else {
        QJsonObject top = doc.object();
        top.insert("rooms", list);
        doc.setObject(top);
    }
    // Emptied first, so that no end of a longer old text remains behind the new one. It is closed
    // again before the server reads the folder.
    QVERIFY(rooms.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rooms.write(doc.toJson());
    rooms.close();
    QVERIFY(loadServerData(data.path()));
    live()->currentRoomId = kRoom;
    // With room type 2 the anchor's card is shown at the end; unionLiveRole() uses type 1 and
    // expects none.
    live()->roomType = 2;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    QSignalSpy fansGroup(live(), &VLiveMgr::sigUpdateFansGroupData);
    QSignalSpy shown(live(), &VLiveMgr::sigShowUserInfoEx);
    QSignalSpy sorted(live(), qOverload<QString>(&VLiveMgr::sigOnlineMemberSort));
    live()->updateLiveRoomLiveList(1);
    QTRY_COMPARE_WITH_TIMEOUT(sorted.size(), 1, 10000);
    QCOMPARE(live()->liveUserId, kAnchor);
    // The viewer is in the queue and the anchor is live, which makes role 3.
    QCOMPARE(live()->roomState, 3);
    QCOMPARE(live()->applyLiveList, QStringList { "20003" });
    QCOMPARE(live()->fansGroupName, QStringLiteral("守"));
    QCOMPARE(VHeadStampDataMgr::getInstance()->getUserStampId(kAnchor), QStringLiteral("7"));
    QCOMPARE(fansGroup.size(), 1);
    // Waited for on its own, as the card needs a further answer and may come after the members
    // were sorted.
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 10000);
}

void TestLiveReplies::unionLiveListRefusalStopsTheChain()
{
    live()->currentRoomId = kRoom;
    // A mark: had the chain gone on to the applicants, their reply would have replaced it.
    live()->applyLiveList = QStringList { "old" };
    route("LiveRoomCmd.getLiveRoomLiveList", [](const VDevRequest&) { return refusalOf(kRefusal, "x"); });
    QSignalSpy updated(live(), &VLiveMgr::sigLiveListUpdated);
    live()->updateLiveRoomLiveList(1);
    // Waits for the request to arrive, so that the one sent below is certain to come after it.
    QTRY_COMPARE_WITH_TIMEOUT(server().requests("LiveRoomCmd.getLiveRoomLiveList").size(), 1, 10000);
    // The chain ends at the refusal: no applicants asked, nothing announced
    // (a later request's answer comes after the refusal's on the one channel).
    QVERIFY(!run(live()->getPrankList(kAnchor, 1))->rejected);
    QVERIFY(server().requests("LiveRoomCmd.getApplyUnionLiveAnchorList").isEmpty());
    QCOMPARE(updated.size(), 0);
    QCOMPARE(live()->applyLiveList, QStringList { "old" });
}

void TestLiveReplies::activityRainOfTheCurrentRoomOnly_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("replyRoom");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("emitted");
    // Without a configured room nothing is sent, so the reply's room does not matter in this row.
    QTest::newRow("no room") << "" << kRoom << false << false;
    QTest::newRow("current room") << kRoom << kRoom << true << true;
    // The request was right when it was sent, but the reply names another room than the configured
    // one and is dropped without a signal.
    QTest::newRow("a room left meanwhile") << kRoom << "880003" << true << false;
}

void TestLiveReplies::activityRainOfTheCurrentRoomOnly()
{
    QFETCH(QString, configured);
    QFETCH(QString, replyRoom);
    QFETCH(bool, sent);
    QFETCH(bool, emitted);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), configured);
    answer("ActivityRainCmd.getRoomRainInfo",
           { { "roomId", replyRoom },
             { "rainNum", 2 },
             { "leftTime", 9000 },
             { "pcRainIcon", "i.png" },
             { "animation", "a" } });
    QSignalSpy rain(vSignalsMgr::getInstance(), &vSignalsMgr::sigRequestActivityRainInfoUpdate);
    live()->updateActivityRainInfo();
    QVERIFY(!run(live()->getPrankList(kAnchor, 1))->rejected); // answered after the rain's reply
    QCOMPARE(server().requests("ActivityRainCmd.getRoomRainInfo").size(), sent ? 1 : 0);
    QCOMPARE(rain.size(), emitted ? 1 : 0);
    if (emitted) {
        // The signal carries the whole record; the box count is the reply's rainNum under another
        // name.
        const ActivityInfo info = rain.first().first().value<ActivityInfo>();
        QCOMPARE(info.boxNum, 2);
        QCOMPARE(info.leftTime, 9000);
        QCOMPARE(info.pcRainIcon, QStringLiteral("i.png"));
        QCOMPARE(info.animation, QStringLiteral("a"));
    }
}

void TestLiveReplies::rocketBoxWithoutRoomSendsNothing()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
    live()->updateRocketBoxInfo();
    live()->updateHongBaoRainInfo();
    // Only when a later request has been answered is it certain that the two calls before it sent
    // nothing.
    QVERIFY(!run(live()->getPrankList(kAnchor, 1))->rejected);
    QVERIFY(server().requests("ActivityCmd.getRoomACRocketBoxInfo").isEmpty());
    QVERIFY(server().requests("HongBaoRainCmd.getRoomRainInfo").isEmpty());
}

// Opening the box follows the room's anchor only when the server opened it.
void TestLiveReplies::rocketBoxOpening_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("anchorFollowed");
    QTest::addColumn<int>("follows");
    // Opening follows the anchor whatever the answer; a followed anchor is not asked again.
    QTest::newRow("opened") << 1 << false << 1;
    QTest::newRow("refused") << kRefusal << false << 1;
    QTest::newRow("refused, anchor followed already") << kRefusal << true << 0;
    QTest::newRow("opened, anchor followed already") << 1 << true << 0;
}

void TestLiveReplies::rocketBoxOpening()
{
    QFETCH(int, code);
    QFETCH(bool, anchorFollowed);
    QFETCH(int, follows);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    live()->inRoom = true;
    live()->roomType = 2;
    live()->liveUserId = kAnchor;
    if (anchorFollowed) {
        // The record stays in the cache for the rows that follow, and a new login is considered
        // for a function's first row only. The rows with an unknown anchor therefore have to stand
        // first in the table.
        auto anchor = QSharedPointer<vUserInfo>::create(kAnchor);
        anchor->setLiveFocus(true);
        vUserInfoManager::getInstance()->addUserInfo(anchor);
    }
    route("ActivityCmd.shareAnnualCeremonyRocketBox", [code](const VDevRequest& request) {
        return code == 1 ? replyOf(request, { { "giftId", "501" }, { "count", 2 }, { "worth", 60 } })
                         : refusalOf(code, QStringLiteral("打不开"));
    });
    // The spy is made before the call, and the signal is expected after a refusal too: its first
    // argument tells whether the box was opened.
    QSignalSpy opened(live(), &VLiveMgr::sigOpenRocketBox);
    live()->shareAnnualCeremonyRocketBox("B7");
    QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 10000);
    QCOMPARE(server().requests("ActivityCmd.shareAnnualCeremonyRocketBox").last().message->stringValue("boxId"),
             QStringLiteral("B7"));
    // After a refusal the record is at its defaults, with an empty gift id and zeros, and not with
    // values left from an earlier box.
    const RocketBoxOpenInfo info = opened.first().at(1).value<RocketBoxOpenInfo>();
    QCOMPARE(opened.first().at(0).toBool(), code == 1);
    QCOMPARE(info.giftId, QString::fromLatin1(code == 1 ? "501" : ""));
    QCOMPARE(info.count, code == 1 ? 2 : 0);
    QCOMPARE(info.worth, code == 1 ? 60 : 0);
    // The follow is a request of its own that nobody waits for here; once this answer is in, it
    // has been counted by the server.
    QVERIFY(!run(live()->getPrankList(kAnchor, 1))->rejected);
    QCOMPARE(server().requests("LiveRoomCmd.addFollow").size(), follows);
    // An anchor the user cache does not hold yet is looked up there.
    bool lookedUp = false;
    // One of several lookups may name the anchor, so all are searched.
    for (const VDevRequest& ask : server().requests("MyCmd.getUserOptList"))
        lookedUp = lookedUp || ask.message->getRepeatedString("userIds").contains(kAnchor);
    QCOMPARE(lookedUp, !anchorFollowed);
}

void TestLiveReplies::followSetsTheKnownUsersFlag_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("wasFollowed");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("changes");
    // Each row has its own user id, because the cache keeps the records of earlier rows under the
    // same login.
    QTest::newRow("unknown user") << "30071" << false << false << true << 1 << 0;
    QTest::newRow("follow") << "30072" << true << false << true << 1 << 1;
    QTest::newRow("unfollow") << "30073" << true << true << false << 1 << 1;
    // Code 1016 counts as success: the promise resolves and the toast comes, but the flag was set
    // before, so the record reports no change.
    QTest::newRow("already followed, 1016") << "30074" << true << true << true << 1016 << 0;
}

// A successful follow writes the flag of a user the cache knows, and creates
// no record for one it does not.
void TestLiveReplies::followSetsTheKnownUsersFlag()
{
    QFETCH(QString, userId);
    QFETCH(bool, known);
    QFETCH(bool, wasFollowed);
    QFETCH(bool, flag);
    QFETCH(int, code);
    QFETCH(int, changes);
    vUserInfoManager* users = vUserInfoManager::getInstance();
    std::unique_ptr<QSignalSpy> changed;
    if (known) {
        auto user = QSharedPointer<vUserInfo>::create(userId);
        user->setLiveFocus(wasFollowed);
        users->addUserInfo(user);
        // Attached after the flag was given its first value, so only a change made by the request
        // is counted.
        changed = std::make_unique<QSignalSpy>(user.data(), &vUserInfo::dataChanged);
    }
    route("LiveRoomCmd.addFollow", [code](const VDevRequest& request) {
        return code == 1 ? replyOf(request, {}) : refusalOf(code, QStringLiteral("已关注"));
    });
    QSignalSpy follows(live(), &VLiveMgr::sigAddFollow);
    const auto outcome = run(live()->addFollow(userId, flag));
    QVERIFY2(!outcome->rejected, qPrintable(outcome->text));
    QCOMPARE(follows.size(), 1);
    QCOMPARE(m_toasts->size(), 1);
    // The user is known afterwards exactly if it was known before, so the follow did not add a
    // record.
    QCOMPARE(users->hasUserInfo(userId), known);
    if (!known)
        return;
    QCOMPARE(users->getUserInfo(userId)->getLiveFocus(), flag);
    QCOMPARE(changed->size(), changes);
}

// A reply without message resolves; a row without a logo leaves the logo
// the image cache knows.
void TestLiveReplies::followListReadsWhatCame()
{
    const QString anchorId = QStringLiteral("30081");
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    images->setImageUrl(anchorId, QStringLiteral("http://h/known.png"), E_LoadImage_Avatar);
    route("LiveRoomCmd.getMyFollowListInfo", bareReply);
    // Most requests in this class reject a reply without message; this one takes it as nothing to
    // list.
    auto outcome = run(live()->getMyFollowListInfo(kViewer, QString(), 1, 10));
    QVERIFY2(!outcome->rejected, qPrintable(outcome->text));
    answer("LiveRoomCmd.getMyFollowListInfo",
           { { "livingType", 1 },
             { "anchorList", QVariantList { QVariantMap { { "anchorId", anchorId }, { "roomTitle", "a%20b" } } } } });
    outcome = run(live()->getMyFollowListInfo(kViewer, QString(), 1, 10));
    QVERIFY2(!outcome->rejected, qPrintable(outcome->text));
    // Shows that the row was read and listed, so the check of the logo below is not passed by a
    // row that was skipped.
    QVERIFY(live()->getLiveFollowAnchorModel()->contains(anchorId));
    QCOMPARE(images->getUserImageInfo(anchorId)->getUrl(E_LoadImage_Avatar), QStringLiteral("http://h/known.png"));
    // Only the title and the name are decoded; an id is taken as it came.
    answer(
        "LiveRoomCmd.getMyFollowListInfo",
        { { "livingType", 1 },
          { "anchorList", QVariantList { QVariantMap { { "anchorId", "300%2082" }, { "anchorName", "c%20d" } } } } });
    outcome = run(live()->getMyFollowListInfo(kViewer, QString(), 1, 10));
    QVERIFY2(!outcome->rejected, qPrintable(outcome->text));
    QVERIFY(live()->getLiveFollowAnchorModel()->contains(QStringLiteral("300%2082")));
    // resetRow() does not clear this model, so the test does it itself.
    live()->getLiveFollowAnchorModel()->clear();
}

// The peer's voice is told once "voiceStatus" is read, before the sides.
void TestLiveReplies::peerVoiceBeforeTheSides()
{
    live()->currentRoomId = kRoom;
    live()->inRoom = true;
    answer(
        "LiveRoomCmd.getLiveRoomFightData",
        { { "roomId", kRoom },
          { "otherSideRoomId", "880003" },
          { "voiceStatus", 1 },
          { "isPeaked", true },
          { "list", QVariantList { QVariantMap { { "roomId", kRoom } }, QVariantMap { { "roomId", "880003" } } } } });
    // Both start with values the slot must overwrite: -1 is no list size, and the flag begins as
    // true where false is expected. A slot that did not run would fail the checks.
    int sidesWhenTold = -1;
    bool peakedWhenTold = true;
    // Ends the connection when the function returns, since the slot refers to local variables.
    QObject context;
    connect(live(), &VLiveMgr::sigUpdatePeerVoice, &context, [this, &sidesWhenTold, &peakedWhenTold] {
        sidesWhenTold = live()->fightData.list.size();
        peakedWhenTold = live()->fightData.isPeaked;
    });
    QVERIFY(!run(live()->getLiveRoomFightData(kRoom, true))->rejected);
    QCOMPARE(m_peerVoice->size(), 1);
    // At the time of the signal the list is still empty and the later flag unread; after the reply
    // both are filled. A receiver that needs the sides cannot take them from this signal.
    QCOMPARE(sidesWhenTold, 0);
    QVERIFY(!peakedWhenTold);
    QCOMPARE(live()->fightData.list.size(), 2);
    QVERIFY(live()->fightData.isPeaked);
}

// Pages of the noble seats: the count goes on from the last page when a page
// does not name it; an entry without its user record is skipped uncounted; a
// listed noble gets its avatar path; a reply without message changes nothing.
void TestLiveReplies::noblePages()
{
    vNobleUserListModel* nobles = live()->getNobleUserListModel();
    answer("RoomCmd.getNobleList",
           { { "nobleSizeNew", 2 },
             { "nobleList",
               QVariantList { QVariantMap { { "nobleId", 3 },
                                            { "funLevel", 5 },
                                            { "userBase",
                                              QVariantMap { { "userId", "30101" },
                                                            { "nickName", "n%20a" },
                                                            { "headUrl", "http://h/a.png" },
                                                            { "headFrameId", "7" } } } },
                              QVariantMap { { "nobleId", 0 } } } } });
    auto outcome = run(live()->getNobleList(kRoom, 0));
    QVERIFY2(!outcome->rejected, qPrintable(outcome->text));
    // The server named 2 seats. The second entry has no user record, so it does not lower the
    // count although its nobleId is 0.
    QCOMPARE(live()->nobleCount, 2);
    QCOMPARE(nobles->rowCount(), 1);
    const NobleUserInfo first = nobles->index(0).data().value<NobleUserInfo>();
    QCOMPARE(first.nickName, QStringLiteral("n a"));
    QCOMPARE(first.funLevel, 5);
    QVERIFY(!first.headPath.isEmpty());
    // The path in the list is the one the image cache gives, so the list and the cache refer to
    // the same file.
    QCOMPARE(first.headPath, vUserImageInfoManager::getInstance()->getImagePath("30101", E_LoadImage_Avatar));
    QCOMPARE(vUserImageInfoManager::getInstance()->getUserImageInfo("30101")->getHeadFrameId(), QStringLiteral("7"));

    answer("RoomCmd.getNobleList",
           { { "nobleList",
               QVariantList {
                   QVariantMap { { "nobleId", 0 }, { "userBase", QVariantMap { { "userId", "30102" } } } } } } });
    outcome = run(live()->getNobleList(kRoom, 1));
    QVERIFY2(!outcome->rejected, qPrintable(outcome->text));
    // This page names no size, so the count starts from the 2 of the page before, and the entry
    // with nobleId 0, which has a user record here, takes it down to 1. It gets no row.
    QCOMPARE(live()->nobleCount, 1);
    QCOMPARE(nobles->rowCount(), 1);

    route("RoomCmd.getNobleList", bareReply);
    outcome = run(live()->getNobleList(kRoom, 1));
    // Resolves like the follow list does, and the count and the rows of the earlier pages remain.
    QVERIFY2(!outcome->rejected, qPrintable(outcome->text));
    QCOMPARE(live()->nobleCount, 1);
    QCOMPARE(nobles->rowCount(), 1);
}

CV_TEST_MAIN(TestLiveReplies)
#include "tst_livereplies.moc"
