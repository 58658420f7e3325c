/*
 * Sends requests through the HTTP client to servers inside the test process and checks how they
 * end: the value a promise resolves with, or the code and text it is rejected with. init() gives
 * every data row a new VDevServer with routes that echo, fail or answer late, and cleanup() aborts
 * what still runs before that server goes away. Tests that need control over the raw bytes of a
 * reply start a CvRawServer of their own. Asynchronous calls are wrapped by track(), and the
 * outcome object it returns is polled until it is settled. Settings are shared through
 * VGlobalConfig, so a test that needs another time-out sets it before it makes the call.
 */
#include "Comlane.h"
#include "CvLogCapture.h"
#include "CvRawServer.h"
#include "CvTestMain.h"
#include "KxPromiseError.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLogRedactor.h"
#include "VProtoJson.h"
#include "VSecretNames.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTest>
#include <QThread>
#include <QUrl>

#include "ChannelProbe.h"
#include "PromiseOutcome.h"

#include <memory>

namespace {
// Looks the instance up at every use. cleanup() runs VInstanceOwner::resetAll() between tests, so
// a pointer kept from one test must not be relied on in the next.
VHttpComm* http()
{
    return VHttpComm::getInstance();
}

using OutcomePtr = std::shared_ptr<PromiseOutcome<QByteArray>>;

// Fixes the value type to QByteArray, which get(), post(), addTrack() and addPasBannerTrack()
// deliver. download() resolves with a byte count instead, so its test calls trackPromise()
// directly.
OutcomePtr track(const QtPromise::QPromise<QByteArray>& promise)
{
    return trackPromise(promise);
}

// The slow route answers only after this.
constexpr int kSlowReplyMs = 30000;

// Splits at & and = first and decodes the percent escapes afterwards, so the body note=a%26b%3Dc
// gives one entry, note with the value a&b=c. QUrlQuery leaves a plus sign as it is, so a space
// has to arrive as %20 to compare equal. A name that occurs twice keeps its last value, so the
// size of the map counts distinct names.
QMap<QString, QString> formOf(const QByteArray& body)
{
    QMap<QString, QString> form;
    const QUrlQuery query(QString::fromUtf8(body));
    for (const auto& item : query.queryItems(QUrl::FullyDecoded))
        form.insert(item.first, item.second);
    return form;
}
} // namespace

// Qt Test runs the private slots in the order of their declaration, with init() and cleanup()
// around each data row. A slot ending in _data fills the table for the test whose name it carries.
// As the class stands in a .cpp file, its moc output has to be included at the end.
class TstHttpComm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void outcomes_data();
    void outcomes();
    void postSendsContentType_data();
    void postSendsContentType();
    void postAndGetSync_data();
    void postAndGetSync();
    void addTrackPostsForm();
    void addPasBannerTrackPostsForm();
    void trackFailures_data();
    void trackFailures();
    void abortAllRejectsRunning();
    void bodyCapStopsTheReply_data();
    void bodyCapStopsTheReply();
    void callerTimeoutAndScope_data();
    void callerTimeoutAndScope();
    void downloadStreamsIntoTheSink_data();
    void downloadStreamsIntoTheSink();
    void secretQueryValuesMasked_data();
    void secretQueryValuesMasked();
    void everySecretNameMaskedEverywhere_data();
    void everySecretNameMaskedEverywhere();

private:
    QUrl url(const QString& path) const;
    void addRoutes();

    // Lives for one data row, from init() to cleanup(). The requests it records therefore belong
    // to that row alone, and the checks for exactly one request rely on this.
    std::unique_ptr<VDevServer> m_server;
};

// Runs once, before the first init(). Asking twice for the network manager has to give the same
// object, not a new one per call.
void TstHttpComm::initTestCase()
{
    initComlane();
    QVERIFY(http()->getNetworkManager());
    QCOMPARE(http()->getNetworkManager(), http()->getNetworkManager());
}

