/*
 * Checks how the user lists of a room are ordered, from the plain sort functions up to the models
 * and the room manager that use them. A test writes scores or friends into shared managers, sorts
 * a vector of ids or a model, and reads the order back; the comparison itself looks the values up
 * in those managers. The model tests add that a sort keeps selections and is announced as a layout
 * change, and the last tests cover when the manager sorts and what it logs. Since the data sits in
 * shared instances, init sets the user and room ids before each run and cleanup resets everything
 * after it.
 */
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "sortFriendUserIds.h"
#include "sortOnlineUserIds.h"
#include "sortUserIdsByList.h"
#include "VGlobalConfig.h"
#include "VImMgr.h"
#include "VImMsg.h"
#include "VImMsgModel.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "vRoomUserInfo.h"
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

const QString kRoom = QStringLiteral("880001");

using Ids = QVector<QString>;
using Scores = QMap<QString, qint64>;

// Asking for a user's room record makes it when there is none, so each id given here also becomes
// a member of the room. The onlineOrder test relies on that when it looks at the members
// afterwards.
void setScores(const QString& roomId, const Scores& scores)
{
    for (auto it = scores.begin(); it != scores.end(); ++it)
        vRoomInfoManager::getInstance()->getRoomUserInfo(roomId, it.key())->score = it.value();
}

// A registered friend: online flag, nickname (sort letter), unread count and
// last message time (0: no conversation).
struct Friend
{
    QString id;
    bool online = false;
    QString name;
    quint64 unread = 0;
    qint64 lastTime = 0;
};

// Goes the way of real data: a member message is built and handed to the user manager, and only
// then is there a user record on which the online flag can be set.
void registerFriend(const Friend& f)
{
    const VProtoMsgPtr entry
        = VProtoBufMessage::create(QStringLiteral("RoomCmd.proto"), QStringLiteral("OnlineMember"));
    entry->setString(QStringLiteral("memberId"), f.id);
    entry->setString(QStringLiteral("nickName"), f.name);
    vUserInfoManager::getInstance()->addMemberInfo(entry);
    vUserInfoManager::getInstance()->getUserInfo(f.id)->setOnline(f.online);
    // Without a time and an unread count no conversation is made at all, which is the state the
    // sort by letter needs.
    if (f.lastTime == 0 && f.unread == 0)
        return;
    auto msg = QSharedPointer<VImMsg>::create();
    // The conversation carries the friend's own id, and the same id finds its message model below.
    msg->setConvId(f.id);
    msg->setConvType(1);
    VImMgr::getInstance().sendFakeMsg(msg);
    // Set after sending, through the same shared message, so that the time from the table is the
    // last one written.
    msg->setTime(f.lastTime);
    // The unread count belongs to the conversation's model and not to the message; if no model is
    // found, the count is skipped.
    if (const auto model = VImMgr::getInstance().getImMsgModelById(f.id))
        model->setUnReadNum(f.unread);
}

} // namespace

// Both types are table columns and have to fit into a QVariant. The alias is needed for the map,
// as the comma in its full type would split the macro's argument.
Q_DECLARE_METATYPE(Scores)
Q_DECLARE_METATYPE(QList<Friend>)

class TstOnlineList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void onlineOrder_data();
    void onlineOrder();
    void onlineOrderLogsOnlyForIds();
    void listOrder_data();
    void listOrder();
    void friendOrder_data();
    void friendOrder();

    void listSortKeepsSelection();
    void treeAddRemoveClear();
    void treeIndexesAndParents();
    void treeSortIsALayoutChange();
    void treeToolTips();
    void sortRequestsAreDebounced_data();
    void sortRequestsAreDebounced();
    void roomSortLogsEachListWithUsers_data();
    void roomSortLogsEachListWithUsers();
};

// Qt Test runs this before each test function and each data row, which makes up for the reset done
// in cleanup.
void TstOnlineList::init()
{
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    // This id is the current user. The log test below uses the same "10001" for the row in which
    // the user is alone in the room.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
}

