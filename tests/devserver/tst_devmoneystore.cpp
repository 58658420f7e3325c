// The local server's money in its database: what was bought (and a chat
// gift accepted) is found by a second server on the same file, a purchase
// whose later write fails leaves everything as it was, and two sessions of
// one user spending at once come out exact, in both thread modes.
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevCommandPeer.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "VCommFrame.h"
#include "VDevAccounts.h"
#include "VDevBagCommands.h"
#include "VDevChatCardCommands.h"
#include "VDevDatabase.h"
#include "VDevEconomy.h"
#include "VDevExchangeCommands.h"
#include "VDevFansCommands.h"
#include "VDevGiftSendRules.h"
#include "VDevImServer.h"
#include "VDevNobleCommands.h"
#include "VDevPushBuilder.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VDevUseCommands.h"
#include "VDevWallet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

#include <memory>

using namespace CvDevTest;

namespace {
// Runs purchases against a local command server and compares what the viewer holds before and
// after them. Tests start a server with startServer(), on a file or in memory, and keep it in
// m_server, which cleanup() stops. holdingsOf() gathers the viewer's balance, goods, allowance,
// noble, guard and money moves into one Holdings, so a single QCOMPARE covers a restart or a
// refused write. Refusals are provoked with temporary SQL triggers set through execOnServer(). The
// racing tests instead send ready-made frames over two sockets with raceTwoSessions() and count
// the answer codes.
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kRoom = QStringLiteral("LP10002");
const QString kSend = QStringLiteral("BagCmd.sendGiftNew");
const QString kPackageSend = QStringLiteral("BagCmd.sendPackageGift");
const QString kNoble = QStringLiteral("NobleCmd.buyNoble");
const QString kGuard = QStringLiteral("ShopCmd.buyFansGroup");
const QString kExchange = QLatin1String(VDevExchangeCommands::kCommand);
const QString kBalancePush = QStringLiteral("UserResult.UpdateAttributes");
constexpr int kG01Price = 10;

// Costs 3 x 10 = 30 diamonds, which is the -30 that purchasesOutliveTheServer() expects in the
// first money move.
const QVariantMap kGiftFields { { "userId", kAnchor }, { "giftId", "G01" }, { "giftNum", 3 }, { "roomId", kRoom } };
// Goes through the same command as the paid gift, but takes 2 from today's free allowance instead
// of diamonds.
const QVariantMap kFreeGiftFields {
    { "userId", kAnchor }, { "giftId", "G100" }, { "giftNum", 2 }, { "roomId", kRoom }
};
// Paid for with goods already held: G05 drops by 2 and the wallet stays as it is. The count is
// called "num" here, not "giftNum" as in the other gift command.
const QVariantMap kPackageFields { { "userId", kAnchor }, { "giftId", "G05" }, { "num", 2 }, { "roomId", kRoom } };
const QVariantMap kNobleFields { { "nobleId", 1 }, { "anchorId", kAnchor } };
const QVariantMap kGuardFields { { "id", "1" }, { "anchorId", kAnchor } };
const QVariantMap kExchangeFields { { "diamond", 100 } };

// What the viewer holds, read on the server thread.
struct Holdings
{
    // The field order matters, because holdingsOf() fills the struct by position. A new field also
    // has to go into operator== and toString(), or a difference in it would pass unseen or be
    // reported without its value.
    VDevWallet::Balance balance;
    int g05 = 0;
    int freeLeft = 0; // today's free gifts
    int nobleId = 0;
    qint64 nobleEnd = 0;
    qint64 guardEnd = 0;
    QStringList moves; // "currency delta balance reason other", oldest first

