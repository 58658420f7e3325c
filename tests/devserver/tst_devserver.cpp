#include "Comlane.h"
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevImLink.h"
#include "DevServerClient.h"
#include "KxPromiseError.h"
#include "VDevAccounts.h"
#include "VDevDataTables.h"
#include "VDevHttpParser.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "VSignTool.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include <csignal>
#include <sys/prctl.h>

namespace {
using namespace CvDevTest;

QJsonObject readObject(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// One request over a plain socket; the server may run in this thread, so wait
// through the event loop.
QByteArray rawHttp(quint16 port, const QByteArray& requestBytes)
{
    QTcpSocket socket;
    auto answer = std::make_shared<QByteArray>();
    QObject::connect(&socket, &QTcpSocket::connected, [&socket, requestBytes] { socket.write(requestBytes); });
    QObject::connect(&socket, &QTcpSocket::readyRead, [&socket, answer] { *answer += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!QTest::qWaitFor([&socket] { return socket.state() == QAbstractSocket::UnconnectedState; }, 10000))
        return {};
    return *answer + socket.readAll();
}
// Killed along with the test, should the test end first.
class ChildProcess : public QProcess
{
protected:
    void setupChildProcess() override { prctl(PR_SET_PDEATHSIG, SIGKILL); }
};
} // namespace

// Starts cvdevserver writing the client configuration to configPath; match
// holds its ready line's address (1) and port (2).
void startProgram(QProcess& process, const QStringList& options, const QString& configPath,
                  QRegularExpressionMatch& match)
{
    const QString program = qEnvironmentVariable("CV_BINARY_DIR") + QStringLiteral("/bin/cvdevserver");
    if (!QFile::exists(program))
        QSKIP("cvdevserver is not built");
    // Its state beside the configuration, from the demo data: no other test's.
    const QString state = QFileInfo(configPath).absoluteDir().filePath(QStringLiteral("state.sqlite"));
    QVERIFY(QDir().mkpath(QFileInfo(state).absolutePath()));
    process.start(program,
                  QStringList { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--write-config"),
                                configPath, QStringLiteral("--state"), state, QStringLiteral("--fresh") }
                      + options);
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(process.canReadLine(), 10000);
    const QString line = QString::fromUtf8(process.readLine()).trimmed();
    match = QRegularExpression(QStringLiteral("^cvdevserver ready (http://127\\.0\\.0\\.1:(\\d+))$")).match(line);
    QVERIFY2(match.hasMatch(), qPrintable(line));
}

class TstDevServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();
    void initTestCase();
    void init();
    void cleanup();

    void parserStates_data();
    void parserStates();
    void parserReadsRequest();
    void rawHttpAnswers_data();
    void rawHttpAnswers();
    void bindsLoopbackOnly();
    void requestHistoryKeepsTheNewest();
    void commandHistoryKeepsWithinItsBytes();
    void waitingBodiesShareOneBudget();
    void waitingFramesShareTheBudget();
    void stoppedServerHoldsItsPort();

    void demoDataMatchesClientConfig();
    void writeClientConfigKeepsOtherKeys();
    void writeClientConfigRefusesBrokenFile();

    void sdkInit_data();
    void sdkInit();

    void login_data();
    void login();
    void logonRenewsSession_data();
    void logonRenewsSession();
    void offlineEndsSession();
    void handlerReplacesBuiltin();

    void programRunsAndStops_data();
    void programRunsAndStops();
    void programPlaysTheDemoPeer();

private:
    std::unique_ptr<VDevServer> m_server;
    QTemporaryDir m_dir;
};

// Every case in both modes of the server.
void TstDevServer::initTestCase_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("own thread") << int(VDevServer::OwnThread);
    QTest::newRow("same thread") << int(VDevServer::SameThread);
}

void TstDevServer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    initComlane();
}

void TstDevServer::init()
{
    QFETCH_GLOBAL(int, mode);
    m_server = std::make_unique<VDevServer>(VDevServer::ThreadMode(mode));
    QVERIFY(m_server->start());
    useServerChannel(*m_server);
    config()->setConfig(QStringLiteral("HttpTimeoutMs"), QStringLiteral("10000"));
}

void TstDevServer::cleanup()
{
    KxServerComm::getInstance()->shutdown();
    m_server.reset();
    VInstanceOwner::resetAll();
}

