// The group data manager against the local server: the groups reply and the
// six group replies, flags sent and absent, the retry pauses of a failing
// list, the reload guard of lagging head pictures, role icons and the other
// pure helpers.
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "GroupMgrFixture.h"
#include "VDevGroupCommands.h"
#include "VDevReplyOf.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>

// Each test talks to a server through the fixture, and replies arrive through the event loop.
// State that depends on a reply is therefore polled with the QTRY macros, while effects inside a
// call are compared directly.
class TstGroupMgr : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void groupsAndTheirReplies();
    void unionInfoWithoutFlags();
    void broRepliesWithoutFlags();
    void eachReloadEmptiesAndAsks();
    void failingListIsAskedAgain_data();
    void failingListIsAskedAgain();
    void eachFailureAsksAgain();
    void laggingHeadsReloadOnce();
    void requestGroupDataOfUnknown_data();
    void requestGroupDataOfUnknown();
    void lookups();
    void roleIcons_data();
    void roleIcons();
    void percentDecode_data();
    void percentDecode();

private:
    bool loadGroups() { return m_fixture->loadGroups(); }
    // Counts what the server has received, not what the manager has sent, so a request still on
    // its way is missing from the number.
    int listRequests() const { return m_fixture->requestCount(QStringLiteral("ContactCmd.getMyGroupInfoForContact")); }

    // Made in init() and freed in cleanup(), so each test and each data row starts with its own
    // fixture. The absolute request counts in the tests depend on that.
    std::unique_ptr<GroupMgrFixture> m_fixture;
};

namespace {

const QString kUnion = QStringLiteral("G3001");
const QString kBro = QStringLiteral("B4001");
constexpr int kWait = BroGroupFixture::kWaitMs;

// Gives a copy of the record as it is at this moment. Waiting conditions call it anew each time,
// since a copy taken earlier never sees a later reply, and changes to the copy count only after
// updateGroup().
GroupInfo unionGroup()
{
    GroupInfo group;
    group.roomId = kUnion;
    VGroupMgr::getInstance()->getGroupInfo(group);
    return group;
}

// The counterpart for the brothers group, looked up by room id in the same way; a changed copy
// goes back through updateBroGroup().
BroGroupInfo broGroup()
{
    BroGroupInfo group;
    group.roomId = kBro;
    VGroupMgr::getInstance()->getBroGroupInfo(group);
    return group;
}

} // namespace

// The resources are brought in first, as roleIcons loads pictures from resource paths. A failed
// check here makes the test framework skip the test function.
void TstGroupMgr::init()
{
    cv::resourcesAnchor();
    m_fixture = std::make_unique<GroupMgrFixture>();
    QVERIFY(m_fixture->startGroups());
}

// The groups are stopped while the fixture still exists, and only then is it destroyed.
void TstGroupMgr::cleanup()
{
    m_fixture->stopGroups();
    m_fixture.reset();
}

