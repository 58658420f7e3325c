// The gift manager's package against the local server: goods and the cupid
// activity's timed gifts, overlapping and failed reloads, lowering a count,
// and the free-gift allowance.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "GiftSessionServer.h"
#include "stCooldownGiftData.h"
#include "VBagGoodsInfo.h"
#include "VDevBagCommands.h"
#include "VDevEconomy.h"
#include "VDevServer.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTime>

#include <memory>

// Drives the vGiftManager singleton through request and reply round trips and compares its list,
// its signals and its log with expected text. init() starts a session on a new VDevServer, and the
// tests plant goods, cupid gifts or faults there before they call the manager. reload() waits for
// the signal of a reload that succeeds. Tests that expect no signal wait until the request has
// reached the server and then call drained(), so a count of zero means the replies were handled,
// not that they were still on the way. List entries are compared as one-line strings from
// packageLine(), so a mismatch shows eight fields at once.
Q_DECLARE_METATYPE(VDevEconomy::Goods)

namespace {

// An upper bound only: the waits return as soon as their signal or condition arrives, so a passing
// run does not take this long.
constexpr int kPackageWaitMs = 30000;
const QString kPackageUser = QStringLiteral("10001");
// These command names serve twice: to count the requests the server received and to choose the
// command that setFault() makes fail.
const QString kListProp = QStringLiteral("BagCmd.listProp");
const QString kCupid = QStringLiteral("ActivityCmd.getCupidByUserId");
const QString kFreeGift = QStringLiteral("BagCmd.getFreeGiftData");

// With hasStatus false the status passed here must not reach the client: the "status absent" row
// passes 1 and expects 0 in the entry.
VDevEconomy::Goods packageGoods(const QString& goodsId, int num, qint64 remainMs, int status = 1, bool hasStatus = true)
{
    VDevEconomy::Goods goods;
    goods.goodsId = goodsId;
    goods.goodsType = 1;
    goods.num = num;
    goods.remainTimeMs = remainMs;
    goods.status = status;
    goods.hasStatus = hasStatus;
    return goods;
}

// validMs goes in as a double because that is how JSON holds numbers; the values used here lie far
// below 2^53, so they stay exact.
QJsonObject packageCupid(const QString& giftId, int type, qint64 validMs, int status)
{
    return { { QStringLiteral("giftId"), giftId },
             { QStringLiteral("type"), type },
             { QStringLiteral("coolingTime"), 300 },
             { QStringLiteral("validTime"), double(validMs) },
             { QStringLiteral("status"), status } };
}

// key|goodsId|num|remainTime|goodsType|status|giftCanUse|timed
QString packageLine(const VBagGoodsInfo& info)
{
    // The two-string arg() fills %1 and %2 in one pass; each later arg() fills the lowest marker
    // left, so the order of the calls must follow the field order given above.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(info.key, info.goodsId)
        .arg(info.num)
        .arg(info.remainTime)
        .arg(info.goodsType)
        .arg(info.status)
        .arg(info.giftCanUse)
        .arg(info.isTimedGift ? QStringLiteral("timed") : QStringLiteral("goods"));
}

// Keeps the order of the list, so comparing the result also checks where the timed gifts stand.
QStringList packageLines(const QVector<VBagGoodsInfo>& goods)
{
    QStringList lines;
    for (const VBagGoodsInfo& info : goods)
        lines << packageLine(info);
    return lines;
}

} // namespace

// Qt Test runs the private slots as tests and takes the rows for a slot from its _data partner. As
// the class with Q_OBJECT is defined in a .cpp, the .moc include at the end of the file is
// required.
class TstGiftPackage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void goodsRead_data();
    void goodsRead();
    void timedGiftsInFront();
    void cupidWithoutMessageStillAnswers();
    void cupidOfAnotherUserRefused();
    void overlappingReloadsDoNotMix();
    void failedReload_data();
    void failedReload();
    void minusPackage_data();
    void minusPackage();
    void freeGiftData_data();
    void freeGiftData();
    void freeGiftManagerGone();

private:
    // One reload of the singleton, waited for; false when it did not answer.
    bool reload(const QString& giftId = QString());
    // Every reply sent so far has reached its continuations.
    bool drained();

    // Replaced in init() and released in cleanup(), so goods, faults and recorded requests do not
    // carry over from one data row to the next.
    std::unique_ptr<VDevServer> m_server;
};

