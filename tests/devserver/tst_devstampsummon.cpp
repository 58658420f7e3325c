// Stamps on the local server: who may use them, what they cost, and the room
// push that follows (summon cards: tst_devbroroom).

#include "Comlane.h"
#include "CvTestMain.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevEconomy.h"
#include "VDevGiftSendRules.h"
#include "VDevServer.h"
#include "VDevStampSummonCommands.h"
#include "VDevUserDataCommands.h"

#include <QTest>
#include <QUrl>
#include <QVariantMap>

#include <memory>

using namespace CvDevTest;

namespace {
// The sender has to be in this room for a room stamp. The tests put the user there through the
// accounts, without an enter command.
const QString kRoom = QStringLiteral("880001");
using Expected = QMap<QString, QString>;
} // namespace

class TstDevStampSummon : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void commands_data();
    void commands();
    void stampsArePaid_data();
    void stampsArePaid();

private:
    std::unique_ptr<VDevServer> m_server;
};

void TstDevStampSummon::init()
{
    // A new server for each row, so that wallets, rooms and pushes of one row cannot reach the
    // next.
    m_server = startCommandServer();
    QVERIFY(m_server);
}

void TstDevStampSummon::cleanup()
{
    stopCommandServer(m_server);
}

void TstDevStampSummon::commands_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<bool>("inRoom");
    // 1 is success; other values are the reasons for a refusal.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("push"); // empty: none
    // Only the fields named here are compared, each in its text form.
    QTest::addColumn<Expected>("expected");
    const QString stamp = QStringLiteral("MyCmd.sendStamp");
    const QVariantMap stampFields {
        { "userId", "10010" }, { "stampId", 2 }, { "stampActionType", 1 }, { "roomId", kRoom }
    };
    // 10010 wears the warrior cloak: the push names her by the cloak.
    const QString cloaked = QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("身披勇士斗篷的用户")));
    // Both names are percent-encoded in the push. The sender wears no cloak and is named by the
    // nickname. Stamp and action go in as numbers and are compared as the texts "2" and "1".
    QTest::newRow("stamp") << "10001"
                           << "demo1234" << stamp << stampFields << true << 1 << "UserResult.stampBroadcast"
                           << Expected {
                                  { "userId", "10010" },      { "stampId", "2" },
                                  { "stampActionType", "1" }, { "nickName", cloaked },
                                  { "sendUserId", "10001" },  { "sendNickName", "%E6%BC%94%E7%A4%BA%E8%A7%82%E4%BC%97" }
                              };
    // Each refused row changes one thing in a request that otherwise succeeds, so the code can
    // only come from that change.
    QVariantMap other = stampFields;
    other.insert("stampId", 999);
    QTest::newRow("stamp not in the table")
        << "10001"
        << "demo1234" << stamp << other << true << VDevStampSummonCommands::kUnknownStamp << "" << Expected();
    // Starts again from the good fields; otherwise the unknown stamp id would stay in and could be
    // refused first.
    other = stampFields;
    other.insert("userId", "99999");
    QTest::newRow("stamp on an unknown user")
        << "10001"
        << "demo1234" << stamp << other << true << VDevUserDataCommands::kUnknownUser << "" << Expected();
    // The fields are those of the successful row. Only the missing room entry makes the
    // difference.
    QTest::newRow("stamp from outside the room")
        << "10001"
        << "demo1234" << stamp << stampFields << false << VDevStampSummonCommands::kNotInRoom << "" << Expected();
}

void TstDevStampSummon::commands()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, command);
    QFETCH(QVariantMap, fields);
    QFETCH(bool, inRoom);
    QFETCH(int, code);
    QFETCH(QString, push);
    QFETCH(Expected, expected);
    // Besides logging in, this leaves the session id in the configuration, where the watcher below
    // picks it up.
    QVERIFY(loginSession(user, password));
    PushLink watcher;
    // Opened before the request, so that no push can be sent while nobody listens.
    QVERIFY(watcher.open(*m_server, config()->getConfig(QStringLiteral("sessionId"))));
    if (inRoom)
        m_server->accounts().setUserRoom(user, kRoom);
    const KxServerResponse reply = requestFields(command, fields);
    QCOMPARE(reply.code, code);
    if (push.isEmpty()) {
        // A refusal tells the user why and reaches nobody in the room.
        QVERIFY(!reply.text.isEmpty());
        QVERIFY(watcher.pushNames().isEmpty());
        return;
    }
    // A paid stamp also brings the wallet's balance push.
    const auto roomPushes = [&watcher] {
        QStringList names = watcher.pushNames();
        names.removeAll(QStringLiteral("UserResult.UpdateAttributes"));
        return names;
    };
    // The push comes over another connection than the reply and may arrive later, so the filtered
    // list is built anew on each try. It must hold exactly one name, so a stamp announced twice
    // would fail.
    QTRY_COMPARE(roomPushes(), QStringList { push });
    // The names and the messages run in parallel. The position is therefore looked up in the
    // unfiltered names, where the balance push may come first.
    const VProtoMsgPtr message = PushLink::parsed(watcher.pushes().at(watcher.pushNames().indexOf(push)));
    QVERIFY(message);
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(message->stringValue(it.key()), it.value());
}