void TstDevServer::parserStates_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::newRow("complete GET") << QByteArray("GET /a HTTP/1.1\r\nHost: x\r\n\r\n") << int(VDevHttpParser::Complete);
    QTest::newRow("header unfinished") << QByteArray("GET /a HTTP/1.1\r\nHost: x\r\n")
                                       << int(VDevHttpParser::Incomplete);
    QTest::newRow("body unfinished") << QByteArray("POST /a HTTP/1.1\r\nContent-Length: 5\r\n\r\nab")
                                     << int(VDevHttpParser::HeaderDone);
    QTest::newRow("complete POST") << QByteArray("POST /a HTTP/1.1\r\nContent-Length: 2\r\n\r\nab")
                                   << int(VDevHttpParser::Complete);
    QTest::newRow("bad request line") << QByteArray("HELLO\r\n\r\n") << int(VDevHttpParser::Invalid);
    QTest::newRow("relative target") << QByteArray("GET a HTTP/1.1\r\n\r\n") << int(VDevHttpParser::Invalid);
    QTest::newRow("bad header") << QByteArray("GET / HTTP/1.1\r\nno colon\r\n\r\n") << int(VDevHttpParser::Invalid);
    QTest::newRow("bare newline") << QByteArray("GET / HTTP/1.1\nHost: x\r\n\r\n") << int(VDevHttpParser::Invalid);
    QTest::newRow("negative length") << QByteArray("POST / HTTP/1.1\r\nContent-Length: -4\r\n\r\n")
                                     << int(VDevHttpParser::Invalid);
    QTest::newRow("chunked") << QByteArray("POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n")
                             << int(VDevHttpParser::Invalid);
    QTest::newRow("huge body") << QByteArray("POST / HTTP/1.1\r\nContent-Length: 999999999999\r\n\r\n")
                               << int(VDevHttpParser::TooLarge);
    QTest::newRow("endless header") << QByteArray("GET / HTTP/1.1\r\nX: ") + QByteArray(70000, 'a')
                                    << int(VDevHttpParser::TooLarge);
}

void TstDevServer::parserStates()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    VDevHttpRequest request;
    qint64 consumed = -1;
    QCOMPARE(int(VDevHttpParser::parse(bytes, request, consumed)), status);
    QCOMPARE(consumed, status == VDevHttpParser::Complete ? qint64(bytes.size()) : qint64(0));
}

void TstDevServer::parserReadsRequest()
{
    const QByteArray bytes = "post /a%20b/c?x=1%2B1&y=%E4%B8%AD&sign=ab HTTP/1.1\r\n"
                             "Host: h\r\nCONTENT-TYPE: text/plain\r\nContent-Length: 3\r\nX-Two: a\r\nx-two: b\r\n\r\n"
                             "xyzNEXT";
    VDevHttpRequest request;
    qint64 consumed = 0;
    QCOMPARE(VDevHttpParser::parse(bytes, request, consumed), VDevHttpParser::Complete);
    QCOMPARE(consumed, qint64(bytes.size() - 4));
    QCOMPARE(request.method, QStringLiteral("POST"));
    QCOMPARE(request.path, QStringLiteral("/a b/c"));
    QCOMPARE(request.rawQuery, QStringLiteral("x=1%2B1&y=%E4%B8%AD&sign=ab"));
    QCOMPARE(request.query.queryItemValue(QStringLiteral("x"), QUrl::FullyDecoded), QStringLiteral("1+1"));
    QCOMPARE(request.query.queryItemValue(QStringLiteral("y"), QUrl::FullyDecoded), QStringLiteral("中"));
    QCOMPARE(request.header("Content-Type"), QByteArray("text/plain"));
    QCOMPARE(request.header("x-two"), QByteArray("a, b"));
    QCOMPARE(request.body, QByteArray("xyz"));
    QVERIFY(!VDevHttpParser::isWebSocketUpgrade(request));
}