// The TrackServer address is built from the base address of the new server, so it has to be set
// again for every row.
void TstHttpComm::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(m_server->start());
    addRoutes();
    // 10 seconds is longer than the 5 seconds a QTRY macro waits by default. In tests that keep
    // this value, a request that hangs shows up as a failed wait and not as a Timeout rejection.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("HttpTimeoutMs"), QStringLiteral("10000"));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("TrackServer"),
                                            m_server->httpBase() + QStringLiteral("/track"));
}

// Also runs after a failed check, so a slow request left behind by an early return is ended here.
// The requests go first, while their server still exists, and resetAll() comes last because
// abortAll() is reached through http().
void TstHttpComm::cleanup()
{
    http()->abortAll();
    m_server.reset();
    VInstanceOwner::resetAll();
}

// The path has to start with a slash, as nothing is put between it and the base address. It may
// carry a query, since the joined text is parsed as a whole.
QUrl TstHttpComm::url(const QString& path) const
{
    return QUrl(m_server->httpBase() + path);
}

// Gives GET and POST the same behaviour under /ok, /broken and /slow. /missing and /nothing-here
// get no route, and the tests expect status 404 for them. /track is not set here either, yet the
// tracking tests expect the server to answer it.
void TstHttpComm::addRoutes()
{
    const auto echo = [](const VDevHttpRequest& request) {
        VDevHttpReply reply;
        reply.contentType = "text/plain";
        // One string shows both the verb and the bytes that arrived: a POST of payload comes back
        // as POST:payload, and a GET without a body as GET: with nothing after the colon.
        reply.body = request.method.toUtf8() + ':' + request.body;
        return reply;
    };
    m_server->setHttpRoute(QStringLiteral("GET"), QStringLiteral("/ok"), echo);
    m_server->setHttpRoute(QStringLiteral("POST"), QStringLiteral("/ok"), echo);
    const auto failing = [](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.status = 500;
        reply.body = "broken";
        return reply;
    };
    m_server->setHttpRoute(QStringLiteral("GET"), QStringLiteral("/broken"), failing);
    m_server->setHttpRoute(QStringLiteral("POST"), QStringLiteral("/broken"), failing);
    const auto slow = [](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.body = "late";
        reply.delayMs = kSlowReplyMs;
        return reply;
    };
    m_server->setHttpRoute(QStringLiteral("GET"), QStringLiteral("/slow"), slow);
    m_server->setHttpRoute(QStringLiteral("POST"), QStringLiteral("/slow"), slow);
}

// Crosses three ways of calling with five server behaviours, which gives 15 rows. POST0 and POST1
// both send the verb POST and differ in the header type passed to post(). The code column holds
// the HTTP status where the server answered with an error, and a KxResultCode where no answer
// came.
void TstHttpComm::outcomes_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    // When true, the request goes to the address of a ClosedPort instead of the test server, so
    // the path does not matter.
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("body");

    for (const QString method : { "GET", "POST0", "POST1" }) {
        const QByteArray sent = method == QLatin1String("GET") ? QByteArray() : QByteArray("a=1&b=%E4%BD%A0");
        const QByteArray verb = method == QLatin1String("GET") ? "GET" : "POST";
        const QByteArray tag = method.toUtf8();
        // For a POST the expected echo is POST:a=1&b=%E4%BD%A0. The percent escapes have to reach
        // the server as they were given, neither decoded nor escaped a second time.
        QTest::addRow("%s success", tag.constData()) << method << "/ok" << false << false << 0 << (verb + ':' + sent);
        QTest::addRow("%s 404", tag.constData()) << method << "/missing" << false << true << 404 << QByteArray();
        QTest::addRow("%s 500", tag.constData()) << method << "/broken" << false << true << 500 << QByteArray();
        QTest::addRow("%s time-out", tag.constData())
            << method << "/slow" << false << true << KxResultCode::Timeout << QByteArray();
        QTest::addRow("%s closed port", tag.constData())
            << method << "/ok" << true << true << KxResultCode::NetworkError << QByteArray();
    }
}

