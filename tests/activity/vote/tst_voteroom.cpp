// The vote windows against the live manager, the gift manager and the local
// server, logged in as the demo viewer in room 880001: each kind through the
// menu, the throttle, free tickets in batches, the dialogs' votes, the
// history pages, the result window, the server's own rules and the callers
// that open the menu.
#include "CvFakeRoomHost.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "LabelToast.h"
#include "LoginChainFixture.h"
#include "RoomCmd.h"
#include "vActivityPageActions.h"
#include "VDevAccounts.h"
#include "VDevRoomVotes.h"
#include "VDevServer.h"
#include "VDevWallet.h"
#include "vGiftBar.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLiveSession.h"
#include "voteMenu.h"
#include "VoteRecordDataModel.h"
#include "VoteTestSupport.h"
#include "VProtoBufMessage.h"
#include "VProtoSchemaPool.h"
#include "VRoomActivities.h"
#include "vSignalsMgr.h"
#include "vVoteAnchorMulipleGift.h"
#include "vVoteAnchorSingleGift.h"
#include "vVoteResult.h"
#include "vVoteSelectConfirm.h"
#include "vVoteSubjectGift.h"
#include "vVoting.h"
#include "vVotingItem.h"
#include "VWebActionTable.h"

#include <google/protobuf/descriptor.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace voteTest;

namespace {
// Drives the vote menu, its dialogs and the result window against a dev server held by the test
// fixture, and checks both what the widgets show and what the server recorded. Qt Test runs init
// and cleanup around each test, so a test starts logged in, with the demo votes loaded and an
// empty request log. A new standing reaches the panel by one path: requestVoteInfo asks, the
// manager's record is replaced, and sigShowVotingInfo announces it. Tests therefore reset the
// throttle, ask and wait for that signal before they read labels or rows again. The waits share
// kWaitMs as a ceiling; they return as soon as their condition holds.
constexpr int kWaitMs = 20000;
const QString kRoom = QStringLiteral("880001");

// The vote windows' requests passed on to the live manager; the recharge
// window only recorded.
class RechargeRecorder : public CvLiveDouble
{
public:
    // The vote calls are forwarded so that the server still decides them and the manager's own
    // record stays the one in use. openRechargeOnLowBalance is not overridden here, so it stays
    // with CvLiveDouble, whose calls list subjectGiftVote counts.
    QtPromise::QPromise<void> getRoomVoteSubjectInfo(const QString& roomId) override
    {
        return live()->getRoomVoteSubjectInfo(roomId);
    }
    stVotingInfo currentVotingInfo() override { return live()->currentVotingInfo(); }
    QtPromise::QPromise<void> getRoomVoteSubjectInfosHistory(const QString& roomId, const QString& lastId,
                                                             int num) override
    {
        return live()->getRoomVoteSubjectInfosHistory(roomId, lastId, num);
    }
    // Hands out the live manager's own model, so history loaded through the forwarded request
    // shows up in the same object the caller holds.
    VoteRecordDataModel* getVoteRecordModel() override { return live()->getVoteRecordModel(); }
    QtPromise::QPromise<void> subjectVote(const QString& roomId, const QString& optionId) override
    {
        return live()->subjectVote(roomId, optionId);
    }
    QtPromise::QPromise<void> subjectGiftVote(const QString& roomId, const QString& receiverId, const QString& giftId,
                                              int giftNum, const QString& optionId) override
    {
        return live()->subjectGiftVote(roomId, receiverId, giftId, giftNum, optionId);
    }

private:
    static VLiveMgr* live() { return VLiveMgr::getInstance(); }
};
const QString kViewer = QStringLiteral("10001");
// The command names double as keys: the dev server's request log, reply delay and silence are all
// addressed by them, so they must match the commands the client sends.
const QString kInfo = QStringLiteral("RoomCmd.getRoomVoteSubjectInfo");
const QString kFree = QStringLiteral("RoomCmd.freeTicketVote");
const QString kHistory = QStringLiteral("RoomCmd.getRoomVoteSubjectInfosHistory");

// findChild looks through all descendants and gives null unless both the object name and the type
// match. T must be the widget's class or a base of it, whatever the name suggests:
// "widget_showFree" is fetched as a QLabel.
template <class T> T* child(const QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

// The demo kinds as the pictures name them.
QString shotName(const QString& kind)
{
    // The file names stay ASCII while the kinds are Chinese; "主播多礼" gives "anchorMultiple" and so
    // voteMenu-anchorMultiple.png. An unlisted kind yields an empty string, so a new demo kind
    // needs an entry here to get a picture name of its own.
    static const QHash<QString, QString> names { { QStringLiteral("主题单选"), QStringLiteral("subjectSingle") },
                                                 { QStringLiteral("主题多选"), QStringLiteral("subjectMultiple") },
                                                 { QStringLiteral("主题礼物"), QStringLiteral("subjectGift") },
                                                 { QStringLiteral("主播单礼"), QStringLiteral("anchorSingle") },
                                                 { QStringLiteral("主播多礼"), QStringLiteral("anchorMultiple") },
                                                 { QStringLiteral("主播钻石"), QStringLiteral("anchorDiamond") } };
    return names.value(kind);
}
} // namespace

// Qt Test finds the tests by reflection: it calls the private slots one after another, apart from
// initTestCase, init, cleanup and the _data slot, which it treats specially. Helpers must stay
// outside the slots section or they would be run as tests.
class TstVoteRoom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void kindsThroughTheMenu_data();
    void kindsThroughTheMenu();
    void voteInfoAnswers();
    void throttleOfOneSecond();
    void freeVotesInBatches();
    void switchedOptionSendsAtOnce();
    void freeVoteWhileOneIsOut();
    void freeVoteRefusals();
    void freeVoteLost();
    void subjectChoiceVotes();
    void multipleChoiceLimit();
    void subjectGiftVote();
    void anchorGiftVotes();
    void historyPagesOfFive();
    void historyWithoutRecords();
    void resultWindowAfterTheEnd();
    void menuMovesWithTheRoomWindow();
    void serverDecidesTheVotes();
    void giftsSentTheOrdinaryWayCount();
    void callersOpenTheMenu();

private:
    // Usable only from the moment init has made the fixture until cleanup resets it.
    VDevServer& server() { return m_fixture->server(); }
    VLiveMgr* live() { return VLiveMgr::getInstance(); }
    // Opens the menu on the running vote and waits for its record.
    bool openOnVote(const QString& kind = QString());
    vVoting* panel() { return voteMenu::getInstance()->votingPanel(); }
    // The free tickets of the running vote used up by the server's rules.
    bool spendFreeTickets();
    // Counts what the server received since init cleared its log. Opening the menu already adds a
    // kInfo request, so tests that open it first compare info requests with a count taken
    // beforehand, while free votes can be compared with plain totals.
    int requests(const QString& command) { return server().requests(command).size(); }

    // A pointer rather than a plain member, because each test needs a new server and because
    // cleanup has to choose the moment of destruction, after the singletons are reset.
    std::unique_ptr<LoginChainFixture> m_fixture;
};

void TstVoteRoom::initTestCase()
{
    // Needed once, ahead of the first init, which already fetches the live manager and writes the
    // room state into it.
    VLiveMgr::install();
    QCOMPARE(cv::resourcesAnchor(), 1);
}

