// The lucky-bag contents model against the local server: one fetch per bag,
// rows in reply order under the bag's id, a request for each call before the
// reply (the rows listed once), and a failure that leaves the bag to be asked
// again.
#include "CvTestMain.h"
#include "GiftBaseInfo.h"
#include "GiftSessionServer.h"
#include "VDevLuckyBagInfoCommands.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vLuckyBagModel.h"

#include <QAbstractItemModelTester>
#include <QObject>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVector>

#include <memory>

namespace {

constexpr int kBagModelWaitMs = 30000;
const QString kBagModelCommand = QStringLiteral("MyCmd.getLuckyBagInfo");
using BagGifts = QVector<VDevLuckyBagInfoCommands::Gift>;

// "bag/giftId:giftName" of every row, in row order.
QStringList bagModelRows(const vLuckyBagModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        const auto info = index.data(GiftBaseInfoRole).value<GiftBaseInfo>();
        rows << QStringLiteral("%1/%2:%3").arg(index.data(GiftBaseKeyRole).toString(), info.giftId, info.giftName);
    }
    return rows;
}

} // namespace

class TstLuckyBagModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowsOncePerBag_data();
    void rowsOncePerBag();
    void overlappingCallsEachAsk();
    void failureAsksAgain_data();
    void failureAsksAgain();

private:
    QStringList askedBags() const;

    std::unique_ptr<VDevServer> m_server;
};

void TstLuckyBagModel::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(startGiftSession(*m_server, QStringLiteral("10001")));
    m_server->clearRequests();
}

void TstLuckyBagModel::cleanup()
{
    m_server.reset();
    VInstanceOwner::resetAll();
}

QStringList TstLuckyBagModel::askedBags() const
{
    QStringList ids;
    for (const VDevRequest& request : m_server->requests(kBagModelCommand))
        ids << requestText(request, "luckyBagId");
    return ids;
}

void TstLuckyBagModel::rowsOncePerBag_data()
{
    QTest::addColumn<QString>("bagId");
    QTest::addColumn<bool>("setContents");
    QTest::addColumn<BagGifts>("contents");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("demo bag") << QStringLiteral("A125G07") << false << BagGifts {}
                              << QStringList { "A125G07/G01:棒棒糖", "A125G07/G02:玫瑰", "A125G07/G09:跑车" };
    QTest::newRow("gift without a name") << QStringLiteral("LB1") << true
                                         << BagGifts { { "G03", "" }, { "G05", "荧光棒" } }
                                         << QStringList { "LB1/G03:", "LB1/G05:荧光棒" };
    QTest::newRow("empty bag is cached too") << QStringLiteral("LB2") << true << BagGifts {} << QStringList {};
}

// The first call fetches and appends; showing the bag again asks nothing and adds nothing.
void TstLuckyBagModel::rowsOncePerBag()
{
    QFETCH(QString, bagId);
    QFETCH(bool, setContents);
    QFETCH(BagGifts, contents);
    QFETCH(QStringList, rows);
    if (setContents)
        VDevLuckyBagInfoCommands::setContents(*m_server, bagId, contents);
    QObject owner;
    auto* model = new vLuckyBagModel(&owner);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy updated(model, &vLuckyBagModel::sigLuckyBagUpdate);
    model->updateLuckyBag(bagId);
    QVERIFY(updated.wait(kBagModelWaitMs));
    QCOMPARE(updated.takeFirst().first().toString(), bagId);
    QCOMPARE(bagModelRows(*model), rows);
    QCOMPARE(askedBags(), QStringList { bagId });

    model->updateLuckyBag(bagId);
    QCOMPARE(updated.size(), 0);
    QCOMPARE(bagModelRows(*model), rows);
    QCOMPARE(askedBags(), QStringList { bagId });
}

// Each call before the bag's reply sends a request; the bag's gifts are listed
// once, and a call after a reply asks nothing.
void TstLuckyBagModel::overlappingCallsEachAsk()
{
    VDevLuckyBagInfoCommands::setSlow(*m_server, true);
    QObject owner;
    auto* model = new vLuckyBagModel(&owner);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy updated(model, &vLuckyBagModel::sigLuckyBagUpdate);
    model->updateLuckyBag(QStringLiteral("A163G07"));
    model->updateLuckyBag(QStringLiteral("A163G07"));
    model->updateLuckyBag(QStringLiteral("A125G10"));
    model->updateLuckyBag(QStringLiteral("A163G07"));
    QTRY_COMPARE_WITH_TIMEOUT(updated.size(), 4, kBagModelWaitMs);
    model->updateLuckyBag(QStringLiteral("A163G07"));
    QCOMPARE(askedBags(), (QStringList { "A163G07", "A163G07", "A125G10", "A163G07" }));
    QStringList rows = bagModelRows(*model);
    rows.sort();
    QCOMPARE(rows,
             (QStringList { "A125G10/G10:游艇", "A125G10/G11:城堡", "A125G10/G12:火箭", "A163G07/G03:么么哒",
                            "A163G07/G07:比心" }));
}

void TstLuckyBagModel::failureAsksAgain_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("refused") << int(VDevLuckyBagInfoCommands::kRefused);
    // A code that other requests show with a text of their own.
    QTest::newRow("plain failure code") << 2000;
}

// A refusal shows the server's text, caches nothing and adds no rows; the next call asks again.
void TstLuckyBagModel::failureAsksAgain()
{
    QFETCH(int, code);
    VDevLuckyBagInfoCommands::setRefused(*m_server, true, code);
    QObject owner;
    auto* model = new vLuckyBagModel(&owner);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy updated(model, &vLuckyBagModel::sigLuckyBagUpdate);
    QSignalSpy notices(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    model->updateLuckyBag(QStringLiteral("A163G09"));
    QVERIFY(notices.wait(kBagModelWaitMs));
    QCOMPARE(notices.takeFirst().first().toString(), QStringLiteral("福袋信息暂不可用"));
    QCOMPARE(updated.size(), 0);
    QCOMPARE(model->rowCount(), 0);

    VDevLuckyBagInfoCommands::setRefused(*m_server, false);
    model->updateLuckyBag(QStringLiteral("A163G09"));
    QVERIFY(updated.wait(kBagModelWaitMs));
    QCOMPARE(askedBags(), (QStringList { "A163G09", "A163G09" }));
    QCOMPARE(bagModelRows(*model), (QStringList { "A163G09/G08:钻戒", "A163G09/G11:城堡", "A163G09/G12:火箭" }));
    QCOMPARE(notices.size(), 0);
}

CV_TEST_MAIN(TstLuckyBagModel)
#include "tst_luckybagmodel.moc"