    // The whole move history is part of the comparison, so a purchase that put the balance back
    // but left its row behind still counts as a change. Amounts are compared exactly, without the
    // tolerance QCOMPARE gives to plain doubles.
    bool operator==(const Holdings& other) const
    {
        return balance.beans == other.balance.beans && balance.diamonds == other.balance.diamonds && g05 == other.g05
            && freeLeft == other.freeLeft && nobleId == other.nobleId && nobleEnd == other.nobleEnd
            && guardEnd == other.guardEnd && moves == other.moves;
    }
};

// QCOMPARE finds this overload through the namespace of Holdings, so the two have to stay
// together; without it a failure would show no values. QTest frees the returned text itself. The
// moves go in last, so a percent sign in them cannot be taken for a place marker by a later arg().
char* toString(const Holdings& held)
{
    return QTest::toString(QStringLiteral("beans %1 diamonds %2 G05 %3 free %4 noble %5 until %6 guard until %7 "
                                          "moves [%8]")
                               .arg(held.balance.beans)
                               .arg(held.balance.diamonds)
                               .arg(held.g05)
                               .arg(held.freeLeft)
                               .arg(held.nobleId)
                               .arg(held.nobleEnd)
                               .arg(held.guardEnd)
                               .arg(held.moves.join(QStringLiteral("; "))));
}

// Turns each move into one line of text that can be compared and printed, for example "diamonds
// -30 99970 BagCmd.sendGiftNew 10002". Reason and other id are put in by one arg() call, so a
// percent sign in the reason is not replaced by the id.
QStringList movesOf(VDevServer& server, const QString& userId)
{
    QStringList moves;
    for (const VDevEconomy::Move& move : VDevEconomy::movesOf(server, userId))
        moves << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(move.currency)
                     .arg(move.delta)
                     .arg(move.balance)
                     .arg(move.reason, move.otherId);
    return moves;
}

// Makes one read after another, not a single snapshot, so the tests call it when no request of
// theirs is still unanswered. A noble state without its keys gives 0 for both id and end.
// overtimeOf() takes the anchor first and then the viewer.
Holdings holdingsOf(VDevServer& server)
{
    const QVariantMap noble = VDevNobleCommands::nobleState(server, kViewer);
    return { VDevWallet::balance(server, kViewer),
             VDevEconomy::goodsNumOf(server, kViewer, QStringLiteral("G05")),
             VDevBagCommands::freeGiftLeft(server, kViewer),
             noble.value(QStringLiteral("nobleId")).toInt(),
             noble.value(QStringLiteral("overTime")).toLongLong(),
             VDevFansCommands::overtimeOf(server, kAnchor, kViewer),
             movesOf(server, kViewer) };
}

// The statement has to run on the server's own connection: a Qt SQL connection belongs to the
// thread that opened it, and SQLite shows a TEMP trigger only to the connection that created it.
// run() hands back the result of exec(), so the captured references are still alive while it
// works.
bool execOnServer(VDevServer& server, const QString& sql)
{
    return server.serverThread().run([&] { return server.database().exec(sql); });
}

// A command of the session, numbered seq.
VCommFrame requestFrame(const QString& session, quint64 seq, const QString& command, const QVariantMap& fields)
{
    VCommFrame frame;
    frame.kind = VCommFrame::Request;
    frame.seq = seq;
    frame.name = command;
    frame.session = session;
    // If no message can be built for the command, the frame still goes out, with an empty body.
    if (const VProtoMsgPtr body = VDevPushBuilder::build(command, fields))
        frame.body = body->serialize();
    return frame;
}

// Counts answers only, in the order they arrived. Frames of other kinds are passed over, since
// they would make the total in raceTwoSessions() reach its goal before all requests are answered.
QList<int> replyCodes(const CommandPeer& peer)
{
    QList<int> codes;
    for (const VCommFrame& frame : peer.received) {
        if (frame.kind == VCommFrame::Reply)
            codes.append(frame.code);
    }
    return codes;
}

// A server keeping its state in the file ("": in memory), the command channel pointed at it.
std::unique_ptr<VDevServer> startServer(VDevServer::ThreadMode mode, const QString& path)
{
    // The result may be null, so the tests check it with QVERIFY before they use the server.
    return startCommandServer([&] { return std::make_unique<VDevServer>(mode, path, false); });
}

void addThreadModes()
{
    // The mode travels as an int, and the tests cast it back to ThreadMode. The column name has to
    // match the one in their QFETCH.
    QTest::addColumn<int>("mode");
    QTest::newRow("own thread") << int(VDevServer::OwnThread);
    QTest::newRow("same thread") << int(VDevServer::SameThread);
}

// Two sessions of the viewer, counted in the room, send the command rounds
// times each without waiting for an answer; the answers' codes, or fewer
// when not all came.
QList<int> raceTwoSessions(VDevServer& server, const QString& command, const QVariantMap& fields, int rounds)
{
    // Both sessions are opened in one go on the server thread, before any request is sent. Setting
    // the room here stands in for RoomCmd.enter, which this path never sends. The viewer must be a
    // known account, because the result of openSession() is used without a check.
    const QStringList sessions = server.serverThread().run([&] {
        server.accounts().setUserRoom(kViewer, kRoom);
        return QStringList { server.accounts().openSession(kViewer)->id, server.accounts().openSession(kViewer)->id };
    });
    CommandPeer first;
    CommandPeer second;
    // Sequence numbers run from 1 to rounds in both sessions, so they are unique within a session
    // but not between the two; the session id in the frame tells them apart. Everything is queued
    // before either socket opens, so no request depends on an earlier answer.
    for (int i = 1; i <= rounds; ++i) {
        first.queue(requestFrame(sessions.at(0), quint64(i), command, fields));
        second.queue(requestFrame(sessions.at(1), quint64(i), command, fields));
    }
    const QString url = server.wsBase() + QStringLiteral("/cmd");
    first.open(url);
    second.open(url);
    // Waiting this way keeps the event loop running, which the sockets need and, in same thread
    // mode, the server too. The outcome is not looked at here: after two minutes the codes
    // received so far are returned, and the caller's check on their number fails.
    QTest::qWaitFor([&] { return replyCodes(first).size() + replyCodes(second).size() == 2 * rounds; }, 120000);
    // The first session's codes come before the second's, so the order between sessions is lost.
    // Callers may count codes but not read a sequence from them.
    return replyCodes(first) + replyCodes(second);
}
} // namespace

class TstDevMoneyStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void purchasesOutliveTheServer_data();
    void purchasesOutliveTheServer();
    void acceptedChatGiftOutlivesTheServer();
    void failedWriteChangesNothing_data();
    void failedWriteChangesNothing();
    void failedLoginWriteIsAnInternalError();
    void racingSessionsSpendExactly_data();
    void racingSessionsSpendExactly();
    void racingSessionsTakeExactGoods_data();
    void racingSessionsTakeExactGoods();

private:
    // Logs the viewer in and enters the room; the session.
    QString enterAsViewer();

    // A member and not a local, because a failing QVERIFY leaves the test function at once and
    // cleanup() must still reach the server.
    std::unique_ptr<VDevServer> m_server;
};

// A login whose ticket cannot be stored is the server's failure, not the user's.
void TstDevMoneyStore::failedLoginWriteIsAnInternalError()
{
    m_server = startServer(VDevServer::OwnThread, QString());
    QVERIFY(m_server);
    // Updates and inserts are both refused, so the test holds whether login renews an existing
    // ticket row or adds a new one.
    QVERIFY(execOnServer(*m_server,
                         QStringLiteral("CREATE TEMP TRIGGER refused BEFORE UPDATE ON tickets BEGIN "
                                        "SELECT RAISE(ABORT, 'refused'); END")));
    QVERIFY(execOnServer(*m_server,
                         QStringLiteral("CREATE TEMP TRIGGER refusedNew BEFORE INSERT ON tickets BEGIN "
                                        "SELECT RAISE(ABORT, 'refused'); END")));
    const KxServerResponse refused = loginWithSession(kViewer, QStringLiteral("demo1234"));
    // A failed login write gives the same code as a purchase that could not be stored.
    QCOMPARE(refused.code, int(VDevWallet::kNotStored));
    QCOMPARE(refused.text, QStringLiteral("服务器内部错误"));
    QVERIFY(execOnServer(*m_server, QStringLiteral("DROP TRIGGER refused")));
    QVERIFY(execOnServer(*m_server, QStringLiteral("DROP TRIGGER refusedNew")));
    // The same user and password work once the triggers are gone, which shows that the refusal
    // came from the write and left nothing behind that blocks a login.
    QCOMPARE(loginWithSession(kViewer, QStringLiteral("demo1234")).code, 1);
}

void TstDevMoneyStore::initTestCase()
{
    initComlane();
}

// QTest calls this after every test function and every data row, failed ones included. In the
// restart tests it stops the second server, as the first was stopped in the test itself.
void TstDevMoneyStore::cleanup()
{
    stopCommandServer(m_server);
}

