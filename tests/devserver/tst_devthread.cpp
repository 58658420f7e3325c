// The local server on a thread of its own: answers while the thread that owns
// it is blocked, where handlers and signals run, the order of answers, and
// the end of the thread.
#include "CvTestMain.h"
#include "DevCommandPeer.h"
#include "DevHttpFetch.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "VCommFrame.h"
#include "VDevAccounts.h"
#include "VDevImServer.h"
#include "VDevServer.h"
#include "VDevServerThread.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QWebSocket>

#include <atomic>
#include <functional>
#include <memory>

namespace {
using namespace CvDevTest;

// The tests that need a handler of their own install it under this name; the built-in command they
// use beside it is kLogin.
const QString kRouted = QStringLiteral("UserCmd.logon");
// Nothing here installs a handler for it, so a strict server reports it as unrouted and answers
// kInvalidSession.
const QString kUnrouted = QStringLiteral("RoomCmd.getRoomState");
// Routed by handlersRunWhereInstalled only. Elsewhere a fetch of it finds no route and gets 404.
const QString kProbePath = QStringLiteral("/probe");
constexpr int kWaitMs = 10000;

// The body is serialized before the call returns, so a caller may pass a temporary message. The
// seq is the number by which CommandPeer::reply finds the answer.
VCommFrame requestFrame(quint64 seq, const QString& command, const VProtoBufMessage& body)
{
    VCommFrame frame;
    frame.kind = VCommFrame::Request;
    frame.seq = seq;
    frame.name = command;
    frame.body = body.serialize();
    return frame;
}

VCommFrame loginFrame(quint64 seq)
{
    return requestFrame(seq, kLogin,
                        *loginMessage(kLogin, QStringLiteral("10001"), md5Upper(QStringLiteral("demo1234"))));
}

// The command is also the type name of its message. It must name a type that createByTypeName can
// make, as the result is dereferenced at once.
VCommFrame emptyRequest(quint64 seq, const QString& command)
{
    return requestFrame(seq, command, *VProtoBufMessage::createByTypeName(command));
}

// Ends with its scope, also when a check fails before.
class ScopedThread : public QThread
{
public:
    ~ScopedThread() override
    {
        // A QThread must not be destroyed while it runs: quit ends its event loop and wait blocks
        // until the thread has finished. For a thread that was never started, both return at once.
        quit();
        wait();
    }
};

QString commandUrl(const VDevServer& server)
{
    return server.wsBase() + QStringLiteral("/cmd");
}
} // namespace

class TstDevThread : public QObject
{
    Q_OBJECT

private slots:
    void answersWhileTheOwnerIsBlocked();
    void handlersRunWhereInstalled_data();
    void handlersRunWhereInstalled();
    void fetchedRouteKeepsItsThread();
    void signalsReachTheOwnersThread();
    void observerSeesTheRequestBeforeItsAnswer();
    void answersKeepTheOrderOfRequests();
    void endJoinsTheThread();
};

