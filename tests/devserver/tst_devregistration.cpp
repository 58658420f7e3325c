/*
 * Checks the server's registration by sending real requests as a logged-in viewer and looking at
 * the answer code, the diamonds and what ran. Each test starts with a new server, a login and a
 * visit to the room, then adds guards, hooks, handlers or modules and sends the command again
 * through the normal path. Logs and counters shared with those callbacks are held by shared
 * pointers and read through serverThread().run(), on the thread where the callbacks write them.
 * The last test makes a second server of its own and collects the warnings given meanwhile.
 */
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "VDevBanCommands.h"
#include "VDevConsumeLimitCommands.h"
#include "VDevEconomy.h"
#include "VDevGiftCommands.h"
#include "VDevSafeModeCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VInstanceOwner.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QTest>

#include <memory>

using namespace CvDevTest;

// How the local server registers: modules give rows, guards and hooks belong
// to commands. Guards run in the order declared, whatever order the modules
// were installed in; a handler a test puts in keeps the command's guards and
// hooks; hooks follow accepted answers only and carry what they read before.
namespace {
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kRoom = QStringLiteral("LP10002");
const QString kSend = QStringLiteral("BagCmd.sendGiftNew");
const QString kBanStatus = QStringLiteral("RoomCmd.getBanStatus");

using RowsOf = VDevModuleRows (*)(VDevServer&);

// The warnings of every thread while a server is made.
QMutex gWarningsLock;
QStringList gWarnings;

// Qt takes a plain function as message handler, so the collected texts have to live in globals. It
// can be called from any thread that logs, hence the lock. Messages below or above warning level
// are dropped while it is installed.
void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtWarningMsg)
        return;
    QMutexLocker locker(&gWarningsLock);
    gWarnings << text;
}

// Any name other than "gifts" gives the safe mode module, so a new name in a data row needs a
// branch here.
RowsOf moduleNamed(const QString& name)
{
    return name == QLatin1String("gifts") ? &VDevGiftCommands::rows : &VDevSafeModeCommands::rows;
}
} // namespace

class TstDevRegistration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void guardsRunInDeclaredOrder_data();
    void guardsRunInDeclaredOrder();
    void safeModeRefusesWhateverTheInstallOrder_data();
    void safeModeRefusesWhateverTheInstallOrder();
    void replacedHandlerKeepsGuardsAndHooks_data();
    void replacedHandlerKeepsGuardsAndHooks();
    void hookCarriesItsValueFromBefore();
    void noTwoModulesShareACommandOrRoute();

private:
    int sendGift(int count);

    std::unique_ptr<VDevServer> m_server;
};

void TstDevRegistration::initTestCase()
{
    initComlane();
}

// The order matters: the login needs the running server, and entering the room needs the login.
// The million diamonds keep a low balance from being the reason a gift is refused.
void TstDevRegistration::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
    VDevEconomy::setDiamondOf(*m_server, kViewer, 1000000);
    QCOMPARE(requestFields(QStringLiteral("RoomCmd.enter"), { { "roomId", kRoom } }).code, 1);
}

void TstDevRegistration::cleanup()
{
    stopCommandServer(m_server);
    VInstanceOwner::resetAll();
}

// Sends as the session logged in by init(), since the fields name only the receiver. Only the code
// comes back; tests read the diamonds separately.
int TstDevRegistration::sendGift(int count)
{
    return requestFields(kSend,
                         { { "userId", kAnchor }, { "giftId", "G05" }, { "giftNum", count }, { "roomId", kRoom } })
        .code;
}