void TstDevServer::rawHttpAnswers_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("statusLine");
    QTest::newRow("unknown path") << QByteArray("GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n")
                                  << QByteArray("HTTP/1.1 404 Not Found");
    QTest::newRow("wrong method") << QByteArray("GET /sdkinit HTTP/1.1\r\n\r\n")
                                  << QByteArray("HTTP/1.1 404 Not Found");
    QTest::newRow("garbage") << QByteArray("\x01\x02 nonsense\r\n\r\n") << QByteArray("HTTP/1.1 400 Bad Request");
    QTest::newRow("upgrade elsewhere") << QByteArray(
        "GET /other HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n")
                                       << QByteArray("HTTP/1.1 404 Not Found");
    QTest::newRow("track") << QByteArray("POST /track HTTP/1.1\r\nContent-Length: 6\r\n\r\ntype=7")
                           << QByteArray("HTTP/1.1 200 OK");
    // A body larger than the route uses is refused after the head.
    QTest::newRow("a GET with a body") << QByteArray("GET /favicon.ico HTTP/1.1\r\nContent-Length: 6\r\n\r\ntype=7")
                                       << QByteArray("HTTP/1.1 413 Payload Too Large");
    QTest::newRow("a large body to no route") << QByteArray("POST /nothing HTTP/1.1\r\nContent-Length: 70000\r\n\r\n")
            + QByteArray(70000, 'x') << QByteArray("HTTP/1.1 413 Payload Too Large");
    QTest::newRow("a body beyond every route's")
        << QByteArray("POST /track HTTP/1.1\r\nContent-Length: 16777217\r\n\r\n")
        << QByteArray("HTTP/1.1 413 Payload Too Large");
}

void TstDevServer::rawHttpAnswers()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, statusLine);
    const QByteArray answer = rawHttp(m_server->port(), request);
    QVERIFY2(answer.startsWith(statusLine + "\r\n"), answer.constData());
    QVERIFY(answer.contains("Connection: close\r\n"));
}

void TstDevServer::bindsLoopbackOnly()
{
    QCOMPARE(m_server->httpBase(), QStringLiteral("http://127.0.0.1:%1").arg(m_server->port()));
    QHostAddress other;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol) {
            other = address;
            break;
        }
    }
    if (other.isNull())
        QSKIP("no non-loopback IPv4 address on this machine");
    QTcpSocket socket;
    socket.connectToHost(other, m_server->port());
    QVERIFY(!socket.waitForConnected(2000));
}

// A stopped server answers nothing, but no other server (of a parallel test)
// can take its port while its clients still reconnect there.
void TstDevServer::stoppedServerHoldsItsPort()
{
    const quint16 port = m_server->port();
    m_server->stop();
    QVERIFY(!m_server->isListening());
    QCOMPARE(m_server->port(), port);
    QTcpServer other;
    QVERIFY(!other.listen(QHostAddress::LocalHost, port));

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.write("GET /r HTTP/1.1\r\n\r\n");
    // Dropped at once, unanswered.
    QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    QVERIFY(socket.readAll().isEmpty());
    QVERIFY(m_server->httpRequests().isEmpty());

    QVERIFY(m_server->start(port));
    QVERIFY(m_server->isListening());
    QCOMPARE(m_server->port(), port);
}

void TstDevServer::requestHistoryKeepsTheNewest()
{
    QCOMPARE(m_server->requestHistoryLimit(), VDevServer::kMaxRecordedRequests);
    m_server->setRequestHistoryLimit(3);
    for (int i = 1; i <= 5; ++i) {
        const QByteArray line = "GET /r" + QByteArray::number(i) + " HTTP/1.1\r\n\r\n";
        QVERIFY(rawHttp(m_server->port(), line).startsWith("HTTP/1.1 404"));
    }
    QStringList paths;
    for (const VDevHttpRequest& request : m_server->httpRequests())
        paths.append(request.path);
    QCOMPARE(paths, (QStringList { "/r3", "/r4", "/r5" }));

    const QString hash = md5Upper(QStringLiteral("demo1234"));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(request(kLogin, *loginMessage(kLogin, QStringLiteral("13800000001"), hash)).code, 1);
    QCOMPARE(m_server->requests(kLogin).size(), 3);
    m_server->setRequestHistoryLimit(1);
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_server->httpRequests().size(), 1);
}