// The owner's thread waits on a semaphore that only a client on a third
// thread releases, once its command is answered and its heartbeat
// acknowledged: the server's own thread answers both.
void TstDevThread::answersWhileTheOwnerIsBlocked()
{
    VDevServer server(VDevServer::OwnThread);
    QVERIFY(server.start());
    // The atomics and the semaphore are declared before the thread, so they are destroyed after
    // it. The peer's callback holds references to them and can run until ScopedThread has joined.
    std::atomic<int> loginCode { 0 };
    std::atomic<bool> acknowledged { false };
    QSemaphore answered;
    ScopedThread thread;
    // On the heap, because the peer must be deleted on the thread it is moved to; the connection
    // of finished to deleteLater below sees to that.
    auto* peer = new CommandPeer;
    peer->queue(loginFrame(1));
    VCommFrame heartBeat;
    heartBeat.kind = VCommFrame::HeartBeat;
    heartBeat.seq = 7;
    peer->queue(heartBeat);
    peer->onFrame = [peer, &loginCode, &acknowledged, &answered] {
        // Further frames after both results are in must not release the semaphore again. Until
        // then the whole list is searched each time, so the reply and the acknowledgement may come
        // in either order. Zero means "no reply yet": a login answered with 1 counts, and the
        // release follows once the heartbeat with seq 7 is acknowledged too.
        if (loginCode.load() != 0 && acknowledged.load())
            return;
        for (const VCommFrame& frame : peer->received) {
            if (frame.kind == VCommFrame::HeartBeatAck && frame.seq == 7)
                acknowledged = true;
        }
        if (const VCommFrame* reply = peer->reply(1))
            loginCode = reply->code;
        if (loginCode.load() != 0 && acknowledged.load())
            answered.release();
    };
    peer->moveToThread(&thread);
    connect(&thread, &QThread::finished, peer, &QObject::deleteLater);
    thread.start();
    const QString url = commandUrl(server);
    // The peer lives on the started thread by now, so the call is queued and the socket is opened
    // there. Pointer and URL are captured by value, since the lambda runs after this statement has
    // returned.
    QMetaObject::invokeMethod(peer, [peer, url] { peer->open(url); });

    // tryAcquire runs no event loop. For up to 30 seconds nothing queued to this thread is
    // handled, so an answer that needed it would not arrive in time.
    QVERIFY(answered.tryAcquire(1, 30000));
    QCOMPARE(loginCode.load(), 1);
    QVERIFY(acknowledged.load());
}

void TstDevThread::handlersRunWhereInstalled_data()
{
    // The columns choose the branch of install. "text" counts only together with "http", so there
    // is no row for a command that draws text.
    QTest::addColumn<bool>("http");
    QTest::addColumn<bool>("fromServer");
    QTest::addColumn<bool>("text"); // a route that draws text
    QTest::newRow("command, installed here") << false << false << false;
    QTest::newRow("command, installed on the server's thread") << false << true << false;
    QTest::newRow("HTTP route, installed here") << true << false << false;
    QTest::newRow("HTTP route, installed on the server's thread") << true << true << false;
    QTest::newRow("text route, installed on the server's thread") << true << true << true;
    QTest::newRow("text route, installed here") << true << false << true;
}

// A handler installed on the server's thread runs there; one installed on
// the owner's thread runs there, with the test's own state. A route that
// draws text runs on the owner's thread wherever it was installed.
void TstDevThread::handlersRunWhereInstalled()
{
    QFETCH(bool, http);
    QFETCH(bool, fromServer);
    QFETCH(bool, text);
    VDevServer server(VDevServer::OwnThread);
    QVERIFY(server.start());
    // Atomic, since the handler may write it on the server's thread while the test reads it here.
    std::atomic<QThread*> ranOn { nullptr };
    const auto install = [&] {
        const VDevServer::HttpHandler probe = [&ranOn](const VDevHttpRequest&) {
            ranOn = QThread::currentThread();
            return plainHttpReply(200, "probe");
        };
        if (http && text) {
            server.setHttpTextRoute(QStringLiteral("GET"), kProbePath, probe);
        } else if (http) {
            server.setHttpRoute(QStringLiteral("GET"), kProbePath, probe);
        } else {
            server.setHandler(kRouted, [&ranOn](const VDevRequest&) {
                ranOn = QThread::currentThread();
                VDevReply reply;
                // A code of the test's own: a reply with 1003 shows that this handler answered.
                reply.code = 1003;
                return reply;
            });
        }
    };
    if (fromServer)
        server.serverThread().run(install);
    else
        install();

    // A handler installed here needs this thread while the test waits for the answer. Both waits
    // must therefore let its events through, unlike the semaphore in
    // answersWhileTheOwnerIsBlocked.
    if (http) {
        QCOMPARE(fetch(server.httpBase() + kProbePath).body, QByteArray("probe"));
    } else {
        CommandPeer peer;
        peer.queue(emptyRequest(1, kRouted));
        peer.open(commandUrl(server));
        QTRY_VERIFY_WITH_TIMEOUT(peer.reply(1), kWaitMs);
        QCOMPARE(peer.reply(1)->code, 1003);
    }
    // For example, fromServer with a plain route expects the server's thread, while fromServer
    // with a text route expects the current one.
    QThread* expected = fromServer && !text ? server.serverThread().context()->thread() : QThread::currentThread();
    QCOMPARE(ranOn.load(), expected);
    // If both were the same thread, the comparison above would hold for any handler and show
    // nothing.
    QVERIFY(server.serverThread().context()->thread() != QThread::currentThread());
}