void TstGroupMgr::groupsAndTheirReplies()
{
    // Has to come before the load: the live members are asked for once while loading, and this
    // room is what the checks on user 10002 look for in both groups.
    m_fixture->server().accounts().setUserRoom(QStringLiteral("10002"), QStringLiteral("880002"));
    QSignalSpy updates(VGroupMgr::getInstance(), &VGroupMgr::signalUpdate);
    QVERIFY(loadGroups());
    QCOMPARE(m_fixture->model()->rowCount(), 2);
    // One update is expected per group, the union group ahead of the brothers group.
    QTRY_COMPARE_WITH_TIMEOUT(updates.size(), 2, kWait);
    QCOMPARE(updates.at(0).at(0).toString(), kUnion);
    QCOMPARE(updates.at(1).at(0).toString(), kBro);

    // Several replies fill one record and may come in at different times, so a field from each is
    // awaited before the copy is taken. A copy made earlier could lack the live members.
    QTRY_VERIFY_WITH_TIMEOUT(unionGroup().members == 2 && unionGroup().jobId == 9, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!unionGroup().liveMembers.isEmpty(), kWait);
    GroupInfo group = unionGroup();
    QCOMPARE(group.unionId, QStringLiteral("7001"));
    QCOMPARE(group.roomName, QStringLiteral("演示公会群"));
    QCOMPARE(group.headUrls, (QStringList { QStringLiteral("avatar/10001"), QStringLiteral("avatar/10002") }));
    QVERIFY(group.defaultGroup);
    QVERIFY(!group.fullForbid);
    QVERIFY(!group.myForbid);
    QVERIFY(!group.myMsgFlags);
    const UnionLiveInfo live = group.liveMembers.first();
    QCOMPARE(live.userId, QStringLiteral("10002"));
    QCOMPARE(live.nickName, QStringLiteral("演示主播"));
    QCOMPARE(live.roomId, QStringLiteral("880002"));

    // Three conditions stand for three replies: the member map, the members in a room and the
    // member count. Only when all hold is the copy below complete.
    QTRY_VERIFY_WITH_TIMEOUT(
        broGroup().memberMap.size() == 3 && !broGroup().inRoomMembers.isEmpty() && broGroup().memberCount == 3, kWait);
    const BroGroupInfo bro = broGroup();
    QCOMPARE(bro.nameplate, QStringLiteral("神A8888"));
    QCOMPARE(bro.memberType, 8);
    QVERIFY(!bro.isAllForbid);
    QVERIFY(!bro.myForbid);
    QVERIFY(!bro.msgFlag);
    const BroGroupMember leader = bro.memberMap.value(QStringLiteral("10002"));
    QCOMPARE(leader.memberType, 1);
    QCOMPARE(leader.title, QStringLiteral("团长"));
    QCOMPARE(leader.exp, Q_INT64_C(1200000));
    QVERIFY(leader.isVip);
    QCOMPARE(leader.vipType, 360);
    QCOMPARE(leader.roomId, QStringLiteral("880002"));
    const BroGroupMember member = bro.memberMap.value(QStringLiteral("10001"));
    // The VIP flag and the VIP type are independent fields: this member has type 30 and still is
    // no VIP, so neither may be derived from the other.
    QVERIFY(!member.isVip);
    QCOMPARE(member.vipType, 30);
    // User 10001 was given no room, so the room id is empty and the list of members in a room
    // holds only 10002.
    QCOMPARE(member.roomId, QString());
    QCOMPARE(bro.inRoomMembers.size(), 1);
    QCOMPARE(bro.inRoomMembers.first().userId, QStringLiteral("10002"));
    QCOMPARE(bro.inRoomMembers.first().roomId, QStringLiteral("880002"));

    // Each new group was fetched once, three requests each.
    for (const char* command :
         { "GroupCmd.getGroupPage", "GroupCmd.getGroupInfo", "GroupCmd.getUnionLiveingList",
           "BroGroupCmd.getBroGroupChatPage", "BroGroupCmd.getInRoomMemberList", "BroGroupCmd.getBroGroupMemberList" })
        QCOMPARE(m_fixture->requestCount(QLatin1String(command)), 1);
    // The head pictures were fetched into the union logo cache.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->server().httpRequests(QStringLiteral("/res/avatar/10003")).size() == 1, kWait);
}

// An absent union flag reads false, also over a flag set before.
void TstGroupMgr::unionInfoWithoutFlags()
{
    // Set before the load, so that the first replies already come without the flags.
    VDevGroupCommands::setInfoWithoutFlags(m_fixture->server(), true);
    QVERIFY(loadGroups());
    // Both flags are raised by hand, so finding them false afterwards shows that the reply cleared
    // them and that they were not merely false from the start.
    GroupInfo muted = unionGroup();
    muted.myForbid = true;
    muted.fullForbid = true;
    VGroupMgr::getInstance()->updateGroup(muted);
    CvLogCapture log;
    VGroupMgr::getInstance()->requestGroupData(kUnion);
    // The job id may still be there from the load and proves nothing alone; the dropped myForbid
    // is what shows that the new reply was read.
    QTRY_VERIFY_WITH_TIMEOUT(unionGroup().jobId == 9 && !unionGroup().myForbid, kWait);
    QVERIFY(!unionGroup().fullForbid);
    QVERIFY(!unionGroup().myMsgFlags);
}

