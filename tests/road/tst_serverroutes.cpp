// The standalone server program on every route it lists: each HTTP route,
// each address its prefix routes serve and one command of each command
// family, the program alive and answering within the bound after each.
#include "CvServerProgram.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "KxServerComm.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VProtoKeyMgr.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {
using namespace CvDevTest;

// One bound for every wait here: listing the routes, starting the program, the client's own
// request timeout and each HTTP answer.
int answerBoundMs()
{
    return CvServerProgram::answerBoundMs();
}

// The program gets it through --admin-token and send() puts it in the header of each request, so
// admin routes are tested past their token check.
const QString kAdminToken = QStringLiteral("route-test-token");
const QString kUser = QStringLiteral("10001");
const QString kPassword = QStringLiteral("demo1234");

// The program's own list (cvdevserver --routes).
struct RouteList
{
    QStringList http; // "METHOD path", exact routes and prefix addresses
    QStringList held; // "METHOD path", answers held back on purpose
    QMap<QString, QStringList> served; // "METHOD prefix" -> its addresses
    QStringList commands;

    // Each line is a kind word, one space and the rest: "prefix GET /files/" gives kind "prefix"
    // and rest "GET /files/". Lines of an unknown kind are skipped.
    static RouteList read(const QString& text)
    {
        RouteList list;
        QString prefix;
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString kind = line.section(QLatin1Char(' '), 0, 0);
            const QString rest = line.section(QLatin1Char(' '), 1);
            if (kind == QLatin1String("http")) {
                list.http << rest;
            } else if (kind == QLatin1String("held")) {
                list.held << rest;
            } else if (kind == QLatin1String("prefix")) {
                prefix = rest;
                // The bare operator[] enters the prefix with an empty list. Without it a prefix
                // that has no address lines would be missing from the map, and
                // listsAddressesOfEveryPrefixRoute() could not report it.
                list.served[prefix];
            } else if (kind == QLatin1String("address") && !prefix.isEmpty()) {
                // An address belongs to the last prefix line read, so the order of the lines
                // matters; one that comes before any prefix is dropped. It is also requested like
                // an exact route.
                list.served[prefix] << rest;
                list.http << rest;
            } else if (kind == QLatin1String("command")) {
                list.commands << rest;
            }
        }
        // An address may repeat an exact route; each needs only one row.
        list.http.removeDuplicates();
        return list;
    }

    // The first command of each family ("Family.name"), the session's own
    // commands aside: the login is the one the test keeps.
    QStringList onePerFamily() const
    {
        // QMap sorts by key, so the rows come in the order of the family names, not in that of the
        // list.
        QMap<QString, QString> first;
        for (const QString& command : commands) {
            // A family that has no other command than these gets no row.
            if (command == kLogin || command == kLogon || command == kOffline)
                continue;
            const QString family = command.section(QLatin1Char('.'), 0, 0);
            if (!first.contains(family))
                first.insert(family, command);
        }
        return first.values();
    }
};
} // namespace

// One program serves all functions and is replaced only after a failure or its death. Qt Test runs
// the slots in the order declared, so the command rows normally run while the held HTTP answers
// are still pending.
class TstServerRoutes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void listsAddressesOfEveryPrefixRoute();
    void httpRoute_data();
    void httpRoute();
    void commandFamily_data();
    void commandFamily();

private:
    // Starts the program (again, after it died) and logs the user in.
    void startServer();
    // What went wrong, how the program ended (given a moment to be seen
    // gone) and the last lines it printed.
    QString failure(const QString& what);
    QNetworkReply* send(const QString& method, const QString& path);

    RouteList m_routes;
    // Declared before m_server, so that the directory outlives the program that writes its config
    // there.
    QTemporaryDir m_dir;
    std::unique_ptr<CvServerProgram> m_server;
    QString m_base;
    QNetworkAccessManager m_network;
    // Guarded pointers: a reply deleted in the meantime reads as null in cleanupTestCase().
    QList<QPointer<QNetworkReply>> m_heldReplies;
    // What answered otherwise than with success, for the log.
    QStringList m_refusals;
};