// Large frames push the oldest records out of the command history; the
// newest stays whole, and small ones still come in by the count.
void TstDevServer::commandHistoryKeepsWithinItsBytes()
{
    const QString command = QStringLiteral("LiveRoomCmd.checkConnectMicRoom");
    // Two of them fit in the history's bytes, a third does not.
    const int large = int(VDevServer::kMaxRecordedCommandBytes * 4 / 9);
    const auto send = [&command](int size, char mark) {
        const VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(command);
        msg->setString(QStringLiteral("roomId"), QString(size, QLatin1Char(mark)));
        return request(command, *msg).code;
    };
    for (char mark : { 'a', 'b', 'c' })
        QCOMPARE(send(large, mark), int(VDevServer::kInvalidSession));
    for (char mark : { 'd', 'e' })
        QCOMPARE(send(10, mark), int(VDevServer::kInvalidSession));
    QStringList kept;
    for (const VDevRequest& seen : m_server->requests(command)) {
        const QString roomId = seen.message->stringValue(QStringLiteral("roomId"));
        kept << QStringLiteral("%1x%2").arg(roomId.left(1)).arg(roomId.size());
    }
    QCOMPARE(kept,
             (QStringList { QStringLiteral("bx%1").arg(large), QStringLiteral("cx%1").arg(large),
                            QStringLiteral("dx10"), QStringLiteral("ex10") }));
}

// Announced bodies wait within one budget across the connections: a head
// whose body does not fit is answered 503 while the others go on, a small
// request is answered meanwhile, and a finished or closed connection gives
// its share back.
void TstDevServer::waitingBodiesShareOneBudget()
{
    constexpr int kBody = 1024 * 1024;
    // Two bodies and their heads.
    m_server->setWaitingBodyBudget(2 * kBody + 1024);
    const QByteArray head
        = "POST /track HTTP/1.1\r\nHost: x\r\nContent-Length: " + QByteArray::number(kBody) + "\r\n\r\n";
    const auto upload = [&](const QByteArray& body) {
        auto socket = std::make_shared<QTcpSocket>();
        auto answer = std::make_shared<QByteArray>();
        QObject::connect(socket.get(), &QTcpSocket::readyRead, socket.get(),
                         [socket = socket.get(), answer] { *answer += socket->readAll(); });
        socket->connectToHost(QHostAddress::LocalHost, m_server->port());
        socket->write(head + body);
        return std::make_pair(socket, answer);
    };
    // All but the last byte: they wait.
    QList<std::pair<std::shared_ptr<QTcpSocket>, std::shared_ptr<QByteArray>>> waiting;
    for (int i = 0; i < 3; ++i)
        waiting << upload(QByteArray(kBody - 1, 'x'));
    const auto answeredWith = [&waiting](const QByteArray& status) {
        return int(std::count_if(waiting.cbegin(), waiting.cend(),
                                 [&status](const auto& one) { return one.second->startsWith(status); }));
    };
    QTRY_COMPARE_WITH_TIMEOUT(answeredWith("HTTP/1.1 503 "), 1, 20000);
    QVERIFY(rawHttp(m_server->port(), "GET /favicon.ico HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 200 "));
    QCOMPARE(answeredWith("HTTP/1.1 "), 1);
    QVERIFY(m_server->httpRequests(QStringLiteral("/track")).isEmpty());

    // The two that wait go on: one ends its body, the other closes.
    QList<std::pair<std::shared_ptr<QTcpSocket>, std::shared_ptr<QByteArray>>> held;
    for (const auto& one : qAsConst(waiting)) {
        if (one.second->isEmpty())
            held << one;
    }
    QCOMPARE(held.size(), 2);
    held.first().first->write("x");
    QTRY_VERIFY_WITH_TIMEOUT(held.first().second->startsWith("HTTP/1.1 200 "), 20000);
    held.last().first->abort();
    // Both shares back: two more bodies fit at once.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const auto first = upload(QByteArray(kBody, 'y'));
            const auto second = upload(QByteArray(kBody, 'z'));
            const bool done
                = QTest::qWaitFor([&] { return !first.second->isEmpty() && !second.second->isEmpty(); }, 20000);
            return done && first.second->startsWith("HTTP/1.1 200 ") && second.second->startsWith("HTTP/1.1 200 ");
        }(),
        20000);
}

