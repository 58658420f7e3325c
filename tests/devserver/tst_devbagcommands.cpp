/*
 * Sends bag, gift and catalogue commands to a local server as a logged-in user and compares the
 * replies with the demo data. init() starts a server for the test row and cleanup() stops it, so
 * the state the tests change goes with it. A test logs in first, because the replies depend on
 * whose session asks. Where a command cannot bring about the state a test needs, such as a fault,
 * a used-up allowance or a full purse, the test sets it directly on m_server and then reads the
 * effect through a command.
 */
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "VDevBagCommands.h"
#include "VDevServer.h"
#include "VDevWallet.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QTime>
#include <QVariantMap>

#include <memory>

using namespace CvDevTest;

namespace {
// Holds no noble at the start, so one row can show its gifts locked and another can show them
// opened by a purchase.
const QString kBagViewer = QStringLiteral("10001");

// "giftId:open|locked" of every entry of an authority reply.
QStringList bagLocks(const KxServerResponse& reply)
{
    // The order of the reply is kept, and callers compare whole lists, so a reordered reply fails
    // too.
    QStringList locks;
    // A reply without a message gives an empty list, which fails the caller's comparison instead
    // of dereferencing a null pointer.
    if (!reply.pbMsg)
        return locks;
    for (const VProtoMsgPtr& gift : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list")))
        locks << gift->stringValue(QStringLiteral("giftId"))
                + (gift->boolValue(QStringLiteral("isLock")) ? QStringLiteral(":locked") : QStringLiteral(":open"));
    return locks;
}
} // namespace

// The package and catalogue answers of the local server: whose data they
// give, the free-gift allowance counted down, the noble locks and the faults.
class TstDevBagCommands : public QObject
{
    Q_OBJECT

private slots:
    // Runs once for the class, while init() and cleanup() run around every data row.
    void initTestCase() { initComlane(); }
    void init();
    void cleanup();

    void goodsOfTheSession();
    void cupidOfTheSessionOnly();
    void freeGiftCountsDown();
    void nobleGiftsLockedBelowTheirNoble_data();
    void nobleGiftsLockedBelowTheirNoble();
    void faults_data();
    void faults();

private:
    std::unique_ptr<VDevServer> m_server;
};

void TstDevBagCommands::init()
{
    // When this fails, Qt Test skips the test function, so the tests may use m_server without a
    // check of their own.
    m_server = startCommandServer();
    QVERIFY(m_server);
}

void TstDevBagCommands::cleanup()
{
    stopCommandServer(m_server);
}

// The session user's goods of economy.json; "status" only where the entry has one.
void TstDevBagCommands::goodsOfTheSession()
{
    QVERIFY(loginSession(QStringLiteral("10010"), QStringLiteral("demo5678")));
    const KxServerResponse reply = requestFields(QStringLiteral("BagCmd.listProp"), {});
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    QStringList goods;
    // Joins each entry into one text, so a single comparison covers ids, amounts, types and order.
    // "G02|3|1|1" is goods G02, num 3, goodsType 1, status "1". A missing status would show as
    // "-", which keeps it apart from an empty one.
    for (const VProtoMsgPtr& entry : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("goods")))
        goods << QStringLiteral("%1|%2|%3|%4")
                     .arg(entry->stringValue(QStringLiteral("goodsId")))
                     .arg(entry->intValue(QStringLiteral("num")))
                     .arg(entry->intValue(QStringLiteral("goodsType")))
                     .arg(entry->hasField(QStringLiteral("status")) ? entry->stringValue(QStringLiteral("status"))
                                                                    : QStringLiteral("-"));
    QCOMPARE(goods, (QStringList { "G02|3|1|1", "noble_trial_3|1|14|1", "invisible_card|1|24|1" }));
    // first() needs a list that is not empty; the comparison above has already proved three
    // entries.
    const VProtoMsgPtr first = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("goods")).first();
    QCOMPARE(first->intValue(QStringLiteral("remainTime")), Q_INT64_C(604800000));
}

