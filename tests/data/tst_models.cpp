/*
 * Puts small records into a set of item models and checks rows, lookups by id, roles and the
 * signals that views depend on. Most tests first hand their model to checkedModel and keep the
 * result in a local, so it lives as long as the model is being changed; a signal spy then counts
 * what one step announces. Where a test has a matching data function, that function supplies the
 * rows and the test body runs once for each of them. Models share no state between tests, and the
 * shared instances are reset after each run.
 */
#include "CvTestMain.h"
#include "RedEnvelopeRainDataModel.h"
#include "VFansModel.h"
#include "VFollowAnchorInfoModel.h"
#include "VInstanceOwner.h"
#include "VMessageModel.h"
#include "vNewPrankModel.h"
#include "VoteRecordDataModel.h"
#include "VSearchUserInfoModel.h"
#include "VTyrantRankModel.h"
#include "VUnionGradeModel.h"
#include "vUserListModel.h"

#include "ModelCheck.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Fills the id and the two numbers the fan sort compares; the other fields keep their defaults.
FansInfo fan(const QString& id, int contribute, int days)
{
    FansInfo info;
    info.userId = id;
    info.contribute = contribute;
    info.buyFansMaxDay = days;
    return info;
}

TyrantRankInfo rankEntry(int rank, const QString& userId)
{
    TyrantRankInfo info;
    info.rank = rank;
    info.userId = userId;
    return info;
}

} // namespace

// Qt Test calls the private slots by name through the meta-object. A slot ending in _data is not a
// test itself: it fills the table for the slot with the same stem, so the two names must change
// together.
class TstModels : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and after each data row, also when one has
    // failed, so a shared instance made by one run is not met by the next.
    void cleanup() { VInstanceOwner::resetAll(); }

    void userListAddRemoveClear();
    void fansRowsIndexAndSort();
    void followIdSet();
    void messageAppendClear();
    void unionGradeSignal_data();
    void unionGradeSignal();
    void tyrantRankTopThree();
    void searchSkipsEmptyAndListed();
    void idModelsRolesAndRecords();
    void voteRecords();
    void prankInsertBefore();
    void prankOperations_data();
    void prankOperations();
    void prankLookups();
    void clearAnnouncesAReset_data();
    void clearAnnouncesAReset();
    void fansSortKeepsSelection();
    void unionGradeListIsAReset();
    void voteLastIdOfEmptyModel();
};

void TstModels::userListAddRemoveClear()
{
    vUserListModel model;
    const auto tester = checkedModel(&model);
    QSignalSpy changed(&model, &vUserListModel::sigUserListChanged);

    model.addUser(QStringLiteral("a"));
    model.addUser(QStringLiteral("b"));
    model.addUser(QStringLiteral("a"));
    // The empty id is refused like the repeated "a" before it: four calls leave two rows and two
    // change signals.
    model.addUser(QString());
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(changed.count(), 2);
    QVERIFY(model.contains(QStringLiteral("b")));
    QCOMPARE(model.indexOfUser(QStringLiteral("b")).row(), 1);
    QVERIFY(!model.indexOfUser(QStringLiteral("x")).isValid());
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("a"));
    QVERIFY(!model.data(model.index(0, 0), Qt::UserRole).isValid());

    // Removing an id that is not listed must stay silent, so the count is still 2 here and becomes
    // 3 with the removal of "a".
    model.removeUser(QStringLiteral("x"));
    QCOMPARE(changed.count(), 2);
    model.removeUser(QStringLiteral("a"));
    QCOMPARE(model.getUserIds(), QVector<QString> { QStringLiteral("b") });
    QCOMPARE(changed.count(), 3);

    model.clear();
    // A second clear on the already empty list still emits the change signal: 3 so far plus 2
    // clears gives 5.
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(changed.count(), 5);
}

