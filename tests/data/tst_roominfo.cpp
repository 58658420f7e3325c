/*
 * Exercises vRoomInfoManager: its room and member records, its online lists and the requests that
 * fill them. Every test row gets a new VDevServer from init, and the own user, the current room
 * and the room type are set in shared objects that decide what the manager lists. A test calls the
 * manager, waits for a promise, a signal or a value, and then compares records and models with the
 * requests the server has recorded. The room type picks the online model: 1 gives the personal
 * list, 2 the union list and 0 none.
 */
#include "BuilderCheck.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "PromiseOutcome.h"
#include "sortFriendUserIds.h"
#include "VDevAccounts.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VHeadStampDataMgr.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "vRoomUserInfo.h"
#include "vUserImageInfo.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"
#include "vUserTreeItem.h"
#include "vUserTreeModel.h"

#include "ModelCheck.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// init makes kRoom the current room; tests that need the hall or a union room put kHall or
// kUnionRoom into the configuration themselves.
const QString kRoom = QStringLiteral("880001");
const QString kHall = QStringLiteral("880003");
const QString kUnionRoom = QStringLiteral("880002");
const QString kUnion = QStringLiteral("7001");
const QString kMe = QStringLiteral("10001");

using Ids = QVector<QString>;
using Pages = QList<QPair<int, int>>;

void setConfig(const char* key, const QString& value)
{
    VGlobalConfig::getInstance()->setConfig(QLatin1String(key), value);
}

} // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace. It lets
// Pages be the type of a table column.
Q_DECLARE_METATYPE(Pages)

class TstRoomInfo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roomsAreMadeOnce();
    void heatText_data();
    void heatText();
    void onlineMembership_data();
    void onlineMembership();
    void unionMembership();
    void leaveOfAnUncachedRoom();
    void removeReservedUsersLastFirst();
    void clearAll();

    void memberPages_data();
    void memberPages();
    void memberEntriesFillTheCaches();
    void memberEntriesCarryTheUsersFields();
    void fetchMoreMembers_data();
    void fetchMoreMembers();
    void onlinesFetchEveryMember();
    void onlinesWithoutNumber();
    void memberPageFailureRejects();
    void refusalRejectsWithTheServersText_data();
    void refusalRejectsWithTheServersText();
    void heatCardValue();
    void refreshTimerAsksForTheConfiguredRoom();
    void channelList();
    void channelListGate();
    void unionCuteInfo();
    void friendSortAsksAtEachLookup();
    void liveUserOfChannel_data();
    void liveUserOfChannel();

private:
    QStringList waitForIds(const QtPromise::QPromise<QStringList>& promise);
    Pages pagesSent() const;

    // Made by init and dropped by cleanup, so the requests recorded on it belong to one test row.
    std::unique_ptr<VDevServer> m_server;
};

// Runs before every row. If a check in here fails, Qt Test does not run the test function for that
// row.
void TstRoomInfo::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    // The server is to answer these commands without a session. A test that uses a further command
    // may need it added to this list.
    for (const char* command :
         { "RoomCmd.getOnlineMembers", "RoomCmd.getOnlines", "LiveRoomCmd.getHeatCardValue",
           "UnionCmd.getUnionCuteInfo", "ChannelCmd.getFunUnionChannelList", "LiveRoomCmd.getLiveRoomLiveList",
           "LiveRoomCmd.getLiveUserInfo", "MyCmd.getUserOptList" })
        m_server->setSessionRequired(QLatin1String(command), false);
    setConfig("userId", kMe);
    setConfig("roomId", kRoom);
    // Type 1 makes the personal list the one getOnlineModel returns; the union tests switch to 2
    // after init has run.
    VLiveSession::getInstance()->roomType = 1;
}

// The server goes while the shared instances still exist, and their reset comes last. The next row
// depends on it: roomsAreMadeOnce, for one, expects to find no record of kRoom at its start.
void TstRoomInfo::cleanup()
{
    setConfig("roomId", QString());
    m_server.reset();
    VInstanceOwner::resetAll();
}

// Folds the three possible ends of a promise into one list, so that a single comparison covers
// them: the ids when it resolves, "<rejected 1099>" for a refusal with that code, and "<not
// settled>" after ten seconds. An empty list therefore also proves that the promise resolved.
QStringList TstRoomInfo::waitForIds(const QtPromise::QPromise<QStringList>& promise)
{
    const auto outcome = trackPromise(promise);
    if (!QTest::qWaitFor([&outcome] { return outcome->settled; }, 10000))
        return { QStringLiteral("<not settled>") };
    return outcome->rejected ? QStringList { QStringLiteral("<rejected %1>").arg(outcome->errorCode) } : outcome->value;
}