void TstServerRoutes::initTestCase()
{
    QVERIFY2(QFile::exists(CvServerProgram::path()), qPrintable(CvServerProgram::path()));
    ProgramProcess lister;
    // Only standard output is parsed; log lines on standard error must not mix with the list.
    lister.setProcessChannelMode(QProcess::SeparateChannels);
    lister.start(CvServerProgram::path(), { QStringLiteral("--routes") });
    // Also false when the program could not be started at all.
    QVERIFY(lister.waitForFinished(answerBoundMs()));
    // Checked before the exit code, which means something only after a normal exit.
    QCOMPARE(lister.exitStatus(), QProcess::NormalExit);
    QCOMPARE(lister.exitCode(), 0);
    m_routes = RouteList::read(QString::fromUtf8(lister.readAllStandardOutput()));
    // With an empty list the data functions would make no rows and the test would pass without
    // having asked anything.
    QVERIFY(!m_routes.http.isEmpty());
    QVERIFY(!m_routes.served.isEmpty());
    QVERIFY(!m_routes.commands.isEmpty());

    QVERIFY(VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(qEnvironmentVariable("CV_SOURCE_DIR")
                                                              + QStringLiteral("/config/ProtoKey.json")));
    // The client gives up by itself after the same bound, which is why commandFamily() can wait
    // longer and still see a timeout as an answer code.
    config()->setConfig(QStringLiteral("RequestTimeoutMs"), QString::number(answerBoundMs()));
    config()->setConfig(QStringLiteral("HeartBeatIntervalMs"), QStringLiteral("600000"));
    KxServerComm::getInstance()->setReconnectDelayMs(50);
}

// Qt Test calls this before each data row, so a program that died in one row is replaced before
// the next. When startServer() fails here, the row's function is not run.
void TstServerRoutes::init()
{
    if (!m_server || !m_server->isRunning())
        startServer();
}

void TstServerRoutes::cleanup()
{
    // A server that failed a check goes: the next function starts another.
    if (QTest::currentTestFailed())
        m_server.reset();
}

void TstServerRoutes::cleanupTestCase()
{
    if (!m_refusals.isEmpty())
        qInfo().noquote() << "answered otherwise than with success:\n " << m_refusals.join(QStringLiteral("\n  "));
    // Held requests are still open by design and are given up here, while the program still
    // exists.
    for (const QPointer<QNetworkReply>& reply : qAsConst(m_heldReplies)) {
        if (reply)
            reply->abort();
    }
    // The client goes before the program it is connected to, and the shared instances go last,
    // after the final getInstance() call.
    KxServerComm::getInstance()->shutdown();
    m_server.reset();
    VInstanceOwner::resetAll();
}

void TstServerRoutes::startServer()
{
    // The client lets go of the earlier program first; its session is of no use with the new one.
    KxServerComm::getInstance()->shutdown();
    m_server = std::make_unique<CvServerProgram>();
    const QString configPath = m_dir.filePath(QStringLiteral("GlobalConfig.json"));
    // A file left by an earlier start names that program's address. Removed, it cannot be mistaken
    // for the one the new program writes.
    QFile::remove(configPath);
    // Port 0 lets the system choose a free port, so runs side by side do not collide; start()
    // returns the port chosen, or 0 on failure.
    const quint16 port
        = m_server->start({ QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--write-config"), configPath,
                            QStringLiteral("--admin-token"), kAdminToken },
                          answerBoundMs());
    if (port == 0)
        QFAIL(qPrintable(failure(QStringLiteral("no ready line"))));
    m_base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    const QJsonObject written = QJsonDocument::fromJson(CvTestFiles::readAll(configPath)).object();
    // Commands go to the address the program wrote, HTTP requests to m_base; both change with each
    // start.
    config()->setConfig(QStringLiteral("KxServer"), written.value(QStringLiteral("KxServer")).toString());
    if (!loginSession(kUser, kPassword))
        QFAIL(qPrintable(failure(QStringLiteral("the login failed"))));
}

QString TstServerRoutes::failure(const QString& what)
{
    if (!m_server)
        return what;
    // A broken connection can be noticed before the end of the process is. The wait runs the event
    // loop for up to a second, so that ending() can tell a crash from a hang.
    const bool gone = QTest::qWaitFor([this] { return !m_server->isRunning(); }, 1000);
    Q_UNUSED(gone) // a server still running hangs rather than died
    const QStringList lines = m_server->output().split(QLatin1Char('\n'));
    // With 20 lines mid(12) gives the last 8; with 3 lines mid(-5) gives all of them. A final
    // newline makes an empty last piece, which counts as one of the 8.
    return QStringLiteral("%1; server %2; its last lines:\n%3")
        .arg(what, m_server->ending(), lines.mid(lines.size() - 8).join(QLatin1Char('\n')));
}

QNetworkReply* TstServerRoutes::send(const QString& method, const QString& path)
{
    // Tolerant mode encodes characters a listed path may hold but a URL may not, such as a space.
    QNetworkRequest request(QUrl(m_base + path, QUrl::TolerantMode));
    request.setRawHeader("X-Admin-Token", kAdminToken.toUtf8());
    if (method == QLatin1String("GET"))
        return m_network.get(request);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // All methods but GET carry an empty JSON object, so a handler gets a body that parses but has
    // no fields.
    return m_network.sendCustomRequest(request, method.toLatin1(), QByteArrayLiteral("{}"));
}