void TstDevBagCommands::cupidOfTheSessionOnly()
{
    QVERIFY(loginSession(kBagViewer, QStringLiteral("demo1234")));
    const QString cupid = QStringLiteral("ActivityCmd.getCupidByUserId");
    const KxServerResponse own = requestFields(cupid, { { "userId", kBagViewer } });
    QCOMPARE(own.code, 1);
    QVERIFY(own.pbMsg);
    const QList<VProtoMsgPtr> info = own.pbMsg->getMutableRepeatedPtrField(QStringLiteral("info"));
    // The size is checked before at(0), which must not be called on an empty list.
    QCOMPARE(info.size(), 3);
    QCOMPARE(info.at(0)->stringValue(QStringLiteral("giftId")), QStringLiteral("G100"));
    // The value does not fit in 32 bits, so this also catches a narrowing on the way through the
    // message.
    QCOMPARE(info.at(0)->intValue(QStringLiteral("validTime")), Q_INT64_C(4102444800000));
    // The session is still that of 10001. 10010 is a real account, so the refusal comes from
    // asking for someone else and not from an unknown id.
    const KxServerResponse other = requestFields(cupid, { { "userId", QStringLiteral("10010") } });
    QCOMPARE(other.code, VDevBagCommands::kNotOwnUser);
}

// Each free send takes one of today's sends; the answer follows, renewing at midnight.
void TstDevBagCommands::freeGiftCountsDown()
{
    QVERIFY(loginSession(kBagViewer, QStringLiteral("demo1234")));
    // Asks over the command each time, so the first and last replies show what a client would see
    // before and after the sends.
    const auto freeGift = [] { return requestFields(QStringLiteral("BagCmd.getFreeGiftData"), {}); };
    KxServerResponse reply = freeGift();
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("freeGiftId")), QStringLiteral("G100"));
    QCOMPARE(reply.pbMsg->intValue(QStringLiteral("freeGiftNum")), qint64(10));
    const qint64 renewal = reply.pbMsg->intValue(QStringLiteral("freeGiftOverTime"));
    // Compared with the server's clock, which is the one the allowance is counted by.
    QVERIFY(renewal > m_server->serverTimeMs());
    // fromMSecsSinceEpoch() gives local time, so the renewal is midnight in the time zone of the
    // machine.
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(renewal).time(), QTime(0, 0));
    // Takes the sends directly, without sending gifts. The allowance is 10, so ten calls succeed
    // and the eleventh below returns false.
    for (int send = 0; send < 10; ++send)
        QVERIFY(VDevBagCommands::takeFreeGift(*m_server, kBagViewer));
    QVERIFY(!VDevBagCommands::takeFreeGift(*m_server, kBagViewer));
    // The allowance is kept per user: 10010 still has 10 after 10001 has used up its own.
    QCOMPARE(VDevBagCommands::freeGiftLeft(*m_server, QStringLiteral("10010")), 10);
    reply = freeGift();
    QCOMPARE(reply.pbMsg->intValue(QStringLiteral("freeGiftNum")), qint64(0));
    // Using up the allowance changes the number but leaves the renewal time where it was.
    QCOMPARE(reply.pbMsg->intValue(QStringLiteral("freeGiftOverTime")), renewal);
}

void TstDevBagCommands::nobleGiftsLockedBelowTheirNoble_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("locks");
    // A level the user buys first ("NobleCmd.buyNoble"); 0 none.
    QTest::addColumn<int>("bought");
    QTest::newRow("no noble") << kBagViewer << QStringLiteral("demo1234")
                              << QStringList { "N01:locked", "N03:locked", "N06:locked" } << 0;
    // The limit is inclusive: noble 3 opens N03. The next rows show the same edge for N06, locked
    // at noble 5 and open at noble 6.
    QTest::newRow("noble 3") << QStringLiteral("10010") << QStringLiteral("demo5678")
                             << QStringList { "N01:open", "N03:open", "N06:locked" } << 0;
    QTest::newRow("noble 5") << QStringLiteral("10005") << QStringLiteral("cloak5678")
                             << QStringList { "N01:open", "N03:open", "N06:locked" } << 0;
    QTest::newRow("noble 6 bought") << kBagViewer << QStringLiteral("demo1234")
                                    << QStringList { "N01:open", "N03:open", "N06:open" } << 6;
}