// Reads the start and end of each member page the server was asked for, in the order recorded. The
// end is exclusive: the pair 1, 31 stands for the 30 members 1 to 30.
Pages TstRoomInfo::pagesSent() const
{
    Pages pages;
    for (const VDevRequest& request : m_server->requests(QStringLiteral("RoomCmd.getOnlineMembers"))) {
        pages << qMakePair(int(request.message->intValue(QStringLiteral("start"))),
                           int(request.message->intValue(QStringLiteral("end"))));
    }
    return pages;
}

void TstRoomInfo::roomsAreMadeOnce()
{
    CvLogCapture log;
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    QVERIFY(!rooms->getRoomInfo(QString()));
    QVERIFY(!rooms->getRoomUserInfo(QString(), QStringLiteral("u")));
    QVERIFY(!rooms->getRoomUserInfo(kRoom, QString()));
    // findRoomInfo only looks and never makes a record. It also shows that the refused calls
    // above, one of which names kRoom, left no room behind.
    QVERIFY(!rooms->findRoomInfo(kRoom));
    const auto room = rooms->getRoomInfo(kRoom);
    QCOMPARE(rooms->getRoomInfo(kRoom), room);
    QCOMPARE(log.joined().count(QStringLiteral("创建房间信息对象")), 1);

    const auto member = rooms->getRoomUserInfo(kRoom, QStringLiteral("u"));
    // A new member record starts with job 30 and score 0. The same 30 remains when a server entry
    // carries no jobId.
    QCOMPARE(member->jobId, 30);
    QCOMPARE(member->score, qint64(0));
    QCOMPARE(room->getRoomUserInfo(QStringLiteral("u")), member);

    QSignalSpy relayed(rooms, &vRoomInfoManager::sigRoomDataUpdate);
    room->setRoomName(QStringLiteral("名字"));
    room->setRoomName(QStringLiteral("名字"));
    room->setNeedPwd(true);
    // Three setter calls give one signal: the repeated name changes nothing, and the password flag
    // is stored without a signal.
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.first().first().toString(), kRoom);
    QVERIFY(room->isNeedPwd());
}

// The heat is ten for each user online plus the card value. From 10000 on it is shown in units of
// ten thousand with a "w"; below that the number is shown as it is, with its decimals.
void TstRoomInfo::heatText_data()
{
    QTest::addColumn<int>("online");
    QTest::addColumn<double>("card");
    QTest::addColumn<QString>("text");
    QTest::newRow("below ten thousand") << 0 << 9999.5 << "9999.5";
    QTest::newRow("exactly ten thousand") << 1000 << 0.0 << "1w";
    QTest::newRow("one decimal") << 0 << 12345.0 << "1.2w";
    // 12345 users give 123450, and the card makes it 123456. That is 12.3456 units, and two
    // significant digits leave 12.
    QTest::newRow("two significant digits") << 12345 << 6.0 << "12w";
    // 1234567 is 123.4567 units. Two significant digits would be too few for the whole part, so
    // this size is shown with one fixed decimal.
    QTest::newRow("large values stay fixed") << 123456 << 7.0 << "123.5w";
    QTest::newRow("online counts ten each") << 100 << 5.0 << "1005";
}

void TstRoomInfo::heatText()
{
    QFETCH(int, online);
    QFETCH(double, card);
    QFETCH(QString, text);
    vRoomInfo room(QStringLiteral("heat"));
    room.setOnlineCount(online);
    room.setHeatCardValue(card);
    QCOMPARE(room.getHeatText(), text);
}

void TstRoomInfo::onlineMembership_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("personal");
    QTest::addColumn<bool>("other");
    QTest::newRow("another user of the room") << kRoom << "20001" << true << true;
    // The second list is for other users, so the own id never enters it, although the own user
    // does count as being in the room.
    QTest::newRow("the own user: personal only") << kRoom << kMe << true << false;
    // Only the configured room fills the lists. A user of another room gets a member record there
    // but appears in neither list.
    QTest::newRow("another room: no list") << "990099"
                                           << "20001" << false << false;
    QTest::newRow("empty user") << kRoom << "" << false << false;
}

