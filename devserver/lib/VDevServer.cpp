#include "VDevServer.h"

#include "VCommFrame.h"
#include "VDevAccounts.h"
#include "VDevChatLog.h"
#include "VDevAdminPush.h"
#include "VDevSensitiveWords.h"
#include "VDevImAdmin.h"
#include "VDevDataTables.h"
#include "VDevHttpParser.h"
#include "VDevFlashRoutes.h"
#include "VDevPictures.h"
#include "VDevImServer.h"
#include "VDevPushBuilder.h"
#include "VDevContactCommands.h"
#include "VDevChatPages.h"
#include "VDevFanIconCommands.h"
#include "VDevHallPage.h"
#include "VDevNobleList.h"
#include "VDevMessageCommands.h"
#include "VDevRoomCommands.h"
#include "VDevUserCommands.h"
#include "VDevSdkInit.h"
#include "VDevLaneRoutes.h"
#include "VDevUploadRoutes.h"
#include "VDevFansCommands.h"
#include "VDevVoteCommands.h"
#include "VDevVideoRoutes.h"
#include "VProtoBufMessage.h"
#include "VProtoSchemaPool.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPointer>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>

#ifndef CV_DEVSERVER_DATA_DIR
#define CV_DEVSERVER_DATA_DIR "data"
#endif

namespace {
const QString kDevServerTag = QStringLiteral("devserver:");
const QString kCommandPath = QStringLiteral("/cmd");
const QString kPushPath = QStringLiteral("/push");
const QString kImPath = QStringLiteral("/im");
const QString kLogin = QStringLiteral("UserCmd.login");
const QString kLogon = QStringLiteral("UserCmd.logon");
const QString kOffline = QStringLiteral("UserCmd.offline");
const QString kSyncDataPush = QStringLiteral("CommonResult.SyncDataBroadcast");
const QString kConsumeTipsPush = QStringLiteral("BroadcastResult.consumeTipsBroadCast");
// A length-delimited field 1 that claims more bytes than follow.
const QByteArray kUnparsableBody = QByteArrayLiteral("\x0a\x05x");
constexpr int kHttpIdleMs = 30000;
constexpr int kInternalError = 9500;

// Drops the oldest records beyond limit.
template<class T>
void trimHistory(QList<T>& history, int limit)
{
    if (history.size() > limit)
        history.erase(history.begin(), history.begin() + (history.size() - limit));
}

QJsonDocument readJson(const QString& path, bool* ok)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *ok = false;
        return {};
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    *ok = error.error == QJsonParseError::NoError;
    return doc;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

QString routeKey(const QString& method, const QString& path)
{
    return method.toUpper() + QLatin1Char(' ') + path;
}
} // namespace

VDevServer::VDevServer(QObject* parent)
    : QObject(parent)
    , m_tcp(new QTcpServer(this))
    , m_ws(new QWebSocketServer(QStringLiteral("cvdevserver"), QWebSocketServer::NonSecureMode, this))
    , m_accounts(new VDevAccounts)
    , m_chatLog(new VDevChatLog(*m_accounts))
    , m_adminToken(VDevAccounts::randomToken())
{
    qRegisterMetaType<VDevRequest>("VDevRequest");
    qRegisterMetaType<VDevHttpRequest>("VDevHttpRequest");
    connect(m_tcp, &QTcpServer::newConnection, this, &VDevServer::sltNewTcpConnection);
    connect(m_ws, &QWebSocketServer::newConnection, this, &VDevServer::sltNewWebSocket);
    m_im = new VDevImServer(this);
    m_dataTables = new VDevDataTables(this);
    installBuiltins();
    loadDemoData(defaultDataFolder());
    m_dataTables->load(VDevDataTables::defaultFolder());
}

VDevServer::~VDevServer()
{
    stop();
}

QString VDevServer::defaultDataFolder()
{
    return QStringLiteral(CV_DEVSERVER_DATA_DIR);
}