void TstGiftPackage::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(startGiftSession(*m_server, kPackageUser));
    // Starts without timed gifts, so a test sees only those it plants itself.
    VDevBagCommands::setCupid(*m_server, kPackageUser, {});
    vGiftManager::getInstance();
    // Comes last, after the session start and the first use of the manager, because the tests
    // expect exact request counts such as one BagCmd.listProp.
    m_server->clearRequests();
}

void TstGiftPackage::cleanup()
{
    m_server.reset();
    // The manager is a singleton; without this reset the next test would begin with the list left
    // by this one.
    VInstanceOwner::resetAll();
}

bool TstGiftPackage::reload(const QString& giftId)
{
    // The spy must exist before the call, or an early signal would be missed.
    QSignalSpy updated(vGiftManager::getInstance(), &vGiftManager::sigBagGoodsInfoUpdate);
    vGiftManager::getInstance()->updateBagGoodsInfo(giftId);
    // Checks the id as well as the arrival: the signal has to carry back the very id given to
    // updateBagGoodsInfo(), which is an empty string for a plain reload.
    return updated.wait(kPackageWaitMs) && updated.first().first().toString() == giftId;
}

bool TstGiftPackage::drained()
{
    // Replies come back in the order they were asked for.
    QSignalSpy answered(vGiftManager::getInstance(), &vGiftManager::sigGiftBoxInfoUpdate);
    // This request serves as a marker. It is sent after the ones under test, so once its own
    // signal arrives, the earlier replies have been delivered too. Call it only after the request
    // under test has been seen at the server; a follow-up request that is sent later is not
    // covered.
    vGiftManager::getInstance()->updateGiftBoxs();
    return answered.wait(kPackageWaitMs);
}

void TstGiftPackage::goodsRead_data()
{
    // QList of a type becomes a metatype by itself once the element type is declared, which is why
    // only VDevEconomy::Goods is declared at the top.
    QTest::addColumn<QList<VDevEconomy::Goods>>("goods");
    QTest::addColumn<QStringList>("lines");
    // The key is the goods id followed by the status: G02 without a status reads as 0 and gives
    // "G020", while G05 with status 1 gives "G051" in the next row.
    QTest::newRow("status absent") << QList<VDevEconomy::Goods> { packageGoods(QStringLiteral("G02"), 3, 60000, 1,
                                                                               false) }
                                   << QStringList { QStringLiteral("G020|G02|3|60|1|0|1|goods") };
    // 1999 ms becomes 1 s and -1500 ms becomes -1 s; rounding down would give -2 for the second.
    QTest::newRow("milliseconds truncated toward zero")
        << QList<VDevEconomy::Goods> { packageGoods(QStringLiteral("G05"), 1, 1999),
                                       packageGoods(QStringLiteral("G07"), 1, -1500) }
        << QStringList { QStringLiteral("G051|G05|1|1|1|1|1|goods"), QStringLiteral("G071|G07|1|-1|1|1|1|goods") };
    // The status in the key keeps the two stacks of one id apart: exp_card_1000 and exp_card_1001.
    QTest::newRow("one id, two statuses")
        << QList<VDevEconomy::Goods> { packageGoods(QStringLiteral("exp_card_100"), 2, 0, 0),
                                       packageGoods(QStringLiteral("exp_card_100"), 1, 0, 1) }
        << QStringList { QStringLiteral("exp_card_1000|exp_card_100|2|0|1|0|1|goods"),
                         QStringLiteral("exp_card_1001|exp_card_100|1|0|1|1|1|goods") };
    // An empty package is still an answer: reload() must get its signal although there is nothing
    // to list.
    QTest::newRow("empty package") << QList<VDevEconomy::Goods> {} << QStringList {};
}

// The goods come in reply order with their key, seconds and status.
void TstGiftPackage::goodsRead()
{
    QFETCH(QList<VDevEconomy::Goods>, goods);
    QFETCH(QStringList, lines);
    VDevEconomy::setGoodsOf(*m_server, kPackageUser, goods);
    // The id is only handed back with the signal and does not filter the list: the rows without
    // any G02 expect their full package as well.
    QVERIFY(reload(QStringLiteral("G02")));
    QCOMPARE(packageLines(vGiftManager::getInstance()->getBagGoodsInfo()), lines);
    QCOMPARE(m_server->requests(kListProp).size(), 1);
    const QList<VDevRequest> cupid = m_server->requests(kCupid);
    // One reload asks once for the goods and once for the cupid gifts, the latter with the user's
    // id.
    QCOMPARE(cupid.size(), 1);
    QCOMPARE(cupid.first().message->stringValue(QStringLiteral("userId")), kPackageUser);
}