void TstRoomInfo::onlineMembership()
{
    QFETCH(QString, roomId);
    QFETCH(QString, userId);
    QFETCH(bool, personal);
    QFETCH(bool, other);
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    const auto personalTester = checkedModel(rooms->getPersonalOnlineModel());
    const auto otherTester = checkedModel(rooms->getOtherOnlineModel());
    QCOMPARE(rooms->getOnlineModel(), static_cast<QAbstractItemModel*>(rooms->getPersonalOnlineModel()));

    // Makes the member record by hand, so that the last check has something to lose even in the
    // row whose room fills no list.
    rooms->getRoomUserInfo(roomId, userId);
    rooms->addOnlineUser(roomId, userId);
    QCOMPARE(rooms->getPersonalOnlineModel()->contains(userId), personal);
    QCOMPARE(rooms->getOtherOnlineModel()->contains(userId), other);
    // The answer follows the list in use and not the member records: in the row of the other room
    // the record exists and the answer is still no.
    QCOMPARE(rooms->isUserInRoom(roomId, userId), personal);

    rooms->removeOnlineUser(roomId, userId);
    QVERIFY(!rooms->getPersonalOnlineModel()->contains(userId));
    QVERIFY(!rooms->getOtherOnlineModel()->contains(userId));
    // The member record goes in every case.
    QVERIFY(!rooms->getRoomInfo(roomId)->getMembers().contains(userId));
}

// A leave push names any room; the room is looked up as getRoomInfo does,
// which makes the record of one not cached yet.
void TstRoomInfo::leaveOfAnUncachedRoom()
{
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    const QString user = QStringLiteral("20001");
    rooms->addOnlineUser(kRoom, user);
    // The lookup makes the member record if there is none, so kRoom surely has one to lose.
    QVERIFY(rooms->getRoomUserInfo(kRoom, user));
    // The two unknown rooms come first and name the same user, so the leave of kRoom has to work
    // after records were made on the way.
    for (const QString& roomId : { QStringLiteral("LP90001"), QStringLiteral("LP90002"), kRoom })
        rooms->removeOnlineUser(roomId, user);
    QVERIFY(rooms->findRoomInfo(QStringLiteral("LP90001")));
    QVERIFY(rooms->findRoomInfo(QStringLiteral("LP90002")));
    // Making the room's record for a leave must not also make a member record for the user who
    // left.
    QVERIFY(rooms->findRoomInfo(QStringLiteral("LP90001"))->getMembers().isEmpty());
    // The cached room loses its member.
    QVERIFY(rooms->findRoomInfo(kRoom));
    QVERIFY(!rooms->findRoomInfo(kRoom)->getMembers().contains(user));
    QVERIFY(!rooms->getPersonalOnlineModel()->contains(user));
}

void TstRoomInfo::unionMembership()
{
    VLiveSession::getInstance()->roomType = 2;
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    const auto tester = checkedModel(rooms->getUnionOnlineModel());
    QCOMPARE(rooms->getOnlineModel(), static_cast<QAbstractItemModel*>(rooms->getUnionOnlineModel()));
    // A call without a user adds no member: the ids read back below are a and b only.
    rooms->addOnlineUser(QStringLiteral("ch1"), QString());
    rooms->addOnlineUser(QStringLiteral("ch1"), QStringLiteral("a"));
    rooms->addOnlineUser(QStringLiteral("ch1"), QStringLiteral("b"));
    QVERIFY(rooms->isUserInRoom(QStringLiteral("ch1"), QStringLiteral("a")));
    QCOMPARE(rooms->getOnlineUserIds(QStringLiteral("ch1")), (Ids { "a", "b" }));
    QVERIFY(rooms->getOnlineUserIds(QStringLiteral("none")).isEmpty());
    rooms->clearRoomMembers(QStringLiteral("ch1"));
    QVERIFY(rooms->getOnlineUserIds(QStringLiteral("ch1")).isEmpty());
    // Clearing takes the users out of the channel but keeps the channel's own row in the tree.
    QCOMPARE(rooms->getUnionOnlineModel()->rowCount(), 1);

    VLiveSession::getInstance()->roomType = 0;
    // The room type is read at each call. With type 0 there is no model at all, and isUserInRoom
    // has to answer no instead of using a null pointer.
    QVERIFY(!rooms->getOnlineModel());
    QVERIFY(!rooms->isUserInRoom(QStringLiteral("ch1"), QStringLiteral("a")));
}