// Returns an empty string when the login or the room entry fails, so callers test for that before
// going on. The room is only asked for after a good login. The session id is read from the
// client's configuration.
QString TstDevMoneyStore::enterAsViewer()
{
    if (!loginSession(kViewer, QStringLiteral("demo1234"))
        || requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kRoom } }).code != 1)
        return QString();
    return config()->getConfig(QStringLiteral("sessionId"));
}

void TstDevMoneyStore::purchasesOutliveTheServer_data()
{
    addThreadModes();
}

void TstDevMoneyStore::purchasesOutliveTheServer()
{
    QFETCH(int, mode);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("state.db"));
    m_server = startServer(VDevServer::ThreadMode(mode), path);
    QVERIFY(m_server);
    // Paired with the opposite check after the restart: new here and not new there proves that the
    // second server took up this file instead of starting from fresh data.
    QVERIFY(m_server->stateIsNew());
    VDevWallet::setBalance(*m_server, kViewer, { 2000000, 100000 });
    QVERIFY(!enterAsViewer().isEmpty());
    // Taken after the balance is set and the room entered, so the differences found later come
    // from the purchases alone.
    const Holdings start = holdingsOf(*m_server);
    // The paid gift has to stay first, since the check on newMoves.first() expects its row with
    // the balance 100000 - 30 = 99970.
    for (const auto& [command, fields] : QList<QPair<QString, QVariantMap>> { { kSend, kGiftFields },
                                                                              { kSend, kFreeGiftFields },
                                                                              { kPackageSend, kPackageFields },
                                                                              { kNoble, kNobleFields },
                                                                              { kGuard, kGuardFields },
                                                                              { kExchange, kExchangeFields } })
        QCOMPARE(requestFields(command, fields).code, 1);
    const Holdings bought = holdingsOf(*m_server);
    QCOMPARE(bought.g05, start.g05 - 2);
    QCOMPARE(bought.freeLeft, start.freeLeft - 2);
    QCOMPARE(bought.nobleId, 1);
    QVERIFY(bought.guardEnd > start.guardEnd);
    // One row a currency a payment, each naming its command.
    const QStringList newMoves = bought.moves.mid(start.moves.size());
    // Noble and exchange write two rows each, paid gift and guard one each: 2 + 2 + 1 + 1 = 6. The
    // free gift and the package gift move no money and add none.
    QCOMPARE(newMoves.size(), 6);
    for (const QString& command : { kSend, kNoble, kGuard, kExchange })
        QVERIFY2(newMoves.filter(QStringLiteral(" ") + command).size() >= 1, qPrintable(newMoves.join("; ")));
    QVERIFY(newMoves.first().startsWith(QStringLiteral("diamonds -30 99970 %1 %2").arg(kSend, kAnchor)));
    // A noble trial card used: the card goes, its trial runs.
    const QString trialCard = QStringLiteral("noble_trial_3");
    // The card is used after "bought" was taken, yet the holdings after the restart are still
    // compared with "bought". The trial is therefore expected to leave the bought noble's id and
    // end untouched.
    QCOMPARE(VDevEconomy::goodsNumOf(*m_server, kViewer, trialCard), 1);
    QCOMPARE(requestFields(QStringLiteral("BagCmd.useNobleTrialCard"), { { "cardId", trialCard } }).code, 1);
    const QString trial = VDevUseCommands::nobleTrial(*m_server, kViewer);
    // Without this check, two empty texts would compare equal after the restart and prove nothing.
    QVERIFY(!trial.isEmpty());
    // The first server is stopped before the second opens the same file, so what is read later
    // must have come from the file and not from the first one's memory.
    stopCommandServer(m_server);

    m_server = startServer(VDevServer::ThreadMode(mode), path);
    QVERIFY(m_server);
    QVERIFY(!m_server->stateIsNew());
    QCOMPARE(holdingsOf(*m_server), bought);
    QCOMPARE(VDevEconomy::goodsNumOf(*m_server, kViewer, trialCard), 0);
    QCOMPARE(VDevUseCommands::nobleTrial(*m_server, kViewer), trial);
}