// A websocket waits for the whole of a frame: the frames still coming share
// the budget of the waiting bodies, a connection whose frame does not fit
// is closed, and the others and new commands go on.
void TstDevServer::waitingFramesShareTheBudget()
{
    constexpr int kFrame = 1024 * 1024;
    m_server->setWaitingBodyBudget(2 * kFrame + 1024);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("websocket: closed a connection whose frame does not fit")));
    QList<std::shared_ptr<QTcpSocket>> links;
    for (int i = 0; i < 3; ++i) {
        auto socket = std::make_shared<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, m_server->port());
        socket->write("GET /cmd HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        QByteArray answer;
        QTRY_VERIFY_WITH_TIMEOUT((answer += socket->readAll()).contains("\r\n\r\n"), 20000);
        QVERIFY2(answer.startsWith("HTTP/1.1 101 "), answer.constData());
        // A binary frame of kFrame bytes under a zero mask, all but its last byte.
        QByteArray frame("\x82\xff", 2);
        for (int shift = 56; shift >= 0; shift -= 8)
            frame += char((quint64(kFrame) >> shift) & 0xff);
        frame += QByteArray(4, '\0') + QByteArray(kFrame - 1, '\0');
        socket->write(frame);
        links << socket;
    }
    // Closed as too big at once, as the log says (a websocket also ends a
    // frame that stops coming, but only after a while).
    const auto closed = [&links] {
        return int(std::count_if(links.cbegin(), links.cend(), [](const std::shared_ptr<QTcpSocket>& link) {
            return link->state() == QAbstractSocket::UnconnectedState;
        }));
    };
    QTRY_VERIFY_WITH_TIMEOUT(closed() >= 1, 20000);
    const QString hash = md5Upper(QStringLiteral("demo1234"));
    QCOMPARE(request(kLogin, *loginMessage(kLogin, QStringLiteral("13800000001"), hash)).code, 1);
}

void TstDevServer::demoDataMatchesClientConfig()
{
    const QJsonObject client
        = readObject(qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/GlobalConfig.json"));
    QVERIFY(!m_server->appKey().isEmpty());
    QCOMPARE(m_server->appKey(), client.value(QStringLiteral("appKey")).toString());
    QVERIFY(m_server->accounts().users().size() >= 2);
    QVERIFY(!m_server->rooms().isEmpty());
    QVERIFY(!m_server->loadDemoData(m_dir.filePath(QStringLiteral("no-such-folder"))));
}

void TstDevServer::writeClientConfigKeepsOtherKeys()
{
    const QString shipped = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/GlobalConfig.json");
    const QString path = m_dir.filePath(QStringLiteral("Config/GlobalConfig.json"));
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("Config"))));
    QFile::remove(path);
    QVERIFY(QFile::copy(shipped, path));
    const QJsonObject before = readObject(path);
    QVERIFY(m_server->writeClientConfig(path));
    const QJsonObject after = readObject(path);

    const QStringList addresses
        = { "sdkinit",     "KxServer",        "WSUrlServer",   "ImageResServer",  "H5WebServer",  "H5Server",
            "KxResServer", "ResURLServer",    "ChatLogServer", "receptionServer", "QRCodeServer", "cmsServer",
            "TrackServer", "DataTableServer", "IMServer",      "crashUploadUrl" };
    const QRegularExpression port(QStringLiteral(":\\d+"));
    for (const QString& key : addresses) {
        // The shipped shape with this server's port.
        QString expected = before.value(key).toString();
        QVERIFY2(!expected.isEmpty(), qPrintable(key));
        expected.replace(port, QStringLiteral(":%1").arg(m_server->port()));
        QCOMPARE(after.value(key).toString(), expected);
    }
    for (const QString& key : before.keys()) {
        if (!addresses.contains(key))
            QCOMPARE(after.value(key), before.value(key));
    }
}

