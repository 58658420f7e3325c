/*
 * Runs the client's own request functions against a live local server and compares the codes it
 * answers with, then reads the server's state directly to confirm that a refusal changed nothing
 * and a success did. Each test logs in as account 10007 on a fresh fixture and swaps the server's
 * clock for a counter the test advances, so minutes of waiting pass at once. A request goes
 * through codeOf, which turns a reply or a rejection into one number, with 1 meaning success. The
 * last test skips the client and fetches the admin page over plain HTTP.
 */
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "PromiseOutcome.h"
#include "SensitiveWordCmd.h"
#include "UserCertificationCmd.h"
#include "UserCmd.h"
#include "VDevAdminPush.h"
#include "VDevRealNameCommands.h"
#include "VDevSafeChatCommands.h"
#include "VDevServer.h"
#include "VDevUserDataCommands.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "VStartup.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>

namespace {
// An upper limit only: the waits end as soon as the answer is there.
constexpr int kWaitMs = 20000;
// The number bound to account 10007; the tests use 13800000001 as one that is not.
const QString kPhone = QStringLiteral("13800000007");

using Send = std::function<QtPromise::QPromise<KxServerResponse>()>;
} // namespace

// The rules of the local server's safe-chat unlocks, asked as the client asks.
class TstSafeChatServer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function and around each data row, so locks,
    // spent codes and clock changes do not carry over.
    void init();
    void cleanup();

    void smsRules();
    void smsCodeLifetime();
    void idCardRules_data();
    void idCardRules();
    void idCardLock();
    void orderRules_data();
    void orderRules();
    void safeModeRefusesChat();
    void adminSmsNeedsToken();

private:
    // Dereferences the fixture, so it may be called only between init and cleanup.
    VDevServer& server() { return m_fixture->server(); }
    // The answer's code: the reply's, or the rejection's.
    int codeOf(const Send& send);
    QString smsCode();

    std::unique_ptr<LoginChainFixture> m_fixture;
    // Shared with the clock function given to the server, which may outlive this member's current
    // value; atomic, so reading and advancing it from different threads is defined.
    std::shared_ptr<std::atomic<qint64>> m_now;
};

void TstSafeChatServer::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    VStartup::registerPageActionsAndMakers();
    QVERIFY(m_fixture->login(QStringLiteral("10007"), QStringLiteral("demo7777")));
    // A fixed start in milliseconds keeps results independent of the real time. The tests only add
    // to it.
    m_now = std::make_shared<std::atomic<qint64>>(1'800'000'000'000);
    // The lambda captures this local copy of the pointer, not the test object, so it still reads a
    // valid counter after m_now is replaced by the next init.
    const auto now = m_now;
    VDevSafeChatCommands::setClock(server(), [now] { return now->load(); });
}