// A new prefix route is only covered once it names what it serves.
void TstServerRoutes::listsAddressesOfEveryPrefixRoute()
{
    QStringList bare;
    for (auto it = m_routes.served.cbegin(); it != m_routes.served.cend(); ++it) {
        const QString prefix = it.key().section(QLatin1Char(' '), 1);
        const QString method = it.key().section(QLatin1Char(' '), 0, 0);
        // Method and prefix must both match: for "GET /files/" the address "POST /files/a" does
        // not count, "GET /files/a" does.
        const bool below = std::any_of(it.value().cbegin(), it.value().cend(), [&](const QString& address) {
            return address.startsWith(method + QLatin1Char(' ') + prefix);
        });
        // Collected rather than failed at once, so that one run names all of them.
        if (!below)
            bare << it.key();
    }
    QVERIFY2(bare.isEmpty(),
             qPrintable(QStringLiteral("prefix routes naming no address: ") + bare.join(QStringLiteral(", "))));
}

void TstServerRoutes::httpRoute_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("held");
    for (const QString& route : qAsConst(m_routes.http))
        QTest::newRow(qPrintable(route)) << route.section(QLatin1Char(' '), 0, 0) << route.section(QLatin1Char(' '), 1)
                                         << false;
    // Held rows come last: each keeps one of the few connections the network manager opens to a
    // host, and the ordinary rows should not have to wait for those.
    for (const QString& route : qAsConst(m_routes.held))
        QTest::newRow(qPrintable(route)) << route.section(QLatin1Char(' '), 0, 0) << route.section(QLatin1Char(' '), 1)
                                         << true;
}

// An answer within the bound that is no server error, the program still
// running; a held answer is left waiting while the next routes are served.
void TstServerRoutes::httpRoute()
{
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(bool, held);
    QNetworkReply* reply = send(method, path);
    if (held) {
        m_heldReplies << reply;
        // Gives the request a chance to leave and the end of the process a chance to be seen.
        QCoreApplication::processEvents();
        if (!m_server->isRunning())
            QFAIL(qPrintable(failure(QStringLiteral("gone after the request"))));
        return;
    }
    // The spy exists before isFinished() is asked, so a finish between the two cannot be missed.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    const bool settled = reply->isFinished() || finished.wait(answerBoundMs());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString error = reply->errorString();
    // Status and error are read by now, and the checks below may return early; released here, the
    // reply is freed on every path.
    reply->deleteLater();
    if (!settled)
        QFAIL(qPrintable(failure(QStringLiteral("no answer within %1 ms").arg(answerBoundMs()))));
    // Without an HTTP response the attribute is invalid and reads as 0, as when the connection
    // breaks off.
    if (status == 0)
        QFAIL(qPrintable(failure(QStringLiteral("no answer: ") + error)));
    QCoreApplication::processEvents();
    if (!m_server->isRunning())
        QFAIL(qPrintable(failure(QStringLiteral("gone after answering %1").arg(status))));
    // A 404 passes and is noted for the log, a 503 fails, a 200 leaves no trace.
    QVERIFY2(status < 500, qPrintable(QStringLiteral("answered %1").arg(status)));
    if (status >= 300)
        m_refusals << QStringLiteral("%1 %2 -> %3").arg(method, path).arg(status);
}

void TstServerRoutes::commandFamily_data()
{
    QTest::addColumn<QString>("command");
    for (const QString& command : m_routes.onePerFamily())
        QTest::newRow(qPrintable(command)) << command;
}

// An answer of the server (any code) within the bound to the empty message,
// the program still running.
void TstServerRoutes::commandFamily()
{
    QFETCH(QString, command);
    // A command's name is also the type name of its request message; null means that the client
    // knows no such type.
    const VProtoMsgPtr message = VProtoBufMessage::createByTypeName(command);
    QVERIFY2(message, qPrintable(command));
    // Twice the client's own timeout, so that its timeout code arrives before this wait ends.
    const KxServerResponse answer = requestWithin(answerBoundMs() * 2, command, *message);
    // Only these codes mean that nothing came back; any other, a refusal included, is an answer
    // and goes to the log below.
    if (answer.code == KxResultCode::NetworkError || answer.code == KxResultCode::Timeout || answer.code == -99999)
        QFAIL(qPrintable(
            failure(QStringLiteral("no answer within %1 ms (code %2)").arg(answerBoundMs()).arg(answer.code))));
    QCoreApplication::processEvents();
    if (!m_server->isRunning())
        QFAIL(qPrintable(failure(QStringLiteral("gone after answering %1").arg(answer.code))));
    if (answer.code != KxResultCode::Success)
        m_refusals << QStringLiteral("%1 -> %2 %3").arg(command).arg(answer.code).arg(answer.text);
}

CV_TEST_GUILESS_MAIN(TstServerRoutes)
#include "tst_serverroutes.moc"