// Types 1, 2, 1: the two timed gifts go in front of the goods, the later first.
void TstGiftPackage::timedGiftsInFront()
{
    VDevEconomy::setGoodsOf(*m_server, kPackageUser, { packageGoods(QStringLiteral("G02"), 20, 5000) });
    // The type 2 gift is dropped. The others get goods type 1001, an empty key and number 0, and
    // the server's status lands in giftCanUse, as the -1 of G07 shows. validTime is cut to
    // seconds, 4102444800999 to 4102444800.
    VDevBagCommands::setCupid(*m_server, kPackageUser,
                              { packageCupid(QStringLiteral("G100"), 1, Q_INT64_C(4102444800999), 1),
                                packageCupid(QStringLiteral("G03"), 2, Q_INT64_C(4102444800000), 1),
                                packageCupid(QStringLiteral("G07"), 1, Q_INT64_C(1700000000000), -1) });
    QVERIFY(reload());
    const QVector<VBagGoodsInfo>& goods = vGiftManager::getInstance()->getBagGoodsInfo();
    QCOMPARE(packageLines(goods),
             (QStringList { QStringLiteral("|G07|0|1700000000|1001|0|-1|timed"),
                            QStringLiteral("|G100|0|4102444800|1001|0|1|timed"),
                            QStringLiteral("G021|G02|20|5|1|1|1|goods") }));
    // Unlike validTime, coolingTime is taken over unscaled: 300 stays 300.
    QCOMPARE(goods.at(0).coolingTime, Q_INT64_C(300));
}

void TstGiftPackage::cupidWithoutMessageStillAnswers()
{
    VDevEconomy::setGoodsOf(*m_server, kPackageUser, { packageGoods(QStringLiteral("G02"), 2, 0) });
    VDevBagCommands::setCupid(*m_server, kPackageUser, { packageCupid(QStringLiteral("G100"), 1, 0, 1) });
    // A reply without a message counts as an answer with no timed gifts, so the signal still
    // comes. A refused reply is handled differently, see failedReload().
    VDevBagCommands::setFault(*m_server, kCupid, VDevBagCommands::NoMessage);
    QVERIFY(reload(QStringLiteral("G02")));
    QCOMPARE(packageLines(vGiftManager::getInstance()->getBagGoodsInfo()),
             QStringList { QStringLiteral("G021|G02|2|0|1|1|1|goods") });
}

// The server tells the cupid gifts of the session's user only.
void TstGiftPackage::cupidOfAnotherUserRefused()
{
    VDevBagCommands::setCupid(*m_server, kPackageUser, { packageCupid(QStringLiteral("G100"), 1, 0, 1) });
    // The other user has a gift too, so the check for timed gifts below would notice if the server
    // handed it out.
    VDevBagCommands::setCupid(*m_server, QStringLiteral("10010"), { packageCupid(QStringLiteral("G07"), 1, 0, 1) });
    // Changes only the id the client sends; the session on the server still belongs to 10001.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10010"));
    QSignalSpy updated(vGiftManager::getInstance(), &vGiftManager::sigBagGoodsInfoUpdate);
    CvLogCapture log;
    vGiftManager::getInstance()->updateBagGoodsInfo(QString());
    // No signal is expected, so the test waits for the second request of the reload. It arrives
    // only after the goods reply was handled, and drained() then covers the refusal.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kCupid).size(), 1, kPackageWaitMs);
    QVERIFY(drained());
    QCOMPARE(updated.count(), 0);
    // The goods stay, without the refused timed gifts.
    for (const VBagGoodsInfo& info : vGiftManager::getInstance()->getBagGoodsInfo())
        QVERIFY(!info.isTimedGift);
    QVERIFY2(log.joined().contains(QStringLiteral("vGiftManager::updateBagGoodsInfo unknow error")),
             qPrintable(log.joined()));
}