void TstDevRegistration::guardsRunInDeclaredOrder_data()
{
    // The answer of each guard in declaration order: 0 lets the command on.
    QTest::addColumn<QList<int>>("answers");
    // The command's module installed again once the guards are declared: its
    // own handler replaces the test's.
    QTest::addColumn<bool>("reinstall");
    QTest::addColumn<int>("code");
    // The names in the order they ran. With answers 0, 77, 78 the first guard passes and the
    // second refuses, so g2 and the handler must be missing.
    QTest::addColumn<QStringList>("ran");
    QTest::newRow("all pass") << QList<int> { 0, 0, 0 } << false << 1 << QStringList { "g0", "g1", "g2", "handler" };
    QTest::newRow("second answers") << QList<int> { 0, 77, 78 } << false << 77 << QStringList { "g0", "g1" };
    QTest::newRow("first answers") << QList<int> { 76, 77, 0 } << false << 76 << QStringList { "g0" };
    // The guards still run after the reinstall, but "handler" is gone from the list because the
    // module's own handler answered.
    QTest::newRow("all pass, module again") << QList<int> { 0, 0, 0 } << true << 1 << QStringList { "g0", "g1", "g2" };
    QTest::newRow("last answers, module again")
        << QList<int> { 0, 0, 78 } << true << 78 << QStringList { "g0", "g1", "g2" };
}

void TstDevRegistration::guardsRunInDeclaredOrder()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, reinstall);
    QFETCH(int, code);
    QFETCH(QStringList, ran);

    // Written and read on the server's thread only.
    auto log = std::make_shared<QStringList>();
    // run() returns only when the work is done, which is what allows answers to be captured by
    // reference. The guards outlive this block, so they copy the log pointer, their name and their
    // answer.
    m_server->serverThread().run([this, log, &answers] {
        m_server->setHandler(kBanStatus, [log](const VDevRequest&) {
            *log << QStringLiteral("handler");
            return VDevReply();
        });
        for (int i = 0; i < answers.size(); ++i) {
            const QString name = QStringLiteral("g%1").arg(i);
            const int answer = answers.at(i);
            m_server->addGuard(
                { name, { kBanStatus }, [log, name, answer](const VDevRequest&) -> std::optional<VDevReply> {
                     *log << name;
                     if (answer == 0)
                         return std::nullopt;
                     VDevReply refused;
                     refused.code = answer;
                     return refused;
                 } });
        }
    });
    if (reinstall)
        m_server->install(&VDevBanCommands::rows);
    QCOMPARE(requestFields(kBanStatus, { { "roomId", kRoom } }).code, code);
    QCOMPARE(m_server->serverThread().run([log] { return *log; }), ran);
}

void TstDevRegistration::safeModeRefusesWhateverTheInstallOrder_data()
{
    QTest::addColumn<QStringList>("order");
    QTest::newRow("gifts, then safe mode") << QStringList { "gifts", "safe mode" };
    QTest::newRow("safe mode, then gifts") << QStringList { "safe mode", "gifts" };
}

// Both modules are installed over the running server in the row's order, so the one installed last
// must not push the safe mode guard aside.
void TstDevRegistration::safeModeRefusesWhateverTheInstallOrder()
{
    QFETCH(QStringList, order);
    for (const QString& module : order)
        m_server->install(moduleNamed(module));
    VDevSafeModeCommands::setSafeMode(*m_server, kViewer, true);
    const double before = VDevEconomy::diamondOf(*m_server, kViewer);
    QCOMPARE(sendGift(1), VDevSafeModeCommands::kSpendingRefused);
    QCOMPARE(VDevEconomy::diamondOf(*m_server, kViewer), before);

    // The same gift goes through and costs diamonds once safe mode is off, which shows that the
    // refusal above came from safe mode and not from the gift.
    VDevSafeModeCommands::setSafeMode(*m_server, kViewer, false);
    QCOMPARE(sendGift(1), 1);
    QVERIFY(VDevEconomy::diamondOf(*m_server, kViewer) < before);
}

void TstDevRegistration::replacedHandlerKeepsGuardsAndHooks_data()
{
    QTest::addColumn<bool>("onServerThread"); // where the test's handler is put in, and runs
    QTest::addColumn<bool>("safeMode");
    QTest::addColumn<int>("answer"); // of the test's handler
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("calls");
    QTest::addColumn<double>("counted"); // the day's spending the consume limit saw
    const int refused = VDevSafeModeCommands::kSpendingRefused;
    for (const bool onServer : { false, true }) {
        const char* thread = onServer ? "server's thread" : "test's thread";
        // The accepted send is counted as 1500, the amount the test's handler takes from the
        // wallet.
        QTest::addRow("accepted, %s", thread) << onServer << false << 1 << 1 << 1 << 1500.0;
        QTest::addRow("refused by the handler, %s", thread) << onServer << false << 42 << 42 << 1 << 0.0;
        QTest::addRow("refused by safe mode, %s", thread) << onServer << true << 1 << refused << 0 << 0.0;
    }
}

