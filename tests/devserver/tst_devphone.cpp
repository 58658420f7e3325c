/*
 * Sends phone and password requests to a local command server and compares the replies with state
 * read straight from that server: recorded codes, bound numbers, stored passwords. init() gives
 * every test function and data row a fresh server and a clock moved by hand, so waiting costs no
 * time and limits start from zero. A test logs in first, because requests name no account and run
 * for the session of the latest login; logging in as someone else switches the caller. sendCode()
 * must come before code() can look up what was sent, which then goes back through bind(),
 * checkMatch() or changePwd().
 */
#include "CvTestMain.h"
#include "DevImLink.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevDataTables.h"
#include "VDevImServer.h"
#include "VDevPhoneCommands.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <atomic>
#include <memory>

using namespace CvDevTest;

// The local server's phone codes, binding, password change and phone gates,
// asked as the client asks.
namespace {
// Starts without a number: the first login reply must carry an empty phoneNumber, and the binding
// and gate tests build on that.
const QString kUnbound = QStringLiteral("10008");
const QString kUnboundPassword = QStringLiteral("demo8888");
const QString kSimple = QStringLiteral("10003");
const QString kSimplePassword = QStringLiteral("123456");
// The number kSimple has from the start. Password codes are recorded under it, and it also works
// as a login name.
const QString kSimplePhone = QStringLiteral("13800000003");
const QString kNewPhone = QStringLiteral("13912345678");
const QString kRoom = QStringLiteral("880001");

// Returns the reply's result code: 1 when a code was sent, otherwise one of the VDevPhoneCommands
// refusals. The code itself is not in the result; tests read it with code().
int sendCode(const QString& phone, int type)
{
    return requestFields(QStringLiteral("ServiceCmd.sendGetMsgCode"), { { "phoneNumber", phone }, { "msgType", type } })
        .code;
}

int bind(const QString& phone, const QString& code)
{
    return requestFields(QStringLiteral("MyCmd.bindMobile"), { { "mobile", phone }, { "msgCode", code } }).code;
}

int checkMatch(const QString& phone, const QString& code)
{
    return requestFields(QStringLiteral("ServiceCmd.checkMatchSms"), { { "phoneNumber", phone }, { "code", code } })
        .code;
}

int changePwd(const QString& phone, const QString& code, const QString& password)
{
    return requestFields(QStringLiteral("MyCmd.changePwd"),
                         { { "phoneNumber", phone }, { "msgCode", code }, { "password", password } })
        .code;
}

// Gives a well-formed code sure to differ from the real one: "4821" yields "0000", and "0000"
// itself yields "1111". A fixed wrong code would now and then be the right one.
QString otherCode(const QString& code)
{
    return code == QLatin1String("0000") ? QStringLiteral("1111") : QStringLiteral("0000");
}
} // namespace

class TstDevPhone : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bindCodeRules_data();
    void bindCodeRules();
    void bindReachesTheNextLogin();
    void codesAreSingleUseAndLimited();
    void sessionSendLimit();
    void passwordCodeGoesToTheBoundNumber();
    void passwordChange_data();
    void passwordChange();
    void newPasswordForTheNextLogin();
    void phoneGates_data();
    void phoneGates();

private:
    // Reads the code last recorded for this number and type from the server, bypassing the client.
    // Empty when none is pending, which is how tests see that a code was refused or used up.
    QString code(const QString& phone, int type) { return VDevPhoneCommands::sentCode(*m_server, phone, type); }

    std::unique_ptr<VDevServer> m_server;
    // Shared with the clock function handed to the server, so a test can move time while the
    // server reads it. Atomic, so the two may sit on different threads.
    std::shared_ptr<std::atomic<qint64>> m_now;
};

// Runs before each test function and each data row. A failed start returns here, before the server
// is dereferenced.
void TstDevPhone::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
    // A fixed starting time in milliseconds, the unit of the kSendGapMs and kCodeValidMs steps
    // that tests add to it.
    m_now = std::make_shared<std::atomic<qint64>>(1'800'000'000'000);
    // The local copy lets the lambda own a share of the counter instead of reaching through this
    // object, so the clock outlives a later change of m_now.
    const auto now = m_now;
    VDevPhoneCommands::setClock(*m_server, [now] { return now->load(); });
}

void TstDevPhone::cleanup()
{
    stopCommandServer(m_server);
}