// Two reloads in flight each fill the one list and answer their own gift id;
// the timed gifts are put in front once, by the reload whose goods the list holds.
void TstGiftPackage::overlappingReloadsDoNotMix()
{
    vGiftManager* gifts = vGiftManager::getInstance();
    // Fills the list with goods that neither later reload returns, so leftovers of an older list
    // would show up in the final comparison.
    VDevEconomy::setGoodsOf(*m_server, kPackageUser, { packageGoods(QStringLiteral("G09"), 1, 0) });
    QVERIFY(reload());
    m_server->clearRequests();

    VDevEconomy::setGoodsOf(*m_server, kPackageUser, { packageGoods(QStringLiteral("G02"), 20, 0) });
    VDevBagCommands::setCupid(*m_server, kPackageUser, { packageCupid(QStringLiteral("G100"), 1, 0, 1) });
    // The delay holds the first reload between its goods reply and its cupid reply, which is the
    // gap the second reload has to fall into.
    VDevBagCommands::setSlowCupid(*m_server, true);
    QSignalSpy updated(gifts, &vGiftManager::sigBagGoodsInfoUpdate);
    gifts->updateBagGoodsInfo(QStringLiteral("G02"));
    // The cupid request shows that the first reload has already read its goods (20 of G02).
    // Changing the goods earlier could let both reloads read the same package.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kCupid).size(), 1, kPackageWaitMs);
    VDevEconomy::setGoodsOf(*m_server, kPackageUser,
                            { packageGoods(QStringLiteral("G02"), 19, 0), packageGoods(QStringLiteral("G05"), 1, 0) });
    gifts->updateBagGoodsInfo(QString());
    QTRY_COMPARE_WITH_TIMEOUT(updated.count(), 2, kPackageWaitMs);
    QCOMPARE(updated.at(0).first().toString(), QStringLiteral("G02"));
    QCOMPARE(updated.at(1).first().toString(), QString());
    QCOMPARE(m_server->requests(kCupid).size(), 2);
    // The list holds the second reload's goods, 19 of G02 and one G05, with G100 once. Goods
    // appended instead of replaced, or timed gifts added by both reloads, would make it longer.
    const QStringList after { QStringLiteral("|G100|0|0|1001|0|1|timed"), QStringLiteral("G021|G02|19|0|1|1|1|goods"),
                              QStringLiteral("G051|G05|1|0|1|1|1|goods") };
    QCOMPARE(packageLines(gifts->getBagGoodsInfo()), after);
    VDevBagCommands::setSlowCupid(*m_server, false);
}

void TstGiftPackage::failedReload_data()
{
    QTest::addColumn<QString>("command");
    // The fault travels as an int, so the enum needs no metatype declaration; failedReload() casts
    // it back.
    QTest::addColumn<int>("fault");
    QTest::addColumn<QStringList>("left"); // the list after the failed reload; "before": unchanged
    const QStringList before { QStringLiteral("before") };
    QTest::newRow("goods refused") << kListProp << int(VDevBagCommands::Refused) << before;
    QTest::newRow("goods without a message") << kListProp << int(VDevBagCommands::NoMessage) << QStringList();
    QTest::newRow("cupid refused") << kCupid << int(VDevBagCommands::Refused)
                                   << QStringList { QStringLiteral("G051|G05|1|0|1|1|1|goods") };
}

// A refused goods reply leaves the list; a goods reply without message empties
// it; a refused cupid reply leaves the new goods without timed gifts. None emits.
void TstGiftPackage::failedReload()
{
    QFETCH(QString, command);
    QFETCH(int, fault);
    QFETCH(QStringList, left);
    vGiftManager* gifts = vGiftManager::getInstance();
    VDevEconomy::setGoodsOf(*m_server, kPackageUser, { packageGoods(QStringLiteral("G02"), 20, 0) });
    VDevBagCommands::setCupid(*m_server, kPackageUser, { packageCupid(QStringLiteral("G100"), 1, 0, 1) });
    QVERIFY(reload());
    const QStringList before = packageLines(gifts->getBagGoodsInfo());
    // Makes sure that both the goods and the timed gift were loaded; otherwise an unchanged list
    // would prove little.
    QCOMPARE(before.size(), 2);

    // The new goods differ from the old ones, so the list left behind tells whether the goods
    // reply was applied before the failure.
    VDevEconomy::setGoodsOf(*m_server, kPackageUser, { packageGoods(QStringLiteral("G05"), 1, 0) });
    VDevBagCommands::setFault(*m_server, command, VDevBagCommands::Fault(fault));
    m_server->clearRequests();
    QSignalSpy updated(gifts, &vGiftManager::sigBagGoodsInfoUpdate);
    CvLogCapture log;
    gifts->updateBagGoodsInfo(QStringLiteral("G05"));
    // Waits for the command that fails. For the cupid row this request goes out after the goods
    // reply, so drained() must not be called before it has been seen.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(command).size(), 1, kPackageWaitMs);
    QVERIFY(drained());
    QCOMPARE(updated.count(), 0);
    QCOMPARE(packageLines(gifts->getBagGoodsInfo()), left == QStringList { QStringLiteral("before") } ? before : left);
    // One line for the failure.
    QCOMPARE(log.joined().count(QStringLiteral("vGiftManager::updateBagGoodsInfo")), 1);
    QVERIFY2(log.joined().contains(QStringLiteral("vGiftManager::updateBagGoodsInfo unknow error")),
             qPrintable(log.joined()));
}