void TstOnlineList::cleanup()
{
    // The room id is emptied before the instances are reset, and init sets it again for the next
    // run.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
    VInstanceOwner::resetAll();
}

void TstOnlineList::onlineOrder_data()
{
    QTest::addColumn<Ids>("ids");
    QTest::addColumn<Scores>("scores");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("anchorId");
    QTest::addColumn<Ids>("expected");
    // "a" and "c" share a score on purpose: their order in a result shows whether ties are left as
    // they were.
    const Scores scores { { "a", 5 }, { "b", 9 }, { "c", 5 }, { "d", 1 } };
    QTest::newRow("falling score, ties keep order")
        << Ids { "a", "b", "c", "d" } << scores << kRoom << QString() << Ids { "b", "a", "c", "d" };
    QTest::newRow("anchor first with the lowest score")
        << Ids { "a", "b", "c", "d" } << scores << kRoom << "d" << Ids { "d", "b", "a", "c" };
    // The anchor is not among the ids, and c and a both have 5, so nothing moves and the anchor is
    // not added.
    QTest::newRow("absent anchor moves nobody") << Ids { "c", "a" } << scores << kRoom << "zz" << Ids { "c", "a" };
    QTest::newRow("anchor without a record") << Ids { "a", "new" } << scores << kRoom << "new" << Ids { "new", "a" };
    // "new" has no score and counts as 0, which puts it behind d with 1 and b with 9.
    QTest::newRow("no member record counts as 0")
        << Ids { "new", "d", "b" } << scores << kRoom << QString() << Ids { "b", "d", "new" };
    // A score of -3 ranks below 0, so a user without a record comes before one with a negative
    // score.
    QTest::newRow("negative scores") << Ids { "n", "b" } << Scores { { "n", -3 }, { "b", 0 } } << kRoom << QString()
                                     << Ids { "b", "n" };
    // Without a room there are no scores to look up: b stays behind a despite its 9, and only the
    // anchor c moves to the front.
    QTest::newRow("empty room: all equal but the anchor")
        << Ids { "a", "b", "c" } << scores << QString() << "c" << Ids { "c", "a", "b" };
    // Not a strict order: the result is the merge procedure's.
    QTest::newRow("empty id equals everyone")
        << Ids { "a", "", "b" } << scores << kRoom << QString() << Ids { "", "b", "a" };
}

void TstOnlineList::onlineOrder()
{
    QFETCH(Ids, ids);
    QFETCH(Scores, scores);
    QFETCH(QString, roomId);
    QFETCH(QString, anchorId);
    QFETCH(Ids, expected);
    // The scores go to kRoom even when the row sorts with an empty room id, so that row shows that
    // they are not used.
    setScores(kRoom, scores);
    sortOnlineUserIds(ids, roomId, anchorId);
    QCOMPARE(ids, expected);
    if (!roomId.isEmpty()) {
        // Each id compared by score has its record now; the anchor is never
        // compared by score.
        const auto members = vRoomInfoManager::getInstance()->getRoomInfo(roomId)->getMembers();
        for (const QString& id : ids) {
            // An anchor has a member record only if setScores made one: "d" has, as it is in the
            // scores, while "new" as anchor must still have none. For other ids the sort itself
            // makes the record.
            if (!id.isEmpty())
                QCOMPARE(members.contains(id), id != anchorId || scores.contains(id));
        }
    }
}

void TstOnlineList::onlineOrderLogsOnlyForIds()
{
    CvLogCapture log;
    Ids none;
    sortOnlineUserIds(none, kRoom, QString());
    QVERIFY(!log.joined().contains(QStringLiteral("sort online")));
    // A single id has nothing to be sorted against, yet the line is logged; what counts is that
    // the list is not empty.
    Ids one { "a" };
    sortOnlineUserIds(one, kRoom, QString());
    QVERIFY(log.joined().contains(QStringLiteral("sort online")));
}