void TstHttpComm::outcomes()
{
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(bool, closed);
    QFETCH(bool, rejected);
    QFETCH(int, code);
    QFETCH(QByteArray, body);
    // Has to be set before the call is made. 300 ms ends the request well inside the 5 second wait
    // below and long before the slow route would answer.
    if (path == QLatin1String("/slow"))
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("HttpTimeoutMs"), QStringLiteral("300"));
    // Created in every row but used in the closed ones. It lives to the end of the function, so it
    // is still there while the request runs.
    const ClosedPort closedPort;
    const QUrl target = closed ? QUrl(closedPort.url(QStringLiteral("http"), path)) : url(path);

    OutcomePtr outcome;
    if (method == QLatin1String("GET"))
        outcome = track(http()->get(target));
    else
        outcome = track(http()->post(target, "a=1&b=%E4%BD%A0", method == QLatin1String("POST1") ? 1 : 0));
    QTRY_VERIFY(outcome->settled);
    QCOMPARE(outcome->rejected, rejected);
    if (rejected) {
        QCOMPARE(outcome->errorCode, code);
        QVERIFY(!outcome->errorText.isEmpty());
    } else {
        // A resolved promise has to reach its handler on the GUI thread. For rejected ones the
        // code and a non-empty text are checked instead.
        QVERIFY(outcome->onGuiThread);
        QCOMPARE(outcome->value, body);
    }
}

void TstHttpComm::postSendsContentType_data()
{
    QTest::addColumn<int>("headerType");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    // Holds all 256 byte values, zero included. A body cut at a zero byte or passed through a text
    // conversion would no longer compare equal.
    QByteArray binary;
    for (int i = 0; i < 256; ++i)
        binary.append(static_cast<char>(i));
    QTest::newRow("raw upload") << 0 << QByteArray("application/octet-stream") << binary;
    QTest::newRow("form") << 1 << QByteArray("application/x-www-form-urlencoded") << QByteArray("k=v&x=%20");
}

// Header type 0 has to give the binary content type and 1 the form type. The header is read from
// the request the server recorded, because the echoed reply carries just the verb and the body.
void TstHttpComm::postSendsContentType()
{
    QFETCH(int, headerType);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    const OutcomePtr outcome = track(http()->post(url(QStringLiteral("/ok")), body, headerType));
    QTRY_VERIFY(outcome->settled);
    QVERIFY(!outcome->rejected);
    const QList<VDevHttpRequest> seen = m_server->httpRequests(QStringLiteral("/ok"));
    // A request that was sent twice would make this 2.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().header("Content-Type"), contentType);
    QCOMPARE(seen.first().body, body);
}

// The success row has a query in its address to show that the route is still found and that the
// query does not leak into the posted body. The empty path marks the row whose address the test
// replaces.
void TstHttpComm::postAndGetSync_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("success") << "/ok?x=1" << false << false << QByteArray("POST:payload");
    QTest::newRow("404") << "/missing" << false << true << QByteArray();
    QTest::newRow("time-out") << "/slow" << false << true << QByteArray();
    QTest::newRow("closed port") << "/ok" << true << true << QByteArray();
    QTest::newRow("not a url") << "" << false << true << QByteArray();
}