// A gift of the friend chat accepted before a restart is still accepted after it.
void TstDevMoneyStore::acceptedChatGiftOutlivesTheServer()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("state.db"));
    m_server = startServer(VDevServer::SameThread, path);
    QVERIFY(m_server);
    const QJsonObject gift { { "orderId", "order-a" }, { "giftId", "1001" }, { "giftName", "玫瑰" }, { "giftNum", 1 } };
    // The chat message carries the gift as compact JSON behind a "16#" prefix. Its orderId, giftId
    // and giftNum are repeated in the confirmation below.
    const QJsonObject elem { { "elem_type", 3 },
                             { "custom_elem_data",
                               QStringLiteral("16#")
                                   + QString::fromUtf8(QJsonDocument(gift).toJson(QJsonDocument::Compact)) },
                             { "custom_elem_desc", QString() },
                             { "custom_elem_ext", QString() } };
    // The number returned for the sent message, written as text, is the msgId of the confirmation
    // and later the id whose status is asked.
    const QString key = QString::number(m_server->im().sendToUser(kAnchor, kViewer, QJsonArray { elem }));
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
    const QVariantMap confirm {
        { "receiverId", kAnchor }, { "giftId", "1001" }, { "giftNum", 1 }, { "orderId", "order-a" }, { "msgId", key }
    };
    QCOMPARE(requestFields(QStringLiteral("BagCmd.confirmGiftByChat"), confirm).code, 1);
    // The repeated request is refused while the first server still runs. The count of 1 after the
    // restart then shows that only the first confirmation was stored.
    QCOMPARE(requestFields(QStringLiteral("BagCmd.confirmGiftByChat"), confirm).code,
             VDevChatCardCommands::kAlreadyConfirmed);
    stopCommandServer(m_server);

    m_server = startServer(VDevServer::SameThread, path);
    QVERIFY(m_server);
    QCOMPARE(VDevChatCardCommands::confirmedCount(*m_server, kViewer), 1);
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
    // Asks about the accepted message together with the id "1", which has to be missing from the
    // answer: only accepted ids are listed.
    const KxServerResponse status = requestFields(QStringLiteral("MessageCmd.getMsgConfirmStatus"),
                                                  { { "msgIdList", QStringList { key, "1" } } });
    QCOMPARE(status.code, 1);
    QVERIFY(status.pbMsg);
    QCOMPARE(status.pbMsg->getRepeatedString(QStringLiteral("datas")), QStringList { key });
}

void TstDevMoneyStore::failedWriteChangesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QVariantMap>("fields");
    // The statement of the purchase that is refused: after the others before it worked.
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("room"); // where the viewer is counted
    // This is the middle part of a CREATE TRIGGER statement; the test puts the name before it and
    // the body after it. The WHEN clause lets moves in other currencies through, so for noble and
    // exchange a first row is already written when the diamonds row fails, and it has to be
    // undone.
    const QString diamondsMove = QStringLiteral("BEFORE INSERT ON money_moves WHEN NEW.currency = 'diamonds'");
    // Room 880003's PK runs from the start.
    QTest::newRow("PK inquiry: its move")
        << QStringLiteral("BagCmd.sendInquire") << QVariantMap { { "roomId", "880003" } } << diamondsMove
        << QStringLiteral("880003");
    QTest::newRow("gift send: its move") << kSend << kGiftFields << diamondsMove << kRoom;
    QTest::newRow("free gift: the allowance")
        << kSend << kFreeGiftFields << QStringLiteral("BEFORE INSERT ON free_gifts") << kRoom;
    QTest::newRow("package send: its goods")
        << kPackageSend << kPackageFields << QStringLiteral("BEFORE UPDATE ON goods") << kRoom;
    QTest::newRow("noble: the second move") << kNoble << kNobleFields << diamondsMove << kRoom;
    // The same purchase as the row above, stopped one step later: here the money moves have gone
    // in and only the nobility itself fails, so the payment must be taken back.
    QTest::newRow("noble: the nobility") << kNoble << kNobleFields << QStringLiteral("BEFORE INSERT ON nobles")
                                         << kRoom;
    QTest::newRow("guard: the membership")
        << kGuard << kGuardFields << QStringLiteral("BEFORE INSERT ON guards") << kRoom;
    QTest::newRow("exchange: the second move") << kExchange << kExchangeFields << diamondsMove << kRoom;
    QTest::newRow("stamp: its move") << QStringLiteral("MyCmd.sendStamp")
                                     << QVariantMap { { "userId", kAnchor }, { "stampId", 4 }, { "roomId", kRoom } }
                                     << diamondsMove << kRoom;
    QTest::newRow("head stamp: its move")
        << QStringLiteral("HeadStampCmd.sendHeadStamp")
        << QVariantMap { { "stampId", "fs1" }, { "beStampUserId", kAnchor } } << diamondsMove << kRoom;
    QTest::newRow("room red envelope: its move")
        << QStringLiteral("RedPacketCmd.sendRedPacket")
        << QVariantMap { { "id", "1" }, { "needFocus", false }, { "after", 0 }, { "anchorId", kAnchor } }
        << diamondsMove << kRoom;
    // Together with the row before it, this stops one purchase at two points: once at the payment,
    // once at the envelope after the payment worked.
    QTest::newRow("room red envelope: the envelope")
        << QStringLiteral("RedPacketCmd.sendRedPacket")
        << QVariantMap { { "id", "1" }, { "needFocus", false }, { "after", 0 }, { "anchorId", kAnchor } }
        << QStringLiteral("BEFORE INSERT ON room_packets") << kRoom;
    // This purchase is refused on its beans row; the diamonds trigger would let it through.
    QTest::newRow("brothers red envelope: its move")
        << QStringLiteral("BroGroupCmd.sendRedEnvelope")
        << QVariantMap { { "broGroupId", "B4001" },
                         { "bagId", "1" },
                         { "moneyAmount", 10 },
                         { "count", 2 },
                         { "moral", "恭喜" } }
        << QStringLiteral("BEFORE INSERT ON money_moves WHEN NEW.currency = 'beans'") << kRoom;
}