// A route of the server's thread, fetched and called on another thread,
// still runs on the server's thread.
void TstDevThread::fetchedRouteKeepsItsThread()
{
    // The server is not started: the handler is called directly, with no socket in between.
    VDevServer server;
    std::atomic<QThread*> ranOn { nullptr };
    server.serverThread().run([&] {
        server.setHandler(kRouted, [&ranOn](const VDevRequest&) {
            ranOn = QThread::currentThread();
            return VDevReply();
        });
    });
    const VDevServer::CommandHandler fetched = server.handler(kRouted);
    QVERIFY(fetched);
    VDevRequest request;
    request.command = kRouted;
    // The call is made on the test's thread and still returns the handler's reply, so it waits for
    // the server's thread. A default VDevReply has code 1.
    QCOMPARE(fetched(request).code, 1);
    QCOMPARE(ranOn.load(), server.serverThread().context()->thread());
}

// Spies connect directly: every signal a test observes is emitted on the
// owner's thread.
void TstDevThread::signalsReachTheOwnersThread()
{
    VDevServer server;
    QVERIFY(server.start());
    server.setStrict(true);
    QStringList seen;
    QStringList elsewhere;
    QThread* owner = QThread::currentThread();
    // The connections below have no context object, so each functor runs on the thread that emits.
    // With a receiver living here, Qt would queue the call to this thread and a signal from the
    // wrong one would go unnoticed.
    const auto note = [&seen, &elsewhere, owner](const QString& name) {
        seen << name;
        if (QThread::currentThread() != owner)
            elsewhere << name;
    };
    connect(&server, &VDevServer::sigCommandConnected, [note] { note(QStringLiteral("command connected")); });
    connect(&server, &VDevServer::sigRequest, [note](const VDevRequest&) { note(QStringLiteral("request")); });
    connect(&server, &VDevServer::sigUnroutedCommand, [note](const QString&) { note(QStringLiteral("unrouted")); });
    connect(&server, &VDevServer::sigHttpRequest, [note](const VDevHttpRequest&) { note(QStringLiteral("http")); });
    connect(&server, &VDevServer::sigPushBound, [note](const QString&) { note(QStringLiteral("push bound")); });
    connect(&server.im(), &VDevImServer::sigOp, [note](const QString&) { note(QStringLiteral("im op")); });

    CommandPeer peer;
    // This one request accounts for three of the six names: "command connected", "request" and
    // "unrouted". The fetch, the push link and the im socket add one each.
    peer.queue(emptyRequest(1, kUnrouted));
    peer.open(commandUrl(server));
    QTRY_VERIFY_WITH_TIMEOUT(peer.reply(1), kWaitMs);
    QCOMPARE(peer.reply(1)->code, VDevServer::kInvalidSession);
    QCOMPARE(fetch(server.httpBase() + kProbePath).status, 404);
    PushLink push;
    QVERIFY(push.open(server, server.accounts().openSession(QStringLiteral("10001"))->id));
    QWebSocket im;
    // The spy exists before the socket is opened, so the answer can't be missed. The message is
    // sent from the connected signal because a socket that is not open yet can't send it.
    QSignalSpy imAnswers(&im, &QWebSocket::textMessageReceived);
    connect(&im, &QWebSocket::connected, &im,
            [&im] { im.sendTextMessage(QStringLiteral("{\"op\":\"convs\",\"id\":1}")); });
    im.open(QUrl(server.wsBase() + QStringLiteral("/im")));
    QVERIFY(imAnswers.wait(kWaitMs));

    // An answer may reach the client before the signals have been noted, hence the wait for the
    // count. The names come from separate connections in no fixed order, so they are sorted before
    // the comparison.
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 6, kWaitMs);
    seen.sort();
    QCOMPARE(seen, (QStringList { "command connected", "http", "im op", "push bound", "request", "unrouted" }));
    QVERIFY2(elsewhere.isEmpty(), qPrintable(elsewhere.join(QStringLiteral(", "))));
}