void TstRoomInfo::removeReservedUsersLastFirst()
{
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    const auto tester = checkedModel(rooms->getPersonalOnlineModel());
    for (const char* id : { "20001", "100000001", "20002", "109999999" })
        rooms->addOnlineUser(kRoom, id);
    // Three are asked for but only the two nine-digit ids count as reserved, so two go. The search
    // runs from the end of the list, which puts 109999999 first in the result.
    QCOMPARE(waitForIds(rooms->removeReservedUsers(kRoom, 3)), (QStringList { "109999999", "100000001" }));
    QCOMPARE(rooms->getPersonalOnlineModel()->userIds(), (Ids { "20001", "20002" }));
    // A count of zero and an empty room both resolve with an empty list; neither is treated as an
    // error.
    QVERIFY(waitForIds(rooms->removeReservedUsers(kRoom, 0)).isEmpty());
    QVERIFY(waitForIds(rooms->removeReservedUsers(QString(), 2)).isEmpty());
}

void TstRoomInfo::clearAll()
{
    CvLogCapture log;
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    const auto tester = checkedModel(rooms->getPersonalOnlineModel());
    const auto held = rooms->getRoomInfo(kRoom);
    rooms->addOnlineUser(kRoom, QStringLiteral("20001"));
    rooms->clearAllRoomInfo();
    // Looked up with findRoomInfo because getRoomInfo would make the record anew and hide whether
    // it had been dropped.
    QVERIFY(!rooms->findRoomInfo(kRoom));
    QCOMPARE(rooms->getPersonalOnlineModel()->rowCount(), 0);
    QCOMPARE(held->getRoomId(), kRoom); // a holder keeps its record
    QVERIFY(log.joined().contains(QStringLiteral("清除所有房间信息")));
}

// The start is a count of members to skip, while pages are numbered from 1 and hold 30. The count
// is rounded up to whole pages: 61 members need three pages, which bring 90 ids. A start of 200
// asks from 201.
void TstRoomInfo::memberPages_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<Pages>("pages");
    QTest::addColumn<int>("ids");
    QTest::newRow("61 from 0: three pages") << 0 << 61 << Pages { { 1, 31 }, { 31, 61 }, { 61, 91 } } << 90;
    QTest::newRow("30 from 0: one page") << 0 << 30 << Pages { { 1, 31 } } << 30;
    QTest::newRow("count 0 sends nothing") << 5 << 0 << Pages {} << 0;
    // A page behind the last member is a normal empty answer, so the promise resolves with no ids.
    QTest::newRow("past the members: empty page") << 200 << 10 << Pages { { 201, 231 } } << 0;
}

void TstRoomInfo::memberPages()
{
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(Pages, pages);
    QFETCH(int, ids);
    CvLogCapture log;
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    const auto tester = checkedModel(rooms->getPersonalOnlineModel());
    const QStringList read = waitForIds(rooms->requestRoomMembers(kRoom, start, count));
    QCOMPARE(read.size(), ids);
    QCOMPARE(pagesSent(), pages);
    // Expected in every row, so the line is logged even when a count of 0 sends nothing.
    QVERIFY(log.joined().contains(QStringLiteral("开始获取房间成员")));
    if (ids > 0)
        QCOMPARE(rooms->getPersonalOnlineModel()->rowCount(), ids);
}

void TstRoomInfo::memberEntriesFillTheCaches()
{
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    // A count of 4 still fetches a whole page of 30, so only the first four ids are compared.
    QCOMPARE(waitForIds(rooms->requestRoomMembers(kRoom, 0, 4)).mid(0, 4),
             (QStringList { "10002", "10001", "10003", "100000000" }));
    const auto anchor = rooms->getRoomUserInfo(kRoom, QStringLiteral("10002"));
    QCOMPARE(anchor->jobId, 1);
    QCOMPARE(anchor->score, qint64(900));
    QCOMPARE(rooms->getRoomUserInfo(kRoom, QStringLiteral("10003"))->jobId, 30); // no "jobId"
    // One member entry feeds several caches: job and score go to the room's member record, the
    // stamp to VHeadStampDataMgr and the head frame to the user's record in vUserInfoManager.
    QCOMPARE(VHeadStampDataMgr::getInstance()->getUserStampId(QStringLiteral("10002")), QStringLiteral("12"));
    QCOMPARE(vUserInfoManager::getInstance()->getUserInfo(QStringLiteral("10002"))->getHeadFrameId(),
             QStringLiteral("3"));
    QVERIFY(vUserInfoManager::getInstance()->hasUserInfo(QStringLiteral("100000000")));
    // The page order is kept, but 10001 is the own user and is left out, so 10003 moves up to
    // second place.
    QCOMPARE(rooms->getOtherOnlineModel()->userIds().mid(0, 3), (Ids { "10002", "10003", "100000000" }));
    QVERIFY(!rooms->getOtherOnlineModel()->contains(kMe));
}