void TstDevServer::writeClientConfigRefusesBrokenFile()
{
    const QString path = m_dir.filePath(QStringLiteral("broken.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{ not json");
    file.close();
    QVERIFY(!m_server->writeClientConfig(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("{ not json"));

    const QString fresh = m_dir.filePath(QStringLiteral("new/sub/GlobalConfig.json"));
    QVERIFY(m_server->writeClientConfig(fresh));
    QCOMPARE(readObject(fresh).value(QStringLiteral("appKey")).toString(), m_server->appKey());
}

void TstDevServer::sdkInit_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("appId");
    QTest::addColumn<bool>("tamper");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("good signature") << ""
                                    << "GL427" << false << 1 << "";
    QTest::newRow("wrong key") << "other-key"
                               << "GL427" << false << 0 << "签名错误";
    QTest::newRow("tampered query") << ""
                                    << "GL427" << true << 0 << "签名错误";
    QTest::newRow("wrong appId") << ""
                                 << "XX000" << false << 0 << "参数错误: appId";
}

void TstDevServer::sdkInit()
{
    QFETCH(QString, key);
    QFETCH(QString, appId);
    QFETCH(bool, tamper);
    QFETCH(int, code);
    QFETCH(QString, message);
    const QList<QPair<QString, QString>> form = {
        { "appId", appId },    { "bigVersion", "3.8.6" }, { "version", "3.8.6.1" }, { "deviceId", "00:1A:2B:3C:4D:5E" },
        { "deviceType", "4" }, { "product", "pc_user" },
    };
    QString query = VSignTool::signUrlField(form, key.isEmpty() ? m_server->appKey() : key);
    if (tamper)
        query.replace(QStringLiteral("bigVersion=3.8.6"), QStringLiteral("bigVersion=3.8.7"));

    bool error = true;
    const QByteArray body = VHttpComm::getInstance()->postAndGetSync(
        m_server->httpBase() + QStringLiteral("/sdkinit?") + query, QByteArray(), error);
    QVERIFY(!error);
    QVERIFY(config()->parseSDKInit(body));
    const VInitInfo info = config()->getSDKInit();
    QCOMPARE(info.code, code);
    QCOMPARE(info.message, message);
    if (code == 1) {
        QCOMPARE(info.updateType, 0);
        QCOMPARE(config()->getConfig(QStringLiteral("WSUrlServer")), m_server->wsBase() + QStringLiteral("/push"));
    }
    // The server checked the raw query it received.
    QCOMPARE(m_server->httpRequests(QStringLiteral("/sdkinit")).last().rawQuery, query);
}

void TstDevServer::login_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("code");
    QTest::newRow("phone number") << "13800000002"
                                  << "anchor1234" << 1;
    QTest::newRow("user id") << "10001"
                             << "demo1234" << 1;
    QTest::newRow("wrong password") << "10001"
                                    << "demo12345" << 1002;
    QTest::newRow("empty password") << "10001"
                                    << "" << 1002;
    QTest::newRow("unknown account") << "19999999999"
                                     << "demo1234" << 1002;
}

void TstDevServer::login()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(int, code);
    const KxServerResponse response = request(kLogin, *loginMessage(kLogin, account, md5Upper(password)));
    QCOMPARE(response.code, code);
    if (code != 1) {
        QCOMPARE(response.text, QStringLiteral("账号或密码错误"));
        return;
    }
    const VProtoMsgPtr reply = response.pbMsg;
    QVERIFY(reply);
    QCOMPARE(reply->typeName(), QStringLiteral("UserCmd.loginReply"));
    const VDevAccounts::User* user = m_server->accounts().findAccount(account);
    QVERIFY(user);
    QCOMPARE(reply->stringValue(QStringLiteral("userId")), user->userId);
    QCOMPARE(reply->stringValue(QStringLiteral("phoneNumber")), user->phoneNumber);
    QCOMPARE(reply->boolValue(QStringLiteral("isSignAnchor"), true), user->isSignAnchor);
    QCOMPARE(reply->boolValue(QStringLiteral("isWhiteHorse"), true), false);
    QCOMPARE(reply->boolValue(QStringLiteral("checkSimplePwd"), true), user->checkSimplePwd);
    QCOMPARE(reply->stringValue(QStringLiteral("dataVersionInfo")), m_server->dataTables().versionInfoText());
    QVERIFY(reply->hasField(QStringLiteral("roomId")));
    QCOMPARE(reply->stringValue(QStringLiteral("roomId")), QString());

    const QRegularExpression hex32(QStringLiteral("^[0-9a-f]{32}$"));
    QStringList secrets;
    for (const char* field : { "sessionId", "tickToken", "trtcUserSig", "tlsSig" }) {
        const QString value = reply->stringValue(QString::fromLatin1(field));
        QVERIFY2(hex32.match(value).hasMatch(), field);
        secrets << value;
    }
    secrets.removeDuplicates();
    QCOMPARE(secrets.size(), 4);
    QCOMPARE(m_server->accounts().userOfSession(reply->stringValue(QStringLiteral("sessionId"))), user->userId);
}

void TstDevServer::logonRenewsSession_data()
{
    QTest::addColumn<bool>("rightTicket");
    QTest::addColumn<int>("code");
    QTest::newRow("ticket of the login") << true << 1;
    QTest::newRow("stale ticket") << false << VDevAccounts::kStaleTicket;
}

