// Bytes a client sends on the local server's command channel, as one
// websocket binary message: the frame's decoding, the request's body parsed
// as its command's message, the command's guards and its handler, for a
// logged-in user counted in a room (the seeds' session of 32 '0' stands for
// that user's session). Each input is followed by a heartbeat of the
// session; its acknowledgement comes after any answer to the input, as one
// connection's answers keep their order. The server lives as long as the
// process, its state in memory.

#include "FuzzSupport.h"
#include "VCommFrame.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VProtoKeyMgr.h"

#include <QEventLoop>
#include <QUrl>
#include <QWebSocket>

namespace {
const QByteArray kSessionMark(32, '0');
const QString kUser = QStringLiteral("10001");
const QString kRoom = QStringLiteral("LP10002");

struct CommandLink
{
    VDevServer* server = nullptr;
    QWebSocket* socket = nullptr;
    QString session;
    quint64 lastAck = 0;
};

void waitFor(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void connectLink(CommandLink& link)
{
    if (link.socket)
        link.socket->deleteLater();
    link.socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, CvFuzz::app());
    link.socket->setMaxAllowedIncomingMessageSize(VCommFrame::kMaxBytes);
    QObject::connect(link.socket, &QWebSocket::binaryMessageReceived, link.socket, [&link](const QByteArray& bytes) {
        VCommFrame frame;
        if (VCommFrame::decode(bytes, frame) && frame.kind == VCommFrame::HeartBeatAck)
            link.lastAck = frame.seq;
    });
    QWebSocket* socket = link.socket;
    socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/cmd").arg(link.server->port())));
    waitFor([socket] {
        if (socket->state() == QAbstractSocket::UnconnectedState)
            CvFuzz::fail("the command channel does not open");
        return socket->state() == QAbstractSocket::ConnectedState;
    });
}

CommandLink& commandLink()
{
    static CommandLink link;
    if (link.server)
        return link;
    // The GUI application's runtime folder inside the scratch folder, not the temporary one.
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        const QString runtime = CvFuzz::freshFolder(CvFuzz::scratchPath(QStringLiteral("runtime")));
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    CvFuzz::app(true);
    if (!VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(QStringLiteral(CV_FUZZ_PROTOKEY_FILE)))
        CvFuzz::fail("no push keys");
    link.server = new VDevServer(VDevServer::SameThread, QString(), false, CvFuzz::app());
    if (!link.server->start())
        CvFuzz::fail("the server does not start");
    connectLink(link);
    return link;
}

// The user's session, opened again when an input ended it.
void ensureSession(CommandLink& link)
{
    VDevAccounts& accounts = link.server->accounts();
    if (link.session.isEmpty() || accounts.userOfSession(link.session).isEmpty())
        link.session = accounts.openSession(kUser)->id;
    if (accounts.roomOfUser(kUser) != kRoom)
        accounts.setUserRoom(kUser, kRoom);
}

// Sends a heartbeat and waits for its acknowledgement: the input's answers came before it.
void settle(CommandLink& link)
{
    static quint64 seq = 1000000000;
    VCommFrame beat;
    beat.kind = VCommFrame::HeartBeat;
    beat.seq = ++seq;
    beat.session = link.session;
    link.socket->sendBinaryMessage(beat.encode());
    QWebSocket* socket = link.socket;
    waitFor([&link, socket] { return link.lastAck == seq || socket->state() == QAbstractSocket::UnconnectedState; });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CommandLink& link = commandLink();
    ensureSession(link);
    if (link.socket->state() != QAbstractSocket::ConnectedState)
        connectLink(link);
    QByteArray bytes = CvFuzz::bytesOf(data, size);
    bytes.replace(kSessionMark, link.session.toLatin1());
    link.socket->sendBinaryMessage(bytes);
    settle(link);
    if (!link.server->isListening())
        CvFuzz::fail("the server stopped listening");
    return 0;
}