bool VDevServer::loadDemoData(const QString& folder)
{
    const QDir dir(folder);
    bool usersOk = m_accounts->loadUsers(dir.filePath(QStringLiteral("users.json")));

    bool serverOk = false;
    const QJsonObject server = readJson(dir.filePath(QStringLiteral("server.json")), &serverOk).object();
    if (serverOk) {
        m_appKey = server.value(QStringLiteral("appKey")).toString();
        m_update = server.value(QStringLiteral("update")).toObject();
        const QJsonObject versions = server.value(QStringLiteral("dataVersionInfo")).toObject();
        m_dataTables->setVersionOverrides(versions);
    } else {
        qWarning().noquote() << kDevServerTag << "cannot read server.json in" << folder;
    }

    bool roomsOk = false;
    const QJsonDocument rooms = readJson(dir.filePath(QStringLiteral("rooms.json")), &roomsOk);
    m_rooms = roomsOk ? rooms.array() : QJsonArray();
    m_im->loadGroups(dir.filePath(QStringLiteral("imgroups.json")));
    return usersOk && serverOk && !m_appKey.isEmpty();
}

QString VDevServer::appKey() const
{
    return m_appKey;
}

QJsonArray VDevServer::rooms() const
{
    return m_rooms;
}

VDevAccounts& VDevServer::accounts()
{
    return *m_accounts;
}

VDevDataTables& VDevServer::dataTables()
{
    return *m_dataTables;
}

VDevImServer& VDevServer::im()
{
    return *m_im;
}

VDevChatLog& VDevServer::chatLog()
{
    return *m_chatLog;
}

void VDevServer::installBuiltins()
{
    m_handlers.insert(kLogin, [this](const VDevRequest& r) {
        m_accounts->setDataVersionInfo(m_dataTables->versionInfoText());
        return m_accounts->login(r);
    });
    m_handlers.insert(kLogon, [this](const VDevRequest& r) { return m_accounts->logon(r); });
    m_handlers.insert(kOffline, [this](const VDevRequest& r) { return m_accounts->offline(r); });
    m_publicCommands = {kLogin, kLogon};
    VDevRoomCommands::install(*this);
    VDevUserCommands::install(*this);
    VDevContactCommands::install(*this);
    VDevMessageCommands::install(*this);
    VDevHallPage::install(*this);
    VDevNobleList::install(*this);
    VDevChatPages::install(*this);
    VDevFanIconCommands::install(*this);
    VDevAdminPush::install(*this);
    VDevFlashRoutes::install(*this);
    VDevLaneRoutes::install(*this);
    VDevSensitiveWords::install(*this);
    VDevImAdmin::install(*this);
    VDevVideoRoutes::install(*this);
    VDevUploadRoutes::install(*this);
    VDevFansCommands::install(*this);
    VDevVoteCommands::install(*this);

    // One GET route per served data table.
    m_dataTables->setRouteInstaller([this](const QString& fileName) {
        setHttpRoute(QStringLiteral("GET"), QLatin1String(VDevDataTables::kRoutePrefix) + fileName,
                     [this, fileName](const VDevHttpRequest&) { return m_dataTables->answer(fileName); });
    });

    setHttpRoute(QStringLiteral("POST"), QStringLiteral("/sdkinit"), [this](const VDevHttpRequest& request) {
        return VDevSdkInit::answerInMode(*this, request, m_appKey, wsBase() + kPushPath, m_update);
    });
    // Tracking events and crash reports are only acknowledged.
    const auto acknowledge = [](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.contentType = QByteArrayLiteral("application/json; charset=utf-8");
        reply.body = QByteArrayLiteral("{\"code\":1,\"msg\":\"\"}");
        return reply;
    };
    setHttpRoute(QStringLiteral("POST"), QStringLiteral("/track"), acknowledge);
    setHttpPrefixRoute(QStringLiteral("GET"), QStringLiteral("/res/"), &VDevPictures::answer);
    setHttpRoute(QStringLiteral("POST"), QStringLiteral("/crash/upload"), acknowledge);
    setHttpRoute(QStringLiteral("POST"), QLatin1String(VDevChatLog::kRoute),
                 [this](const VDevHttpRequest& r) { return m_chatLog->answer(r); });
}