// postAndGetSync() hands back the body itself, so there is no outcome to poll: flag and body are
// final as soon as it returns. Each failure has to give an empty body together with a raised flag.
void TstHttpComm::postAndGetSync()
{
    QFETCH(QString, path);
    QFETCH(bool, closed);
    QFETCH(bool, error);
    QFETCH(QByteArray, result);
    if (path == QLatin1String("/slow"))
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("HttpTimeoutMs"), QStringLiteral("300"));
    QString address = m_server->httpBase() + path;
    const ClosedPort closedPort;
    if (closed)
        address = closedPort.url(QStringLiteral("http"), path);
    // Without this replacement the empty path would send the request to the bare base address of
    // the running server.
    if (path.isEmpty())
        address = QStringLiteral("::not a url::");

    // Starts as the opposite of what is expected, so the comparison below passes only if the call
    // really writes the flag. In the success row it starts as true and has to become false.
    bool errorFlag = !error;
    QElapsedTimer clock;
    clock.start();
    const QByteArray body = http()->postAndGetSync(address, "payload", errorFlag);
    QCOMPARE(errorFlag, error);
    QCOMPARE(body, result);
    QVERIFY(clock.elapsed() < kSlowReplyMs); // the time-out ended the wait, not the slow reply
}

// The first two arguments arrive as type and subType, and the pairs of the third become fields
// beside them. The note value holds a separator, an equals sign, a space and a non-ASCII
// character: posted without escaping, it would split into note=a and a further field b, and the
// form would have 5 entries instead of 4.
void TstHttpComm::addTrackPostsForm()
{
    const OutcomePtr outcome = track(http()->addTrack(QStringLiteral("7"), QStringLiteral("12"),
                                                      { { QStringLiteral("diamondentry"), QStringLiteral("2") },
                                                        { QStringLiteral("note"), QStringLiteral("a&b=c 中") } }));
    QTRY_VERIFY(outcome->settled);
    QVERIFY(!outcome->rejected);
    QVERIFY(outcome->value.contains("\"code\":1"));
    const QList<VDevHttpRequest> seen = m_server->httpRequests(QStringLiteral("/track"));
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().method, QStringLiteral("POST"));
    QCOMPARE(seen.first().header("content-type"), QByteArray("application/x-www-form-urlencoded"));
    const QMap<QString, QString> form = formOf(seen.first().body);
    QCOMPARE(form.value(QStringLiteral("type")), QStringLiteral("7"));
    QCOMPARE(form.value(QStringLiteral("subType")), QStringLiteral("12"));
    QCOMPARE(form.value(QStringLiteral("diamondentry")), QStringLiteral("2"));
    QCOMPARE(form.value(QStringLiteral("note")), QStringLiteral("a&b=c 中"));
    QCOMPARE(form.size(), 4);
}

// Posts to the same address as addTrack() under other field names: the first argument becomes
// kind, the second id and the third os. The spaces in the last one have to survive the escaping.
void TstHttpComm::addPasBannerTrackPostsForm()
{
    const OutcomePtr outcome = track(
        http()->addPasBannerTrack(QStringLiteral("144"), QStringLiteral("25"), QStringLiteral("win Debian 12")));
    QTRY_VERIFY(outcome->settled);
    QVERIFY(!outcome->rejected);
    const QList<VDevHttpRequest> seen = m_server->httpRequests(QStringLiteral("/track"));
    QCOMPARE(seen.size(), 1);
    const QMap<QString, QString> form = formOf(seen.first().body);
    QCOMPARE(form.value(QStringLiteral("kind")), QStringLiteral("144"));
    QCOMPARE(form.value(QStringLiteral("id")), QStringLiteral("25"));
    QCOMPARE(form.value(QStringLiteral("os")), QStringLiteral("win Debian 12"));
}

// A non-empty trackServer is a path that is appended to the base address of the server. The empty
// one clears the setting, so there is no address to post to.
void TstHttpComm::trackFailures_data()
{
    QTest::addColumn<QString>("trackServer");
    QTest::addColumn<int>("code");
    QTest::newRow("no TrackServer") << "" << KxResultCode::NetworkError;
    QTest::newRow("route missing") << "/nothing-here" << 404;
}