// The brothers readers take true for an absent flag; the server always sends them.
void TstGroupMgr::broRepliesWithoutFlags()
{
    VDevServer& server = m_fixture->server();
    // The reply holds the member count only, so the three flags checked below must come from the
    // reader's default of true.
    server.setHandler(QStringLiteral("BroGroupCmd.getBroGroupChatPage"), [](const VDevRequest& r) {
        return replyOf(r, { { QStringLiteral("memberCount"), 3 } });
    });
    server.setHandler(QStringLiteral("BroGroupCmd.getBroGroupMemberList"), [](const VDevRequest& r) {
        // Three entries for two users, so the map must end with 2 members. The first has no VIP
        // flag, which reads true, and no VIP type, which reads 0; the last one sends false, which
        // is kept.
        const QVariantList members { QVariantMap { { QStringLiteral("userId"), QStringLiteral("10001") } },
                                     QVariantMap { { QStringLiteral("userId"), QStringLiteral("10003") },
                                                   { QStringLiteral("nickName"), QStringLiteral("first") } },
                                     QVariantMap { { QStringLiteral("userId"), QStringLiteral("10003") },
                                                   { QStringLiteral("nickName"), QStringLiteral("second") },
                                                   { QStringLiteral("isVip"), false } } };
        return replyOf(r, { { QStringLiteral("broMemberList"), members } });
    });
    QVERIFY(loadGroups());
    QTRY_VERIFY_WITH_TIMEOUT(broGroup().memberMap.size() == 2 && broGroup().memberCount == 3, kWait);
    const BroGroupInfo bro = broGroup();
    QVERIFY(bro.isAllForbid);
    QVERIFY(bro.myForbid);
    QVERIFY(bro.msgFlag);
    QVERIFY(bro.memberMap.value(QStringLiteral("10001")).isVip);
    QCOMPARE(bro.memberMap.value(QStringLiteral("10001")).vipType, 0);
    // The later entry of a user wins.
    QCOMPARE(bro.memberMap.value(QStringLiteral("10003")).nickName, QStringLiteral("second"));
    QVERIFY(!bro.memberMap.value(QStringLiteral("10003")).isVip);
}

// Each call empties both lists at once and sends its own request.
void TstGroupMgr::eachReloadEmptiesAndAsks()
{
    QVERIFY(loadGroups());
    VGroupMgr* groups = VGroupMgr::getInstance();
    QCOMPARE(listRequests(), 1);
    // The checks right after this call run before any event is processed, so the lists must have
    // been emptied inside the call and not by the reply.
    groups->requestMyGroups();
    QVERIFY(!groups->containsGroup(kBro));
    QVERIFY(!groups->containsGroup(kUnion));
    QVERIFY(groups->groupList().isEmpty() && groups->broGroupList().isEmpty());
    groups->requestMyGroups();
    groups->requestMyGroups();
    // One request from the load and three from the calls make 4: a call made while another is
    // unanswered is neither dropped nor merged.
    QTRY_COMPARE_WITH_TIMEOUT(listRequests(), 4, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(groups->containsGroup(kBro) && groups->containsGroup(kUnion), kWait);
    // Several replies bring the same groups, yet each group may stand in its list only once.
    QCOMPARE(groups->broGroupList().size(), 1);
    QCOMPARE(groups->groupList().size(), 1);
}

// A refusal is an answer that reports an error; with the server gone no answer comes at all. Both
// must lead to the same retries.
void TstGroupMgr::failingListIsAskedAgain_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::newRow("refused") << false;
    QTest::newRow("server gone") << true;
}