bool VDevServer::start(quint16 port)
{
    if (m_tcp->isListening() && m_stopped && (port == 0 || port == m_tcp->serverPort())) {
        m_stopped = false;
        qInfo().noquote() << kDevServerTag << "listening again on" << httpBase();
        return true;
    }
    if (m_tcp->isListening()) {
        stop();
        m_tcp->close();
    }
    m_stopped = false;
    if (!m_tcp->listen(QHostAddress::LocalHost, port)) {
        qWarning().noquote() << kDevServerTag << "cannot listen on port" << port << m_tcp->errorString();
        return false;
    }
    qInfo().noquote() << kDevServerTag << "listening on" << httpBase();
    return true;
}

void VDevServer::stop()
{
    m_stopped = true;
    const QList<QTcpSocket*> http = m_httpSockets.values();
    m_httpSockets.clear();
    for (QTcpSocket* socket : http) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    QList<QWebSocket*> sockets = m_commandLinks.keys();
    sockets += m_pushLinks.keys();
    m_commandLinks.clear();
    m_pushLinks.clear();
    m_im->closeAll();
    for (QWebSocket* socket : qAsConst(sockets)) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

bool VDevServer::restart()
{
    const quint16 oldPort = port();
    stop();
    m_accounts->dropSessions();
    qInfo().noquote() << kDevServerTag << "restarting; sessions dropped";
    return start(oldPort);
}

bool VDevServer::isListening() const
{
    return m_tcp->isListening() && !m_stopped;
}

quint16 VDevServer::port() const
{
    return m_tcp->serverPort();
}

QString VDevServer::httpBase() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

QString VDevServer::wsBase() const
{
    return QStringLiteral("ws://127.0.0.1:%1").arg(port());
}

void VDevServer::fillClientConfig(QJsonObject& cfg) const
{
    const QString http = httpBase();
    const QString ws = wsBase();
    cfg.insert(QStringLiteral("sdkinit"), http + QStringLiteral("/sdkinit"));
    cfg.insert(QStringLiteral("KxServer"), ws + kCommandPath);
    cfg.insert(QStringLiteral("WSUrlServer"), ws + kPushPath);
    cfg.insert(QStringLiteral("IMServer"), ws + kImPath);
    cfg.insert(QStringLiteral("ImageResServer"), http + QStringLiteral("/res/"));
    cfg.insert(QStringLiteral("H5WebServer"), http + QStringLiteral("/h5/"));
    cfg.insert(QStringLiteral("H5Server"), http + QStringLiteral("/h5/"));
    cfg.insert(QStringLiteral("KxResServer"), http + QStringLiteral("/kxres/"));
    cfg.insert(QStringLiteral("ResURLServer"), http);
    cfg.insert(QStringLiteral("ChatLogServer"), http + QStringLiteral("/"));
    cfg.insert(QStringLiteral("chatLogSalt"), VDevChatLog::salt());
    cfg.insert(QStringLiteral("receptionServer"), http);
    cfg.insert(QStringLiteral("QRCodeServer"), http);
    cfg.insert(QStringLiteral("cmsServer"), http + QStringLiteral("/cms/"));
    cfg.insert(QStringLiteral("TrackServer"), http + QStringLiteral("/track"));
    cfg.insert(QStringLiteral("DataTableServer"), http + QStringLiteral("/datatable/"));
    cfg.insert(QStringLiteral("crashUploadUrl"), http + QStringLiteral("/crash/upload"));
    if (!cfg.contains(QStringLiteral("appKey")) && !m_appKey.isEmpty())
        cfg.insert(QStringLiteral("appKey"), m_appKey);
}

bool VDevServer::writeClientConfig(const QString& path) const
{
    QJsonObject cfg;
    if (QFileInfo::exists(path)) {
        bool ok = false;
        const QJsonDocument doc = readJson(path, &ok);
        if (!ok || !doc.isObject()) {
            qWarning().noquote() << kDevServerTag << "client configuration is no JSON object:" << path;
            return false;
        }
        cfg = doc.object();
    }
    fillClientConfig(cfg);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << kDevServerTag << "cannot write" << path;
        return false;
    }
    file.write(QJsonDocument(cfg).toJson(QJsonDocument::Indented));
    return file.commit();
}