// The refusals cover a number of ten digits, one of eleven that starts with 2, one bound to
// another account and an unknown type. The last row names a valid number and still fails, since a
// password code needs a number already bound.
void TstDevPhone::bindCodeRules_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("result");
    QTest::newRow("new number") << kNewPhone << VDevPhoneCommands::kBindType << 1;
    QTest::newRow("short number") << QStringLiteral("1391234567") << VDevPhoneCommands::kBindType
                                  << VDevPhoneCommands::kBadPhone;
    QTest::newRow("not a mobile") << QStringLiteral("23912345678") << VDevPhoneCommands::kBindType
                                  << VDevPhoneCommands::kBadPhone;
    QTest::newRow("another account's") << QStringLiteral("13800000001") << VDevPhoneCommands::kBindType
                                       << VDevPhoneCommands::kBoundElsewhere;
    QTest::newRow("other type") << kNewPhone << 3 << VDevPhoneCommands::kBadType;
    QTest::newRow("password type, nothing bound")
        << kNewPhone << VDevPhoneCommands::kPasswordType << VDevPhoneCommands::kNotBound;
}

// A binding code goes only to a valid number of no other account.
void TstDevPhone::bindCodeRules()
{
    QFETCH(QString, phone);
    QFETCH(int, type);
    QFETCH(int, result);
    QVERIFY(loginSession(kUnbound, kUnboundPassword));
    QCOMPARE(sendCode(phone, type), result);
    // Looked up under the binding type even in rows that ask for another type, so a refused
    // request must not leave a binding code behind: four characters after a success, none
    // otherwise.
    const QString sent = code(phone, VDevPhoneCommands::kBindType);
    QCOMPARE(sent.size(), result == 1 ? 4 : 0);
    if (result == 1) {
        // A repeat within the gap is refused and the first code stays in force. Moving on by
        // exactly kSendGapMs is enough, so the gap's end counts as allowed.
        QCOMPARE(sendCode(phone, type), VDevPhoneCommands::kTooSoon);
        QCOMPARE(code(phone, VDevPhoneCommands::kBindType), sent);
        m_now->fetch_add(VDevPhoneCommands::kSendGapMs);
        QCOMPARE(sendCode(phone, type), 1);
    }
}

// The bound number is the account's: the next login reply carries it, and
// nobody else can bind it.
void TstDevPhone::bindReachesTheNextLogin()
{
    const KxServerResponse before = loginWithSession(kUnbound, kUnboundPassword);
    QVERIFY(before.pbMsg);
    QCOMPARE(before.pbMsg->stringValue(QStringLiteral("phoneNumber")), QString());
    QCOMPARE(sendCode(kNewPhone, VDevPhoneCommands::kBindType), 1);
    QCOMPARE(bind(kNewPhone, code(kNewPhone, VDevPhoneCommands::kBindType)), 1);
    QCOMPARE(VDevPhoneCommands::mobileOf(*m_server, kUnbound), kNewPhone);
    // Binding used the code up.
    QVERIFY(code(kNewPhone, VDevPhoneCommands::kBindType).isEmpty());

    const KxServerResponse after = loginWithSession(kUnbound, kUnboundPassword);
    QVERIFY(after.pbMsg);
    QCOMPARE(after.pbMsg->stringValue(QStringLiteral("phoneNumber")), kNewPhone);

    // From here requests run as 10001. The clock has not moved since the first send, yet the
    // answer is kBoundElsewhere and not kTooSoon.
    QVERIFY(loginSession(QStringLiteral("10001"), QStringLiteral("demo1234")));
    QCOMPARE(sendCode(kNewPhone, VDevPhoneCommands::kBindType), VDevPhoneCommands::kBoundElsewhere);
}

// A code is its account's, used once, valid five minutes and void after
// five wrong answers.
void TstDevPhone::codesAreSingleUseAndLimited()
{
    QVERIFY(loginSession(QStringLiteral("10001"), QStringLiteral("demo1234")));
    QCOMPARE(sendCode(kNewPhone, VDevPhoneCommands::kBindType), 1);
    const QString foreign = code(kNewPhone, VDevPhoneCommands::kBindType);

    QVERIFY(loginSession(kUnbound, kUnboundPassword));
    // The code is real but was sent for 10001; kUnbound has none of its own yet, so it cannot bind
    // with it.
    QCOMPARE(bind(kNewPhone, foreign), VDevPhoneCommands::kWrongCode);
    m_now->fetch_add(VDevPhoneCommands::kSendGapMs);
    QCOMPARE(sendCode(kNewPhone, VDevPhoneCommands::kBindType), 1);
    QString sent = code(kNewPhone, VDevPhoneCommands::kBindType);
    // An empty answer counts as the first wrong try. With kMaxTries at 5 the loop adds tries two
    // to four and the line after it the fifth, so the right code then fails as well and nothing is
    // bound.
    QCOMPARE(bind(kNewPhone, QString()), VDevPhoneCommands::kWrongCode);
    for (int i = 2; i < VDevPhoneCommands::kMaxTries; ++i)
        QCOMPARE(bind(kNewPhone, otherCode(sent)), VDevPhoneCommands::kWrongCode);
    QCOMPARE(bind(kNewPhone, otherCode(sent)), VDevPhoneCommands::kWrongCode);
    QCOMPARE(bind(kNewPhone, sent), VDevPhoneCommands::kWrongCode);
    QVERIFY(VDevPhoneCommands::mobileOf(*m_server, kUnbound).isEmpty());

    m_now->fetch_add(VDevPhoneCommands::kSendGapMs);
    QCOMPARE(sendCode(kNewPhone, VDevPhoneCommands::kBindType), 1);
    sent = code(kNewPhone, VDevPhoneCommands::kBindType);
    // One millisecond past the validity. The jump also covers the send gap, so the next send needs
    // no further step.
    m_now->fetch_add(VDevPhoneCommands::kCodeValidMs + 1);
    QCOMPARE(bind(kNewPhone, sent), VDevPhoneCommands::kWrongCode);

    QCOMPARE(sendCode(kNewPhone, VDevPhoneCommands::kBindType), 1);
    sent = code(kNewPhone, VDevPhoneCommands::kBindType);
    QCOMPARE(bind(kNewPhone, sent), 1);
    // The same right code a second time: the successful bind has already spent it.
    QCOMPARE(bind(kNewPhone, sent), VDevPhoneCommands::kWrongCode);
}