void TstSafeChatServer::cleanup()
{
    if (m_fixture)
        m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// Success is 1. A promise still open after kWaitMs gives -1, so a lost answer shows up as a failed
// compare and not as an endless wait.
int TstSafeChatServer::codeOf(const Send& send)
{
    const auto outcome = trackPromise(send());
    // Waiting this way keeps the event loop running, without which the network reply could not be
    // delivered.
    if (!QTest::qWaitFor([&] { return outcome->settled; }, kWaitMs))
        return -1;
    return outcome->rejected ? outcome->errorCode : outcome->value.code;
}

// Stands in for reading the message on the phone: the code is taken from the server, since the
// client's reply does not supply it here.
QString TstSafeChatServer::smsCode()
{
    return VDevSafeChatCommands::sentUnlockCode(server(), kPhone);
}

// Only the bound number gets a code, at most once a minute; a code works
// once, and only with its number.
void TstSafeChatServer::smsRules()
{
    QCOMPARE(codeOf([] { return UserCmd_sendUnlockChatSafeModeSms(QStringLiteral("13800000001")); }),
             VDevSafeChatCommands::kWrongPhone);
    // The refusal must also leave no code behind for the foreign number.
    QVERIFY(VDevSafeChatCommands::sentUnlockCode(server(), QStringLiteral("13800000001")).isEmpty());
    QCOMPARE(codeOf([] { return UserCmd_sendUnlockChatSafeModeSms(kPhone); }), 1);
    const QString code = smsCode();
    QCOMPARE(code.size(), 4);
    // The clock has not moved since the first send, so this one falls inside the gap.
    QCOMPARE(codeOf([] { return UserCmd_sendUnlockChatSafeModeSms(kPhone); }), VDevSafeChatCommands::kTooSoon);
    // A refused send must not replace the code already sent.
    QCOMPARE(smsCode(), code);
    // The right code with the wrong number is refused but not used up: the same code still unlocks
    // below.
    QCOMPARE(codeOf([code] { return UserCmd_unlockChatSafeMode(QStringLiteral("13800000001"), code); }),
             VDevSafeChatCommands::kWrongPhone);
    QVERIFY(VDevSafeChatCommands::isInChatSafeMode(server(), QStringLiteral("10007")));
    QCOMPARE(codeOf([code] { return UserCmd_unlockChatSafeMode(kPhone, code); }), 1);
    QVERIFY(!VDevSafeChatCommands::isInChatSafeMode(server(), QStringLiteral("10007")));
    QCOMPARE(codeOf([code] { return UserCmd_unlockChatSafeMode(kPhone, code); }), VDevSafeChatCommands::kWrongCode);
    // Exactly the gap, not a millisecond more, so the limit itself already counts as late enough.
    m_now->fetch_add(VDevSafeChatCommands::kSendGapMs);
    QCOMPARE(codeOf([] { return UserCmd_sendUnlockChatSafeModeSms(kPhone); }), 1);
}

// A code lapses after five minutes; five wrong codes lock the way, sends
// included, until the lock ends.
void TstSafeChatServer::smsCodeLifetime()
{
    QCOMPARE(codeOf([] { return UserCmd_sendUnlockChatSafeModeSms(kPhone); }), 1);
    const QString stale = smsCode();
    // One millisecond past the validity, and also past the send gap, so the next send is accepted.
    m_now->fetch_add(VDevSafeChatCommands::kCodeValidMs + 1);
    // This refusal is the first of the wrong tries, which is why the loop below starts at 2.
    QCOMPARE(codeOf([stale] { return UserCmd_unlockChatSafeMode(kPhone, stale); }), VDevSafeChatCommands::kWrongCode);
    QCOMPARE(codeOf([] { return UserCmd_sendUnlockChatSafeModeSms(kPhone); }), 1);
    const QString code = smsCode();
    // Picks a value that cannot be the real code: if the code happens to be 0000, 1111 is used.
    const QString wrong = code == QLatin1String("0000") ? QStringLiteral("1111") : QStringLiteral("0000");
    // With a limit of five this runs for i = 2, 3 and 4. Together with the stale code that makes
    // four wrong tries, so the new send did not reset the count.
    for (int i = 2; i < VDevSafeChatCommands::kMaxTries; ++i)
        QCOMPARE(codeOf([wrong] { return UserCmd_unlockChatSafeMode(kPhone, wrong); }),
                 VDevSafeChatCommands::kWrongCode);
    // The fifth wrong try is still answered as a wrong code; the lock shows from the next request
    // on.
    QCOMPARE(codeOf([wrong] { return UserCmd_unlockChatSafeMode(kPhone, wrong); }), VDevSafeChatCommands::kWrongCode);
    QCOMPARE(codeOf([code] { return UserCmd_unlockChatSafeMode(kPhone, code); }), VDevSafeChatCommands::kLocked);
    QVERIFY(VDevSafeChatCommands::isInChatSafeMode(server(), QStringLiteral("10007")));
    QCOMPARE(codeOf([] { return UserCmd_sendUnlockChatSafeModeSms(kPhone); }), VDevSafeChatCommands::kLocked);
    m_now->fetch_add(VDevSafeChatCommands::kLockMs);
    QCOMPARE(codeOf([] { return UserCmd_sendUnlockChatSafeModeSms(kPhone); }), 1);
    const QString fresh = smsCode();
    QCOMPARE(codeOf([fresh] { return UserCmd_unlockChatSafeMode(kPhone, fresh); }), 1);
}

// Status 2 is certified, 0 under review and -1 none. The casts to int are needed because Qt Test
// requires each streamed value to have its column's exact type.
void TstSafeChatServer::idCardRules_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("code");
    QTest::newRow("certified, right") << 2 << "0019" << 1;
    QTest::newRow("certified, wrong") << 2 << "0018" << int(VDevSafeChatCommands::kWrongIdCard);
    // "019" is a true ending of the number but one character short, so a plain suffix match would
    // wrongly accept it.
    QTest::newRow("certified, three") << 2 << "019" << int(VDevSafeChatCommands::kWrongIdCard);
    // The digits are right here, so only the status can cause the refusal.
    QTest::newRow("under review") << 0 << "0019" << int(VDevSafeChatCommands::kNotCertified);
    QTest::newRow("none") << -1 << "0019" << int(VDevSafeChatCommands::kNotCertified);
}

void TstSafeChatServer::idCardRules()
{
    QFETCH(int, status);
    QFETCH(QString, digits);
    QFETCH(int, code);
    VDevRealNameCommands::setCertificationStatus(server(), QStringLiteral("10007"), status);
    QCOMPARE(codeOf([digits] { return UserCmd_unlockChatSafeModeByIdCard(digits); }), code);
    // Code and state must agree: the mode is off after a 1 and still on after a refusal.
    QCOMPARE(VDevSafeChatCommands::isInChatSafeMode(server(), QStringLiteral("10007")), code != 1);
}