void TstHttpComm::trackFailures()
{
    QFETCH(QString, trackServer);
    QFETCH(int, code);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("TrackServer"),
                                            trackServer.isEmpty() ? QString() : m_server->httpBase() + trackServer);
    const OutcomePtr first = track(http()->addTrack(QStringLiteral("7"), QStringLiteral("12"), {}));
    const OutcomePtr second
        = track(http()->addPasBannerTrack(QStringLiteral("143"), QStringLiteral("1"), QStringLiteral("win")));
    QTRY_VERIFY(first->settled && second->settled);
    QVERIFY(first->rejected && second->rejected);
    QCOMPARE(first->errorCode, code);
    QCOMPARE(second->errorCode, code);
    // Without an address the rejection has to come from the client itself, so the server must not
    // have seen a request on any path.
    if (trackServer.isEmpty())
        QVERIFY(m_server->httpRequests().isEmpty());
}

// An aborted request has to settle its promise as well. It is reported as NetworkError, which
// keeps it apart from a request that ran into its time-out.
void TstHttpComm::abortAllRejectsRunning()
{
    const OutcomePtr outcome = track(http()->get(url(QStringLiteral("/slow"))));
    // Waits until the request has reached the server, so that abortAll() hits one that is really
    // under way.
    QTRY_COMPARE(m_server->httpRequests(QStringLiteral("/slow")).size(), 1);
    http()->abortAll();
    QTRY_VERIFY(outcome->settled);
    QVERIFY(outcome->rejected);
    QCOMPARE(outcome->errorCode, KxResultCode::NetworkError);
}

// The cap has to work on the declared length as well as on the bytes that arrive. The first row
// declares 10 MiB but sends 100 bytes, which is under the cap of 1024, so the header alone has to
// cause the rejection. The second declares nothing and sends 4096 bytes, so there the count of
// received bytes has to do it.
void TstHttpComm::bodyCapStopsTheReply_data()
{
    QTest::addColumn<qint64>("cap"); // 0: get(url), the default cap
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("sent");
    QTest::addColumn<bool>("rejected");
    const qint64 cap = 1024;
    const auto declared
        = [](qint64 length) { return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(length) + "\r\n\r\n"; };
    const QByteArray undeclared = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
    // The server keeps the connection open after what it sent: only the cap
    // can end a reply that is over it.
    QTest::newRow("declared over the cap") << cap << declared(10 * 1024 * 1024) << 100 << true;
    QTest::newRow("undeclared, arriving over the cap") << cap << undeclared << 4096 << true;
    QTest::newRow("declared over the default cap")
        << qint64(0) << declared(VHttpComm::kDefaultMaxBodyBytes + 1) << 100 << true;
    // The limit is inclusive: 1024 bytes pass a cap of 1024. The reply completes although the
    // connection stays open, because the declared length has been reached.
    QTest::newRow("exactly the cap") << cap << declared(cap) << int(cap) << false;
}

void TstHttpComm::bodyCapStopsTheReply()
{
    QFETCH(qint64, cap);
    QFETCH(QByteArray, head);
    QFETCH(int, sent);
    QFETCH(bool, rejected);
    // 600 seconds keeps the time-out out of play, so a rejection within the 10 second wait has to
    // come from the cap.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("HttpTimeoutMs"), QStringLiteral("600000"));
    CvRawServer server([head, sent](QTcpSocket* socket, const QByteArray&) {
        socket->write(head);
        socket->write(QByteArray(sent, 'b'));
    });
    QVERIFY(server.listen());
    const QUrl target(server.url(QStringLiteral("http"), QStringLiteral("/big")));
    // Has to exist before the request starts, since the message checked at the end is logged while
    // the request runs.
    CvLogCapture log;
    const OutcomePtr outcome = track(cap > 0 ? http()->get(target, cap) : http()->get(target));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, 10000);
    QCOMPARE(outcome->rejected, rejected);
    if (!rejected) {
        QCOMPARE(outcome->value, QByteArray(sent, 'b'));
        return;
    }
    // The code alone does not tell the reason, because a closed port gives NetworkError too. The
    // text of the rejection and the log both have to name the size limit.
    QCOMPARE(outcome->errorCode, KxResultCode::NetworkError);
    QVERIFY2(outcome->errorText.contains(QStringLiteral("超过大小限制")), qPrintable(outcome->errorText));
    QVERIFY2(log.joined().contains(QStringLiteral("超过大小限制")), qPrintable(log.joined()));
}