bool VDevServer::setHandler(const QString& command, CommandHandler handler)
{
    if (!isKnownCommand(command)) {
        qWarning().noquote() << kDevServerTag << "no schema defines the command" << command
                             << "and its reply: handler refused";
        return false;
    }
    if (handler)
        m_handlers.insert(command, std::move(handler));
    else
        m_handlers.remove(command);
    return true;
}

VDevServer::CommandHandler VDevServer::handler(const QString& command) const
{
    return m_handlers.value(command);
}

bool VDevServer::isKnownCommand(const QString& command)
{
    VProtoSchemaPool* schemas = VProtoSchemaPool::getInstance();
    return schemas->findMessageByTypeName(command)
           && schemas->findMessageByTypeName(command + QStringLiteral("Reply"));
}

void VDevServer::setStrict(bool strict)
{
    m_strict = strict;
}

void VDevServer::setSilent(const QString& command, bool silent)
{
    if (silent)
        m_silent.insert(command);
    else
        m_silent.remove(command);
}

void VDevServer::setSessionRequired(const QString& command, bool required)
{
    if (required)
        m_publicCommands.remove(command);
    else
        m_publicCommands.insert(command);
}

void VDevServer::setHeartBeatAck(bool enabled)
{
    m_heartBeatAck = enabled;
}

void VDevServer::setServerTimeOffsetMs(qint64 offsetMs)
{
    m_serverTimeOffsetMs = offsetMs;
}

qint64 VDevServer::serverTimeMs() const
{
    return QDateTime::currentMSecsSinceEpoch() + m_serverTimeOffsetMs;
}

QList<VDevRequest> VDevServer::requests(const QString& command) const
{
    if (command.isEmpty())
        return m_requests;
    QList<VDevRequest> matching;
    for (const VDevRequest& request : m_requests) {
        if (request.command == command)
            matching.append(request);
    }
    return matching;
}

void VDevServer::clearRequests()
{
    m_requests.clear();
    m_unrouted.clear();
    m_httpRequests.clear();
}

void VDevServer::setRequestHistoryLimit(int limit)
{
    m_historyLimit = std::max(limit, 0);
    trimHistory(m_requests, m_historyLimit);
    trimHistory(m_httpRequests, m_historyLimit);
}

void VDevServer::setHttpRoute(const QString& method, const QString& path, HttpHandler handler)
{
    if (handler)
        m_routes.insert(routeKey(method, path), std::move(handler));
    else
        m_routes.remove(routeKey(method, path));
}

void VDevServer::setHttpPrefixRoute(const QString& method, const QString& prefix, HttpHandler handler)
{
    if (handler)
        m_prefixRoutes.insert(routeKey(method, prefix), std::move(handler));
    else
        m_prefixRoutes.remove(routeKey(method, prefix));
}

VDevServer::HttpHandler VDevServer::httpHandlerFor(const VDevHttpRequest& request) const
{
    const QString key = routeKey(request.method, request.path);
    if (const HttpHandler exact = m_routes.value(key))
        return exact;
    // Keys sort so that a longer prefix comes after the shorter it extends.
    HttpHandler found;
    for (auto it = m_prefixRoutes.cbegin(); it != m_prefixRoutes.cend(); ++it) {
        if (key.startsWith(it.key()))
            found = it.value();
    }
    return found;
}