// Five wrong tries lock the way; a small "x" matches the stored "X".
void TstSafeChatServer::idCardLock()
{
    // The stored number now ends in 006X, which makes the usual 0019 a wrong answer.
    QVERIFY(VDevUserDataCommands::setUserField(server(), QStringLiteral("10007"), QStringLiteral("idCard"),
                                               QStringLiteral("99010120991231006X")));
    for (int i = 0; i < VDevSafeChatCommands::kMaxTries; ++i)
        QCOMPARE(codeOf([] { return UserCmd_unlockChatSafeModeByIdCard(QStringLiteral("0019")); }),
                 VDevSafeChatCommands::kWrongIdCard);
    // The right digits are refused during the lock; the same call succeeds once the clock has
    // passed it.
    QCOMPARE(codeOf([] { return UserCmd_unlockChatSafeModeByIdCard(QStringLiteral("006x")); }),
             VDevSafeChatCommands::kLocked);
    m_now->fetch_add(VDevSafeChatCommands::kLockMs);
    QCOMPARE(codeOf([] { return UserCmd_unlockChatSafeModeByIdCard(QStringLiteral("006x")); }), 1);
    QVERIFY(!VDevSafeChatCommands::isInChatSafeMode(server(), QStringLiteral("10007")));
}

void TstSafeChatServer::orderRules_data()
{
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<int>("code");
    // The dates are not in time order, so their sequence does not matter.
    QTest::newRow("three orders") << QStringList { "2026-11-02", "2026-03-08", "2026-07-19" } << 1;
    QTest::newRow("padded") << QStringList { " 2026-11-02", "2026-03-08 ", "2026-07-19" } << 1;
    // Three entries but only two different orders, so a repeated date cannot fill in for a missing
    // one.
    QTest::newRow("one order twice") << QStringList { "2026-03-08", "2026-03-08", "2026-07-19" }
                                     << int(VDevSafeChatCommands::kWrongOrders);
    QTest::newRow("an unknown date") << QStringList { "2026-03-08", "2026-07-19", "2026-11-03" }
                                     << int(VDevSafeChatCommands::kWrongOrders);
    QTest::newRow("two dates") << QStringList { "2026-03-08", "2026-07-19" } << int(VDevSafeChatCommands::kWrongOrders);
}

void TstSafeChatServer::orderRules()
{
    QFETCH(QStringList, dates);
    QFETCH(int, code);
    QCOMPARE(codeOf([dates] { return UserCmd_unlockChatSafeModeByOrderTime(dates); }), code);
    QCOMPARE(VDevSafeChatCommands::isInChatSafeMode(server(), QStringLiteral("10007")), code != 1);
}

// While the mode is on the word filter answers 4013; after an unlock it passes.
void TstSafeChatServer::safeModeRefusesChat()
{
    // The same call is made before and after the unlock, so the mode is the only thing that
    // differs.
    QCOMPARE(codeOf([] {
                 return SensitiveWordCmd_sensitiveWordFilter(QStringLiteral("你好"), QStringLiteral("10007"), QString(),
                                                             0, 0);
             }),
             VDevSafeChatCommands::kChatSafeMode);
    QCOMPARE(codeOf([] {
                 return UserCmd_unlockChatSafeModeByOrderTime({ "2026-03-08", "2026-07-19", "2026-11-02" });
             }),
             1);
    QCOMPARE(codeOf([] {
                 return SensitiveWordCmd_sensitiveWordFilter(QStringLiteral("你好"), QStringLiteral("10007"), QString(),
                                                             0, 0);
             }),
             1);
}

// The dev page shows the code only with the admin token.
void TstSafeChatServer::adminSmsNeedsToken()
{
    QCOMPARE(codeOf([] { return UserCmd_sendUnlockChatSafeModeSms(kPhone); }), 1);
    QNetworkAccessManager network;
    // Makes one blocking GET and returns status and body. An empty token sends no header; a
    // timeout leaves the status at 0, which fails either compare below.
    const auto get = [&](const QByteArray& token) {
        QNetworkRequest request(QUrl(server().httpBase() + QStringLiteral("/admin/sms?phone=") + kPhone));
        if (!token.isEmpty())
            request.setRawHeader(VDevAdminPush::kTokenHeader, token);
        std::unique_ptr<QNetworkReply> reply(network.get(request));
        // The spy is attached before the event loop runs again, so it cannot miss the signal.
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        finished.wait(kWaitMs);
        return qMakePair(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll());
    };
    const auto refused = get("wrong");
    QCOMPARE(refused.first, 403);
    // The refusal's body is checked too, as a 403 could still carry the code in its text.
    QVERIFY(!refused.second.contains(smsCode().toUtf8()));
    const auto shown = get(server().adminToken().toUtf8());
    QCOMPARE(shown.first, 200);
    QCOMPARE(QJsonDocument::fromJson(shown.second).object().value(QStringLiteral("unlockChatSafeMode")).toString(),
             smsCode());
}

// The moc include after this is needed because a class with Q_OBJECT is defined in a .cpp and not
// in a header.
CV_TEST_MAIN(TstSafeChatServer)
#include "tst_safechatserver.moc"