// A member entry is a user entry too: the record gets the user's own data.
void TstRoomInfo::memberEntriesCarryTheUsersFields()
{
    const QString pkAnchor = QStringLiteral("10006");
    // Puts the account into kRoom before the page is asked for, as the entry is read from the
    // reply. The account may stand anywhere in the page, hence the search with contains.
    m_server->accounts().setUserRoom(pkAnchor, kRoom);
    QVERIFY(waitForIds(vRoomInfoManager::getInstance()->requestRoomMembers(kRoom, 0, 4)).contains(pkAnchor));
    const QSharedPointer<vUserInfo> record = vUserInfoManager::getInstance()->getUserInfo(pkAnchor);
    QVERIFY(record);
    QCOMPARE(record->getSex(), 2);
    QCOMPARE(record->getAge(), 24);
    QCOMPARE(record->getLevel(), 45);
}

// The next page starts after the rows already listed, so 40 rows lead to a start of 41. An
// increase of 250 is cut to 100, and 100 members need four pages of 30, the last one ending at
// 161. An increase of 5 still costs one whole page.
void TstRoomInfo::fetchMoreMembers_data()
{
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("increase");
    QTest::addColumn<Pages>("pages");
    QTest::newRow("250 more after 40: capped at 100")
        << 40 << 250 << Pages { { 41, 71 }, { 71, 101 }, { 101, 131 }, { 131, 161 } };
    QTest::newRow("5 more after 40") << 40 << 5 << Pages { { 41, 71 } };
    // Growth needs a first list to continue from; with no rows it does not stand in for the first
    // fetch.
    QTest::newRow("nothing listed yet: nothing fetched") << 0 << 50 << Pages {};
    QTest::newRow("no increase") << 40 << 0 << Pages {};
}

void TstRoomInfo::fetchMoreMembers()
{
    QFETCH(int, listed);
    QFETCH(int, increase);
    QFETCH(Pages, pages);
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    // The server need not know these ids. Only their number matters, as it sets where the next
    // page starts.
    for (int i = 0; i < listed; ++i)
        rooms->addOnlineUser(kRoom, QStringLiteral("listed%1").arg(i));
    waitForIds(rooms->fetchMoreMembers(kRoom, increase));
    QCOMPARE(pagesSent(), pages);
}

void TstRoomInfo::onlinesFetchEveryMember()
{
    // The hall has visitors enough; its number is told as 330.
    m_server->setHandler(QStringLiteral("RoomCmd.getOnlines"), [](const VDevRequest& request) {
        return replyOf(request, { { QStringLiteral("datas"), QVariantList { 330 } } });
    });
    // Has to come before the first user is added, because only members of the configured room
    // enter the list.
    setConfig("roomId", kHall);
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    const auto tester = checkedModel(rooms->getPersonalOnlineModel());
    rooms->addOnlineUser(kHall, QStringLiteral("stale"));
    QSignalSpy updated(rooms, &vRoomInfoManager::sigRoomDataUpdate);
    const QStringList ids = waitForIds(rooms->requestOnlines(kHall, true));
    QCOMPARE(ids.size(), 330);
    const Pages pages = pagesSent();
    // 330 members in pages of 30 make 11 pages. The last one skips 300, so it runs from 301 to
    // 331.
    QCOMPARE(pages.size(), 11);
    QCOMPARE(pages.first(), qMakePair(1, 31));
    QCOMPARE(pages.last(), qMakePair(301, 331));
    QCOMPARE(rooms->getRoomInfo(kHall)->getOnlineCount(), 330);
    // The new number is announced once, not again for each of the eleven pages.
    QCOMPARE(updated.count(), 1);
    // A full fetch replaces the list: a user who was listed before and is on no page disappears,
    // which leaves exactly 330 rows.
    QVERIFY(!rooms->getPersonalOnlineModel()->contains(QStringLiteral("stale")));
    QCOMPARE(rooms->getPersonalOnlineModel()->rowCount(), 330);
    // Growth comes after the whole list.
    m_server->clearRequests();
    waitForIds(rooms->fetchMoreMembers(kHall, 30));
    // 330 rows are listed now, so the next page starts at 331. The recorded requests were cleared
    // above to keep the first eleven pages out of this comparison.
    QCOMPARE(pagesSent(), (Pages { { 331, 361 } }));
}