void TstModels::fansRowsIndexAndSort()
{
    VFansModel model;
    const auto tester = checkedModel(&model);
    model.appendData(fan(QStringLiteral("u"), 1, 1));
    // The same id may fill two rows here, while the lookup by id holds one record per id and the
    // later one wins: contribute is 2, not 1.
    model.appendData(fan(QStringLiteral("u"), 2, 2));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.getIndex().value(QStringLiteral("u")).contribute, 2);

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // insertIndex feeds the lookup alone. The id is found by contains, yet no row appears and
    // rowsInserted stays quiet, so contains does not prove that a row exists.
    model.insertIndex(QStringLiteral("v"), fan(QStringLiteral("v"), 0, 0));
    QVERIFY(model.contains(QStringLiteral("v")));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(inserted.count(), 0);

    // Clearing has to empty the lookup along with the rows; the check for "v" at the end of this
    // test fails if only the rows go.
    model.clear();
    model.appendData(fan(QStringLiteral("a"), 5, 1));
    model.appendData(fan(QStringLiteral("b"), 9, 0));
    model.appendData(fan(QStringLiteral("c"), 5, 3));
    // Higher contribute comes first, and a tie is settled by the higher buyFansMaxDay: b has 9,
    // then c with 5 and 3 days, then a with 5 and 1 day.
    model.sortData();
    const QVector<FansInfo>& rows = model.getList();
    QCOMPARE(rows.at(0).userId, QStringLiteral("b"));
    QCOMPARE(rows.at(1).userId, QStringLiteral("c"));
    QCOMPARE(rows.at(2).userId, QStringLiteral("a"));
    QCOMPARE(model.data(model.index(0, 0), Qt::UserRole).value<FansInfo>().userId, QStringLiteral("b"));
    QVERIFY(!model.contains(QStringLiteral("v")));
}

void TstModels::followIdSet()
{
    VFollowAnchorInfoModel model;
    const auto tester = checkedModel(&model);
    VFollowAnchorInfo info;
    info.anchorId = QStringLiteral("100");
    model.appendData(info);
    QVERIFY(model.contains(QStringLiteral("100")));
    QVERIFY(!model.contains(QStringLiteral("200")));
    // The set of ids behind contains must be emptied together with the rows, or a cleared model
    // would still report "100" as followed.
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.contains(QStringLiteral("100")));
}

void TstModels::messageAppendClear()
{
    VMessageModel model;
    const auto tester = checkedModel(&model);
    MessageInfo info;
    info.msgParams = QStringList { QStringLiteral("p") };
    model.appendData(info);
    // A message without id or parameters is still taken as a row; this model does not filter on
    // empty records as the user list and the search model do.
    model.appendData(MessageInfo());
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.data(model.index(0, 0)).value<MessageInfo>().msgParams, info.msgParams);
    QVERIFY(model.data(model.index(1, 0)).value<MessageInfo>().msgParams.isEmpty());
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

// The expected list holds the arguments of sigUpdateUnionGrade in order: level, reset flag,
// received money, required money. The first three columns of a row are its name aside, so level -1
// stands for "pass an empty list".
void TstModels::unionGradeSignal_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QList<QVariant>>("expected");
    // An empty list reports zeros and a reset flag of true, although the caller passed false.
    QTest::newRow("empty list") << -1 << false << QList<QVariant> { 0, true, 0, 0 };
    QTest::newRow("first row, no reset") << 3 << false << QList<QVariant> { 3, false, 120, 500 };
    QTest::newRow("first row, reset") << 2 << true << QList<QVariant> { 2, true, 120, 500 };
}

void TstModels::unionGradeSignal()
{
    QFETCH(int, level);
    QFETCH(bool, reset);
    QFETCH(QList<QVariant>, expected);

    VUnionGradeModel model;
    const auto tester = checkedModel(&model);
    // One old row is installed before the spy exists, so its signal is not counted, and its id
    // shows later where the old rows went.
    QVector<UnionGradeInfo> previous(1);
    previous[0].userId = QStringLiteral("old");
    model.setGradeList(previous, true);

    QSignalSpy grade(&model, &VUnionGradeModel::sigUpdateUnionGrade);
    QVector<UnionGradeInfo> list;
    if (level >= 0) {
        UnionGradeInfo info;
        info.level = level;
        info.receivedMoney = 120;
        info.requireMoney = 500;
        // The second, default record has zeros in its numbers' place, so the signal matches the
        // expected 120 and 500 only if it is built from the first row.
        list << info << UnionGradeInfo();
    }
    // The size is taken before the call because setGradeList changes the caller's vector: reading
    // it afterwards would give the size of the old list.
    const int rows = list.size();
    model.setGradeList(list, reset);
    QCOMPARE(grade.count(), 1);
    QCOMPARE(grade.first(), expected);
    QCOMPARE(model.rowCount(), rows);
    // The call exchanges contents: the caller's vector now holds the model's previous single row,
    // "old", whatever the size of the new list. A caller must not go on using the vector as the
    // list it passed.
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().userId, QStringLiteral("old"));

    model.clear();
    QCOMPARE(model.rowCount(), 0);
    // Clearing announces the same values as setting an empty list, so a listener has one case to
    // handle for "no grades".
    QCOMPARE(grade.last(), (QList<QVariant> { 0, true, 0, 0 }));
}