QList<VDevHttpRequest> VDevServer::httpRequests(const QString& path) const
{
    if (path.isEmpty())
        return m_httpRequests;
    QList<VDevHttpRequest> matching;
    for (const VDevHttpRequest& request : m_httpRequests) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

int VDevServer::commandConnectionCount() const
{
    return m_commandLinks.size();
}

int VDevServer::pushConnectionCount() const
{
    return m_pushLinks.size();
}

// ---- HTTP ---------------------------------------------------------------

void VDevServer::sltNewTcpConnection()
{
    while (QTcpSocket* socket = m_tcp->nextPendingConnection()) {
        if (m_stopped) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setParent(this);
        m_httpSockets.insert(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { sltSocketReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (m_httpSockets.remove(socket))
                socket->deleteLater();
        });
        QTimer::singleShot(kHttpIdleMs, socket, [this, socket] {
            if (m_httpSockets.contains(socket))
                socket->abort();
        });
    }
}

void VDevServer::sltSocketReadable(QTcpSocket* socket)
{
    if (!m_httpSockets.contains(socket))
        return;
    VDevHttpRequest request;
    qint64 consumed = 0;
    // Peek: a websocket upgrade must find its handshake still unread.
    const VDevHttpParser::Status status =
        VDevHttpParser::parse(socket->peek(socket->bytesAvailable()), request, consumed);
    if (status == VDevHttpParser::Incomplete || status == VDevHttpParser::HeaderDone)
        return;
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    if (status == VDevHttpParser::Invalid) {
        writeHttp(socket, plainHttpReply(400, "bad request"));
        return;
    }
    if (status == VDevHttpParser::TooLarge) {
        writeHttp(socket, plainHttpReply(413, "too large"));
        return;
    }
    if (VDevHttpParser::isWebSocketUpgrade(request)
        && (request.path == kCommandPath || request.path == kPushPath || request.path == kImPath)) {
        socket->disconnect(this);
        m_httpSockets.remove(socket);
        m_ws->handleConnection(socket);
        return;
    }
    socket->read(consumed);
    answerHttp(socket, request);
}

void VDevServer::answerHttp(QTcpSocket* socket, const VDevHttpRequest& request)
{
    m_httpRequests.append(request);
    trimHistory(m_httpRequests, m_historyLimit);
    emit sigHttpRequest(request);

    VDevHttpReply reply = plainHttpReply(404, "not found");
    if (const HttpHandler handler = httpHandlerFor(request)) {
        try {
            reply = handler(request);
        } catch (...) {
            reply = plainHttpReply(500, "internal error");
        }
    }
    qInfo().noquote() << kDevServerTag << "HTTP" << request.method << request.path << "->" << reply.status;
    if (reply.delayMs <= 0) {
        writeHttp(socket, reply);
        return;
    }
    // Stopping the server deletes the socket and with it this answer.
    QTimer::singleShot(reply.delayMs, socket, [socket, reply] { writeHttp(socket, reply); });
}

void VDevServer::writeHttp(QTcpSocket* socket, const VDevHttpReply& reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    head += "Content-Type: "
            + (reply.contentType.isEmpty() ? QByteArrayLiteral("application/octet-stream") : reply.contentType)
            + "\r\n";
    head += "Content-Length: "
            + QByteArray::number(reply.declaredLength >= 0 ? reply.declaredLength : reply.body.size()) + "\r\n";
    for (const auto& header : reply.headers)
        head += header.first + ": " + header.second + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    socket->write(reply.body);
    // The disconnected handler of the connection deletes the socket.
    socket->disconnectFromHost();
}

// ---- websockets -----------------------------------------------------------

void VDevServer::sltNewWebSocket()
{
    while (QWebSocket* socket = m_ws->nextPendingConnection()) {
        socket->setParent(this);
        if (!m_tcp->isListening()) {
            // A handshake that finished after stop().
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setMaxAllowedIncomingMessageSize(VCommFrame::kMaxBytes);
        const QString path = socket->requestUrl().path();
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { forgetSocket(socket); });
        if (path == kCommandPath) {
            m_commandLinks.insert(socket, CommandLink());
            connect(socket, &QWebSocket::binaryMessageReceived, this,
                    [this, socket](const QByteArray& bytes) { onCommandMessage(socket, bytes); });
            emit sigCommandConnected();
        } else if (path == kImPath) {
            m_im->addConnection(socket);
        } else if (path == kPushPath) {
            m_pushLinks.insert(socket, QString());
            connect(socket, &QWebSocket::binaryMessageReceived, this,
                    [this, socket](const QByteArray& bytes) { onPushMessage(socket, bytes); });
        } else {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
        }
    }
}

void VDevServer::forgetSocket(QWebSocket* socket)
{
    m_commandLinks.remove(socket);
    m_pushLinks.remove(socket);
    socket->deleteLater();
}

void VDevServer::onCommandMessage(QWebSocket* socket, const QByteArray& bytes)
{
    VCommFrame frame;
    QString reason;
    if (!VCommFrame::decode(bytes, frame, &reason)) {
        qWarning().noquote() << kDevServerTag << "command channel: dropped a frame:" << reason;
        return;
    }
    if (frame.kind == VCommFrame::HeartBeat) {
        const bool known = !m_accounts->userOfSession(frame.session).isEmpty();
        if (known && m_commandLinks.contains(socket))
            m_commandLinks[socket].sessions.insert(frame.session);
        if (m_heartBeatAck) {
            VCommFrame ack;
            ack.kind = VCommFrame::HeartBeatAck;
            ack.seq = frame.seq;
            ack.serverTimeMs = serverTimeMs();
            socket->sendBinaryMessage(ack.encode());
        }
        if (!known)
            tellSessionExpired(socket, frame.session);
        return;
    }
    if (frame.kind == VCommFrame::Request) {
        handleRequest(socket, frame);
        return;
    }
    qInfo().noquote() << kDevServerTag << "command channel: ignored a frame of kind" << frame.kind;
}

void VDevServer::handleRequest(QWebSocket* socket, const VCommFrame& frame)
{
    VDevRequest request;
    request.command = frame.name;
    request.seq = frame.seq;
    request.session = frame.session;
    request.userId = m_accounts->userOfSession(frame.session);
    request.flag1 = frame.flag1;
    request.flag2 = frame.flag2;
    request.message = VProtoBufMessage::createByTypeName(frame.name);
    if (request.message && !request.message->parse(frame.body)) {
        qWarning().noquote() << kDevServerTag << "request body does not parse as" << frame.name;
        request.message.reset();
    }
    if (!request.userId.isEmpty())
        m_commandLinks[socket].sessions.insert(request.session);
    m_requests.append(request);
    trimHistory(m_requests, m_historyLimit);

    const QPointer<QWebSocket> guard(socket);
    emit sigRequest(request);
    if (m_silent.contains(request.command)) {
        qInfo().noquote() << kDevServerTag << request.command << "left unanswered";
        return;
    }
    bool typed = true;
    const VDevReply reply = dispatch(request, typed);
    if (!guard || !m_commandLinks.contains(socket))
        return;

    VCommFrame answer;
    answer.kind = VCommFrame::Reply;
    answer.seq = request.seq;
    answer.code = reply.code;
    answer.text = reply.text;
    if (reply.message) {
        answer.name = reply.message->typeName();
        answer.body = reply.message->serialize();
        if ((request.command == kLogin || request.command == kLogon) && reply.code == 1)
            m_commandLinks[socket].sessions.insert(reply.message->stringValue(QStringLiteral("sessionId")));
    } else if (typed && !reply.withoutMessage) {
        answer.name = request.command + QStringLiteral("Reply");
    }
    // A session the client ended itself is not reported as expired.
    if (request.command == kOffline && reply.code == 1)
        m_commandLinks[socket].toldExpired.insert(request.session);
    qInfo().noquote() << kDevServerTag << request.command << "->" << reply.code;
    socket->sendBinaryMessage(answer.encode());
    if (reply.code == kInvalidSession)
        tellSessionExpired(socket, request.session);
}

void VDevServer::tellSessionExpired(QWebSocket* socket, const QString& sessionId)
{
    // No session at all is a client that never logged in, not an expired one.
    if (sessionId.isEmpty() || !m_commandLinks.contains(socket))
        return;
    QSet<QString>& told = m_commandLinks[socket].toldExpired;
    if (told.contains(sessionId))
        return;
    told.insert(sessionId);
    qInfo().noquote() << kDevServerTag << "command channel: told a connection its session has expired";
    VCommFrame frame;
    frame.kind = VCommFrame::SessionExpired;
    socket->sendBinaryMessage(frame.encode());
}

VDevReply VDevServer::dispatch(const VDevRequest& request, bool& typed)
{
    const auto handler = m_handlers.constFind(request.command);
    const bool routed = handler != m_handlers.constEnd();
    if (!routed && m_strict) {
        qWarning().noquote() << kDevServerTag << "unrouted command" << request.command;
        m_unrouted.append(request.command);
        emit sigUnroutedCommand(request.command);
    }
    // A command the schemas define has both its message and its reply.
    const VProtoMsgPtr emptyReply = routed || !request.message
                                        ? VProtoMsgPtr()
                                        : VProtoBufMessage::createByTypeName(request.command + QStringLiteral("Reply"));
    if (!routed && !emptyReply) {
        typed = false;
        VDevReply reply;
        reply.code = kUnknownCommand;
        reply.text = QStringLiteral("未知命令: %1").arg(request.command);
        return reply;
    }
    if (!m_publicCommands.contains(request.command) && request.userId.isEmpty()) {
        VDevReply reply;
        reply.code = kInvalidSession;
        reply.text = QStringLiteral("会话无效");
        return reply;
    }
    if (!routed && m_strict) {
        VDevReply reply;
        reply.code = kUnroutedCommand;
        reply.text = QStringLiteral("命令无路由: %1").arg(request.command);
        return reply;
    }
    if (!routed) {
        // A known command without behaviour here: an empty success.
        qInfo().noquote() << kDevServerTag << request.command << "has no route: empty reply";
        VDevReply reply;
        reply.message = emptyReply;
        return reply;
    }
    // Copy: a handler may replace itself.
    const CommandHandler call = *handler;
    try {
        return call(request);
    } catch (...) {
        VDevReply reply;
        reply.code = kInternalError;
        reply.text = QStringLiteral("服务器内部错误");
        return reply;
    }
}

void VDevServer::onPushMessage(QWebSocket* socket, const QByteArray& bytes)
{
    VCommFrame frame;
    QString reason;
    if (!VCommFrame::decode(bytes, frame, &reason)) {
        qWarning().noquote() << kDevServerTag << "push channel: dropped a frame:" << reason;
        return;
    }
    if (frame.kind != VCommFrame::Bind || !m_pushLinks.contains(socket)) {
        qInfo().noquote() << kDevServerTag << "push channel: ignored a frame of kind" << frame.kind;
        return;
    }
    const bool known = !m_accounts->userOfSession(frame.session).isEmpty();
    m_pushLinks[socket] = known ? frame.session : QString();
    qInfo().noquote() << kDevServerTag << "push connection bound" << (known ? "to a session" : "without session");
    emit sigPushBound(known ? frame.session : QString());
}

// ---- pushes and notices -----------------------------------------------------

QList<QWebSocket*> VDevServer::pushTargets(const QString& sessionId) const
{
    QList<QWebSocket*> targets;
    for (auto it = m_pushLinks.cbegin(); it != m_pushLinks.cend(); ++it) {
        if (sessionId.isEmpty() || it.value() == sessionId)
            targets.append(it.key());
    }
    return targets;
}

QList<QWebSocket*> VDevServer::commandTargets(const QString& sessionId) const
{
    QList<QWebSocket*> targets;
    for (auto it = m_commandLinks.cbegin(); it != m_commandLinks.cend(); ++it) {
        if (sessionId.isEmpty() || it.value().sessions.contains(sessionId))
            targets.append(it.key());
    }
    return targets;
}

bool VDevServer::sendFrame(const QList<QWebSocket*>& targets, const VCommFrame& frame)
{
    const QByteArray bytes = frame.encode();
    for (QWebSocket* socket : targets)
        socket->sendBinaryMessage(bytes);
    return !targets.isEmpty() && !bytes.isEmpty();
}

bool VDevServer::sendPush(const QString& sessionId, const QString& pushName, const VProtoBufMessage& body)
{
    VCommFrame frame;
    frame.kind = VCommFrame::Push;
    frame.name = pushName;
    frame.body = body.serialize();
    return sendFrame(pushTargets(sessionId), frame);
}

bool VDevServer::sendPush(const QString& sessionId, const QString& pushName, const QVariantMap& fields)
{
    QString error;
    const VProtoMsgPtr body = VDevPushBuilder::build(pushName, fields, &error);
    if (!body) {
        qWarning().noquote() << kDevServerTag << "push not sent:" << error;
        return false;
    }
    return sendPush(sessionId, pushName, *body);
}

bool VDevServer::sendRoomPush(const QString& roomId, const QString& pushName, const QVariantMap& fields)
{
    if (roomId.isEmpty()) {
        qWarning().noquote() << kDevServerTag << "room push not sent: no room";
        return false;
    }
    return sendPushToUsers(pushName, fields,
                           [this, roomId](const QString& userId) { return m_accounts->roomOfUser(userId) == roomId; });
}

bool VDevServer::sendUserPush(const QString& userId, const QString& pushName, const QVariantMap& fields)
{
    if (userId.isEmpty()) {
        qWarning().noquote() << kDevServerTag << "user push not sent: no user";
        return false;
    }
    return sendPushToUsers(pushName, fields, [userId](const QString& user) { return user == userId; });
}

bool VDevServer::sendPushToUsers(const QString& pushName, const QVariantMap& fields,
                                 const std::function<bool(const QString& userId)>& wanted)
{
    QString error;
    const VProtoMsgPtr body = VDevPushBuilder::build(pushName, fields, &error);
    if (!body) {
        qWarning().noquote() << kDevServerTag << "push not sent:" << error;
        return false;
    }
    VCommFrame frame;
    frame.kind = VCommFrame::Push;
    frame.name = pushName;
    frame.body = body->serialize();
    QList<QWebSocket*> targets;
    for (auto it = m_pushLinks.cbegin(); it != m_pushLinks.cend(); ++it) {
        const QString userId = m_accounts->userOfSession(it.value());
        if (!userId.isEmpty() && wanted(userId))
            targets.append(it.key());
    }
    return sendFrame(targets, frame);
}

bool VDevServer::sendSyncData(const QString& sessionId, const QString& tableName, int version)
{
    return sendPush(sessionId, kSyncDataPush,
                    QVariantMap{{QStringLiteral("name"), tableName}, {QStringLiteral("version"), version}});
}

bool VDevServer::sendConsumeTips(const QString& sessionId, int type, const QVariant& status)
{
    QVariantMap fields{{QStringLiteral("type"), type}};
    if (status.isValid())
        fields.insert(QStringLiteral("status"), status.toBool());
    return sendPush(sessionId, kConsumeTipsPush, fields);
}

bool VDevServer::sendUnparsablePush(const QString& sessionId, const QString& pushName)
{
    VCommFrame frame;
    frame.kind = VCommFrame::Push;
    frame.name = pushName;
    frame.body = kUnparsableBody;
    return sendFrame(pushTargets(sessionId), frame);
}

void VDevServer::sendRawToPush(const QByteArray& frameBytes)
{
    for (QWebSocket* socket : pushTargets(QString()))
        socket->sendBinaryMessage(frameBytes);
}

void VDevServer::sendRawToCommand(const QByteArray& frameBytes)
{
    for (QWebSocket* socket : commandTargets(QString()))
        socket->sendBinaryMessage(frameBytes);
}

void VDevServer::expireSession(const QString& sessionId)
{
    if (sessionId.isEmpty())
        return;
    m_accounts->endSession(sessionId);
    VCommFrame frame;
    frame.kind = VCommFrame::SessionExpired;
    sendFrame(commandTargets(sessionId), frame);
    for (CommandLink& link : m_commandLinks) {
        if (link.sessions.remove(sessionId))
            link.toldExpired.insert(sessionId);
    }
    for (QString& bound : m_pushLinks) {
        if (bound == sessionId)
            bound.clear();
    }
}

bool VDevServer::sendForceOffline(const QString& sessionId, const QString& text)
{
    VCommFrame frame;
    frame.kind = VCommFrame::ForceOffline;
    frame.text = text;
    return sendFrame(pushTargets(sessionId), frame);
}

bool VDevServer::sendPopupNotice(const QString& sessionId, const QString& text)
{
    VCommFrame frame;
    frame.kind = VCommFrame::PopupNotice;
    frame.text = text;
    return sendFrame(pushTargets(sessionId), frame);
}

bool VDevServer::sendProtoError(const QString& sessionId, const QString& text)
{
    VCommFrame frame;
    frame.kind = VCommFrame::ProtoError;
    frame.text = text;
    return sendFrame(commandTargets(sessionId), frame);
}