// Builds the state that the tests take for granted: a logged-in viewer, a server that knows the
// room and its votes, a client that believes it is in that room, and the gift tables. The order
// matters, since the server has to be running before the login and the demo data can be put into
// it.
void TstVoteRoom::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    server().accounts().setUserRoom(kViewer, kRoom);
    QVERIFY(VDevRoomVotes::loadDemo(server(), VDevServer::defaultDataFolder()));
    // The room id has to agree on both sides: the server's account entry above, this setting and
    // the manager's currentRoomId below all use kRoom.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    // The room state is written straight into the manager, because no test here goes through
    // entering a room.
    VLiveMgr* manager = live();
    manager->roomType = 1;
    manager->inRoom = true;
    manager->currentRoomId = kRoom;
    // subjectGiftVote later expects this same id as the receiverId of the gift, so changing it
    // here changes what that test must look for.
    manager->liveRoomId = QStringLiteral("10002");
    // The gift ids used in the tests, such as G02, G05 and VT01, are looked up in the project's
    // own tables. Without CV_SOURCE_DIR the path would start at /config, and the checks on loading
    // below are there to stop the test at that point.
    const QString tables = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/");
    QVERIFY(VGiftListMgr::getInstance()->loadGiftListTable(tables + QStringLiteral("GiftList.json")));
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(tables + QStringLiteral("PublicConfig.json")));
    // No refresh of its own between the steps of a test.
    voteMenu::getInstance()->setRefreshIntervalMs(10 * 60 * 1000);
    // Comes last so that the login and the other set-up calls are not counted by requests().
    server().clearRequests();
}

// Tears down from the outside in: windows first, then the server, then the singletons, and the
// fixture object at the end. Windows closed later could still reach managers that are already
// gone.
void TstVoteRoom::cleanup()
{
    closeShownWindows();
    // deleteLater objects are destroyed only when an event loop gets to them, and none runs
    // between tests. Flushing them here destroys the closed windows while the singletons and the
    // fixture still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// Without a kind the vote that loadDemo left running is used; with one, a new demo vote is started
// first, and false is returned when the server cannot start it. On success the panel already holds
// the vote's record, so callers may read rows at once.
bool TstVoteRoom::openOnVote(const QString& kind)
{
    if (!kind.isEmpty() && VDevRoomVotes::startDemoVote(server(), kRoom, kind).isEmpty())
        return false;
    // The spy has to exist before the menu opens. The answer comes through the event loop, which
    // wait() runs, so the record arrives inside the wait.
    QSignalSpy records(vSignalsMgr::getInstance(), &vSignalsMgr::sigShowVotingInfo);
    voteMenu::getInstance()->openVoteMenu(E_VoteTab_Voting, false);
    return records.wait(kWaitMs) && QTest::qWaitForWindowExposed(voteMenu::getInstance());
}

// Sends the remaining tickets with the raw command, past the menu and its batching. The panel does
// not learn of it from here, so callers that need a count of 0 on screen request the vote info
// afterwards. The tickets go to the last option, which is why resultWindowAfterTheEnd finds 贡献3 on
// the last row.
bool TstVoteRoom::spendFreeTickets()
{
    const QStringList ids = VDevRoomVotes::optionIds(server(), kRoom);
    const int left = VDevRoomVotes::freeTicketsLeft(server(), kRoom, kViewer);
    if (ids.isEmpty())
        return false;
    // Shared ownership keeps the number alive for a reply that arrives after the wait has given up
    // and this function has returned. The value 0 stands for no answer yet, 1 for success, and
    // other values are the server's refusal codes.
    auto reply = std::make_shared<int>(0);
    RoomCmd_freeTicketVote(kRoom, ids.last(), left).then([reply](const KxServerResponse& r) { *reply = r.code; });
    return QTest::qWaitFor([reply] { return *reply != 0; }, kWaitMs) && *reply == 1;
}

// Qt Test pairs this with kindsThroughTheMenu by the suffix and runs that test once for each row.
// The two choice kinds show how many options may be picked; the other four show the free tickets,
// which are 3 because init gives each row a new server.
void TstVoteRoom::kindsThroughTheMenu_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typeLine");
    for (const auto& row :
         std::initializer_list<std::pair<const char*, const char*>> { { "主题单选", "单选" },
                                                                      { "主题多选", "多选，可多选3项" },
                                                                      { "主题礼物", "你有免费票3张" },
                                                                      { "主播单礼", "你有免费票3张" },
                                                                      { "主播多礼", "你有免费票3张" },
                                                                      { "主播钻石", "你有免费票3张" } })
        QTest::newRow(row.first) << QString::fromUtf8(row.first) << QString::fromUtf8(row.second);
}

// The server's reply read into the record (kind, top and second place) and shown.
void TstVoteRoom::kindsThroughTheMenu()
{
    QFETCH(QString, kind);
    QFETCH(QString, typeLine);
    QVERIFY(openOnVote(kind));
    // This is a reference to the manager's own record, not a copy, so it would change under the
    // test if another answer came in.
    const stVotingInfo& info = live()->votingInfo;
    QVERIFY(info.bHasVoting);
    QCOMPARE(info.typeName, kind);
    QCOMPARE(info.voteId, VDevRoomVotes::runningVoteId(server(), kRoom));
    QList<qint64> counts;
    for (const stVoteOption& entry : info.options)
        counts << entry.optionTicket;
    std::sort(counts.begin(), counts.end(), std::greater<qint64>());
    // Equal counts are merged so that a tie for first place does not pass as second place: 50, 50
    // and 30 become 50 and 30, giving a top of 50 and a second of 30. The sort must come first,
    // since std::unique drops only neighbouring duplicates. With a single distinct count, value(1)
    // is 0.
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    QCOMPARE(info.topTicket, counts.value(0));
    QCOMPARE(info.secondTicket, counts.value(1));
    QVERIFY(info.planOverTime > info.createTime);

    vVoting* shown = panel();
    QCOMPARE(shown->optionItems().size(), info.options.size());
    QCOMPARE(child<QLabel>(shown, "label_type")->text(), typeLine);
    QVERIFY(!child<QWidget>(shown, "widget_time")->isHidden());
    QVERIFY(child<QLabel>(shown, "label_time")->text().contains(QStringLiteral("后投票结束")));
    // isVisibleTo also takes the parents below the menu into account, while isHidden looks at the
    // widget's own flag. Together they show that the vote list and the empty state have not both
    // been left on.
    QVERIFY(child<QScrollArea>(voteMenu::getInstance(), "scrollArea_voting")->isVisibleTo(voteMenu::getInstance()));
    QVERIFY(child<QWidget>(voteMenu::getInstance(), "widget_noStyle_voting")->isHidden());
    // In the anchor kinds an option is a person, and its id is that anchor's user id;
    // giftsSentTheOrdinaryWayCount sends gifts to the same 10009. The subject kinds have no such
    // ids to check.
    if (info.subjectType == 2) {
        QCOMPARE(info.options.at(1).content, QStringLiteral("对战主播"));
        QCOMPARE(info.options.at(2).optionId, QStringLiteral("10009"));
        QVERIFY(!info.options.at(2).headUrl.isEmpty());
    }
    // The widths settle before the picture.
    QCoreApplication::processEvents();
    QVERIFY(saveShot(voteMenu::getInstance(), QStringLiteral("voteMenu-") + shotName(kind)));
    // One kind supplies the pictures with the fixed names voteMenu and vVoting; otherwise each
    // data row would overwrite them.
    if (kind == QStringLiteral("主播多礼")) {
        QVERIFY(saveShot(voteMenu::getInstance(), QStringLiteral("voteMenu")));
        QVERIFY(saveShot(shown, QStringLiteral("vVoting")));
    }
}