void TstOnlineList::listOrder_data()
{
    QTest::addColumn<Ids>("ids");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<Ids>("expected");
    // Ids in the order list come first and follow that list, not their old places; the others come
    // after them as they were: x b y a becomes a b x y.
    QTest::newRow("listed first in list order")
        << Ids { "x", "b", "y", "a" } << QStringList { "a", "b" } << Ids { "a", "b", "x", "y" };
    QTest::newRow("none listed: unchanged") << Ids { "y", "x" } << QStringList { "a" } << Ids { "y", "x" };
    QTest::newRow("empty order: unchanged") << Ids { "b", "a" } << QStringList() << Ids { "b", "a" };
    QTest::newRow("empty ids") << Ids() << QStringList { "a" } << Ids();
}

void TstOnlineList::listOrder()
{
    QFETCH(Ids, ids);
    QFETCH(QStringList, order);
    QFETCH(Ids, expected);
    sortUserIdsByList(ids, order);
    QCOMPARE(ids, expected);
}

// The rows go through the rules from the strongest to the weakest: online state, unread or not,
// last message time, sort letter. Each row gives the weaker rule the opposite result, so a change
// in their order shows up.
void TstOnlineList::friendOrder_data()
{
    QTest::addColumn<QList<Friend>>("friends");
    QTest::addColumn<Ids>("ids");
    QTest::addColumn<Ids>("expected");
    QTest::newRow("online before offline")
        << QList<Friend> { { "1", false, "a" }, { "2", true, "z" } } << Ids { "1", "2" } << Ids { "2", "1" };
    // Friend 2 has one unread message from time 100 and still goes before friend 1, whose read
    // conversation is newer at 900.
    QTest::newRow("unread before read, even when older")
        << QList<Friend> { { "1", true, "a", 0, 900 }, { "2", true, "b", 1, 100 } } << Ids { "1", "2" }
        << Ids { "2", "1" };
    // The size of an unread count does not matter, only that there is one: 3 unread at time 500
    // goes before 7 unread at time 100.
    QTest::newRow("two unread counts: by last message time")
        << QList<Friend> { { "1", true, "a", 7, 100 }, { "2", true, "b", 3, 500 } } << Ids { "1", "2" }
        << Ids { "2", "1" };
    QTest::newRow("no conversations: by sort letter")
        << QList<Friend> { { "1", true, "zed" }, { "2", true, "amy" } } << Ids { "1", "2" } << Ids { "2", "1" };
    // Both names have the letter b, and that is as far as the comparison goes; comparing whole
    // names would put bea first.
    QTest::newRow("equal letters keep order")
        << QList<Friend> { { "1", true, "bob" }, { "2", true, "bea" } } << Ids { "1", "2" } << Ids { "1", "2" };
    // The empty id belongs to no registered user and goes behind even an offline friend.
    QTest::newRow("unregistered last") << QList<Friend> { { "1", false, "a" } } << Ids { "", "1" } << Ids { "1", "" };
}

void TstOnlineList::friendOrder()
{
    QFETCH(QList<Friend>, friends);
    QFETCH(Ids, ids);
    QFETCH(Ids, expected);
    QHash<QString, quint64> lastTimes;
    for (const Friend& f : friends) {
        registerFriend(f);
        // The sort gets the times through the function installed below; an id missing from this
        // map reads as 0, the value for no conversation.
        lastTimes.insert(f.id, quint64(f.lastTime));
    }
    // The friend chat's last-message times, as the live manager installs them.
    setFriendLastMessageTime([lastTimes](const QString& userId) { return lastTimes.value(userId); });
    sortFriendUserIds(ids);
    // Removed before the comparison because a failed QCOMPARE returns at once and would leave the
    // function installed for the next row.
    setFriendLastMessageTime({});
    QCOMPARE(ids, expected);
}