// One session asks for at most five codes in ten minutes, whatever the numbers.
void TstDevPhone::sessionSendLimit()
{
    QVERIFY(loginSession(kUnbound, kUnboundPassword));
    for (int i = 0; i < VDevPhoneCommands::kSessionSends; ++i)
        QCOMPARE(sendCode(QStringLiteral("1391234560%1").arg(i), VDevPhoneCommands::kBindType), 1);
    QCOMPARE(sendCode(QStringLiteral("13912345609"), VDevPhoneCommands::kBindType), VDevPhoneCommands::kTooSoon);
    QVERIFY(code(QStringLiteral("13912345609"), VDevPhoneCommands::kBindType).isEmpty());
    // A new login starts a new count: the number just refused gets its code although the clock
    // stands still.
    QVERIFY(loginSession(kUnbound, kUnboundPassword));
    QCOMPARE(sendCode(QStringLiteral("13912345609"), VDevPhoneCommands::kBindType), 1);
}

// A password code goes to the account's own number, whatever the request names.
void TstDevPhone::passwordCodeGoesToTheBoundNumber()
{
    QVERIFY(loginSession(kSimple, kSimplePassword));
    // The request succeeds although it names a foreign number; the code is found under the bound
    // number, and under the password type alone.
    QCOMPARE(sendCode(kNewPhone, VDevPhoneCommands::kPasswordType), 1);
    QVERIFY(code(kNewPhone, VDevPhoneCommands::kPasswordType).isEmpty());
    QCOMPARE(code(kSimplePhone, VDevPhoneCommands::kPasswordType).size(), 4);
    QVERIFY(code(kSimplePhone, VDevPhoneCommands::kBindType).isEmpty());
}

// The password must arrive as 32 upper-case hex digits of MD5, so the same digest in lower case,
// cut to 31 digits or replaced by the clear text is refused.
void TstDevPhone::passwordChange_data()
{
    const QString digest = md5Upper(QStringLiteral("newpass1"));
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("rightCode");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("result");
    QTest::newRow("right") << kSimplePhone << true << digest << 1;
    QTest::newRow("wrong code") << kSimplePhone << false << digest << VDevPhoneCommands::kWrongCode;
    QTest::newRow("another number") << kNewPhone << true << digest << VDevPhoneCommands::kBadPhone;
    QTest::newRow("lower-case digest") << kSimplePhone << true << digest.toLower() << VDevPhoneCommands::kBadPassword;
    QTest::newRow("clear password") << kSimplePhone << true << QStringLiteral("newpass1")
                                    << VDevPhoneCommands::kBadPassword;
    QTest::newRow("short digest") << kSimplePhone << true << digest.left(31) << VDevPhoneCommands::kBadPassword;
}