void TstRoomInfo::onlinesWithoutNumber()
{
    m_server->setHandler(QStringLiteral("RoomCmd.getOnlines"), [](const VDevRequest&) { return VDevReply(); });
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    rooms->getRoomInfo(kRoom)->setOnlineCount(7);
    // A reply without a number is not read as zero: no page is asked for and the old count of 7
    // stays.
    QVERIFY(waitForIds(rooms->requestOnlines(kRoom, true)).isEmpty());
    QVERIFY(pagesSent().isEmpty());
    QCOMPARE(rooms->getRoomInfo(kRoom)->getOnlineCount(), 7);

    CvLogCapture log;
    // An empty room id resolves with no ids and leaves its trace only in the log.
    QVERIFY(waitForIds(rooms->requestOnlines(QString(), false)).isEmpty());
    QVERIFY(log.joined().contains(QStringLiteral("请求更新房间成员列表错误，roomId为空")));
}

void TstRoomInfo::memberPageFailureRejects()
{
    int served = 0;
    m_server->setHandler(QStringLiteral("RoomCmd.getOnlineMembers"), [&served](const VDevRequest& request) {
        if (++served == 2)
            return refusalOf(1099, QStringLiteral("拒绝"));
        VDevReply reply = replyOf(request,
                                  { { QStringLiteral("members"),
                                      QVariantList { QVariantMap { { QStringLiteral("memberId"), "30001" } } } } });
        return reply;
    });
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    // 90 members are three pages. The second is refused, so the promise takes over code 1099 and
    // the third page is never sent: pages go out one after the other. What the first page brought
    // stays listed.
    QCOMPARE(waitForIds(rooms->requestRoomMembers(kRoom, 0, 90)), QStringList { QStringLiteral("<rejected 1099>") });
    QCOMPARE(pagesSent().size(), 2);
    QVERIFY(rooms->getPersonalOnlineModel()->contains(QStringLiteral("30001")));
}

void TstRoomInfo::refusalRejectsWithTheServersText_data()
{
    QTest::addColumn<QString>("refused");
    QTest::newRow("online number") << QStringLiteral("RoomCmd.getOnlines");
    QTest::newRow("member page") << QStringLiteral("RoomCmd.getOnlineMembers");
}

// A refusal rejects with the reply's own text and code, whatever the code.
void TstRoomInfo::refusalRejectsWithTheServersText()
{
    QFETCH(QString, refused);
    // Gives a number first, so that the member page row gets as far as asking for a page. In the
    // other row the handler set next replaces this one, so the order of the two matters.
    m_server->setHandler(QStringLiteral("RoomCmd.getOnlines"), [](const VDevRequest& request) {
        return replyOf(request, { { QStringLiteral("datas"), QVariantList { 5 } } });
    });
    m_server->setHandler(refused, [](const VDevRequest&) { return refusalOf(2000, QStringLiteral("房间已关闭")); });
    const auto outcome = trackPromise(vRoomInfoManager::getInstance()->requestOnlines(kRoom, false));
    QTRY_VERIFY(outcome->settled);
    QVERIFY(outcome->rejected);
    QCOMPARE(outcome->errorCode, 2000);
    QCOMPARE(outcome->errorText, QStringLiteral("房间已关闭"));
}

void TstRoomInfo::heatCardValue()
{
    const auto room = vRoomInfoManager::getInstance()->getRoomInfo(kRoom);
    QSignalSpy updated(room.data(), &vRoomInfo::sigRoomDataUpdate);
    // Setting the same count again is no change, so the second call gives no signal.
    room->setOnlineCount(12);
    room->setOnlineCount(12);
    QCOMPARE(updated.count(), 1);
    // 12 users count for 120, and the other 35.5 is the card value, which comes later with the
    // server's answer. This is why the value is awaited and not compared at once.
    QTRY_COMPARE(room->getHeatValue(), 155.5);
    QCOMPARE(m_server->requests(QStringLiteral("LiveRoomCmd.getHeatCardValue")).size(), 1);
}