// A failing list is asked for again after a short fixed pause, without a log
// line; the lists stay empty meanwhile.
void TstGroupMgr::failingListIsAskedAgain()
{
    QFETCH(bool, stopped);
    QVERIFY(loadGroups());
    VGroupMgr* groups = VGroupMgr::getInstance();
    QCOMPARE(groups->retryPauseMs(), VGroupMgr::kRetryPauseMs);
    // The default pause is checked against its constant first and then cut to 20 ms, so that five
    // retries fit into the waiting time.
    groups->setRetryPauseMs(20);
    CvLogCapture log;
    if (stopped)
        m_fixture->server().stop();
    else
        VDevGroupCommands::setListMode(m_fixture->server(), VDevGroupCommands::ListMode::Refused);
    const int before = listRequests();
    groups->requestMyGroups();
    QVERIFY(!groups->containsGroup(kUnion));
    QVERIFY(!groups->containsGroup(kBro));
    // A stopped server cannot count requests, so that row relies on the manager's own counter; the
    // refused row counts what arrived.
    if (stopped)
        QTRY_VERIFY_WITH_TIMEOUT(groups->retriesSent() >= 5, 4 * kWait);
    else
        QTRY_VERIFY_WITH_TIMEOUT(listRequests() >= before + 5, 4 * kWait);
    // Other failing commands are logged with an underscore in place of the dot, as
    // requestGroupDataOfUnknown shows, so the same spelling is searched for here.
    QVERIFY(!log.joined().contains(QStringLiteral("ContactCmd_getMyGroupInfoForContact")));
    // The pause is still 20 after at least five failures: it does not grow from one retry to the
    // next.
    QCOMPARE(groups->retryPauseMs(), 20);
    QVERIFY(!groups->containsGroup(kBro));
    // The server stays stopped in this row, so recovery can be tested only for the refused one.
    if (stopped)
        return;
    // Once the server answers, the retries stop and the lists fill.
    VDevGroupCommands::setListMode(m_fixture->server(), VDevGroupCommands::ListMode::Normal);
    QTRY_VERIFY_WITH_TIMEOUT(groups->containsGroup(kBro) && groups->containsGroup(kUnion), kWait);
}

// Each failing call asks again after its own pause: three calls refused at
// once send three reloads, which the server answers.
void TstGroupMgr::eachFailureAsksAgain()
{
    QVERIFY(loadGroups());
    VGroupMgr* groups = VGroupMgr::getInstance();
    groups->setRetryPauseMs(20);
    // The handler holds its own share of the counter, so the counter lives as long as the handler
    // does. Being atomic, it may also be counted down from another thread.
    auto refusals = std::make_shared<std::atomic<int>>(3);
    m_fixture->server().setHandler(
        QStringLiteral("ContactCmd.getMyGroupInfoForContact"), [refusals](const VDevRequest& request) {
            // fetch_sub returns the value before the subtraction: requests one to three see 3, 2
            // and 1 and are refused, the fourth sees 0 and is answered, as are all later ones.
            if (refusals->fetch_sub(1) > 0)
                return refusalOf(VDevGroupCommands::kRefused, QStringLiteral("暂时无法获取"));
            return replyOf(request, {});
        });
    const int before = listRequests();
    const int retries = groups->retriesSent();
    for (int call = 0; call < 3; ++call)
        groups->requestMyGroups();
    // Three calls and one retry for each make 6 more requests. Fewer would mean that failures
    // share a pause; the empty answer counts as success and ends the retries.
    QTRY_COMPARE_WITH_TIMEOUT(listRequests(), before + 6, kWait);
    QCOMPARE(groups->retriesSent(), retries + 3);
}