// 3246 is no vote (the empty state); a refusal or a reply without a message changes nothing.
void TstVoteRoom::voteInfoAnswers()
{
    // Starts with a vote on screen, so that the empty state afterwards is a real change and not
    // the panel's initial look.
    QVERIFY(openOnVote());
    voteMenu* menu = voteMenu::getInstance();
    QVERIFY(VDevRoomVotes::endVote(server(), kRoom));
    // Opening the menu has just made a request. Without the reset the next ask could be held back
    // by the one-second throttle.
    menu->resetVoteInfoRequest();
    QSignalSpy records(vSignalsMgr::getInstance(), &vSignalsMgr::sigShowVotingInfo);
    menu->requestVoteInfo();
    QVERIFY(records.wait(kWaitMs));
    QVERIFY(!records.first().at(0).value<stVotingInfo>().bHasVoting);
    QVERIFY(!panel()->hasVoting());
    QVERIFY(!child<QWidget>(menu, "widget_noStyle_voting")->isHidden());
    QVERIFY(saveShot(menu, QStringLiteral("voteMenu-empty")));

    for (const VDevRoomVotes::InfoMode mode : { VDevRoomVotes::InfoRefused, VDevRoomVotes::InfoWithoutMessage }) {
        VDevRoomVotes::setInfoMode(server(), mode);
        menu->resetVoteInfoRequest();
        const int before = requests(kInfo);
        // A new capture for each mode, so that the text logged for the refusal cannot satisfy the
        // check for the reply without a message.
        CvLogCapture log;
        menu->requestVoteInfo();
        // Neither mode emits a record to wait for, so the end of the request is seen from the
        // menu's flag instead.
        QTRY_VERIFY_WITH_TIMEOUT(!menu->voteInfoRequested(), kWaitMs);
        QCOMPARE(requests(kInfo), before + 1);
        QVERIFY(log.joined().contains(mode == VDevRoomVotes::InfoRefused
                                          ? QStringLiteral("getRoomVoteSubjectInfo fail")
                                          : QStringLiteral("getRoomVoteSubjectInfo fail null")));
    }
    // Still the one record from the ended vote, which proves that neither failed answer reached
    // the panel.
    QCOMPARE(records.size(), 1);
}

// Three asks within the second: one request at once and one when the second is over;
// an ask while a slow one is out is dropped.
void TstVoteRoom::throttleOfOneSecond()
{
    // The three calls run without returning to the event loop. The first leaves at once, the
    // second becomes the pending ask and the third merges into it, so the total stops at 2.
    voteMenu* menu = voteMenu::getInstance();
    menu->requestVoteInfo();
    menu->requestVoteInfo();
    menu->requestVoteInfo();
    QVERIFY(menu->voteInfoPending());
    QTRY_COMPARE_WITH_TIMEOUT(requests(kInfo), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(requests(kInfo), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!menu->voteInfoRequested(), kWaitMs);
    QVERIFY(!menu->voteInfoPending());

    // Slower than the server's slow mode, so that a loaded machine keeps the order.
    server().setReplyDelay(kInfo, 6000);
    // The reset lets the slow request go out immediately; the ask after it then becomes due while
    // that one is still unanswered.
    menu->resetVoteInfoRequest();
    CvLogCapture log;
    menu->requestVoteInfo(); // out for 6 s
    menu->requestVoteInfo(); // pending, made after a second while the first is out
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("获取投票信息太频繁")), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!menu->voteInfoRequested(), kWaitMs);
    // Two requests from the first part and the slow one make 3. The pending ask would have been
    // the fourth, had it been sent instead of dropped with the log line.
    QCOMPARE(requests(kInfo), 3);
    // The live status of the room window forgets the throttle.
    menu->requestVoteInfo();
    menu->resetVoteInfoRequest();
    QVERIFY(!menu->voteInfoPending());
}