void TstGiftPackage::minusPackage_data()
{
    QTest::addColumn<QString>("goodsId");
    QTest::addColumn<int>("count");
    // nums holds the numbers left in the four entries planted by minusPackage(), which start as 2,
    // 1, 4, 0. An empty item means that no sigPackageItemUpdate is expected.
    QTest::addColumn<QStringList>("nums");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("listUpdate");
    // Two entries share the id: the first goes from 2 to 1, the second keeps its 1.
    QTest::newRow("first entry of the id only")
        << QStringLiteral("exp_card_100") << 1 << QStringList { "1", "1", "4", "0" }
        << QStringLiteral("exp_card_1000|exp_card_100|1|0|1|0|1|goods") << false;
    // 5 is more than the 4 held, so nothing is taken, not even a part; the item signal is still
    // sent, with the unchanged 4.
    QTest::newRow("count larger than held") << QStringLiteral("G02") << 5 << QStringList { "2", "1", "4", "0" }
                                            << QStringLiteral("G021|G02|4|0|1|1|1|goods") << false;
    QTest::newRow("last one taken") << QStringLiteral("G02") << 4 << QStringList { "2", "1", "0", "0" }
                                    << QStringLiteral("G021|G02|0|0|1|1|1|goods") << true;
    // Nothing is lowered here either, but the entry stands at 0, and that alone is enough for the
    // list signal.
    QTest::newRow("none left, count larger") << QStringLiteral("G05") << 1 << QStringList { "2", "1", "4", "0" }
                                             << QStringLiteral("G051|G05|0|0|1|1|1|goods") << true;
    QTest::newRow("unknown id") << QStringLiteral("G09") << 1 << QStringList { "2", "1", "4", "0" } << QString()
                                << false;
    QTest::newRow("empty id") << QString() << 1 << QStringList { "2", "1", "4", "0" } << QString() << false;
}

// Lowers the first entry of the id when it holds enough, tells its buttons,
// and tells the panel when it ran out; the entry stays until the next reload.
void TstGiftPackage::minusPackage()
{
    QFETCH(QString, goodsId);
    QFETCH(int, count);
    QFETCH(QStringList, nums);
    QFETCH(QString, item);
    QFETCH(bool, listUpdate);
    vGiftManager* gifts = vGiftManager::getInstance();
    VDevEconomy::setGoodsOf(*m_server, kPackageUser,
                            { packageGoods(QStringLiteral("exp_card_100"), 2, 0, 0),
                              packageGoods(QStringLiteral("exp_card_100"), 1, 0, 1),
                              packageGoods(QStringLiteral("G02"), 4, 0), packageGoods(QStringLiteral("G05"), 0, 0) });
    QVERIFY(reload());
    m_server->clearRequests();
    QSignalSpy items(gifts, &vGiftManager::sigPackageItemUpdate);
    QSignalSpy lists(gifts, &vGiftManager::sigBagGoodsInfoUpdate);
    CvLogCapture log;
    // The results are read straight after the call without waiting: the list is lowered and both
    // signals are sent before it returns.
    gifts->minusPackage(goodsId, count);
    QStringList held;
    for (const VBagGoodsInfo& info : gifts->getBagGoodsInfo())
        held << QString::number(info.num);
    QCOMPARE(held, nums);
    QCOMPARE(items.count(), item.isEmpty() ? 0 : 1);
    if (!item.isEmpty())
        QCOMPARE(packageLine(items.first().first().value<VBagGoodsInfo>()), item);
    QCOMPARE(lists.count(), listUpdate ? 1 : 0);
    if (listUpdate)
        QCOMPARE(lists.first().first().toString(), QString());
    // The log line is expected in every row, also for an unknown or empty id.
    QVERIFY2(log.joined().contains(QStringLiteral("vGiftManager::minusPackage")), qPrintable(log.joined()));
    QVERIFY(m_server->requests().isEmpty());
}