void TstDevRegistration::replacedHandlerKeepsGuardsAndHooks()
{
    QFETCH(bool, onServerThread);
    QFETCH(bool, safeMode);
    QFETCH(int, answer);
    QFETCH(int, code);
    QFETCH(int, calls);
    QFETCH(double, counted);

    VDevServer* server = m_server.get();
    auto called = std::make_shared<int>(0);
    const VDevServer::CommandHandler handler = [server, answer, called](const VDevRequest& request) {
        ++*called;
        // The diamonds are taken whatever the answer is. In the row with answer 42 the wallet
        // drops by 1500 and yet 0 must be counted, so the hook has to go by the answer and not by
        // the wallet alone.
        VDevEconomy::setDiamondOf(*server, request.userId, VDevEconomy::diamondOf(*server, request.userId) - 1500);
        VDevReply reply;
        reply.code = answer;
        return reply;
    };
    if (onServerThread)
        m_server->serverThread().run([server, &handler] { server->setHandler(kSend, handler); });
    else
        m_server->setHandler(kSend, handler);
    VDevSafeModeCommands::setSafeMode(*m_server, kViewer, safeMode);
    QCOMPARE(sendGift(1), code);
    // 0 calls under safe mode shows that the guard answered before the replaced handler was
    // reached.
    QCOMPARE(m_server->serverThread().run([called] { return *called; }), calls);
    QCOMPARE(VDevConsumeLimitCommands::spentToday(*m_server, kViewer), counted);
    // Past the demo limit of the day: the accepted send pushed the notice.
    QCOMPARE(VDevConsumeLimitCommands::noticeCount(*m_server, kViewer), counted >= 1000 ? 1 : 0);
}

void TstDevRegistration::hookCarriesItsValueFromBefore()
{
    // before and after run on the server's thread, around each accepted answer.
    auto seen = std::make_shared<QList<QPair<int, int>>>();
    auto round = std::make_shared<int>(0);
    m_server->setHandler(kBanStatus, [round](const VDevRequest&) {
        ++*round;
        return VDevReply();
    });
    m_server->serverThread().run([this, seen, round] {
        // The first function runs before the handler and returns the round; the second gets that
        // value back as before. The handler adds one in between, so the first request gives (0, 1)
        // and the second (1, 2). A value kept from the first request would give (0, 2) instead.
        m_server->addHook({ QStringLiteral("probe"),
                            { kBanStatus },
                            [round](const VDevRequest&) { return QVariant(*round); },
                            [seen, round](const VDevRequest&, const VDevReply&, const QVariant& before) {
                                seen->append({ before.toInt(), *round });
                            } });
    });
    QCOMPARE(requestFields(kBanStatus, { { "roomId", kRoom } }).code, 1);
    QCOMPARE(requestFields(kBanStatus, { { "roomId", kRoom } }).code, 1);
    const QList<QPair<int, int>> expected { { 0, 1 }, { 1, 2 } };
    QCOMPARE(m_server->serverThread().run([seen] { return *seen; }), expected);
}

// With one module to a command and a route, the order of the modules in
// the server's list decides nothing.
void TstDevRegistration::noTwoModulesShareACommandOrRoute()
{
    gWarnings.clear();
    // The handler is global to the process, so it is in place only while the server is made, and
    // the previous one is put back before any check can leave the function.
    const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
    auto made = std::make_unique<VDevServer>(VDevServer::OwnThread);
    qInstallMessageHandler(previous);
    QMutexLocker locker(&gWarningsLock);
    QCOMPARE(gWarnings.filter(QStringLiteral("installed twice")), QStringList());
    // Shows that the modules did register in this server; with none installed, the empty list of
    // warnings would prove nothing.
    QVERIFY(made->routeList().contains(QStringLiteral("command ") + kSend));
}

CV_TEST_GUILESS_MAIN(TstDevRegistration)
#include "tst_devregistration.moc"