// Records with a leading rank go to a separate top map and do not become rows. Of the ranks 1 to
// 5, the first three fill the map and 4 and 5 make the two rows.
void TstModels::tyrantRankTopThree()
{
    VTyrantRankModel model;
    const auto tester = checkedModel(&model);
    // The count is a number set from outside, unrelated to the rows: it stays 42 with two rows,
    // and clear leaves it alone.
    model.setCount(42);
    for (int rank = 1; rank <= 5; ++rank)
        model.appendData(rankEntry(rank, QStringLiteral("u%1").arg(rank)));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.getTopMap().size(), 3);
    QCOMPARE(model.getTopUserId(2), QStringLiteral("u2"));
    QVERIFY(model.getTopUserId(9).isEmpty());
    QVERIFY(!model.isTopAnonymous(1));

    // Rank 4 is already taken by "u4". The new record adds no row, so the count stays 2, but its
    // id can be looked up.
    model.appendData(rankEntry(4, QStringLiteral("other")));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.getRecord(QStringLiteral("other")).rank, 4);
    // Rank 0 is kept in the top map too, so the map is not limited to ranks 1 to 3.
    model.appendData(rankEntry(0, QStringLiteral("zero")));
    QCOMPARE(model.getTopUserId(0), QStringLiteral("zero"));

    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.getCount(), 42);
    QVERIFY(model.getTopMap().isEmpty());
}

void TstModels::searchSkipsEmptyAndListed()
{
    VSearchUserInfoModel model;
    const auto tester = checkedModel(&model);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    VSearchUserInfo info;
    info.userId = QStringLiteral("s1");
    info.age = 20;
    model.appendData(info);
    // A repeated id is dropped and the first record stays, hence age 20 and not 30. The fan and
    // rain models do the opposite: they add a row and let the later record win the lookup.
    info.age = 30;
    model.appendData(info);
    model.appendData(VSearchUserInfo());
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(model.getRecord(QStringLiteral("s1")).age, 20);
}

void TstModels::idModelsRolesAndRecords()
{
    RedEnvelopeRainDataModel rain;
    const auto rainTester = checkedModel(&rain);

    RedEnvelopeRainData envelope;
    envelope.userId = QStringLiteral("r");
    envelope.gotNum = 3;
    rain.appendData(envelope);
    // The second record has the same id and becomes a row of its own; getRecord returns the later
    // one, with gotNum 4.
    envelope.gotNum = 4;
    rain.appendData(envelope);
    QCOMPARE(rain.rowCount(), 2);
    QCOMPARE(rain.getRecord(QStringLiteral("r")).gotNum, 4);
    // An unknown id yields a default record with gotNum 0, so a result of 0 alone does not tell
    // "absent" from "got nothing".
    QCOMPARE(rain.getRecord(QStringLiteral("none")).gotNum, 0);
    QCOMPARE(rain.data(rain.index(0, 0)).toString(), QStringLiteral("r"));
    QVERIFY(!rain.data(rain.index(0, 0), Qt::UserRole).isValid());
}

void TstModels::voteRecords()
{
    VoteRecordDataModel model;
    const auto tester = checkedModel(&model);
    VoteRecordData vote;
    vote.voteId = QStringLiteral("v1");
    vote.options.resize(2);
    model.appendData(vote);
    vote.voteId = QStringLiteral("v2");
    model.appendData(vote);
    QVERIFY(model.containsId(QStringLiteral("v1")));
    QVERIFY(!model.containsId(QStringLiteral("v3")));
    // lastId follows the order of appending: "v2" was added after "v1".
    QCOMPARE(model.lastId(), QStringLiteral("v2"));
    QCOMPARE(model.getRecord(QStringLiteral("v1")).options.size(), 2);
    QVERIFY(model.getRecord(QStringLiteral("v9")).options.isEmpty());
}