void TstDevMoneyStore::failedWriteChangesNothing()
{
    QFETCH(QString, command);
    QFETCH(QVariantMap, fields);
    QFETCH(QString, refused);
    QFETCH(QString, room);
    m_server = startServer(VDevServer::OwnThread, QString());
    QVERIFY(m_server);
    VDevWallet::setBalance(*m_server, kViewer, { 2000000, 100000 });
    const QString session = enterAsViewer();
    QVERIFY(!session.isEmpty());
    // Has to follow enterAsViewer(), which puts the viewer in kRoom. The PK inquiry needs the
    // viewer counted in room 880003 instead.
    m_server->accounts().setUserRoom(kViewer, room);
    // Opened before the refused request, so that a balance push sent by mistake would be received
    // and noticed.
    PushLink pushes;
    QVERIFY(pushes.open(*m_server, session));
    const Holdings before = holdingsOf(*m_server);

    // RAISE(ABORT) undoes only the statement that hit the trigger. Earlier statements of the same
    // transaction stay until the server rolls them back, and that rollback is what the comparison
    // with "before" tests.
    QVERIFY(execOnServer(*m_server,
                         QStringLiteral("CREATE TEMP TRIGGER refused %1 BEGIN SELECT RAISE(ABORT, "
                                        "'refused'); END")
                             .arg(refused)));
    QCOMPARE(requestFields(command, fields).code, VDevWallet::kNotStored);
    // Has to come before the check for a missing push; otherwise a push still on its way would be
    // overlooked.
    QVERIFY(pushes.settle(*m_server, session));
    QCOMPARE(holdingsOf(*m_server), before);
    QVERIFY(!pushes.pushNames().contains(kBalancePush));

    // The identical request succeeds once the trigger is dropped, so the failure was due to the
    // trigger and not to the fields, and the refused attempt left nothing in the way.
    QVERIFY(execOnServer(*m_server, QStringLiteral("DROP TRIGGER refused")));
    QCOMPARE(requestFields(command, fields).code, 1);
    QVERIFY(!(holdingsOf(*m_server) == before));
    // A package gift is paid with goods, so no balance push is demanded for it. The free gift also
    // goes through kSend and is expected to bring one. The push may arrive after the answer, hence
    // the retrying check.
    if (command != kPackageSend)
        QTRY_VERIFY(pushes.pushNames().contains(kBalancePush));
}

void TstDevMoneyStore::racingSessionsSpendExactly_data()
{
    addThreadModes();
}

