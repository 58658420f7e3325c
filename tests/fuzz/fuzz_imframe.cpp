// A text frame of the IM connection, as it reaches VImConnection, VImClient
// and VImMsgCodec from a loopback IM server. Each input plays three parts:
//  1. the answer to a login (the request's "id" put in front of the input's
//     own keys when it is a JSON object);
//  2. a frame as it stands, to a logged-in client with a send waiting (the
//     send has id 3: login 1, conversation list 2), so a push or an answer
//     by its own id;
//  3. the answer to that send, its id put in as in 1.
// After each part the server sends a sentinel push; the part is over when
// the sentinel comes through or the connection is gone.

#include "FuzzSupport.h"
#include "FuzzWsServer.h"
#include "TIMConvType.h"
#include "VImClient.h"
#include "VImConnection.h"
#include "VImMsg.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <memory>

namespace {
const QString kSentinelOp = QStringLiteral("cvfuzz-sentinel");
const QString kUser = QStringLiteral("1001");
const QString kPeer = QStringLiteral("2002");
constexpr int kLongTimeoutMs = 24 * 3600 * 1000;

enum class Part
{
    LoginAnswer,
    Session,
};

struct ServerState
{
    Part part = Part::Session;
    QString input;
};

ServerState& state()
{
    static ServerState s;
    return s;
}

// The input with "id" as its first key when it is a JSON object's text.
QString withId(const QString& input, qint64 id)
{
    int at = 0;
    while (at < input.size() && input.at(at).isSpace())
        ++at;
    if (at == input.size() || input.at(at) != QLatin1Char('{'))
        return input;
    int next = at + 1;
    while (next < input.size() && input.at(next).isSpace())
        ++next;
    const bool empty = next < input.size() && input.at(next) == QLatin1Char('}');
    QString text = input;
    text.insert(at + 1, QStringLiteral("\"id\":%1%2").arg(id).arg(empty ? QString() : QStringLiteral(",")));
    return text;
}

QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString okAnswer(qint64 id, const QJsonObject& extra = {})
{
    QJsonObject answer = extra;
    answer.insert(QStringLiteral("id"), static_cast<double>(id));
    answer.insert(QStringLiteral("code"), 0);
    return compact(answer);
}

void sendFuzzed(QWebSocket* socket, const QString& text)
{
    socket->sendTextMessage(text);
    socket->sendTextMessage(compact(QJsonObject { { QStringLiteral("op"), kSentinelOp } }));
}

void answer(QWebSocket* socket, const QString& text)
{
    const QJsonObject request = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString op = request.value(QStringLiteral("op")).toString();
    const qint64 id = static_cast<qint64>(request.value(QStringLiteral("id")).toDouble());
    const ServerState& s = state();
    if (op == QLatin1String("login") && s.part == Part::LoginAnswer) {
        sendFuzzed(socket, withId(s.input, id));
    } else if (op == QLatin1String("login")) {
        socket->sendTextMessage(okAnswer(id, { { QStringLiteral("serverTimeMs"), 1.7e12 } }));
    } else if (op == QLatin1String("convs")) {
        socket->sendTextMessage(okAnswer(id, { { QStringLiteral("convs"), QJsonArray() } }));
    } else if (op == QLatin1String("send")) {
        socket->sendTextMessage(s.input);
        sendFuzzed(socket, withId(s.input, id));
    } else {
        socket->sendTextMessage(okAnswer(id));
    }
}

QString serverUrl()
{
    static CvFuzz::VFuzzWsServer* server = nullptr;
    if (!server) {
        server = new CvFuzz::VFuzzWsServer(CvFuzz::app());
        server->setTextHandler(answer);
    }
    return server->url(QStringLiteral("/im"));
}

// One client and what it has seen of its connection.
struct Watched
{
    std::unique_ptr<VImClient> client = std::make_unique<VImClient>();
    VImConnection* conn = nullptr;
    bool opened = false;
    bool failed = false;
    bool sentinel = false;
    bool loginDone = false;

    Watched()
    {
        conn = client->findChild<VImConnection*>();
        if (!conn)
            CvFuzz::fail("VImClient has no connection");
        QObject::connect(conn, &VImConnection::sigOpened, conn, [this] { opened = true; });
        QObject::connect(conn, &VImConnection::sigOpenFailed, conn, [this] { failed = true; });
        QObject::connect(conn, &VImConnection::sigPush, conn, [this](const QJsonObject& frame) {
            if (frame.value(QStringLiteral("op")).toString() == kSentinelOp)
                sentinel = true;
        });
        QObject::connect(client.get(), &VImClient::sigImLoginFinished, conn, [this] { loginDone = true; });
        client->setServerUrl(QUrl(serverUrl()));
        client->setRequestTimeoutMs(kLongTimeoutMs);
        client->setCacheFolder(CvFuzz::scratchPath(QStringLiteral("imcache")));
        client->initIM(kUser);
        client->loginIM(kUser, QStringLiteral("sign"));
    }

    bool gone() const { return failed || (opened && !conn->isOpen()); }

    template <class Done> void waitFor(Done done)
    {
        while (!done() && !gone())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

void playLoginAnswer()
{
    state().part = Part::LoginAnswer;
    Watched watched;
    watched.waitFor([&watched] { return watched.sentinel; });
}

void playSession()
{
    state().part = Part::Session;
    Watched watched;
    watched.waitFor([&watched] { return watched.loginDone; });
    if (!watched.client->isLoggedIn())
        CvFuzz::fail("the canned login failed");
    auto msg = QSharedPointer<VImMsg>::create();
    msg->setConvId(kPeer);
    msg->setConvType(TIMConvC2C);
    msg->addTextItem(QStringLiteral("hello"));
    watched.client->sendImMsg(msg);
    watched.waitFor([&watched] { return watched.sentinel; });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CvFuzz::app();
    state().input = QString::fromUtf8(CvFuzz::bytesOf(data, size));
    playLoginAnswer();
    playSession();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