void TstModels::prankInsertBefore()
{
    vNewPrankModel model;
    const auto tester = checkedModel(&model);
    QSignalSpy changed(&model, &vNewPrankModel::ItemChanged);
    const auto prank = [](const QString& id) {
        NewPrankInfo info;
        info.id = id;
        return info;
    };
    // An empty second argument appends. Next, "a" goes before "b", and "c" names an id that is not
    // there and falls back to the end, which gives a, b, c.
    model.insertPrank(prank(QStringLiteral("b")), QString());
    model.insertPrank(prank(QStringLiteral("a")), QStringLiteral("b"));
    model.insertPrank(prank(QStringLiteral("c")), QStringLiteral("missing"));
    // A record with an empty id is refused and emits nothing, so four calls make three ItemChanged
    // signals.
    model.insertPrank(prank(QString()), QString());
    QCOMPARE(changed.count(), 3);
    QStringList ids;
    for (const NewPrankInfo& row : model.getList())
        ids << row.id;
    QCOMPARE(ids, (QStringList { "a", "b", "c" }));

    // Popular and recommended records live in side lists beside the rows; clear has to empty all
    // three.
    model.appendPopular(prank(QStringLiteral("p")));
    model.appendRecommend(prank(QStringLiteral("r")));
    QCOMPARE(model.popularList().size(), 1);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(model.popularList().isEmpty());
    QVERIFY(model.recommendList().isEmpty());
}

namespace {
// A model of the ids "a" to "e" for the operations below.
QStringList prankIds(const vNewPrankModel& model)
{
    // The ids are read through count and getPrankAt, so a comparison also covers the access by
    // row.
    QStringList ids;
    for (int row = 0; row < model.count(); ++row)
        ids << model.getPrankAt(row).id;
    return ids;
}

NewPrankInfo prankRecord(const QString& id, int giftNum = 0)
{
    NewPrankInfo info;
    info.id = id;
    info.giftNum = giftNum;
    return info;
}
} // namespace

// The meaning of "second" depends on the operation: the id to insert before, or the partner of a
// swap; remove and update ignore it. "changes" is the expected number of ItemChanged signals,
// counted after the five starting rows are in.
void TstModels::prankOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("changes");
    QTest::newRow("insert before the third row") << "insert"
                                                 << "x"
                                                 << "c" << QStringList { "a", "b", "x", "c", "d", "e" } << 1;
    QTest::newRow("insert before an unknown id") << "insert"
                                                 << "x"
                                                 << "zz" << QStringList { "a", "b", "c", "d", "e", "x" } << 1;
    QTest::newRow("insert an empty id") << "insert"
                                        << ""
                                        << "c" << QStringList { "a", "b", "c", "d", "e" } << 0;
    QTest::newRow("remove") << "remove"
                            << "b"
                            << "" << QStringList { "a", "c", "d", "e" } << 1;
    QTest::newRow("remove an unknown id") << "remove"
                                          << "zz"
                                          << "" << QStringList { "a", "b", "c", "d", "e" } << 0;
    // The rows 3 and 0 change places and those between them stay: a b c d e becomes d b c a e.
    QTest::newRow("swap apart") << "swap"
                                << "d"
                                << "a" << QStringList { "d", "b", "c", "a", "e" } << 1;
    // Neighbours are a case of their own because in Qt's row moves the target row is counted
    // before the move, which makes adjacent moves easy to get wrong.
    QTest::newRow("swap neighbours") << "swap"
                                     << "b"
                                     << "c" << QStringList { "a", "c", "b", "d", "e" } << 1;
    // Swapping a row with itself leaves the order as it was, yet it counts as a success and emits
    // one ItemChanged.
    QTest::newRow("swap with itself") << "swap"
                                      << "c"
                                      << "c" << QStringList { "a", "b", "c", "d", "e" } << 1;
    QTest::newRow("swap an unknown id") << "swap"
                                        << "a"
                                        << "zz" << QStringList { "a", "b", "c", "d", "e" } << 0;
    // An update alters a record in place. It is announced by dataChanged, and ItemChanged stays at
    // 0.
    QTest::newRow("update") << "update"
                            << "c"
                            << "" << QStringList { "a", "b", "c", "d", "e" } << 0;
}