// Two sessions of the viewer send 200 gifts each without waiting: the
// wallet pays for exactly as many as it holds, and each has its move.
void TstDevMoneyStore::racingSessionsSpendExactly()
{
    QFETCH(int, mode);
    constexpr int kRounds = 200;
    constexpr int kAffordable = 250;
    // 250 x 10 + 5 = 2505 diamonds. The 5 left over cannot pay for another gift, so the end
    // balance has to be exactly 5. Of the 400 requests 250 succeed and 150 are refused for low
    // balance.
    constexpr double kStart = kAffordable * kG01Price + 5;
    m_server = startServer(VDevServer::ThreadMode(mode), QString());
    QVERIFY(m_server);
    VDevServer& server = *m_server;
    VDevWallet::setBalance(server, kViewer, { 0, kStart });
    // Read after setBalance(), so the rows cut off with mid() below are just those of the race.
    const int movesBefore = VDevEconomy::movesOf(server, kViewer).size();
    const QVariantMap one { { "userId", kAnchor }, { "giftId", "G01" }, { "giftNum", 1 }, { "roomId", kRoom } };
    const QList<int> codes = raceTwoSessions(server, kSend, one, kRounds);
    QCOMPARE(codes.size(), 2 * kRounds);
    QCOMPARE(codes.count(1), kAffordable);
    QCOMPARE(codes.count(VDevGiftSendRules::kLowBalance), 2 * kRounds - kAffordable);
    QCOMPARE(VDevWallet::balance(server, kViewer).diamonds, kStart - kAffordable * kG01Price);
    const QList<VDevEconomy::Move> moves = VDevEconomy::movesOf(server, kViewer).mid(movesBefore);
    QCOMPARE(moves.size(), kAffordable);
    // Follows the balance from row to row: 2495, 2485 and so on down to 5. Had two requests
    // started from the same balance, two rows would show the same result and the chain would break
    // here, even if the number of rows were right.
    double held = kStart;
    for (const VDevEconomy::Move& move : moves) {
        held -= kG01Price;
        QCOMPARE(move.currency, QLatin1String(VDevEconomy::kDiamonds));
        QCOMPARE(move.delta, -double(kG01Price));
        QCOMPARE(move.balance, held);
        QCOMPARE(move.reason, kSend);
        QVERIFY(move.balance >= 0);
    }
}

void TstDevMoneyStore::racingSessionsTakeExactGoods_data()
{
    addThreadModes();
}

// The same with package gifts: exactly the goods held are given.
void TstDevMoneyStore::racingSessionsTakeExactGoods()
{
    QFETCH(int, mode);
    constexpr int kRounds = 200;
    constexpr int kHeld = 250;
    m_server = startServer(VDevServer::ThreadMode(mode), QString());
    QVERIFY(m_server);
    // 250 pieces are held against 400 requests for one each, so 250 have to succeed and 150 to be
    // refused for lack of goods.
    VDevEconomy::Goods g05;
    g05.goodsId = QStringLiteral("G05");
    g05.goodsType = 1;
    g05.num = kHeld;
    VDevEconomy::setGoodsOf(*m_server, kViewer, { g05 });
    // Kept to show that giving goods away costs no diamonds, however many requests run at once.
    const VDevWallet::Balance wallet = VDevWallet::balance(*m_server, kViewer);
    const QVariantMap one { { "userId", kAnchor }, { "giftId", "G05" }, { "num", 1 }, { "roomId", kRoom } };
    const QList<int> codes = raceTwoSessions(*m_server, kPackageSend, one, kRounds);
    QCOMPARE(codes.size(), 2 * kRounds);
    QCOMPARE(codes.count(1), kHeld);
    QCOMPARE(codes.count(VDevGiftSendRules::kNotEnoughGoods), 2 * kRounds - kHeld);
    // Exactly 0: a higher number would mean a gift given without its piece being taken, a negative
    // one a piece taken twice.
    QCOMPARE(VDevEconomy::goodsNumOf(*m_server, kViewer, QStringLiteral("G05")), 0);
    QCOMPARE(VDevWallet::balance(*m_server, kViewer).diamonds, wallet.diamonds);
}

// The Q_OBJECT class is declared in a .cpp file, so the moc output has to be included here, after
// the class.
CV_TEST_MAIN(TstDevMoneyStore)
#include "tst_devmoneystore.moc"