// What a slot of sigRequest sends goes before the answer of that request.
void TstDevThread::observerSeesTheRequestBeforeItsAnswer()
{
    VDevServer server;
    QVERIFY(server.start());
    // The slot sends its notice while the request is being announced. Were the answer written
    // without waiting for the slot, "reply 1" could come first in kinds().
    connect(&server, &VDevServer::sigRequest, &server, [&server](const VDevRequest& request) {
        VCommFrame notice;
        // A kind other than a reply, so that kinds() lists it apart from the answer. Its text
        // carries the command, which shows below that the notice belongs to the login.
        notice.kind = VCommFrame::ProtoError;
        notice.text = request.command;
        server.sendRawToCommand(notice.encode());
    });
    CommandPeer peer;
    peer.queue(loginFrame(1));
    peer.open(commandUrl(server));
    QTRY_VERIFY_WITH_TIMEOUT(peer.reply(1), kWaitMs);
    QCOMPARE(peer.kinds(), (QStringList { QStringLiteral("kind %1").arg(VCommFrame::ProtoError), "reply 1" }));
    QCOMPARE(peer.received.first().text, kLogin);
}

// A command whose handler runs on the owner's thread is answered before the
// built-in one sent after it.
void TstDevThread::answersKeepTheOrderOfRequests()
{
    VDevServer server;
    QVERIFY(server.start());
    server.setHandler(kRouted, [](const VDevRequest&) {
        VDevReply reply;
        reply.code = 1003;
        return reply;
    });
    CommandPeer peer;
    // Both frames are queued before the connection opens. The first needs a trip to this thread
    // and the second does not, so a server that answered each as soon as it could might send
    // "reply 2" first.
    peer.queue(emptyRequest(1, kRouted));
    peer.queue(loginFrame(2));
    peer.open(commandUrl(server));
    QTRY_COMPARE_WITH_TIMEOUT(peer.received.size(), 2, kWaitMs);
    QCOMPARE(peer.kinds(), (QStringList { "reply 1", "reply 2" }));
    QCOMPARE(peer.reply(1)->code, 1003);
    QCOMPARE(peer.reply(2)->code, 1);
}

// The destructor deletes the server's sockets on its thread and joins it.
void TstDevThread::endJoinsTheThread()
{
    auto server = std::make_unique<VDevServer>(VDevServer::OwnThread);
    QVERIFY(server->start());
    CommandPeer peer;
    peer.open(commandUrl(*server));
    // Waits until the server has counted the connection, so that its socket is among the children
    // gathered below.
    QTRY_COMPARE_WITH_TIMEOUT(server->commandConnectionCount(), 1, kWaitMs);
    // The raw pointer is only compared once the server is gone, never dereferenced. The QPointer
    // beside it turns null when the thread object is deleted.
    QThread* serverThread = server->serverThread().context()->thread();
    const QPointer<QThread> thread(serverThread);
    QList<QPointer<QObject>> held;
    QList<QThread*> deletedOn;
    // The children belong to the server's thread, so they are listed there. The checks right after
    // rely on run returning only when the function is done.
    server->serverThread().run([&] {
        for (QObject* child : server->serverThread().context()->children()) {
            held << child;
            // With no context object the functor runs on the thread that deletes the child, which
            // is what gets recorded. The plain list needs no lock because it is read only after
            // the server's end has joined that thread.
            connect(child, &QObject::destroyed, [&deletedOn] { deletedOn << QThread::currentThread(); });
        }
    });
    // The TCP and websocket servers and the connection.
    QVERIFY(held.size() >= 3);
    QVERIFY(thread->isRunning());

    server.reset();
    QVERIFY(!thread);
    for (const QPointer<QObject>& child : qAsConst(held))
        QVERIFY(!child);
    // The first count shows that each child was destroyed once, the second that it happened on the
    // server's thread. With three children both must be 3.
    QCOMPARE(deletedOn.size(), held.size());
    QCOMPARE(deletedOn.count(serverThread), held.size());
}

CV_TEST_MAIN(TstDevThread)
#include "tst_devthread.moc"