// Every change passes the model tester; ItemChanged follows the rows' gains,
// losses and moves only.
void TstModels::prankOperations()
{
    QFETCH(QString, operation);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QStringList, ids);
    QFETCH(int, changes);
    vNewPrankModel model;
    const auto tester = checkedModel(&model);
    for (const char* id : { "a", "b", "c", "d", "e" })
        model.insertPrank(prankRecord(QLatin1String(id)), QString());
    // Both spies start after the five inserts, so they count the tested operation alone.
    QSignalSpy changed(&model, &vNewPrankModel::ItemChanged);
    QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);
    if (operation == QLatin1String("insert")) {
        model.insertPrank(prankRecord(first), second);
    } else if (operation == QLatin1String("remove")) {
        model.removePrank(first);
    } else if (operation == QLatin1String("swap")) {
        // The return value has to agree with the signal: true when one ItemChanged is expected,
        // false for an unknown id.
        QCOMPARE(model.swapPranks(first, second), changes == 1);
    } else {
        model.updatePrank(prankRecord(first, 7));
        QCOMPARE(model.getPrankById(first).giftNum, 7);
        QCOMPARE(dataChanged.count(), 1);
    }
    QCOMPARE(prankIds(model), ids);
    QCOMPARE(changed.count(), changes);
}

// Out-of-range rows and unknown ids give default records; only the display
// role holds the record; the side list of any type but 1 is the recommend list.
void TstModels::prankLookups()
{
    vNewPrankModel model;
    const auto tester = checkedModel(&model);
    model.insertPrank(prankRecord(QStringLiteral("a"), 2), QString());
    // With one row, -1 and 1 are the nearest rows outside the range on either side.
    QCOMPARE(model.getPrankAt(-1), NewPrankInfo());
    QCOMPARE(model.getPrankAt(1), NewPrankInfo());
    QCOMPARE(model.getPrankById(QString()), NewPrankInfo());
    QCOMPARE(model.indexOfPrank(QStringLiteral("zz")), -1);
    QCOMPARE(model.data(model.index(0), Qt::DisplayRole).value<NewPrankInfo>().giftNum, 2);
    QVERIFY(!model.data(model.index(0), Qt::DecorationRole).isValid());
    QVERIFY(!model.data(model.index(0), Qt::EditRole).isValid());
    model.appendPopular(prankRecord(QStringLiteral("p")));
    model.appendRecommend(prankRecord(QStringLiteral("r")));
    for (const int type : { 0, 2, 5 })
        QCOMPARE(model.prankListByType(type).first().id, QStringLiteral("r"));
    QCOMPARE(model.prankListByType(1).first().id, QStringLiteral("p"));
    // Clearing a filled model emits no ItemChanged, unlike removing a row. A listener that must
    // notice a clear needs another signal, such as the model's reset.
    QSignalSpy changed(&model, &vNewPrankModel::ItemChanged);
    model.clear();
    QVERIFY(model.isEmpty());
    QVERIFY(model.popularList().isEmpty() && model.recommendList().isEmpty());
    QCOMPARE(changed.count(), 0);
}

// One model with its append and clear, driven through the model tester.
struct ModelCase
{
    // Returns a new model that the caller owns; the test puts it into a unique_ptr.
    std::function<QAbstractItemModel*()> make;
    // The int is a seed for the record to append, not a row number. The model must come from the
    // make of the same case, as it is cast to that case's type without a check.
    std::function<void(QAbstractItemModel*, int)> append;
    std::function<void(QAbstractItemModel*)> clear;
};
// Needed so that a ModelCase can travel through a QVariant, which is how addColumn and QFETCH pass
// values from the table to the test.
Q_DECLARE_METATYPE(ModelCase)

template <class M, class R> ModelCase modelCase(std::function<R(int)> record)
{
    // The base class has neither appendData nor clear, so the concrete type M is bound here and
    // the test can treat all models alike. The record maker is captured by value because the case
    // outlives the function that built it.
    return { [] { return new M; },
             [record](QAbstractItemModel* model, int i) { static_cast<M*>(model)->appendData(record(i)); },
             [](QAbstractItemModel* model) { static_cast<M*>(model)->clear(); } };
}