void TstHttpComm::callerTimeoutAndScope_data()
{
    QTest::addColumn<bool>("byScope");
    QTest::addColumn<int>("code");
    QTest::newRow("time-out of the call") << false << KxResultCode::Timeout;
    QTest::newRow("scope destroyed") << true << KxResultCode::NetworkError;
}

void TstHttpComm::callerTimeoutAndScope()
{
    QFETCH(bool, byScope);
    QFETCH(int, code);
    // "HttpTimeoutMs" is long: the call's own time-out or its scope ends it.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("HttpTimeoutMs"), QStringLiteral("600000"));
    // The server counts the requests and writes nothing back, so no reply can end the call. The
    // counter is declared before the server whose handler refers to it, and so outlives it.
    int answered = 0;
    CvRawServer server([&answered](QTcpSocket*, const QByteArray&) { ++answered; });
    QVERIFY(server.listen());
    auto scope = std::make_unique<QObject>();
    // The arguments after the address are the body cap, the time-out of this call in milliseconds
    // and the object the request is bound to. The scope row passes 0 as its time-out, which leaves
    // the destruction of the scope as the one thing that can end the call in time.
    const OutcomePtr outcome = track(http()->get(QUrl(server.url(QStringLiteral("http"), QStringLiteral("/never"))),
                                                 1024, byScope ? 0 : 200, scope.get()));
    // The request has to be under way before the scope goes, otherwise the row would not show that
    // a running request is stopped.
    QTRY_COMPARE_WITH_TIMEOUT(answered, 1, 10000);
    if (byScope)
        scope.reset();
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, 10000);
    QVERIFY(outcome->rejected);
    QCOMPARE(outcome->errorCode, code);
}

// The test downloads with a cap of 4000 bytes: the single body of 3000 fits, the doubled one of
// 6000 does not. The last column is a piece of the expected error text, needed because two of the
// rows share the code NetworkError.
void TstHttpComm::downloadStreamsIntoTheSink_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<int>("code"); // 0: resolves with the whole body
    QTest::addColumn<QString>("why");
    const QByteArray body(3000, 'z');
    const QByteArray closing = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
    QTest::newRow("whole body") << closing + body << true << 0 << QString();
    // The connection stays open: only the cap ends the reply.
    QTest::newRow("past the cap, undeclared")
        << closing + body + body << true << int(KxResultCode::NetworkError) << QStringLiteral("超过大小限制");
    QTest::newRow("sink refuses") << closing + body << false << int(KxResultCode::NetworkError)
                                  << QStringLiteral("无法写入");
    QTest::newRow("idle server") << QByteArray() << true << int(KxResultCode::Timeout) << QStringLiteral("超时");
    QTest::newRow("HTTP error") << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n") << true << 404
                                << QStringLiteral("404");
}