// Fewer head pictures than members: each group reloads the lists once for
// those counts (a reload fetches the groups again, whose pages would reload
// again without end), without log lines; later pages with the same counts
// reload nothing.
void TstGroupMgr::laggingHeadsReloadOnce()
{
    // Set before the load, so the very first pages already report fewer head pictures than
    // members.
    VDevGroupCommands::setListMode(m_fixture->server(), VDevGroupCommands::ListMode::LaggingHeads);
    CvLogCapture log;
    QVERIFY(loadGroups());
    // Both groups lag: one reload for each.
    QTRY_COMPARE_WITH_TIMEOUT(listRequests(), 3, kWait);
    VGroupMgr* groups = VGroupMgr::getInstance();
    QTRY_VERIFY_WITH_TIMEOUT(unionGroup().members == 2 && broGroup().memberCount > 0, kWait);
    // The pages asked for again, read into records that forgot their counts.
    GroupInfo group = unionGroup();
    // With the count back at 0 the next page looks like a change to the record. A guard that
    // compared only with the record would reload again here.
    group.members = 0;
    groups->updateGroup(group);
    BroGroupInfo bro = broGroup();
    bro.memberCount = 0;
    groups->updateBroGroup(bro);
    groups->requestGroupData(kUnion);
    groups->requestGroupData(kBro);
    // A count above 0 can come only from a page read after the reset, so both pages have been
    // handled once this holds.
    QTRY_VERIFY_WITH_TIMEOUT(unionGroup().members == 2 && broGroup().memberCount > 0, kWait);
    // A later command of the same connection: any reload was sent before it.
    const QString marker = QStringLiteral("BroGroupCmd.getBroGroupMemberList");
    const int markers = m_fixture->requestCount(marker);
    // A brothers group that is not held is asked for all the same, so this id produces the marker
    // request without touching the two held groups.
    groups->requestGroupData(QStringLiteral("B9999"));
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestCount(marker), markers + 1, kWait);
    // Still the first load and the two reloads: reading the pages a second time added none.
    QCOMPARE(listRequests(), 3);
    QCOMPARE(unionGroup().headUrls.size(), 1);
    QVERIFY(!log.joined().contains(QStringLiteral("reload")));
}

// The two kinds differ when the group is not held: a union id sends nothing, a brothers id sends
// its three requests.
void TstGroupMgr::requestGroupDataOfUnknown_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("requests");
    QTest::newRow("union not held") << QStringLiteral("G9999") << 0;
    QTest::newRow("brothers not held") << QStringLiteral("B9999") << 3;
}

void TstGroupMgr::requestGroupDataOfUnknown()
{
    QFETCH(QString, id);
    QFETCH(int, requests);
    // Logs in without loading the lists, so no group is held and no list request blurs the counts.
    QVERIFY(m_fixture->loginAs(BroGroupFixture::kMember));
    CvLogCapture log;
    QSignalSpy updates(VGroupMgr::getInstance(), &VGroupMgr::signalUpdate);
    VGroupMgr::getInstance()->requestGroupData(id);
    // The update signal is emitted inside the call, before any reply and even for a group that is
    // not held.
    QCOMPARE(updates.size(), 1);
    QCOMPARE(updates.first().first().toString(), id);
    const QStringList commands { "BroGroupCmd.getBroGroupChatPage", "BroGroupCmd.getInRoomMemberList",
                                 "BroGroupCmd.getBroGroupMemberList" };
    if (requests) {
        // Refused for a non-member: logged, nothing stored.
        QTRY_COMPARE_WITH_TIMEOUT(log.joined().count(QStringLiteral(" fail ")), 3, kWait);
        for (const QString& command : commands)
            QCOMPARE(m_fixture->requestCount(command), 1);
        QVERIFY(log.joined().contains(QStringLiteral("BroGroupCmd_getBroGroupChatPage fail")));
    } else {
        // Events are processed once, so a request queued by the call would get its chance to go
        // out before the count is compared with 0.
        QCoreApplication::processEvents();
        QCOMPARE(m_fixture->server().requests().size(), 0);
    }
    QVERIFY(!VGroupMgr::getInstance()->containsGroup(id));
}