void TstDevStampSummon::stampsArePaid_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantMap>("fields");
    // The wallet before the request; "left" is what must be in it afterwards.
    QTest::addColumn<double>("wallet");
    QTest::addColumn<bool>("held");
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("left");
    const QString stamp = QStringLiteral("MyCmd.sendStamp");
    const QString head = QStringLiteral("HeadStampCmd.sendHeadStamp");
    const QVariantMap stampFields {
        { "userId", "10010" }, { "stampId", 2 }, { "stampActionType", 1 }, { "roomId", kRoom }
    };
    // A head stamp names no room and uses other field names, with a text as its stamp id.
    const QVariantMap headFields { { "stampId", "fs1" }, { "beStampUserId", "10010" } };
    // The stamp costs 100: 1000 goes down to 900, and the next row with 99 is one short.
    QTest::newRow("room stamp at its price") << stamp << stampFields << 1000.0 << false << 1 << 900.0;
    QTest::newRow("room stamp short") << stamp << stampFields << 99.0 << false << VDevGiftSendRules::kLowBalance
                                      << 99.0;
    // The money would be enough, so the refusal comes from the real-name check alone, and nothing
    // is taken.
    QTest::newRow("room stamp held") << stamp << stampFields << 1000.0 << true << VDevGiftSendRules::kRealNameHeld
                                     << 1000.0;
    QVariantMap self = stampFields;
    self.insert("userId", "10001");
    QTest::newRow("room stamp on oneself")
        << stamp << self << 1000.0 << false << VDevGiftSendRules::kSelfSend << 1000.0;
    // This stamp costs 1000, exactly what the wallet holds. A balance equal to the price is enough
    // and leaves 0, while 999 in the next row is refused.
    QTest::newRow("head stamp at its price") << head << headFields << 1000.0 << false << 1 << 0.0;
    QTest::newRow("head stamp short") << head << headFields << 999.0 << false << VDevGiftSendRules::kLowBalance
                                      << 999.0;
    QTest::newRow("head stamp held") << head << headFields << 1000.0 << true << VDevGiftSendRules::kRealNameHeld
                                     << 1000.0;
    // Asks for a stamp that has no price; the wallet must stay whole.
    QVariantMap unknown = headFields;
    unknown.insert("stampId", "fs99");
    QTest::newRow("head stamp not in the table")
        << head << unknown << 1000.0 << false << VDevStampSummonCommands::kUnknownStamp << 1000.0;
    QVariantMap headSelf = headFields;
    headSelf.insert("beStampUserId", "10001");
    QTest::newRow("head stamp on oneself")
        << head << headSelf << 1000.0 << false << VDevGiftSendRules::kSelfSend << 1000.0;
}

// Stamps are paid from the wallet, refused while the real-name check holds the user.
void TstDevStampSummon::stampsArePaid()
{
    QFETCH(QString, command);
    QFETCH(QVariantMap, fields);
    QFETCH(double, wallet);
    QFETCH(bool, held);
    QFETCH(int, code);
    QFETCH(double, left);
    QVERIFY(loginSession(QStringLiteral("10001"), QStringLiteral("demo1234")));
    // Done for head stamps as well, though their request names no room, so one body serves both
    // commands.
    m_server->accounts().setUserRoom(QStringLiteral("10001"), kRoom);
    // Set after the login and just before the request, so the amount left depends only on the
    // stamp.
    VDevEconomy::setDiamondOf(*m_server, QStringLiteral("10001"), wallet);
    VDevEconomy::setRealNameHeldOf(*m_server, QStringLiteral("10001"), held);
    const KxServerResponse reply = requestFields(command, fields);
    QCOMPARE(reply.code, code);
    // Holds both ways: success comes without a text, and a refusal must bring one.
    QCOMPARE(reply.text.isEmpty(), code == 1);
    // Checked for refusals too, where it must equal the starting amount. Whole amounts are exact
    // as double, so 0.0 compares cleanly as well.
    QCOMPARE(VDevEconomy::diamondOf(*m_server, QStringLiteral("10001")), left);
}

CV_TEST_MAIN(TstDevStampSummon)
#include "tst_devstampsummon.moc"