// The check leaves the code; the change uses it, and only a right change does.
void TstDevPhone::passwordChange()
{
    QFETCH(QString, phone);
    QFETCH(bool, rightCode);
    QFETCH(QString, password);
    QFETCH(int, result);
    QVERIFY(loginSession(kSimple, kSimplePassword));
    QCOMPARE(sendCode(kSimplePhone, VDevPhoneCommands::kPasswordType), 1);
    const QString sent = code(kSimplePhone, VDevPhoneCommands::kPasswordType);
    const QString given = rightCode ? sent : otherCode(sent);
    // checkMatch() takes no password, so its expected answer depends on number and code alone. In
    // the "short digest" row it answers 1 while changePwd() answers kBadPassword.
    const int checked
        = phone != kSimplePhone ? VDevPhoneCommands::kBadPhone : (rightCode ? 1 : VDevPhoneCommands::kWrongCode);
    QCOMPARE(checkMatch(phone, given), checked);
    QCOMPARE(changePwd(phone, given, password), result);
    // The code is gone only after a successful change. A refused one leaves it pending, and the
    // stored password stays the old one.
    QCOMPARE(code(kSimplePhone, VDevPhoneCommands::kPasswordType).isEmpty(), result == 1);
    QCOMPARE(m_server->accounts().checkPassword(kSimple, md5Upper(QStringLiteral("newpass1"))), result == 1);
    QCOMPARE(m_server->accounts().checkPassword(kSimple, md5Upper(kSimplePassword)), result != 1);
    if (result == 1)
        QCOMPARE(changePwd(phone, sent, password), VDevPhoneCommands::kWrongCode);
}

// The next login needs the new password; another account cannot change it.
void TstDevPhone::newPasswordForTheNextLogin()
{
    QVERIFY(loginSession(kSimple, kSimplePassword));
    QCOMPARE(sendCode(kSimplePhone, VDevPhoneCommands::kPasswordType), 1);
    const QString sent = code(kSimplePhone, VDevPhoneCommands::kPasswordType);
    const QString digest = md5Upper(QStringLiteral("better99"));

    QVERIFY(loginSession(QStringLiteral("10001"), QStringLiteral("demo1234")));
    // 10001 fails both ways: with the right code for a number that is not its own, and with its
    // own number and a code sent to someone else. Neither attempt spends the code, which still
    // works once its owner is back.
    QCOMPARE(changePwd(kSimplePhone, sent, digest), VDevPhoneCommands::kBadPhone);
    QCOMPARE(checkMatch(QStringLiteral("13800000001"), sent), VDevPhoneCommands::kWrongCode);

    QVERIFY(loginSession(kSimple, kSimplePassword));
    QCOMPARE(changePwd(kSimplePhone, sent, digest), 1);
    QCOMPARE(loginWithSession(kSimple, kSimplePassword).code, VDevAccounts::kWrongAccount);
    QVERIFY(loginSession(kSimple, QStringLiteral("better99")));
    // The bound number serves as login name too, with the same new password.
    QVERIFY(loginSession(kSimplePhone, QStringLiteral("better99")));
}

// QTestData turns a plain "0" into a QString, which matches the column's type.
void TstDevPhone::phoneGates_data()
{
    QTest::addColumn<QString>("gates");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("refused");
    QTest::newRow("gates 0, no number") << "0" << QString() << true;
    QTest::newRow("gates 0, bound") << "0" << kNewPhone << false;
    QTest::newRow("gates 1, no number") << "1" << QString() << false;
}

// While a gate is "0" the server refuses the public and private room lines
// of an account without a bound number.
void TstDevPhone::phoneGates()
{
    QFETCH(QString, gates);
    QFETCH(QString, phone);
    QFETCH(bool, refused);
    const QString table = QStringLiteral("SystemConfig.json");
    const int shipped = m_server->dataTables().version(table);
    VDevPhoneCommands::setPhoneGates(*m_server, gates);
    // The version must rise with the edit, and all four rows must carry the new value.
    QVERIFY(m_server->dataTables().version(table) > shipped);
    for (int define : { 36, 83, 84, 87 })
        QCOMPARE(m_server->dataTables().row(table, QString::number(define)).value("value").toString(), gates);
    // An empty number leaves the account unbound.
    VDevPhoneCommands::setMobile(*m_server, kUnbound, phone);

    DevImLink link;
    QVERIFY(link.open(*m_server, kUnbound));
    // Joining works whatever the gate says; only speaking is held back. A reply without a numeric
    // code reads as -1.
    QCOMPARE(link.call({ { "op", "join" }, { "groupId", kRoom } }).value("code").toInt(-1), VDevImServer::kOk);
    QCOMPARE(link.send(2, kRoom, VDevImServer::textElems(QStringLiteral("大家好"))),
             refused ? VDevImServer::kRefused : VDevImServer::kOk);

    QVERIFY(loginSession(kUnbound, kUnboundPassword));
    // The private line goes through the request path, not the link, so the gate is checked on both
    // routes. Here 1 means accepted, and a refusal also carries the text for the user.
    const KxServerResponse line
        = requestFields(QStringLiteral("MyCmd.sendPrivateMsg"), { { "receiveId", "10001" }, { "msg", "你好" } });
    QCOMPARE(line.code != 1, refused);
    if (refused)
        QCOMPARE(line.text, QStringLiteral("请先绑定手机号"));
}

CV_TEST_MAIN(TstDevPhone)
#include "tst_devphone.moc"
