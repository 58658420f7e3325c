/*
 * Checks how numbers in server JSON are converted, and what the chat client does with one that is
 * out of range: a login is refused, a push is dropped and a sent message fails. One test calls the
 * VImNumber functions directly; the others run a VImConnection or a VImClient against a
 * ScriptedImServer that sends payload files. A dropped message raises no signal to wait for, so a
 * good marker message is sent after it and awaited instead. startClient() leaves the client and
 * its login spy in members, which cleanup() releases in a fixed order.
 */
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "VImClient.h"
#include "VImConnection.h"
#include "VImErrors.h"
#include "VImMsg.h"
#include "VImNumber.h"
#include "VInstanceOwner.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <memory>

#include "ScriptedImServer.h"

namespace {
// The same id is the "to" of pushOf(), so those pushes are messages received by this user.
const QString kMe = QStringLiteral("1001");
// An upper bound, not a delay: the waits end as soon as their condition holds.
constexpr int kWaitMs = 5000;

// A payload of the data folder, as it arrived from outside.
QString payload(const QString& name)
{
    // Needs CV_SOURCE_DIR in the environment. A file that cannot be opened gives an empty string,
    // so the tests check for that before they use a payload.
    QFile file(qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/tests/platform/chatwire/data/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QJsonObject payloadObject(const QString& name)
{
    return QJsonDocument::fromJson(payload(name).toUtf8()).object();
}

// The value is wrapped as "[0]" because a JSON document in Qt must have an array or object on top.
// A literal that does not parse comes back as undefined.
QJsonValue valueOf(const QString& json)
{
    return QJsonDocument::fromJson(QStringLiteral("[%1]").arg(json).toUtf8()).array().at(0);
}

// The key is inserted without quotes, so the caller picks its JSON type: passing "2" with its
// quotes makes a string key.
QString pushOf(const QString& key)
{
    return QStringLiteral("{\"op\":\"msg\",\"msg\":{\"key\":%1,\"convType\":1,\"from\":\"2002\",\"to\":\"1001\","
                          "\"time\":1,\"elems\":[]}}")
        .arg(key);
}

QSharedPointer<VImMsg> textTo(const QString& convId)
{
    QSharedPointer<VImMsg> msg(new VImMsg);
    msg->setConvId(convId);
    msg->setConvType(1);
    msg->addTextItem(QStringLiteral("hi"));
    return msg;
}

// The step of the exchange that receives the bad number. Rows hold it as int, since the enum is
// not declared as a meta type.
enum Stage
{
    Login,
    Push,
    SendAnswer,
};
} // namespace

class TstImNumbers : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void conversions_data();
    void conversions();
    void answerWithBadIdDropped();
    void refusedServerNumbers_data();
    void refusedServerNumbers();

private:
    // A client of server, logged in unless the login answer is refused.
    VImClient* startClient(ScriptedImServer& server, QSignalSpy*& loginDone);

    // Declared before the spy, so that even without cleanup() the spy is destroyed before the
    // client it watches.
    std::unique_ptr<VImClient> m_client;
    std::unique_ptr<QSignalSpy> m_loginSpy;
};

// Runs in reverse order of creation: the spy, the client it watches, then the shared instances.
// Tests that never started a client just reset empty pointers.
void TstImNumbers::cleanup()
{
    m_loginSpy.reset();
    m_client.reset();
    VInstanceOwner::resetAll();
}

// Where a row says false, its value column is a filler that is not compared; conversions() then
// expects the variable to be unchanged.
void TstImNumbers::conversions_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("signedOk");
    QTest::addColumn<qint64>("signedValue");
    QTest::addColumn<bool>("unsignedOk");
    QTest::addColumn<quint64>("unsignedValue");
    const qint64 s0 = 0;
    const quint64 u0 = 0;
    QTest::newRow("zero") << "0" << true << s0 << true << u0;
    QTest::newRow("millisecond clock") << "1700000000123" << true << qint64(1700000000123) << true
                                       << quint64(1700000000123);
    QTest::newRow("negative") << "-5" << true << qint64(-5) << false << u0;
    QTest::newRow("fraction") << "1.5" << false << s0 << false << u0;
    // Valid as a double, but converting it to a 64-bit integer is undefined in C++, so the range
    // has to be checked before the cast.
    QTest::newRow("1e300") << "1e300" << false << s0 << false << u0;
    QTest::newRow("-1e300") << "-1e300" << false << s0 << false << u0;
    // 2^63: one past qint64, fits quint64.
    QTest::newRow("2^63") << "9223372036854775808" << false << s0 << true << Q_UINT64_C(9223372036854775808);
    // Doubles just below 2^63 lie 1024 apart, so this is 2^63 - 1024. The largest qint64, 2^63 -
    // 1, has no double of its own and rounds up to 2^63, so a limit check must exclude that value.
    QTest::newRow("largest double below 2^63")
        << "9223372036854774784" << true << Q_INT64_C(9223372036854774784) << true << Q_UINT64_C(9223372036854774784);
    // The signed range reaches one further down than up, so -2^63 is accepted where 2^63 is not.
    QTest::newRow("-2^63") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min() << false << u0;
    QTest::newRow("2^64") << "18446744073709551616" << false << s0 << false << u0;
    // Text in quotes is read as a number by the unsigned form but refused by the signed one.
    QTest::newRow("decimal string key") << "\"1833000000000002\"" << false << s0 << true
                                        << Q_UINT64_C(1833000000000002);
    QTest::newRow("string past quint64") << "\"18446744073709551616\"" << false << s0 << false << u0;
    QTest::newRow("negative string") << "\"-1\"" << false << s0 << false << u0;
    QTest::newRow("word") << "\"abc\"" << false << s0 << false << u0;
    QTest::newRow("bool") << "true" << false << s0 << false << u0;
    QTest::newRow("object") << "{}" << false << s0 << false << u0;
}