void TstRoomInfo::refreshTimerAsksForTheConfiguredRoom()
{
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    // The short interval lets the timer fire within the test. Nothing here sends a request
    // directly, so whatever arrives comes from the timer.
    rooms->setRefreshIntervalMs(20);
    QTRY_VERIFY(!m_server->requests(QStringLiteral("RoomCmd.getOnlines")).isEmpty());
    // The timer goes on firing, so only the first request is examined and no total is compared.
    const VDevRequest first = m_server->requests(QStringLiteral("RoomCmd.getOnlines")).first();
    QCOMPARE(first.message->getRepeatedString(QStringLiteral("roomIds")), QStringList { kRoom });
    QCOMPARE(first.message->intValue(QStringLiteral("type")), qint64(4));
    // The refresh does not stop at the number of users; it goes on to fetch the first member page.
    QTRY_VERIFY(!pagesSent().isEmpty());
    QCOMPARE(pagesSent().first(), qMakePair(1, 31));
}

void TstRoomInfo::channelList()
{
    // Type and room are set before the request, because the channels are to land in the union
    // list.
    VLiveSession::getInstance()->roomType = 2;
    setConfig("roomId", kUnionRoom);
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    const auto tester = checkedModel(rooms->getUnionOnlineModel());
    rooms->requestChannelList(kUnion);
    QTRY_COMPARE(rooms->getUnionOnlineModel()->rowCount(), 3);
    const auto first = rooms->getRoomInfo(QStringLiteral("880101"));
    QCOMPARE(first->getRoomName(), QStringLiteral("频道一"));
    QCOMPARE(first->getOnlineCount(), 12);
    QVERIFY(first->isOpen());
    QVERIFY(first->isVistorChannel());
    QVERIFY(first->hasAnchorHeadUrl());
    const auto second = rooms->getRoomInfo(QStringLiteral("880102"));
    QVERIFY(second->isNeedPwd());
    QVERIFY(!second->hasAnchorHeadUrl());
    const auto third = rooms->getRoomInfo(QStringLiteral("880103"));
    QVERIFY(third->isNeedPwd());
    QVERIFY(third->isOpen());
    QCOMPARE(third->getRoomName(), QStringLiteral("加密频道"));
    // An empty user id finds the channel's own row instead of a user below it.
    const QModelIndex channel = rooms->getUnionOnlineModel()->indexOfUser(QStringLiteral("880101"), QString());
    QCOMPARE(channel.data(Qt::ToolTipRole).toString(), QStringLiteral("  频道一  "));
}

void TstRoomInfo::channelListGate()
{
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    const QString command = QStringLiteral("ChannelCmd.getFunUnionChannelList");
    const auto first = trackVoid(rooms->requestChannelList(kUnion));
    // Made while the first request is still open. It is not sent, as the count of one below shows,
    // but its promise settles all the same, so a caller is not left waiting.
    const auto dropped = trackVoid(rooms->requestChannelList(kUnion));
    QTRY_VERIFY(dropped->settled);
    QTRY_VERIFY(first->settled);
    QVERIFY(rooms->findRoomInfo(QStringLiteral("880102")));
    QCOMPARE(m_server->requests(command).size(), 1);

    // A refused request opens the gate as well, and so does a lost one.
    CvLogCapture log;
    m_server->setHandler(command, [](const VDevRequest&) { return refusalOf(1099, QStringLiteral("拒绝")); });
    const auto refused = trackVoid(rooms->requestChannelList(kUnion));
    QTRY_VERIFY(refused->settled);
    // A refusal goes to the log and not to the caller, whose promise resolves. Code that needs the
    // channels must check the records.
    QVERIFY(!refused->rejected);
    QCOMPARE(m_server->requests(command).size(), 2);
    QVERIFY(log.joined().contains(QStringLiteral("请求频道列表失败===>7001 1099 拒绝")));
    m_server->stop();
    const auto lost = trackVoid(rooms->requestChannelList(kUnion));
    QTRY_VERIFY(lost->settled);
    QVERIFY(log.joined().contains(QStringLiteral("请求频道列表失败===>7001")));
    QVERIFY(!trackVoid(rooms->requestChannelList(kUnion))->settled); // sent again, so pending
}