void TstModels::clearAnnouncesAReset_data()
{
    QTest::addColumn<ModelCase>("model");
    // Different seeds give different ids. That matters for the search model, which would drop a
    // repeated id and miss the expected three rows.
    const auto id = [](int i) { return QStringLiteral("id%1").arg(i); };
    QTest::newRow("fans") << modelCase<VFansModel, FansInfo>([id](int i) { return fan(id(i), i, i); });
    QTest::newRow("follows") << modelCase<VFollowAnchorInfoModel, VFollowAnchorInfo>([id](int i) {
        VFollowAnchorInfo info;
        info.anchorId = id(i);
        return info;
    });
    QTest::newRow("messages") << modelCase<VMessageModel, MessageInfo>([id](int i) {
        MessageInfo info;
        info.id = id(i);
        return info;
    });
    // The ranks start at 10 so that the seeds 0, 1 and 2 become 10, 11 and 12 and each makes a
    // row. Using the seed as rank would send those records to the top map and leave no rows.
    QTest::newRow("tyrant rank") << modelCase<VTyrantRankModel, TyrantRankInfo>(
        [id](int i) { return rankEntry(10 + i, id(i)); });
    QTest::newRow("rain") << modelCase<RedEnvelopeRainDataModel, RedEnvelopeRainData>([id](int i) {
        RedEnvelopeRainData data;
        data.userId = id(i);
        return data;
    });
    QTest::newRow("search") << modelCase<VSearchUserInfoModel, VSearchUserInfo>([id](int i) {
        VSearchUserInfo info;
        info.userId = id(i);
        return info;
    });
    QTest::newRow("votes") << modelCase<VoteRecordDataModel, VoteRecordData>([id](int i) {
        VoteRecordData vote;
        vote.voteId = id(i);
        return vote;
    });
}

void TstModels::clearAnnouncesAReset()
{
    QFETCH(ModelCase, model);
    // Declared before the tester, so it is destroyed after it and the tester never outlives its
    // model.
    const std::unique_ptr<QAbstractItemModel> owned(model.make());
    const auto tester = checkedModel(owned.get());
    for (int i = 0; i < 3; ++i)
        model.append(owned.get(), i);
    QCOMPARE(owned->rowCount(), 3);
    QSignalSpy reset(owned.get(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(owned.get(), &QAbstractItemModel::rowsInserted);
    model.clear(owned.get());
    // Exactly one reset is expected: none would leave views with stale rows, and more would make
    // them rebuild for nothing.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(owned->rowCount(), 0);
    model.append(owned.get(), 7);
    QCOMPARE(inserted.count(), 1);
    // The arguments of rowsInserted are parent, first and last. The first row after a clear has to
    // be announced at 0; a 3 here would mean that the old rows were still counted.
    QCOMPARE(inserted.first().at(1).toInt(), 0);
    QCOMPARE(owned->rowCount(), 1);
}

void TstModels::fansSortKeepsSelection()
{
    // A signal spy can record the arguments of layoutChanged only if their types are known to the
    // meta-type system.
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    VFansModel model;
    const auto tester = checkedModel(&model);
    model.appendData(fan(QStringLiteral("a"), 5, 1));
    model.appendData(fan(QStringLiteral("b"), 9, 0));
    model.appendData(fan(QStringLiteral("c"), 5, 3));
    // A persistent index follows its record only if the model moves it during the sort. "a" starts
    // in row 0 and ends in row 2, behind b with 9 and c with more days; an index left behind would
    // show "b".
    const QPersistentModelIndex selected = model.index(0, 0);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    model.sortData();
    QCOMPARE(layout.count(), 1);
    QCOMPARE(selected.row(), 2);
    QCOMPARE(selected.data().value<FansInfo>().userId, QStringLiteral("a"));
}

void TstModels::unionGradeListIsAReset()
{
    VUnionGradeModel model;
    const auto tester = checkedModel(&model);
    QVector<UnionGradeInfo> three(3);
    model.setGradeList(three, true);
    QCOMPARE(model.rowCount(), 3);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QVector<UnionGradeInfo> one(1);
    // The flag is false and the model resets all the same, with no row inserts. The flag is passed
    // on in the grade signal and does not choose how the rows are replaced.
    model.setGradeList(one, false);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(inserted.count(), 0);
}

void TstModels::voteLastIdOfEmptyModel()
{
    VoteRecordDataModel model;
    // Asking for the last id must work without rows, both before the first append and after a
    // clear, and gives an empty string.
    QVERIFY(model.lastId().isEmpty());
    VoteRecordData vote;
    vote.voteId = QStringLiteral("v1");
    model.appendData(vote);
    QCOMPARE(model.lastId(), QStringLiteral("v1"));
    model.clear();
    QVERIFY(model.lastId().isEmpty());
}

// The test class is declared in this source file, so its moc output has to be included here as
// well; without it the Q_OBJECT members have no definition.
CV_TEST_GUILESS_MAIN(TstModels)
#include "tst_models.moc"