void TstImNumbers::conversions()
{
    QFETCH(QString, json);
    QFETCH(bool, signedOk);
    QFETCH(qint64, signedValue);
    QFETCH(bool, unsignedOk);
    QFETCH(quint64, unsignedValue);
    const QJsonValue value = valueOf(json);
    QVERIFY(!value.isUndefined());

    // 77 plays a value the caller already holds: a refused conversion must leave it alone, not set
    // it to 0.
    qint64 s = 77;
    QCOMPARE(VImNumber::toInt64(value, s), signedOk);
    QCOMPARE(s, signedOk ? signedValue : qint64(77));
    quint64 u = 77;
    QCOMPARE(VImNumber::toUInt64(value, u), unsignedOk);
    QCOMPARE(u, unsignedOk ? unsignedValue : quint64(77));
    // The optional forms read a value that is there the same way.
    QCOMPARE(VImNumber::optionalInt64(value, s), signedOk);
    QCOMPARE(VImNumber::optionalUInt64(value, u), unsignedOk);

    // Absent and null: refused by the plain forms, 0 for the optional ones.
    for (const QJsonValue& none : { QJsonValue(QJsonValue::Undefined), QJsonValue(QJsonValue::Null) }) {
        QVERIFY(!VImNumber::toInt64(none, s));
        QVERIFY(!VImNumber::toUInt64(none, u));
        QVERIFY(VImNumber::optionalInt64(none, s));
        QCOMPARE(s, qint64(0));
        QVERIFY(VImNumber::optionalUInt64(none, u));
        QCOMPARE(u, quint64(0));
    }
}

void TstImNumbers::answerWithBadIdDropped()
{
    ScriptedImServer server;
    QVERIFY(server.listen());
    VImConnection conn;
    conn.setUrl(server.url());
    QSignalSpy opened(&conn, &VImConnection::sigOpened);
    QSignalSpy pushes(&conn, &VImConnection::sigPush);
    conn.open();
    QVERIFY(opened.wait(kWaitMs));
    // An open connection on the client's side does not show that the server has listed the client
    // yet, and the messages below go to the listed clients.
    QTRY_COMPARE_WITH_TIMEOUT(server.clientCount(), 1, kWaitMs);

    CvLogCapture log;
    const QString bad = payload(QStringLiteral("im-answer-id-1e300.json"));
    QVERIFY(!bad.isEmpty());
    server.sendToAll(bad);
    // Messages on one connection arrive in order, so once the marker is here the bad answer has
    // been dealt with. A count of 1 then shows that it did not surface as a push either.
    server.sendToAll(QStringLiteral("{\"op\":\"marker\"}"));
    QVERIFY(pushes.wait(kWaitMs));
    QCOMPARE(pushes.size(), 1);
    QCOMPARE(pushes.first().first().toJsonObject().value(QStringLiteral("op")).toString(), QStringLiteral("marker"));
    QVERIFY2(log.joined().contains(QStringLiteral("dropped an answer whose \"id\"")), qPrintable(log.joined()));

    // Requests still get their own answers.
    QJsonObject answer;
    // The callback writes to a local variable, so the test must wait for it before returning.
    conn.request(QJsonObject { { QStringLiteral("op"), QStringLiteral("ping") } }, this,
                 [&answer](const QJsonObject& a) { answer = a; });
    QTRY_VERIFY_WITH_TIMEOUT(!answer.isEmpty(), kWaitMs);
    // The default of -1 keeps a missing code from passing as 0.
    QCOMPARE(answer.value(QStringLiteral("code")).toInt(-1), 0);
}