void TstRoomInfo::unionCuteInfo()
{
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    QSignalSpy stored(rooms, &vRoomInfoManager::sigUnionCuteInfoUpdate);
    // Without a union id nothing is sent: the server counts one request in the end, the one for
    // kUnion.
    rooms->requestUnionCuteInfo(QString());
    rooms->requestUnionCuteInfo(kUnion);
    QVERIFY(stored.wait(5000));
    QCOMPARE(stored.first().first().toString(), kUnion);
    QCOMPARE(rooms->getUnionCuteNumber(kUnion), QStringLiteral("6666"));
    const auto images = vUserImageInfoManager::getInstance()->getUserImageInfo(kUnion);
    QVERIFY(images);
    // The icon is stored under the union's id among the user images. Only the end of the address
    // is compared, since its front depends on the server in use.
    QVERIFY(images->getUrl(E_LoadImage_CuteIcon).endsWith(QStringLiteral("/res/union/cute_7001.png")));
    QCOMPARE(m_server->requests(QStringLiteral("UnionCmd.getUnionCuteInfo")).size(), 1);
}

// Each comparison that looks an unregistered id up asks for it again.
void TstRoomInfo::friendSortAsksAtEachLookup()
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    const VProtoMsgPtr entry
        = VProtoBufMessage::create(QStringLiteral("RoomCmd.proto"), QStringLiteral("OnlineMember"));
    entry->setString(QStringLiteral("memberId"), QStringLiteral("1"));
    users->addMemberInfo(entry);
    QVector<QString> ids { "unknown", "1", "unknown2" };
    sortFriendUserIds(ids);
    // The registered id moves to the front, and the two unknown ones keep their order.
    QCOMPARE(ids, (QVector<QString> { "1", "unknown", "unknown2" }));
    // The merges compare unknown2 with 1, then with unknown, then 1 with
    // unknown: three lookups of ids the registry does not hold.
    QTRY_COMPARE(m_server->requests(QStringLiteral("MyCmd.getUserOptList")).size(), 3);
    QStringList asked;
    for (const VDevRequest& request : m_server->requests(QStringLiteral("MyCmd.getUserOptList")))
        asked << request.message->getRepeatedString(QStringLiteral("userIds"));
    asked.sort();
    // When the two unknown ids are compared, only unknown2 is asked for. So it appears twice and
    // unknown once. The list is sorted because the order of arrival is not part of the rule.
    QCOMPARE(asked, (QStringList { "unknown", "unknown2", "unknown2" }));
}

void TstRoomInfo::liveUserOfChannel_data()
{
    QTest::addColumn<QString>("liveUserId");
    QTest::addColumn<bool>("switchRoom");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("handedOver");
    QTest::newRow("a new anchor is handed over") << "10002" << false << false << true;
    QTest::newRow("after a room switch: nothing") << "10002" << true << false << false;
    QTest::newRow("no answer in time: nothing") << "10002" << false << true << false;
}

void TstRoomInfo::liveUserOfChannel()
{
    QFETCH(QString, liveUserId);
    QFETCH(bool, switchRoom);
    QFETCH(bool, silent);
    QFETCH(bool, handedOver);
    VLiveSession::getInstance()->roomType = 2;
    setConfig("roomId", kUnionRoom);
    const QString command = QStringLiteral("LiveRoomCmd.getLiveRoomLiveList");
    m_server->setHandler(command, [liveUserId](const VDevRequest& request) {
        return replyOf(request, { { QStringLiteral("liveUserId"), liveUserId } });
    });
    m_server->setSilent(command, silent);
    CvLogCapture log;
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    rooms->setLiveUserTimeoutMs(silent ? 100 : 10000); // short only where it must run out
    const auto handled = trackVoid(rooms->requestRoomLiveUser());
    // The room changes after the call but before the event loop runs again in the wait below, so
    // the answer meets a different current room and has to be dropped.
    if (switchRoom)
        setConfig("roomId", QStringLiteral("990001"));
    QTRY_VERIFY(handled->settled);
    // A dropped answer and a timeout resolve like a handover does, so only the log can tell the
    // three cases apart.
    QVERIFY(!handled->rejected);
    // Asked once for the room (a handed-over anchor then reloads the live queue).
    int asked = 0;
    for (const VDevRequest& request : m_server->requests(command))
        asked += request.message->stringValue(QStringLiteral("roomId")) == kUnionRoom ? 1 : 0;
    QCOMPARE(asked, 1);
    // Both log lines belong to the handover: either the two appear together or neither does.
    QCOMPARE(log.joined().contains(QStringLiteral("delay request anchor id")), handedOver);
    QCOMPARE(log.joined().contains(QStringLiteral("processUpLiveBroadcast")), handedOver);
}

CV_TEST_MAIN(TstRoomInfo)
#include "tst_roominfo.moc"