void TstDevServer::logonRenewsSession()
{
    QFETCH(bool, rightTicket);
    QFETCH(int, code);
    const QString hash = md5Upper(QStringLiteral("demo1234"));
    const KxServerResponse login = request(kLogin, *loginMessage(kLogin, QStringLiteral("13800000001"), hash));
    QCOMPARE(login.code, 1);
    const QString oldSession = login.pbMsg->stringValue(QStringLiteral("sessionId"));
    const QString ticket = rightTicket ? login.pbMsg->stringValue(QStringLiteral("tickToken")) : QStringLiteral("0000");
    m_server->expireSession(oldSession);

    config()->setConfig(QStringLiteral("sessionId"), oldSession);
    const KxServerResponse logon
        = request(kLogon, *loginMessage(kLogon, QStringLiteral("10001"), hash, ticket), true, true);
    QCOMPARE(logon.code, code);
    const QList<VDevRequest> seen = m_server->requests(kLogon);
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen.first().flag1 && seen.first().flag2);
    if (code != 1)
        return;
    QCOMPARE(logon.pbMsg->typeName(), QStringLiteral("UserCmd.logonReply"));
    const QString renewed = logon.pbMsg->stringValue(QStringLiteral("sessionId"));
    QVERIFY(!renewed.isEmpty() && renewed != oldSession);
    QCOMPARE(logon.pbMsg->stringValue(QStringLiteral("roomId")), QString());
    QCOMPARE(m_server->accounts().userOfSession(renewed), QStringLiteral("10001"));
    QVERIFY(m_server->accounts().userOfSession(oldSession).isEmpty());
}

void TstDevServer::offlineEndsSession()
{
    const VProtoMsgPtr offline = VProtoBufMessage::createByTypeName(kOffline);
    QVERIFY(offline);
    QCOMPARE(request(kOffline, *offline).code, VDevServer::kInvalidSession);

    const KxServerResponse login
        = request(kLogin, *loginMessage(kLogin, QStringLiteral("10003"), md5Upper(QStringLiteral("123456"))));
    QCOMPARE(login.code, 1);
    const QString session = login.pbMsg->stringValue(QStringLiteral("sessionId"));
    config()->setConfig(QStringLiteral("sessionId"), session);

    const KxServerResponse first = request(kOffline, *offline);
    QCOMPARE(first.code, 1);
    QCOMPARE(first.pbMsg->typeName(), QStringLiteral("UserCmd.offlineReply"));
    QVERIFY(m_server->accounts().userOfSession(session).isEmpty());
    const KxServerResponse second = request(kOffline, *offline);
    QCOMPARE(second.code, VDevServer::kInvalidSession);
    QCOMPARE(second.text, QStringLiteral("会话无效"));
}

void TstDevServer::handlerReplacesBuiltin()
{
    QSignalSpy spy(m_server.get(), &VDevServer::sigRequest);
    m_server->setHandler(kLogin, [](const VDevRequest&) {
        VDevReply reply;
        reply.code = 1003;
        reply.text = QStringLiteral("维护中");
        return reply;
    });
    const KxServerResponse response
        = request(kLogin, *loginMessage(kLogin, QStringLiteral("10001"), md5Upper(QStringLiteral("demo1234"))));
    QCOMPARE(response.code, 1003);
    QCOMPARE(response.text, QStringLiteral("维护中"));
    QCOMPARE(spy.size(), 1);
    const VDevRequest seen = spy.first().at(0).value<VDevRequest>();
    QCOMPARE(seen.command, kLogin);
    QCOMPARE(seen.message->getRepeatedString(QStringLiteral("paramKey")).size(), 14);
}

void TstDevServer::programRunsAndStops_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("unroutedCode");
    QTest::newRow("default") << QStringList() << 1;
    QTest::newRow("strict") << QStringList { QStringLiteral("--strict") } << int(VDevServer::kUnroutedCommand);
}