void TstGiftPackage::freeGiftData_data()
{
    QTest::addColumn<int>("fault");
    // sends is the number of free gifts taken before the question. The day's allowance is 10, so 3
    // sends leave 7, and 12 leave 0 rather than -2.
    QTest::addColumn<int>("sends");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<int>("count");
    QTest::newRow("a fresh day") << int(VDevBagCommands::NoFault) << 0 << true << QStringLiteral("G100") << 10;
    QTest::newRow("after three free sends")
        << int(VDevBagCommands::NoFault) << 3 << true << QStringLiteral("G100") << 7;
    QTest::newRow("used up") << int(VDevBagCommands::NoFault) << 12 << true << QStringLiteral("G100") << 0;
    // A message without fields is an answer and gives an empty id and zeros; a reply with no
    // message at all is a failure and sends no signal.
    QTest::newRow("fields absent") << int(VDevBagCommands::Empty) << 0 << true << QString() << 0;
    QTest::newRow("refused") << int(VDevBagCommands::Refused) << 0 << false << QString() << 0;
    QTest::newRow("no message") << int(VDevBagCommands::NoMessage) << 0 << false << QString() << 0;
}

// The allowance left today and its renewal in server milliseconds; failures
// are only logged.
void TstGiftPackage::freeGiftData()
{
    QFETCH(int, fault);
    QFETCH(int, sends);
    QFETCH(bool, answered);
    QFETCH(QString, giftId);
    QFETCH(int, count);
    // Uses up the allowance on the server and checks it on the way: sends 0 to 9 succeed, the 11th
    // and 12th are turned down.
    for (int send = 0; send < sends; ++send)
        QCOMPARE(VDevBagCommands::takeFreeGift(*m_server, kPackageUser), send < 10);
    VDevBagCommands::setFault(*m_server, kFreeGift, VDevBagCommands::Fault(fault));
    vGiftManager* gifts = vGiftManager::getInstance();
    QSignalSpy info(gifts, &vGiftManager::sigUpdateCooldownGiftInfo);
    CvLogCapture log;
    gifts->updateFreeGiftInfo();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kFreeGift).size(), 1, kPackageWaitMs);
    QVERIFY(drained());
    QCOMPARE(info.count(), answered ? 1 : 0);
    // Signal and log line exclude each other: exactly one of them is expected per request.
    QCOMPARE(log.joined().contains(QStringLiteral("vGiftManager::updateFreeGiftInfo 未知错误")), !answered);
    if (!answered)
        return;
    const auto data = info.first().first().value<stCooldownGiftData>();
    QCOMPARE(data.giftId, giftId);
    QCOMPARE(data.count, count);
    // With the fields absent there is no renewal time, so the midnight checks below would not
    // apply.
    if (fault == VDevBagCommands::Empty) {
        QCOMPARE(data.endTime, Q_INT64_C(0));
        return;
    }
    // The coming midnight on the server's clock.
    const qint64 nowMs = m_server->serverTimeMs();
    QVERIFY2(data.endTime > nowMs && data.endTime <= nowMs + 24 * 3600 * 1000,
             qPrintable(QString::number(data.endTime)));
    // fromMSecsSinceEpoch() converts to local time, so this is midnight in the time zone of the
    // machine running the test.
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(data.endTime).time(), QTime(0, 0));
}

// A manager gone before its reply logs nothing and touches nothing.
void TstGiftPackage::freeGiftManagerGone()
{
    // A separate instance, because drained() below still needs the singleton alive.
    auto gone = std::make_unique<vGiftManager>();
    CvLogCapture log;
    gone->updateFreeGiftInfo();
    // Destroyed before the event loop runs again, so the reply cannot have been delivered yet. The
    // request must reach the server all the same, and its reply then finds no manager.
    gone.reset();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kFreeGift).size(), 1, kPackageWaitMs);
    QVERIFY(drained());
    QVERIFY2(!log.joined().contains(QStringLiteral("updateFreeGiftInfo")), qPrintable(log.joined()));
}

CV_TEST_MAIN(TstGiftPackage)
#include "tst_giftpackage.moc"