// Returns null when a call is refused or no login result comes in time. A login that the server's
// data spoils still returns the client, because the signal reports failure too. The spy handed out
// belongs to m_loginSpy and ends with cleanup().
VImClient* TstImNumbers::startClient(ScriptedImServer& server, QSignalSpy*& loginDone)
{
    m_client = std::make_unique<VImClient>();
    m_client->setServerUrl(server.url());
    m_client->setRequestTimeoutMs(kWaitMs);
    if (!m_client->initIM(kMe))
        return nullptr;
    // Must exist before loginIM(), or a result that comes early would be missed.
    m_loginSpy = std::make_unique<QSignalSpy>(m_client.get(), &VImClient::sigImLoginFinished);
    loginDone = m_loginSpy.get();
    if (!m_client->loginIM(kMe, QStringLiteral("sig")))
        return nullptr;
    // Looks at what the spy already holds, so a signal that came before this line counts;
    // QSignalSpy::wait() would wait for another one.
    if (!QTest::qWaitFor([loginDone] { return !loginDone->isEmpty(); }, kWaitMs))
        return nullptr;
    return m_client.get();
}

void TstImNumbers::refusedServerNumbers_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("file");
    QTest::newRow("login serverTimeMs") << int(Login) << "im-login-serverTimeMs-1e300.json";
    QTest::newRow("push key") << int(Push) << "im-push-key-1e300.json";
    QTest::newRow("send answer time") << int(SendAnswer) << "im-send-answer-time-1e300.json";
}

void TstImNumbers::refusedServerNumbers()
{
    QFETCH(int, stage);
    QFETCH(QString, file);
    const QString bad = payload(file);
    QVERIFY(!bad.isEmpty());
    ScriptedImServer server;
    QVERIFY(server.listen());
    server.setAnswer(QStringLiteral("convs"),
                     QJsonObject { { QStringLiteral("code"), 0 }, { QStringLiteral("convs"), QJsonArray() } });
    // Answers have to be in place before startClient(), which sends the login and waits for its
    // result.
    if (stage == Login)
        server.setAnswer(QStringLiteral("login"), payloadObject(file));
    if (stage == SendAnswer)
        server.setAnswer(QStringLiteral("send"), payloadObject(file));

    // Starts before the client does, so that what is logged during login is captured.
    CvLogCapture log;
    QSignalSpy* loginDone = nullptr;
    VImClient* client = startClient(server, loginDone);
    QVERIFY(client);
    const bool loggedIn = loginDone->first().first().toBool();
    if (stage == Login) {
        QVERIFY(!loggedIn);
        QVERIFY(!client->isLoggedIn());
        QVERIFY(!loginDone->first().at(1).toString().isEmpty());
        // The clock stays the local one.
        QVERIFY(qAbs(client->serverTimeSecs() - QDateTime::currentSecsSinceEpoch()) < 60);
        QVERIFY2(log.joined().contains(QStringLiteral("\"serverTimeMs\" out of range")), qPrintable(log.joined()));
        return;
    }
    QVERIFY(loggedIn);

    if (stage == Push) {
        QSignalSpy got(client, &VImClient::sigRecvNewMsg);
        server.sendToAll(bad);
        // A valid message with key 2 follows the bad one; its arrival shows that the bad one has
        // been processed.
        server.sendToAll(pushOf(QStringLiteral("\"2\"")));
        const auto keyAt = [&got](int i) { return got.at(i).first().value<QSharedPointer<VImMsg>>()->getUniqueId(); };
        // The marker message comes after the refused one.
        QTRY_VERIFY_WITH_TIMEOUT(!got.isEmpty() && keyAt(got.size() - 1) == 2, kWaitMs);
        // Just the marker raised the signal, so the refused message was not passed on with some
        // other id.
        QCOMPARE(got.size(), 1);
        QVERIFY2(log.joined().contains(QStringLiteral("refused a message whose \"key\"")), qPrintable(log.joined()));
        return;
    }

    QSignalSpy finished(client, &VImClient::sigSendMsgFinished);
    const QSharedPointer<VImMsg> msg = textTo(QStringLiteral("2002"));
    client->sendImMsg(msg);
    QVERIFY(finished.wait(kWaitMs));
    QCOMPARE(server.received(QStringLiteral("send")), 1);
    // The client updates the object it was given, so the outcome can be read from msg. The server
    // did take the message, but an answer with an unusable time still makes it a failure.
    QCOMPARE(msg->getStatus(), int(VImMsg::StatusFailed));
    QCOMPARE(msg->getErrorCode(), VImErrors::kBadAnswer);
    // The message keeps a time near the local clock instead of one derived from 1e300.
    QVERIFY(qAbs(msg->getTime() - QDateTime::currentSecsSinceEpoch()) < 60);
    QVERIFY2(log.joined().contains(QStringLiteral("failed: -1302")), qPrintable(log.joined()));
}

CV_TEST_GUILESS_MAIN(TstImNumbers)
#include "tst_imnumbers.moc"