// The program serves HTTP and commands; a command without a handler gets
// the empty success unless --strict asks for the failure.
void TstDevServer::programRunsAndStops()
{
    QFETCH(QStringList, options);
    QFETCH(int, unroutedCode);
    const QString configPath = m_dir.filePath(QStringLiteral("run/Config/GlobalConfig.json"));
    ChildProcess process;
    QRegularExpressionMatch match;
    startProgram(process, options, configPath, match);
    if (QTest::currentTestFailed() || !match.hasMatch())
        return;
    QCOMPARE(readObject(configPath).value(QStringLiteral("sdkinit")).toString(),
             match.captured(1) + QStringLiteral("/sdkinit"));

    const QByteArray answer = rawHttp(match.captured(2).toUShort(), "GET /none HTTP/1.1\r\n\r\n");
    QVERIFY(answer.startsWith("HTTP/1.1 404"));

    config()->setConfig(QStringLiteral("KxServer"),
                        readObject(configPath).value(QStringLiteral("KxServer")).toString());
    QVERIFY(loginSession(QStringLiteral("10001"), QStringLiteral("demo1234")));
    QCOMPARE(request(QStringLiteral("RoomCmd.getRoomState")).code, unroutedCode);
    KxServerComm::getInstance()->shutdown();

    process.terminate();
    QVERIFY(process.waitForFinished(5000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

// The program answers a text to 10002 as 10002, a second later; "图片" with a
// photo it serves. Its history of 10001 and 10002 is seeded.
void TstDevServer::programPlaysTheDemoPeer()
{
    const QString configPath = m_dir.filePath(QStringLiteral("peer/Config/GlobalConfig.json"));
    ChildProcess process;
    QRegularExpressionMatch match;
    startProgram(process, {}, configPath, match);
    if (QTest::currentTestFailed() || !match.hasMatch())
        return;
    const QJsonObject cfg = readObject(configPath);
    config()->setConfig(QStringLiteral("KxServer"), cfg.value(QStringLiteral("KxServer")).toString());
    const KxServerResponse login = loginWithSession(QStringLiteral("10001"), QStringLiteral("demo1234"));
    QCOMPARE(login.code, 1);
    QVERIFY(login.pbMsg);
    DevImLink viewer;
    QVERIFY(viewer.open(cfg.value(QStringLiteral("IMServer")).toString(), QStringLiteral("10001"),
                        login.pbMsg->stringValue(QStringLiteral("tlsSig"))));
    const QJsonObject history
        = viewer.call({ { "op", "history" }, { "convId", "10002" }, { "convType", 1 }, { "count", 20 } });
    QVERIFY(history.value(QStringLiteral("msgs")).toArray().size() >= 8);

    const auto typed = [](const QString& text) {
        return QJsonArray { QJsonObject { { "elem_type", 3 },
                                          { "custom_elem_data", "{\"_id\":\"10001\"}" },
                                          { "custom_elem_desc", text },
                                          { "custom_elem_ext", "type:text" } } };
    };
    QCOMPARE(viewer.send(1, QStringLiteral("10002"), typed(QStringLiteral("你好"))), 0);
    QTRY_COMPARE_WITH_TIMEOUT(viewer.pushes.size(), 1, 10000);
    const QJsonObject answer = viewer.pushes.first();
    QCOMPARE(answer.value(QStringLiteral("from")).toString(), QStringLiteral("10002"));
    const QJsonObject elem = answer.value(QStringLiteral("elems")).toArray().first().toObject();
    QCOMPARE(elem.value(QStringLiteral("custom_elem_desc")).toString(), QStringLiteral("收到：你好"));
    QCOMPARE(QJsonDocument::fromJson(elem.value(QStringLiteral("custom_elem_data")).toString().toUtf8())
                 .object()
                 .value(QStringLiteral("name"))
                 .toString(),
             QStringLiteral("演示主播"));

    QCOMPARE(viewer.send(1, QStringLiteral("10002"), typed(QStringLiteral("图片"))), 0);
    QTRY_COMPARE_WITH_TIMEOUT(viewer.pushes.size(), 2, 10000);
    const QJsonObject photo = viewer.pushes.last().value(QStringLiteral("elems")).toArray().first().toObject();
    QCOMPARE(photo.value(QStringLiteral("elem_type")).toInt(), 1);
    const Fetched picture = fetch(photo.value(QStringLiteral("image_elem_full_url")).toString());
    QCOMPARE(picture.status, 200);
    QVERIFY(picture.type.startsWith("image/png"));
    KxServerComm::getInstance()->shutdown();

    process.terminate();
    QVERIFY(process.waitForFinished(5000));
}

CV_TEST_GUILESS_MAIN(TstDevServer)
#include "tst_devserver.moc"