void TstOnlineList::listSortKeepsSelection()
{
    vUserListModel model;
    const auto tester = checkedModel(&model);
    for (const char* id : { "a", "b", "c" })
        model.addUser(id);
    setScores(kRoom, { { "a", 1 }, { "b", 2 }, { "c", 3 } });
    const QPersistentModelIndex selected = model.indexOfUser(QStringLiteral("a"));
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    // The model takes the sort as a function: the function reorders the ids, and the model
    // announces the change and moves the persistent indexes. Scores 1, 2 and 3 turn a b c into c b
    // a, so "a" goes from row 0 to row 2.
    model.sortUserIds([](QVector<QString>& ids) { sortOnlineUserIds(ids, kRoom, QString()); });
    QCOMPARE(model.userIds(), (Ids { "c", "b", "a" }));
    QCOMPARE(layout.count(), 1);
    QCOMPARE(selected.row(), 2);
    QCOMPARE(selected.data().toString(), QStringLiteral("a"));
    // Removing and clearing after a sort lets the model tester check that the rows are still
    // consistent in their new order.
    model.removeUser(QStringLiteral("b"));
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

void TstOnlineList::treeAddRemoveClear()
{
    CvLogCapture log;
    vUserTreeModel tree;
    const auto tester = checkedModel(&tree);
    QSignalSpy reset(&tree, &QAbstractItemModel::modelReset);
    // Clearing an empty tree does nothing: no reset and no log line.
    tree.clear();
    QCOMPARE(reset.count(), 0);
    QVERIFY(!log.joined().contains(QStringLiteral("user tree clear begin")));

    // A user needs a channel, so an empty channel id is refused. The other way round, an empty
    // user id is valid and adds the channel row alone.
    tree.addUser(QString(), QStringLiteral("u"));
    QCOMPARE(tree.rowCount(), 0);
    tree.addUser(QStringLiteral("ch1"), QString());
    QCOMPARE(tree.rowCount(), 1);
    QCOMPARE(tree.rowCount(tree.indexOfUser(QStringLiteral("ch1"), QString())), 0);
    // The repeated "u1" is ignored within one channel, leaving three users; the same id under
    // "ch2" is a separate row.
    for (const char* id : { "u1", "u2", "u1", "u3" })
        tree.addUser(QStringLiteral("ch1"), id);
    tree.addUser(QStringLiteral("ch2"), QStringLiteral("u1"));
    const QModelIndex ch1 = tree.indexOfUser(QStringLiteral("ch1"), QString());
    QCOMPARE(tree.rowCount(ch1), 3);
    QVERIFY(tree.containsUser(QStringLiteral("ch2"), QStringLiteral("u1")));

    tree.removeUser(QStringLiteral("ch1"), QStringLiteral("u2"));
    tree.removeUser(QStringLiteral("ch1"), QStringLiteral("absent"));
    QCOMPARE(tree.rootItem()->childById(QStringLiteral("ch1"))->childIds(), (Ids { "u1", "u3" }));
    // An empty user id removes the users of the channel but keeps its own row, so there are still
    // two channels.
    tree.removeUser(QStringLiteral("ch1"), QString());
    QCOMPARE(tree.rowCount(), 2);
    QCOMPARE(tree.rowCount(tree.indexOfUser(QStringLiteral("ch1"), QString())), 0);

    tree.clear();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(tree.rowCount(), 0);
    QVERIFY(log.joined().contains(QStringLiteral("user tree clear begin")));
    QVERIFY(log.joined().contains(QStringLiteral("user tree clear end")));
}

void TstOnlineList::treeIndexesAndParents()
{
    vUserTreeModel tree;
    const auto tester = checkedModel(&tree);
    tree.addUser(QStringLiteral("ch1"), QStringLiteral("a"));
    tree.addUser(QStringLiteral("ch2"), QStringLiteral("b"));
    tree.addUser(QStringLiteral("ch2"), QStringLiteral("c"));
    const QModelIndex ch2 = tree.indexOfUser(QStringLiteral("ch2"), QString());
    QCOMPARE(ch2.row(), 1);
    QVERIFY(!tree.parent(ch2).isValid());
    const QModelIndex c = tree.indexOfUser(QStringLiteral("ch2"), QStringLiteral("c"));
    QCOMPARE(c.row(), 1);
    QCOMPARE(tree.parent(c), ch2);
    QCOMPARE(c.data().toString(), QStringLiteral("c"));
    // The lookup stays within the given channel: "a" exists, but under "ch1".
    QVERIFY(!tree.indexOfUser(QStringLiteral("ch2"), QStringLiteral("a")).isValid());
    QVERIFY(!tree.indexOfUser(QStringLiteral("none"), QString()).isValid());
    QCOMPARE(tree.columnCount(ch2), 1);
    // The tree has a single column, so column 1 gives an invalid index.
    QVERIFY(!tree.index(0, 1).isValid());
    QVERIFY(!c.data(Qt::DecorationRole).isValid());
}

void TstOnlineList::treeSortIsALayoutChange()
{
    CvLogCapture log;
    vUserTreeModel tree;
    const auto tester = checkedModel(&tree);
    tree.addUser(QStringLiteral("ch"), QString());
    QSignalSpy removed(&tree, &QAbstractItemModel::rowsRemoved);
    QSignalSpy layout(&tree, &QAbstractItemModel::layoutChanged);
    // A channel without users logs the begin and end of its sort but announces no layout change,
    // as no row can move.
    tree.sort(QStringLiteral("ch"));
    QCOMPARE(layout.count(), 0);
    QVERIFY(log.joined().contains(QStringLiteral("user tree sort begin")));
    QVERIFY(log.joined().contains(QStringLiteral("user tree sort end")));

    for (const char* id : { "a", "b", "c" })
        tree.addUser(QStringLiteral("ch"), id);
    // The scores are stored under the channel's id, because the tree uses that id as the room when
    // it sorts the channel's users.
    setScores(QStringLiteral("ch"), { { "a", 1 }, { "b", 3 }, { "c", 2 } });
    const QPersistentModelIndex a = tree.indexOfUser(QStringLiteral("ch"), QStringLiteral("a"));
    tree.sort(QStringLiteral("ch"));
    // A sort built from removing and adding rows would give the same order but lose selections;
    // the zero here rules that out. Scores 3, 2 and 1 give b, c, a, and the index of "a" follows
    // to row 2.
    QCOMPARE(removed.count(), 0);
    QCOMPARE(layout.count(), 1);
    QCOMPARE(tree.rootItem()->childById(QStringLiteral("ch"))->childIds(), (Ids { "b", "c", "a" }));
    QCOMPARE(a.row(), 2);
    QCOMPARE(a.data().toString(), QStringLiteral("a"));
    // Rows added after the sort land where the views expect them.
    tree.addUser(QStringLiteral("ch"), QStringLiteral("d"));
    QCOMPARE(tree.rowCount(tree.indexOfUser(QStringLiteral("ch"), QString())), 4);
}

void TstOnlineList::treeToolTips()
{
    vUserTreeModel tree;
    const auto tester = checkedModel(&tree);
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    rooms->getRoomInfo(QStringLiteral("named"))->setRoomName(QStringLiteral("频道"));
    // The call is made for its effect alone: it creates a room record that has no name.
    rooms->getRoomInfo(QStringLiteral("unnamed"));
    tree.addUser(QStringLiteral("named"), QStringLiteral("user1"));
    tree.addUser(QStringLiteral("unnamed"), QString());
    tree.addUser(QStringLiteral("uncached"), QString());
    const auto tip = [&tree](const QString& channel, const QString& user) {
        return tree.indexOfUser(channel, user).data(Qt::ToolTipRole).toString();
    };
    // A channel's tip is its room name with two spaces on either side; without a name the tip is
    // empty, not four spaces.
    QCOMPARE(tip(QStringLiteral("named"), QString()), QStringLiteral("  频道  "));
    QCOMPARE(tip(QStringLiteral("unnamed"), QString()), QString());
    // A channel's record is made on first use, with no name yet.
    QCOMPARE(tip(QStringLiteral("uncached"), QString()), QString());
    QVERIFY(rooms->findRoomInfo(QStringLiteral("uncached")));
    // A user row is no room: no record is made under its id.
    QCOMPARE(tip(QStringLiteral("named"), QStringLiteral("user1")), QString());
    QVERIFY(!rooms->findRoomInfo(QStringLiteral("user1")));
}

void TstOnlineList::sortRequestsAreDebounced_data()
{
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("sortsAtOnce");
    // The two rows sit on either side of the limit: 100 requests wait for the delay, and one more
    // forces a sort without waiting.
    QTest::newRow("a burst of 100: one sort after the delay") << 100 << 0;
    QTest::newRow("the 101st sorts at once") << 101 << 1;
}

void TstOnlineList::sortRequestsAreDebounced()
{
    QFETCH(int, requests);
    QFETCH(int, sortsAtOnce);
    VLiveSession::getInstance()->roomType = 1;
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    // The user with the lower score is added first, so the order high, low at the end can only
    // come from a sort.
    rooms->addOnlineUser(kRoom, QStringLiteral("low"));
    rooms->addOnlineUser(kRoom, QStringLiteral("high"));
    rooms->getRoomUserInfo(kRoom, QStringLiteral("high"))->score = 10;
    rooms->setSortDelayMs(100000); // only the forced sort may run within the test
    QSignalSpy sorted(rooms, &vRoomInfoManager::sigOnlineSorted);
    for (int i = 0; i < requests; ++i)
        emit VLiveSession::getInstance()->sigOnlineMemberSort(kRoom);
    // Queued: nothing sorts inside the emitter.
    QCOMPARE(sorted.count(), 0);
    // Delivers the queued requests. With a delay of 100000 ms the timer cannot fire here, so a
    // sort counted now was a forced one.
    QCoreApplication::processEvents();
    QCOMPARE(sorted.count(), sortsAtOnce);
    if (sortsAtOnce == 0) {
        rooms->setSortDelayMs(10); // restarts the pending debounce with a short delay
        // Runs the event loop and checks again until the timer has fired, where a plain comparison
        // would fail at once.
        QTRY_COMPARE(sorted.count(), 1);
    }
    // One sort covers both lists, though sigOnlineSorted was counted once. Neither user is the
    // current one, so both appear in each list.
    QCOMPARE(rooms->getPersonalOnlineModel()->userIds(), (Ids { "high", "low" }));
    QCOMPARE(rooms->getOtherOnlineModel()->userIds(), (Ids { "high", "low" }));
}

// The personal list holds everybody, the other list leaves out the current user "10001". Alone in
// the room, that user therefore fills one list and gives one line, while "20001" is in both and
// gives two. The number follows the lists with users, not the users.
void TstOnlineList::roomSortLogsEachListWithUsers_data()
{
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<int>("lines");
    QTest::newRow("empty room: no line") << QStringList() << 0;
    QTest::newRow("one other user: both lists") << QStringList { "20001" } << 2;
    QTest::newRow("only the user: the personal list") << QStringList { "10001" } << 1;
    QTest::newRow("two users: both lists") << QStringList { "10001", "20001" } << 2;
}

// The room's sort logs "sort online" once per list that holds a user, also
// when that list holds a single one.
void TstOnlineList::roomSortLogsEachListWithUsers()
{
    QFETCH(QStringList, members);
    QFETCH(int, lines);
    VLiveSession::getInstance()->roomType = 1;
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    rooms->setSortDelayMs(100000); // only the direct sort below runs
    for (const QString& id : members)
        rooms->addOnlineUser(kRoom, id);
    // The capture starts after the users are added, so it holds what the sort below writes.
    CvLogCapture log;
    // Called directly, the sort runs before the call returns, with neither the request queue nor
    // the delay in between.
    rooms->sltSortOnline();
    QCOMPARE(log.takeLines().filter(QStringLiteral("sort online")).size(), lines);
}

CV_TEST_MAIN(TstOnlineList)
#include "tst_onlinelist.moc"