// Five quick clicks with 3 free tickets: one request of 3 a second later, "+3" on the row.
void TstVoteRoom::freeVotesInBatches()
{
    QVERIFY(openOnVote());
    vVotingItem* row = panel()->optionItems().first();
    const QString optionId = row->option().optionId;
    // The loop never returns to the event loop, so the clicks fall into one batch. The panel stops
    // counting at the free tickets left: clicks one to three raise the batch to 3, and four and
    // five leave it there.
    for (int click = 0; click < 5; ++click)
        row->sltVote();
    QCOMPARE(panel()->pendingFreeVotes(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(requests(kFree), 1, kWaitMs);
    const VDevRequest sent = server().requests(kFree).first();
    QCOMPARE(sent.message->stringValue(QStringLiteral("optionId")), optionId);
    QCOMPARE(sent.message->intValue(QStringLiteral("ticketNum")), 3);
    QCOMPARE(sent.message->stringValue(QStringLiteral("roomId")), kRoom);
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(row, "widget_showFree")->text(), QStringLiteral("+3"), kWaitMs);
    // Read from the server rather than from the label, as the panel still shows the record from
    // before the vote.
    QCOMPARE(VDevRoomVotes::freeTicketsLeft(server(), kRoom, kViewer), 0);
    // The next record has no free tickets left: a click opens the gift dialog.
    QSignalSpy records(vSignalsMgr::getInstance(), &vSignalsMgr::sigShowVotingInfo);
    voteMenu::getInstance()->resetVoteInfoRequest();
    voteMenu::getInstance()->requestVoteInfo();
    QVERIFY(records.wait(kWaitMs));
    QCOMPARE(child<QLabel>(panel(), "label_type")->text(), QStringLiteral("你有免费票0张"));
    panel()->optionItems().first()->sltVote();
    QVERIFY(panel()->anchorMulipleGift()->isVisible());
    // The click without tickets went to the dialog and sent no further free vote; the count is
    // still the one from the batch.
    QCOMPARE(requests(kFree), 1);
}

// A click on another option within the second sends the first option's votes at once.
void TstVoteRoom::switchedOptionSendsAtOnce()
{
    QVERIFY(openOnVote(QStringLiteral("主播钻石")));
    // Long enough for the first batch's answer on a loaded machine.
    panel()->setFreeBatchMs(4000);
    const QVector<vVotingItem*> rows = panel()->optionItems();
    // The two clicks here wait in a batch, and the click on the other row pushes them out at once
    // as a request of 2. That third click starts a batch of its own, so 1 is pending straight
    // afterwards.
    rows.at(0)->sltVote();
    rows.at(0)->sltVote();
    rows.at(1)->sltVote();
    QCOMPARE(panel()->pendingFreeVotes(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(requests(kFree), 1, kWaitMs);
    QCOMPARE(server().requests(kFree).first().message->intValue(QStringLiteral("ticketNum")), 2);
    // The second batch leaves when its four seconds are over. By then the first must be answered,
    // because a batch that comes while a free vote is out is dropped, as freeVoteWhileOneIsOut
    // shows. Together they use 2 + 1 = 3 tickets, which leaves 0.
    QTRY_COMPARE_WITH_TIMEOUT(requests(kFree), 2, kWaitMs);
    const VDevRequest second = server().requests(kFree).last();
    QCOMPARE(second.message->stringValue(QStringLiteral("optionId")), rows.at(1)->option().optionId);
    QCOMPARE(second.message->intValue(QStringLiteral("ticketNum")), 1);
    QTRY_COMPARE_WITH_TIMEOUT(VDevRoomVotes::freeTicketsLeft(server(), kRoom, kViewer), 0, kWaitMs);
}

// A batch that comes while a free vote is out is dropped: nothing is spent.
void TstVoteRoom::freeVoteWhileOneIsOut()
{
    QVERIFY(openOnVote());
    VDevRoomVotes::setFreeVoteSlow(server(), true);
    const QStringList ids = VDevRoomVotes::optionIds(server(), kRoom);
    voteMenu* menu = voteMenu::getInstance();
    CvLogCapture log;
    // Both votes go straight to the menu, past the panel's batching. The second is refused on the
    // client within the call itself, so the log can be checked without a wait.
    menu->freeTicketVote(ids.at(0), 1);
    menu->freeTicketVote(ids.at(1), 2);
    QVERIFY(log.joined().contains(QStringLiteral("免费投票太频繁")));
    QTRY_VERIFY_WITH_TIMEOUT(!menu->freeVoteRequested(), kWaitMs);
    QCOMPARE(requests(kFree), 1);
    // Only the first vote was spent, 3 - 1 = 2, and the second option keeps its count from the
    // demo data.
    QCOMPARE(VDevRoomVotes::freeTicketsLeft(server(), kRoom, kViewer), 2);
    QCOMPARE(VDevRoomVotes::optionTickets(server(), kRoom, ids.at(1)), 12300);
}

// The server's refusals reach the menu's toast.
void TstVoteRoom::freeVoteRefusals()
{
    QVERIFY(openOnVote());
    voteMenu* menu = voteMenu::getInstance();
    const QStringList ids = VDevRoomVotes::optionIds(server(), kRoom);
    // The panel would cap a batch at the 3 tickets left. Calling the menu directly gets the larger
    // number to the server, which answers with its own text.
    menu->freeTicketVote(ids.at(0), 5);
    QTRY_COMPARE_WITH_TIMEOUT(menu->toast()->text(), QStringLiteral("免费票不足，还剩3张"), kWaitMs);
    // The toast may appear before the request is marked as finished, and a vote sent while that
    // flag is up would be dropped on the client and never reach the server.
    QTRY_VERIFY_WITH_TIMEOUT(!menu->freeVoteRequested(), kWaitMs);
    menu->freeTicketVote(QStringLiteral("10010"), 1);
    QTRY_COMPARE_WITH_TIMEOUT(menu->toast()->text(), QStringLiteral("选项不存在"), kWaitMs);
    QCOMPARE(VDevRoomVotes::freeTicketsLeft(server(), kRoom, kViewer), 3);
}

// A free vote without an answer is a failed request: the live manager's popup,
// and the next free vote may go.
void TstVoteRoom::freeVoteLost()
{
    QVERIFY(openOnVote());
    server().setSilent(kFree, true);
    // Shortens the wait for an answer to 300 ms. It is set after the menu has opened, so that
    // opening keeps its usual limit.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("300"));
    QSignalSpy popups(live(), &VLiveSession::sigPopupNotify);
    voteMenu* menu = voteMenu::getInstance();
    menu->freeTicketVote(VDevRoomVotes::optionIds(server(), kRoom).first(), 1);
    QVERIFY(popups.wait(kWaitMs));
    QCOMPARE(popups.first().at(0).toString(), QStringLiteral("免费投票失败"));
    QTRY_VERIFY_WITH_TIMEOUT(!menu->freeVoteRequested(), kWaitMs);
    // The two kinds of failure take different ways: a refusal from the server goes to the menu's
    // toast, a request without an answer to the manager's popup. Showing both would report the
    // same failure twice.
    QVERIFY(!menu->toast()->isVisible());
}

// A subject choice asks first; the vote goes out on the confirmation.
void TstVoteRoom::subjectChoiceVotes()
{
    QVERIFY(openOnVote(QStringLiteral("主题单选")));
    voteMenu* menu = voteMenu::getInstance();
    vVotingItem* row = panel()->optionItems().at(2);
    const QString optionId = row->option().optionId;
    // Taken before the vote and later compared with the server's count, so it also shows that the
    // row displayed the server's figure.
    const qint64 before = row->option().optionTicket;
    row->sltVote();
    vVoteSelectConfirm* confirm = panel()->selectConfirm();
    QVERIFY(confirm->isVisible());
    QCOMPARE(child<QLabel>(confirm, "label_text")->text(), row->option().content);
    QVERIFY(saveShot(menu, QStringLiteral("vVoteSelectConfirm")));
    QTest::mouseClick(child<QPushButton>(confirm, "pushButton_ok"), Qt::LeftButton);
    QVERIFY(!confirm->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(menu->toast()->text(), QStringLiteral("投票成功"), kWaitMs);
    QCOMPARE(VDevRoomVotes::optionTickets(server(), kRoom, optionId), before + 1);

    // The next record marks the option and closes further votes.
    QSignalSpy records(vSignalsMgr::getInstance(), &vSignalsMgr::sigShowVotingInfo);
    menu->resetVoteInfoRequest();
    menu->requestVoteInfo();
    QVERIFY(records.wait(kWaitMs));
    QVERIFY(!child<QLabel>(panel()->optionItems().at(2), "label_select")->isHidden());
    QCOMPARE(child<QLabel>(panel(), "label_result")->text(), QStringLiteral("已投票"));
    QSignalSpy toasts(panel(), &vVoting::sigShowToast);
    panel()->optionItems().at(0)->sltVote();
    // The refusal is decided in the panel and signalled within the click, so nothing has to be
    // waited for and no request is made.
    QCOMPARE(toasts.takeFirst().at(0).toString(), QStringLiteral("您已投票，期待下一轮吧"));

    // The server holds its own count: a second choice sent anyway is refused.
    stVoteGift again;
    // The panel no longer opens the confirmation for this viewer, so the dialog is filled and
    // shown by hand. This gets a second choice past the client's block and to the server.
    again.voteId = live()->votingInfo.voteId;
    again.optionId = panel()->optionItems().at(0)->option().optionId;
    confirm->setVoteGift(again);
    confirm->show();
    confirm->sltPushButtonOk();
    QTRY_COMPARE_WITH_TIMEOUT(menu->toast()->text(), QStringLiteral("已投过票"), kWaitMs);
}

// At most "mulipleLimit" options, each once; the result line counts the votes.
void TstVoteRoom::multipleChoiceLimit()
{
    QVERIFY(openOnVote(QStringLiteral("主题多选")));
    voteMenu* menu = voteMenu::getInstance();
    // Three rounds of vote, confirm and new record. After the first two the line still invites
    // more, 已投1票 and then 已投2票; the third reaches the limit of 3 and it changes to 已投票. Each round
    // needs the new record, because the panel's line follows it and not the click.
    for (int i = 0; i < 3; ++i) {
        panel()->optionItems().at(i)->sltVote();
        QVERIFY(panel()->selectConfirm()->isVisible());
        panel()->selectConfirm()->sltPushButtonOk();
        QTRY_COMPARE_WITH_TIMEOUT(menu->toast()->text(), QStringLiteral("投票成功"), kWaitMs);
        menu->toast()->close();
        QSignalSpy records(vSignalsMgr::getInstance(), &vSignalsMgr::sigShowVotingInfo);
        menu->resetVoteInfoRequest();
        menu->requestVoteInfo();
        QVERIFY(records.wait(kWaitMs));
        QCOMPARE(child<QLabel>(panel(), "label_result")->text(),
                 i < 2 ? QStringLiteral("已投%1票，还可再投").arg(i + 1) : QStringLiteral("已投票"));
    }
    QSignalSpy toasts(panel(), &vVoting::sigShowToast);
    panel()->optionItems().at(3)->sltVote();
    QCOMPARE(toasts.takeFirst().at(0).toString(), QStringLiteral("您已投票，期待下一轮吧"));
    // Sent anyway, the fourth option is refused by the server.
    auto code = std::make_shared<int>(0);
    // There is no handler for success: if the server accepted the vote, the code would stay 0 and
    // the comparison below would run into its timeout.
    live()->subjectVote(kRoom, panel()->optionItems().at(3)->option().optionId).fail([code](const KxPromiseError& e) {
        *code = e.code();
    });
    QTRY_COMPARE_WITH_TIMEOUT(*code, int(VDevRoomVotes::kVoteFull), kWaitMs);
}

// Free tickets first; then the dialog sends the vote's gift to the room's anchor, paid from the wallet.
void TstVoteRoom::subjectGiftVote()
{
    QVERIFY(openOnVote(QStringLiteral("主题礼物")));
    // It is not passed to anything, so its construction is what puts it in place. It must stay in
    // scope until the low-balance check at the end reads its calls.
    RechargeRecorder recharges;
    QVERIFY(spendFreeTickets());
    QSignalSpy records(vSignalsMgr::getInstance(), &vSignalsMgr::sigShowVotingInfo);
    voteMenu* menu = voteMenu::getInstance();
    menu->resetVoteInfoRequest();
    menu->requestVoteInfo();
    QVERIFY(records.wait(kWaitMs));
    vVotingItem* row = panel()->optionItems().first();
    const QString optionId = row->option().optionId;
    // Read after the free tickets were spent, so that only the paid votes count in the difference.
    const qint64 before = VDevRoomVotes::optionTickets(server(), kRoom, optionId);
    QSignalSpy toasts(panel(), &vVoting::sigShowToast);
    row->sltVote();
    QCOMPARE(toasts.takeFirst().at(0).toString(), QStringLiteral("您的免费票已用完"));
    vVoteSubjectGift* dialog = panel()->subjectGift();
    QVERIFY(dialog->isVisible());
    QCOMPARE(child<QLabel>(dialog, "label_desc")->text(), QStringLiteral("玫瑰（20蓝钻）"));
    // Ten gifts at 2 tickets each make the 20 shown in the ticket field and added on the server.
    // At 20 diamonds each they cost 200, which is what the wallet must have lost.
    dialog->countCombo()->setCurrentText(QStringLiteral("10"));
    QCOMPARE(dialog->ticketEdit()->text(), QStringLiteral("20"));
    QVERIFY(saveShot(menu, QStringLiteral("vVoteSubjectGift")));
    const double wallet = VDevWallet::balance(server(), kViewer).diamonds;
    QSignalSpy dialogToasts(dialog, &vVoteGiftDialog::sigShowToast);
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    QVERIFY(dialogToasts.wait(kWaitMs));
    QCOMPARE(dialogToasts.takeFirst().at(0).toString(), QStringLiteral("投票成功"));
    QCOMPARE(VDevRoomVotes::optionTickets(server(), kRoom, optionId), before + 20);
    QCOMPARE(VDevWallet::balance(server(), kViewer).diamonds, wallet - 200);
    const VDevRequest sent = server().requests(QStringLiteral("RoomCmd.subjectGiftVote")).last();
    QCOMPARE(sent.message->stringValue(QStringLiteral("receiverId")), QStringLiteral("10002"));
    QCOMPARE(sent.message->intValue(QStringLiteral("giftNum")), 10);

    // More than the wallet holds: the server's text and the recharge window.
    dialog->countCombo()->setCurrentText(QStringLiteral("1314"));
    // The button may still be disabled from the first send, and a click on a disabled button does
    // nothing. The count 1314 is the largest the server takes for this gift, as
    // serverDecidesTheVotes shows, so the refusal here comes from the balance and not from the
    // count.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->sendButton()->isEnabled(), kWaitMs);
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    QVERIFY(dialogToasts.wait(kWaitMs));
    QCOMPARE(dialogToasts.takeFirst().at(0).toString(), QStringLiteral("钻石不足"));
    QCOMPARE(recharges.calls.count(QStringLiteral("openRechargeOnLowBalance")), 1);
    QCOMPARE(VDevRoomVotes::optionTickets(server(), kRoom, optionId), before + 20);
}

// The anchor dialogs vote with gifts sent through the gift manager.
void TstVoteRoom::anchorGiftVotes()
{
    QVERIFY(openOnVote(QStringLiteral("主播单礼")));
    QVERIFY(spendFreeTickets());
    voteMenu* menu = voteMenu::getInstance();
    QSignalSpy records(vSignalsMgr::getInstance(), &vSignalsMgr::sigShowVotingInfo);
    menu->resetVoteInfoRequest();
    menu->requestVoteInfo();
    QVERIFY(records.wait(kWaitMs));
    vVotingItem* row = panel()->optionItems().at(1);
    row->sltVote();
    vVoteAnchorSingleGift* single = panel()->anchorSingleGift();
    QVERIFY(single->isVisible());
    QCOMPARE(child<QLabel>(single, "label_desc")->text(), QStringLiteral("荧光棒（100蓝钻）"));
    // Only the start of the line is compared, because what follows depends on how far the demo
    // counts lie apart.
    QVERIFY(child<QLabel>(single, "label_rank")->text().startsWith(QStringLiteral("暂列第2，落后第1名")));
    single->countCombo()->setCurrentText(QStringLiteral("10"));
    QCOMPARE(single->ticketEdit()->text(), QStringLiteral("100"));
    QVERIFY(saveShot(menu, QStringLiteral("vVoteAnchorSingleGift")));
    // At 10 tickets a gift, ten gifts must add 100 for this anchor, the same figure the ticket
    // field shows.
    const qint64 before = VDevRoomVotes::optionTickets(server(), kRoom, QStringLiteral("10006"));
    QSignalSpy toasts(single, &vVoteGiftDialog::sigShowToast);
    QTest::mouseClick(single->sendButton(), Qt::LeftButton);
    QVERIFY(toasts.wait(kWaitMs));
    QCOMPARE(toasts.first().at(0).toString(), QStringLiteral("投票成功"));
    QCOMPARE(VDevRoomVotes::optionTickets(server(), kRoom, QStringLiteral("10006")), before + 100);
    const VDevRequest gift = server().requests(QStringLiteral("BagCmd.sendGiftNew")).last();
    // No vote command is involved here. The gift goes to the anchor as an ordinary one, and the
    // server turns it into tickets, so the receiver and the group number carry the whole vote.
    QCOMPARE(gift.message->stringValue(QStringLiteral("userId")), QStringLiteral("10006"));
    QCOMPARE(gift.message->intValue(QStringLiteral("groupNum")), 10);
    // The vote asks the menu for the new standing, which the open dialog follows.
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>(single, "label_rank")->text().contains(QStringLiteral("落后第1名")),
                             kWaitMs);

    // Several gifts: the expired one has no row; a package good goes as a package gift.
    single->close();
    QVERIFY(openOnVote(QStringLiteral("主播多礼")));
    // The newly started vote comes with free tickets of its own. They have to be used up again, or
    // a click on a row would cast a free vote instead of opening the dialog.
    QVERIFY(spendFreeTickets());
    menu->resetVoteInfoRequest();
    menu->requestVoteInfo();
    QVERIFY(records.wait(kWaitMs));
    panel()->optionItems().at(2)->sltVote();
    vVoteAnchorMulipleGift* multiple = panel()->anchorMulipleGift();
    QVERIFY(multiple->isVisible());
    QStringList rows;
    for (QWidget* entry : multiple->giftRows())
        rows << entry->property("giftId").toString();
    QCOMPARE(rows, (QStringList { "G100", "G05", "G09", "VT01" }));
    // Row 3 is VT01, the package good. Two of them give 100 tickets, 50 each, and the command that
    // arrives at the server is sendPackageGift instead of the ordinary one.
    child<QPushButton>(multiple->giftRows().at(3), "pushButton_row")->click();
    multiple->countCombo()->setCurrentText(QStringLiteral("2"));
    QCOMPARE(multiple->ticketEdit()->text(), QStringLiteral("100"));
    QVERIFY(saveShot(menu, QStringLiteral("vVoteAnchorMulipleGift")));
    const qint64 third = VDevRoomVotes::optionTickets(server(), kRoom, QStringLiteral("10009"));
    QSignalSpy sent(multiple, &vVoteGiftDialog::sigShowToast);
    QTest::mouseClick(multiple->sendButton(), Qt::LeftButton);
    QVERIFY(sent.wait(kWaitMs));
    QCOMPARE(sent.first().at(0).toString(), QStringLiteral("投票成功"));
    QCOMPARE(server().requests(QStringLiteral("BagCmd.sendPackageGift")).size(), 1);
    QCOMPARE(VDevRoomVotes::optionTickets(server(), kRoom, QStringLiteral("10009")), third + 100);

    // The daily free gift also refreshes the cool-down cells.
    QSignalSpy cooldowns(vGiftManager::getInstance(), &vGiftManager::sigUpdateCooldownGiftData);
    QTRY_VERIFY_WITH_TIMEOUT(multiple->sendButton()->isEnabled(), kWaitMs);
    child<QPushButton>(multiple->giftRows().at(0), "pushButton_row")->click();
    QCOMPARE(multiple->countCombo()->currentText(), QStringLiteral("1"));
    QTest::mouseClick(multiple->sendButton(), Qt::LeftButton);
    QVERIFY(sent.wait(kWaitMs));
    // The spy still holds the toast of the package gift, so the newest entry is the one to read.
    QCOMPARE(sent.last().at(0).toString(), QStringLiteral("投票成功"));
    QCOMPARE(cooldowns.size(), 1);
    QCOMPARE(int(cooldowns.first().at(0).value<CooldownGiftType>()), 0);
}

// The history tab pages five records at a time, then nothing more.
void TstVoteRoom::historyPagesOfFive()
{
    // The pages expected below rest on this number: 12 records in pages of five bring the list to
    // 5, 10 and then 12 cards.
    QCOMPARE(VDevRoomVotes::historySize(server(), kRoom), 12);
    voteMenu* menu = voteMenu::getInstance();
    QSignalSpy pages(vSignalsMgr::getInstance(), &vSignalsMgr::sigRequestVoteHistoryFinsh);
    menu->openVoteMenu(E_VoteTab_Record, false);
    QVERIFY(pages.wait(kWaitMs));
    QCOMPARE(menu->recordCards().size(), 5);
    QCOMPARE(menu->currentTab(), E_VoteTab_Record);
    const VDevRequest first = server().requests(kHistory).first();
    QCOMPARE(first.message->stringValue(QStringLiteral("lastId")), QString());
    QCOMPARE(first.message->intValue(QStringLiteral("num")), 5);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QCoreApplication::processEvents();
    QVERIFY(saveShot(menu, QStringLiteral("voteMenu-history")));

    QScrollBar* bar = child<QScrollArea>(menu, "scrollArea_record")->verticalScrollBar();
    for (const int expected : { 10, 12 }) {
        // The bar needs a range below its current value, since setting a value it already has
        // emits no signal and would load nothing. The layout must have grown for the new cards and
        // the previous page must be finished.
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > bar->value() && !menu->historyLoading(), kWaitMs);
        bar->setValue(bar->maximum());
        QVERIFY(pages.wait(kWaitMs));
        QCOMPARE(menu->recordCards().size(), expected);
    }
    VoteRecordDataModel* model = live()->getVoteRecordModel();
    // A page is asked for by the id of the last record already held. For the third page that is
    // the tenth record, index 9; the first page sends an empty id.
    QCOMPARE(server().requests(kHistory).last().message->stringValue(QStringLiteral("lastId")), model->getIds().at(9));
    // At the end a further page brings nothing new.
    QTRY_VERIFY_WITH_TIMEOUT(!menu->historyLoading(), kWaitMs);
    QCoreApplication::processEvents();
    // The bar may already stand at its end, where setting the maximum again would go unnoticed.
    // One step back and forward makes it a real change.
    bar->setValue(bar->maximum() - 1);
    bar->setValue(bar->maximum());
    QVERIFY(pages.wait(kWaitMs));
    QCOMPARE(menu->recordCards().size(), 12);
    QCOMPARE(model->rowCount(), 12);
}

// No records: the empty state; paging an empty list asks nothing and leaves the tab alive.
void TstVoteRoom::historyWithoutRecords()
{
    VDevRoomVotes::setHistoryEmpty(server(), true);
    voteMenu* menu = voteMenu::getInstance();
    QSignalSpy pages(vSignalsMgr::getInstance(), &vSignalsMgr::sigRequestVoteHistoryFinsh);
    menu->openVoteMenu(E_VoteTab_Record, false);
    QVERIFY(pages.wait(kWaitMs));
    QVERIFY(menu->recordCards().isEmpty());
    QVERIFY(!child<QWidget>(menu, "widget_noStyle_record")->isHidden());
    QVERIFY(child<QScrollArea>(menu, "scrollArea_record")->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(!menu->historyLoading(), kWaitMs);
    const int asked = requests(kHistory);
    // Called by name because the scroll bar has nothing to scroll in an empty list. The call runs
    // directly in this thread, so its effect can be checked on the next line; a renamed slot or
    // another argument type makes invokeMethod return false.
    QVERIFY(QMetaObject::invokeMethod(menu, "sltRequestVoteHistoryByScrollBar", Q_ARG(int, 0)));
    QVERIFY(!menu->historyLoading());
    QCOMPARE(requests(kHistory), asked);
    // The shown history tab still loads its first page.
    menu->openVoteMenu(E_VoteTab_Record, false);
    QVERIFY(pages.wait(kWaitMs));
    QCOMPARE(requests(kHistory), asked + 1);
    // A vote end seen on the shown menu: the toast and the history tab.
    menu->openVoteMenu(E_VoteTab_Voting, false);
    menu->openVoteMenu(E_VoteTab_Record, true);
    QCOMPARE(menu->toast()->text(), QStringLiteral("当前投票已结束"));
    QCOMPARE(menu->currentTab(), E_VoteTab_Record);
}

// A vote end makes the room's result window, which asks for the newest record itself.
void TstVoteRoom::resultWindowAfterTheEnd()
{
    // Both are read while the vote is still running; once it has ended there is no running vote to
    // take them from.
    const QString voteId = VDevRoomVotes::runningVoteId(server(), kRoom);
    const QStringList anchors = VDevRoomVotes::optionIds(server(), kRoom);
    QVERIFY(openOnVote());
    QVERIFY(spendFreeTickets());
    QVERIFY(VDevRoomVotes::endVote(server(), kRoom));

    // Declared before the activities that refer to it, so that it is destroyed after them.
    CvFakeRoomHost host;
    VRoomActivities activities(host);
    const VProtoMsgPtr end = VProtoBufMessage::createByTypeName(QStringLiteral("RoomResult.RoomVoteBroadcast"));
    end->setString(QStringLiteral("voteId"), voteId);
    // Type 2 announces an end; callersOpenTheMenu sends type 1 for a start.
    end->setInt32(QStringLiteral("type"), 2);
    QVERIFY(activities.handleRoomVoteBroadcast(end));
    vVoteResult* window = activities.voteResult();
    QVERIFY(window);
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), kWaitMs);
    QCOMPARE(window->rows().size(), anchors.size());
    const VDevRequest asked = server().requests(kHistory).last();
    QCOMPARE(asked.message->intValue(QStringLiteral("num")), 1);
    QCOMPARE(asked.message->stringValue(QStringLiteral("lastId")), QString());
    QVERIFY(asked.message->hasField(QStringLiteral("showHidden")));
    // The fallback is true, so a request that left the field out would not pass for one that says
    // false.
    QCOMPARE(asked.message->boolValue(QStringLiteral("showHidden"), true), false);
    const google::protobuf::Descriptor* type = VProtoSchemaPool::getInstance()->findMessageByTypeName(
        QStringLiteral("RoomCmd.getRoomVoteSubjectInfosHistory"));
    QVERIFY(type && type->FindFieldByName("showHidden"));
    QCOMPARE(type->FindFieldByName("showHidden")->type(), google::protobuf::FieldDescriptor::TYPE_BOOL);
    // The viewer's own tickets and the first three medals.
    auto* share = child<QLabel>(window->rows().last(), "label_myself");
    QVERIFY(!share->isHidden());
    QCOMPARE(share->text(), QStringLiteral("贡献3"));
    QVERIFY(!child<QLabel>(window->rows().first(), "label_rank")->isHidden());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(saveShot(window, QStringLiteral("vVoteResult")));

    // Asked again, the rows are made anew; a refused history still shows the window.
    window->clearRecords();
    QVERIFY(window->rows().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(window->rows().size(), anchors.size(), kWaitMs);
    VDevRoomVotes::setHistoryEmpty(server(), true);
    // Hidden first, so that being visible below can only come from the new answer.
    window->hide();
    window->clearRecords();
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), kWaitMs);
    QVERIFY(window->rows().isEmpty());
}