void TstGroupMgr::lookups()
{
    // The prefix is case sensitive, and a null string is no group id.
    QVERIFY(VGroupMgr::isGroupId(QStringLiteral("G1")));
    QVERIFY(!VGroupMgr::isGroupId(QStringLiteral("g1")));
    QVERIFY(!VGroupMgr::isGroupId(QString()));
    QVERIFY(loadGroups());
    // The record carries a union id and no room id; the lookup finds the group by that and fills
    // in the rest. With both empty, as below, it must find nothing.
    GroupInfo byUnion;
    byUnion.unionId = QStringLiteral("7001");
    QVERIFY(VGroupMgr::getInstance()->getGroupInfo(byUnion));
    QCOMPARE(byUnion.roomId, kUnion);
    GroupInfo empty;
    QVERIFY(!VGroupMgr::getInstance()->getGroupInfo(empty));
    QVERIFY(!VGroupMgr::getInstance()->containsGroup(QString()));
    // A replacing update starts nothing and takes the members with it.
    QTRY_VERIFY_WITH_TIMEOUT(!broGroup().memberMap.isEmpty(), kWait);
    // Counted after the members have arrived, so that their request is already included and their
    // reply cannot refill the map after the update.
    const int before = m_fixture->server().requests().size();
    BroGroupInfo bare;
    bare.roomId = kBro;
    VGroupMgr::getInstance()->updateBroGroup(bare);
    QVERIFY(broGroup().memberMap.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(m_fixture->server().requests().size(), before);
    // Records without an id share the empty one: a later one replaces the first.
    VGroupMgr* groups = VGroupMgr::getInstance();
    const int unions = groups->groupList().size();
    const int bros = groups->broGroupList().size();
    for (const QString& name : { QStringLiteral("一"), QStringLiteral("二") }) {
        GroupInfo unionWithoutId;
        unionWithoutId.roomName = name;
        groups->updateGroup(unionWithoutId);
        BroGroupInfo broWithoutId;
        broWithoutId.roomName = name;
        groups->updateBroGroup(broWithoutId);
    }
    // Two records were stored but each list grows by one, and the name left is that of the second
    // round.
    QCOMPARE(groups->groupList().size(), unions + 1);
    QCOMPARE(groups->groupList().last().roomName, QStringLiteral("二"));
    QCOMPARE(groups->broGroupList().size(), bros + 1);
    QCOMPARE(groups->broGroupList().last().roomName, QStringLiteral("二"));
}

// Only 1, 2, 4 and 8 have an icon. The value is compared as a whole and not bit by bit: 3 is 1 + 2
// and 9 is 1 + 8, and both give an empty name.
void TstGroupMgr::roleIcons_data()
{
    QTest::addColumn<int>("memberType");
    QTest::addColumn<QString>("name");
    QTest::newRow("leader") << 1 << QStringLiteral("brogrouper");
    QTest::newRow("vice") << 2 << QStringLiteral("brogrouper_vice");
    QTest::newRow("fourth") << 4 << QStringLiteral("sorvick");
    QTest::newRow("member") << 8 << QStringLiteral("brogroup_user");
    QTest::newRow("3") << 3 << QString();
    QTest::newRow("9") << 9 << QString();
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("negative") << -1 << QString();
}

// The flag chooses the form of the result: true gives the bare resource path, false an image tag
// around the same path. An unknown type gives an empty string in both forms.
void TstGroupMgr::roleIcons()
{
    QFETCH(int, memberType);
    QFETCH(QString, name);
    const QString path = VGroupMgr::getRoleIcon(memberType, true);
    const QString tag = VGroupMgr::getRoleIcon(memberType, false);
    if (name.isEmpty()) {
        QVERIFY(path.isEmpty());
        QVERIFY(tag.isEmpty());
        return;
    }
    QCOMPARE(path, QStringLiteral(":/BroGroup/BroGroup/%1.png").arg(name));
    QCOMPARE(tag, QStringLiteral("<img src=\":/BroGroup/BroGroup/%1.png\" style=\"vertical-align: top;\">").arg(name));
    // Loading the picture catches a path that is spelled as expected but has no readable image
    // behind it.
    QVERIFY2(!QImage(path).isNull(), qPrintable(path));
}

// The escapes are read as UTF-8: the three bytes E5 85 84 make the one character 兄, and the
// letters behind them stay. Text without escapes comes back unchanged.
void TstGroupMgr::percentDecode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("chinese and letters") << QStringLiteral("%E5%85%84abc") << QStringLiteral("兄abc");
    QTest::newRow("plain") << QStringLiteral("hello world") << QStringLiteral("hello world");
    QTest::newRow("empty") << QString() << QString();
}

void TstGroupMgr::percentDecode()
{
    QFETCH(QString, text);
    QFETCH(QString, decoded);
    QCOMPARE(VGroupMgr::getInstance()->percentDecode(text), decoded);
}

// As the class is declared in this source, the moc output must be included after it for the slots
// to be known to the test runner.
CV_TEST_MAIN(TstGroupMgr)
#include "tst_groupmgr.moc"