void TstHttpComm::downloadStreamsIntoTheSink()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, writable);
    QFETCH(int, code);
    QFETCH(QString, why);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("HttpTimeoutMs"), QStringLiteral("600000"));
    CvRawServer server([answer](QTcpSocket* socket, const QByteArray&) {
        // Hanging up marks the end of a body whose length was not declared. The 404 reply declares
        // a length of 0 and needs no such end, and the idle row writes nothing at all.
        socket->write(answer);
        if (answer.contains("close"))
            socket->disconnectFromHost();
    });
    QVERIFY(server.listen());
    QBuffer sink;
    // A buffer opened for reading refuses every write, which stands for a sink that fails during
    // the download.
    QVERIFY(sink.open(writable ? QIODevice::WriteOnly : QIODevice::ReadOnly));
    // The 300 ms belong to this call and have to win over the 600 seconds in HttpTimeoutMs, or the
    // idle row would outlast the wait below.
    const auto outcome = trackPromise(
        http()->download(QUrl(server.url(QStringLiteral("http"), QStringLiteral("/f"))), &sink, 4000, 300));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, 10000);
    if (code == 0) {
        QVERIFY2(!outcome->rejected, qPrintable(outcome->errorText));
        // The promise delivers the number of bytes written, while the body itself goes to the
        // sink.
        QCOMPARE(outcome->value, qint64(3000));
        QCOMPARE(sink.data(), QByteArray(3000, 'z'));
        return;
    }
    QVERIFY(outcome->rejected);
    QCOMPARE(outcome->errorCode, code);
    QVERIFY2(outcome->errorText.contains(why), qPrintable(outcome->errorText));
    // Bytes that came in before the rejection may stay in the sink, but never more than the cap
    // allows.
    QVERIFY(sink.data().size() <= 4000);
}

// The hidden values must be gone from the text, and the kept parts must still be there. Without
// the second list, a function that blanks the whole query would pass.
void TstHttpComm::secretQueryValuesMasked_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("sign") << "http://h/sdkinit?appId=GL427&sign=0123abcd" << QStringList { "0123abcd" }
                          << QStringList { "appId=GL427", "sign=***" };
    QTest::newRow("session and password") << "http://h/h5/?sessionId=S3cr3t&userId=5&password=pw9&tickToken=tt7"
                                          << QStringList { "S3cr3t", "pw9", "tt7" } << QStringList { "userId=5" };
    QTest::newRow("no query") << "http://h/res/a.png" << QStringList() << QStringList { "http://h/res/a.png" };
    // Covers names that contain a secret word inside a longer name, in mixed case and in several
    // spellings, next to the harmless n=2.
    QTest::newRow("passwd, hash and signatures")
        << "http://h/login?passwd=pw8&passwordMd5=E10ADC&userPwd=up3&IMSign=ims4&TRTCSign=trs5&token=tk6&n=2"
        << QStringList { "pw8", "E10ADC", "up3", "ims4", "trs5", "tk6" } << QStringList { "n=2", "passwd=***" };
}

void TstHttpComm::secretQueryValuesMasked()
{
    QFETCH(QString, url);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, kept);
    const QString text = VHttpComm::safeUrlText(QUrl(url));
    for (const QString& secret : hidden)
        QVERIFY2(!text.contains(secret), qPrintable(text));
    for (const QString& part : kept)
        QVERIFY2(text.contains(part), qPrintable(text));
}

// Takes its rows from the shared list of names, so a name added to VSecretNames is tested here
// without a change to this file.
void TstHttpComm::everySecretNameMaskedEverywhere_data()
{
    QTest::addColumn<QString>("name");
    for (const QString& name : VSecretNames::names())
        QTest::newRow(qPrintable(name)) << name;
}

// URL texts, log lines and message dumps hide the same names.
void TstHttpComm::everySecretNameMaskedEverywhere()
{
    QFETCH(QString, name);
    // The same text serves as a URL query and as a log line. If the list holds token, then
    // redact() has to turn token=v4lue into token=***. The upper-case check at the end shows that
    // isSecretName() does not depend on case.
    const QString query = name + QStringLiteral("=v4lue");
    const QString url = VHttpComm::safeUrlText(QUrl(QStringLiteral("http://h/p?") + query));
    QVERIFY2(!url.contains(QStringLiteral("v4lue")), qPrintable(url));
    QCOMPARE(VLogRedactor::redact(query), name + QStringLiteral("=***"));
    QVERIFY(VProtoJson::isSecretName(name));
    QVERIFY(VProtoJson::isSecretName(name.toUpper()));
}

CV_TEST_GUILESS_MAIN(TstHttpComm)
#include "tst_httpcomm.moc"