// What the client does not check the server does: the remainder, the kind,
// the option, the receiver, the counts and the wallet.
// The vote window opened over the room goes where the room window is dragged.
void TstVoteRoom::menuMovesWithTheRoomWindow()
{
    CvFakeRoomHost host;
    host.window.setGeometry(100, 100, 900, 700);
    host.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    VRoomActivities activities(host);
    activities.initDragon();
    QVERIFY(openOnVote());
    voteMenu* menu = voteMenu::getInstance();
    // Taken after openOnVote has waited for the window to be exposed, so the place it was first
    // given is settled.
    const QPoint before = menu->pos();
    const QPoint step(40, 30);
    host.window.move(host.window.pos() + step);
    // The room window starts at (100, 100), so the step of (40, 30) puts it at (140, 130).
    // Checking it first tells a window that did not move from a menu that did not follow.
    QTRY_COMPARE_WITH_TIMEOUT(host.window.pos(), QPoint(140, 130), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(menu->pos(), before + step, kWaitMs);
}

// Works without a window: the requests go out directly, so none of the panel's checks come first.
// Each refusal is compared with the server's own code, and counts are read again where a refused
// vote must have left them alone.
void TstVoteRoom::serverDecidesTheVotes()
{
    // Turns a promise into a number: 0 while unanswered, 1 on success, otherwise the code of the
    // rejection. It returns at once, and waited() below does the waiting.
    const auto codeOf = [](const QtPromise::QPromise<void>& sent) {
        auto code = std::make_shared<int>(0);
        sent.then([code] { *code = 1; }).fail([code](const KxPromiseError& e) { *code = e.code(); });
        return code;
    };
    // The raw command resolves with a response that carries the code for refusals too, so one
    // handler is enough, unlike for the manager's promises in codeOf.
    const auto freeCode = [&](const QString& optionId, int count) {
        auto code = std::make_shared<int>(0);
        RoomCmd_freeTicketVote(kRoom, optionId, count).then([code](const KxServerResponse& r) { *code = r.code; });
        QTest::qWaitFor([code] { return *code != 0; }, kWaitMs);
        return *code;
    };
    const auto waited = [](const std::shared_ptr<int>& code) {
        QTest::qWaitFor([code] { return *code != 0; }, kWaitMs);
        return *code;
    };
    // Free tickets: at most the remainder, only in their kinds, only for the vote's options.
    QStringList ids = VDevRoomVotes::optionIds(server(), kRoom);
    QCOMPARE(freeCode(ids.at(0), 4), int(VDevRoomVotes::kNoFreeTicket));
    QCOMPARE(freeCode(ids.at(0), 0), int(VDevRoomVotes::kBadCount));
    QCOMPARE(freeCode(QStringLiteral("O999"), 1), int(VDevRoomVotes::kNoSuchOption));
    QCOMPARE(freeCode(ids.at(0), 3), 1);
    // The vote of 3 just before used up the tickets, so even a single one is now too many. The
    // three refused calls ahead of it had cost nothing.
    QCOMPARE(freeCode(ids.at(0), 1), int(VDevRoomVotes::kNoFreeTicket));
    QCOMPARE(waited(codeOf(live()->subjectVote(kRoom, ids.at(0)))), int(VDevRoomVotes::kWrongKind));

    VDevRoomVotes::startDemoVote(server(), kRoom, QStringLiteral("主题单选"));
    // A new vote has its own options, so the ids must be read again; giftVote below holds ids by
    // reference and follows such changes.
    ids = VDevRoomVotes::optionIds(server(), kRoom);
    QCOMPARE(freeCode(ids.at(0), 1), int(VDevRoomVotes::kWrongKind));
    QCOMPARE(waited(codeOf(live()->subjectVote(kRoom, ids.at(0)))), 1);
    QCOMPARE(waited(codeOf(live()->subjectVote(kRoom, ids.at(1)))), int(VDevRoomVotes::kAlreadyVoted));

    // The subject gift: the vote's gift, to the room's anchor, 1 to its largest group, paid.
    VDevRoomVotes::startDemoVote(server(), kRoom, QStringLiteral("主题礼物"));
    ids = VDevRoomVotes::optionIds(server(), kRoom);
    const auto giftVote = [&](const QString& receiver, const QString& giftId, int count) {
        return waited(codeOf(live()->subjectGiftVote(kRoom, receiver, giftId, count, ids.at(0))));
    };
    QCOMPARE(giftVote(kViewer, QStringLiteral("G02"), 1), 3801);
    QCOMPARE(giftVote(QStringLiteral("10006"), QStringLiteral("G02"), 1), int(VDevRoomVotes::kBadReceiver));
    QCOMPARE(giftVote(QStringLiteral("10002"), QStringLiteral("G05"), 1), int(VDevRoomVotes::kBadGift));
    QCOMPARE(giftVote(QStringLiteral("10002"), QStringLiteral("G02"), 0), int(VDevRoomVotes::kBadCount));
    // One above 1314, which the next call shows to be an accepted count; together with the 0
    // before it this marks both ends of the range.
    QCOMPARE(giftVote(QStringLiteral("10002"), QStringLiteral("G02"), 1315), int(VDevRoomVotes::kBadCount));
    const qint64 before = VDevRoomVotes::optionTickets(server(), kRoom, ids.at(0));
    QCOMPARE(giftVote(QStringLiteral("10002"), QStringLiteral("G02"), 1314), 2006);
    QCOMPARE(giftVote(QStringLiteral("10002"), QStringLiteral("G02"), 3), 1);
    // Three gifts at 2 tickets each make 6. The difference also shows that the unpaid 1314 added
    // nothing, as the starting count was read before it.
    QCOMPARE(VDevRoomVotes::optionTickets(server(), kRoom, ids.at(0)), before + 6);

    // Ended: no vote counts any more.
    QVERIFY(VDevRoomVotes::endVote(server(), kRoom));
    QCOMPARE(giftVote(QStringLiteral("10002"), QStringLiteral("G02"), 1), int(VDevRoomVotes::kNoVote));
    QCOMPARE(freeCode(ids.at(0), 1), int(VDevRoomVotes::kNoVote));
}

// In an anchor vote a gift of the vote sent from the gift panel counts too;
// in a diamond vote any gift by its diamonds.
void TstVoteRoom::giftsSentTheOrdinaryWayCount()
{
    // Gives 1 when sent, -1 when refused and 0 when no answer came in time, so a timeout is not
    // mistaken for a refusal.
    const auto sendGift = [](const QString& receiver, const QString& giftId, int groups) {
        auto done = std::make_shared<int>(0);
        vGiftManager::getInstance()
            ->sendGift(receiver, giftId, 1, kRoom, groups)
            .then([done] { *done = 1; })
            .fail([done] { *done = -1; });
        QTest::qWaitFor([done] { return *done != 0; }, kWaitMs);
        return *done;
    };
    const qint64 before = VDevRoomVotes::optionTickets(server(), kRoom, QStringLiteral("10006"));
    QCOMPARE(sendGift(QStringLiteral("10006"), QStringLiteral("G05"), 2), 1);
    // Two groups of G05 give 20 tickets, 10 each. The gift below is delivered as well, but the
    // count must stay at the same 20.
    QCOMPARE(VDevRoomVotes::optionTickets(server(), kRoom, QStringLiteral("10006")), before + 20);
    QCOMPARE(sendGift(QStringLiteral("10006"), QStringLiteral("G01"), 1), 1); // not a gift of the vote
    QCOMPARE(VDevRoomVotes::optionTickets(server(), kRoom, QStringLiteral("10006")), before + 20);

    VDevRoomVotes::startDemoVote(server(), kRoom, QStringLiteral("主播钻石"));
    const qint64 diamond = VDevRoomVotes::optionTickets(server(), kRoom, QStringLiteral("10009"));
    QCOMPARE(sendGift(QStringLiteral("10009"), QStringLiteral("G05"), 1), 1);
    // The diamond vote has no list of gifts; one G05 adds 10, its worth in diamonds.
    QCOMPARE(VDevRoomVotes::optionTickets(server(), kRoom, QStringLiteral("10009")), diamond + 10);
}

// The gift bar's vote button, the page action and the room's vote pushes reach the menu.
void TstVoteRoom::callersOpenTheMenu()
{
    voteMenu* menu = voteMenu::getInstance();
    vGiftBar bar;
    bar.show();
    QSignalSpy records(vSignalsMgr::getInstance(), &vSignalsMgr::sigShowVotingInfo);
    QTest::mouseClick(child<QPushButton>(&bar, "pushButton_vote"), Qt::LeftButton);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->currentTab(), E_VoteTab_Voting);
    // The record is awaited before the menu is closed, so that the next wait cannot be satisfied
    // by this answer. Closing it makes the page action prove that it opens the menu itself.
    QVERIFY(records.wait(kWaitMs));
    menu->close();

    registerActivityPageActions();
    QVERIFY(VWebActionTable::runAction(VWebActionTable::VoteMenu, {}));
    QVERIFY(menu->isVisible());
    QVERIFY(records.wait(kWaitMs));

    // A ticket push asks again; a start push refreshes the shown menu.
    CvFakeRoomHost host;
    VRoomActivities activities(host);
    // The page action has just made a request, so without the reset the push could be held back by
    // the throttle.
    menu->resetVoteInfoRequest();
    const int before = requests(kInfo);
    const VProtoMsgPtr ticket
        = VProtoBufMessage::createByTypeName(QStringLiteral("RoomResult.JoinVoteTicketBroadcast"));
    ticket->setInt32(QStringLiteral("subjectType"), 2);
    activities.handleJoinVoteTicketBroadcast(ticket);
    QTRY_COMPARE_WITH_TIMEOUT(requests(kInfo), before + 1, kWaitMs);
    // Lets the answer come in before the next vote starts; an ask made while a request is out
    // would be dropped, and an old answer could be taken for the new vote.
    QTRY_VERIFY_WITH_TIMEOUT(!menu->voteInfoRequested(), kWaitMs);
    VDevRoomVotes::startDemoVote(server(), kRoom, QStringLiteral("主题单选"));
    menu->resetVoteInfoRequest();
    const VProtoMsgPtr start = VProtoBufMessage::createByTypeName(QStringLiteral("RoomResult.RoomVoteBroadcast"));
    start->setInt32(QStringLiteral("type"), 1);
    activities.handleRoomVoteBroadcast(start);
    // The manager's record is checked before the label, which separates a push that did not lead
    // to a request from a panel that did not follow the record.
    QTRY_COMPARE_WITH_TIMEOUT(live()->votingInfo.typeName, QStringLiteral("主题单选"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(panel(), "label_type")->text(), QStringLiteral("单选"), kWaitMs);
}

CV_TEST_MAIN(TstVoteRoom)
#include "tst_voteroom.moc"