void TstDevBagCommands::nobleGiftsLockedBelowTheirNoble()
{
    QFETCH(QString, userId);
    QFETCH(QString, password);
    QFETCH(QStringList, locks);
    QFETCH(int, bought);
    QVERIFY(loginSession(userId, password));
    if (bought > 0) {
        // The balance has to be there before the purchase, because a refused purchase would leave
        // the user without the noble the row is about.
        VDevWallet::setBalance(*m_server, userId, { 20000000, 0 });
        QCOMPARE(requestFields(QStringLiteral("NobleCmd.buyNoble"), { { "nobleId", bought } }).code, 1);
    }
    const KxServerResponse reply = requestFields(QStringLiteral("ResourceCmd.getAuthorityGiftList"), {});
    QCOMPARE(reply.code, 1);
    QCOMPARE(bagLocks(reply), locks);
}

void TstDevBagCommands::faults_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("message");
    // Three commands with three faults each give nine rows. The faults are cast to int because the
    // column is declared as int, and Qt Test checks the type of each value against its column.
    for (const QString& command : { QStringLiteral("BagCmd.listProp"), QStringLiteral("BagCmd.getTrumpGiftList"),
                                    QStringLiteral("MyCmd.getGiftBoxTabInfo") }) {
        QTest::newRow(qPrintable(command + QStringLiteral(" refused")))
            << command << int(VDevBagCommands::Refused) << VDevBagCommands::kCatalogueRefused << true;
        QTest::newRow(qPrintable(command + QStringLiteral(" without a message")))
            << command << int(VDevBagCommands::NoMessage) << 1 << false;
        QTest::newRow(qPrintable(command + QStringLiteral(" empty")))
            << command << int(VDevBagCommands::Empty) << 1 << true;
    }
}

// A fault holds until it is lifted; a refusal and the empty reply carry no entries.
void TstDevBagCommands::faults()
{
    QFETCH(QString, command);
    QFETCH(int, fault);
    QFETCH(int, code);
    QFETCH(bool, message);
    QVERIFY(loginSession(kBagViewer, QStringLiteral("demo1234")));
    VDevBagCommands::setFault(*m_server, command, VDevBagCommands::Fault(fault));
    // The second round proves that the first reply did not use the fault up.
    for (int round = 0; round < 2; ++round) {
        const KxServerResponse reply = requestFields(command, {});
        QCOMPARE(reply.code, code);
        QCOMPARE(bool(reply.pbMsg), message);
        // A row without a message has nothing more to compare. Otherwise white space is stripped
        // first, so the check does not depend on how the JSON is laid out.
        if (reply.pbMsg)
            QCOMPARE(reply.pbMsg->ToJsonString().remove(QRegularExpression(QStringLiteral("\\s"))),
                     QStringLiteral("{}"));
    }
    VDevBagCommands::setFault(*m_server, command, VDevBagCommands::NoFault);
    const KxServerResponse healed = requestFields(command, {});
    QCOMPARE(healed.code, 1);
    QVERIFY(healed.pbMsg);
    // A bare "{}" has two characters, so a longer text is wanted once the fault is lifted.
    QVERIFY(healed.pbMsg->ToJsonString().size() > 2);
}

// The moc file is included below because a class with Q_OBJECT is defined in this source file and
// not in a header.
CV_TEST_MAIN(TstDevBagCommands)
#include "tst_devbagcommands.moc"
