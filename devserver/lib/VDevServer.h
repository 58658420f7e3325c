#pragma once

#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevReply.h"
#include "VDevRequest.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QMetaMethod;
class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;
class VDevAccounts;
class VDevChatLog;
class VDevDatabase;
class VDevDataTables;
class VDevFrameQueue;
class VDevImServer;
class VDevTrtcPresence;
class VDevServerThread;
class VProtoBufMessage;
struct VCommFrame;
struct VDevModuleRows;

// A rule over a set of commands that runs before their handler: an answer
// instead of the handler's, or none to let it run.
struct VDevGuard
{
    QString name;
    QSet<QString> commands;
    std::function<std::optional<VDevReply>(const VDevRequest&)> check;
};

// An observer of the accepted answers (code 1) of a set of commands; before,
// when set, runs ahead of the handler and its value reaches after.
struct VDevHook
{
    QString name;
    QSet<QString> commands;
    std::function<QVariant(const VDevRequest&)> before;
    std::function<void(const VDevRequest&, const VDevReply&, const QVariant& before)> after;
};

// The local platform server: HTTP and the websocket command ("/cmd") and push
// ("/push") channels on one loopback port, with demo accounts.
//
// On a thread of its own (OwnThread, the default) its sockets, timers, the
// built-in handlers and the heartbeat answers run there, so a busy thread of
// the server object (its owner) stalls none of them; every public call, also
// of accounts(), im(), dataTables() and chatLog(), waits for that thread.
// Handlers installed from another thread than the server's run on the
// owner's thread; their answer leaves when they return. The signals are
// emitted on the owner's thread. A connection's later frames wait until the
// slots of sigRequest, sigUnroutedCommand, sigHttpRequest and
// VDevImServer::sigOp have run: an observer sees a request before its answer
// leaves. Each connection's commands are answered in the order they came.
// Some pictures it draws hold text: they need a QGuiApplication (cvdevserver
// runs one on the offscreen platform).
//
// Registration: each module gives its commands and HTTP routes as rows
// (VDevModuleRows, from one static rows() function); installBuiltins()
// installs every module once and then declares the guards and hooks, which
// belong to commands, not to handlers: a guard runs before the handler and
// may answer instead of it (guards in the order declared), a hook follows an
// accepted answer (code 1). setHandler() replaces only the handler: the
// command keeps its guards and hooks.
class VDevServer : public QObject
{
    Q_OBJECT

public:
    using CommandHandler = std::function<VDevReply(const VDevRequest&)>;
    using HttpHandler = std::function<VDevHttpReply(const VDevHttpRequest&)>;

    enum ThreadMode
    {
        OwnThread,
        SameThread, // everything on the thread that made the server
    };

    static constexpr int kUnknownCommand = 9404;
    // The strict answer of a command without a handler.
    static constexpr int kUnroutedCommand = 9405;
    static constexpr int kInvalidSession = 9401;
    static constexpr int kUnknownRoom = 1201;

    // Loads the demo data of defaultDataFolder(), in defaultThreadMode().
    explicit VDevServer(QObject* parent = nullptr);
    explicit VDevServer(ThreadMode mode, QObject* parent = nullptr);
    // Keeps what users change in the SQLite file at statePath ("": in memory,
    // one database per server); a new file (or, with fresh, a file started
    // again) is seeded from the demo data.
    VDevServer(ThreadMode mode, const QString& statePath, bool fresh, QObject* parent = nullptr);
    // Closes everything and ends the server's thread.
    ~VDevServer() override;

    // The thread the server runs on; its context() holds the state the
    // command families keep.
    const VDevServerThread& serverThread() const { return *m_thread; }

    // OwnThread; SameThread when CV_DEVSERVER_THREAD is "same".
    static ThreadMode defaultThreadMode();
    static QString defaultDataFolder();
    // users.json (replacing the accounts), imgroups.json and the settings of the folder.
    bool loadDemoData(const QString& folder);
    // The settings that are no user's state, read on every start: server.json
    // (app key, update, table versions) and rooms.json.
    bool loadSettings(const QString& folder);
    QString appKey() const;
    QJsonArray rooms() const;
    VDevAccounts& accounts();
    // The lasting state; server thread only.
    VDevDatabase& database();
    // The database was made by this server and seeded from the demo data.
    bool stateIsNew() const;
    // Why the state file cannot be used, one line naming it ("" when it is
    // open); start() then refuses. Damaged: it is no sound state of ours.
    QString stateFailure() const;
    bool stateIsDamaged() const;
    // Where a fresh start set the earlier state file aside; "" when it set none aside.
    QString stateSetAsideCopy() const;
    // The data tables served at "/datatable/<file>" and their versions.
    VDevDataTables& dataTables();
    // The IM endpoint ("/im") and its test API.
    VDevImServer& im();
    // The chat-log endpoint and the reports it accepted.
    VDevChatLog& chatLog();
    // Who publishes in each audio/video room ("/trtc").
    VDevTrtcPresence& trtcPresence() { return *m_trtcPresence; }

    // Listens on 127.0.0.1 only; port 0 picks a free one (or, after stop(),
    // takes the held port again).
    bool start(quint16 port = 0);
    // Closes every connection and answers nothing more. The port stays held
    // (new connections are dropped at once), so that no other server of a
    // parallel test takes it while a client still reconnects there; the
    // destructor frees it.
    void stop();
    // Stops, forgets every session and room presence (tick tokens stay) and
    // listens again on the same port: the client finds its session expired.
    bool restart();
    bool isListening() const;
    quint16 port() const;
    QString httpBase() const; // "http://127.0.0.1:<port>"
    QString wsBase() const; // "ws://127.0.0.1:<port>"

    // Sets every address key this server serves; other keys stay.
    void fillClientConfig(QJsonObject& cfg) const;
    // Reads the JSON at path if present, fills it and writes it atomically.
    bool writeClientConfig(const QString& path) const;

    // Installs the rows of a module (rowsOf runs on the server's thread);
    // a command or route it names replaces the one there.
    void install(VDevModuleRows (*rowsOf)(VDevServer&));
    // Guards run in the order they were added, before the handler of a
    // command they name, once the session check passed; hooks in the order
    // added. Both run on the server's thread.
    void addGuard(VDevGuard guard);
    void addHook(VDevHook hook);

    // Commands. A command without a handler is answered with code 1 and its
    // empty reply when the schemas define it and its reply, else with
    // kUnknownCommand.
    // False, with a warning naming it, for a command whose message or reply
    // no schema defines; nothing is registered then. A null handler removes
    // the route. It runs on the thread that installs it when that is the
    // server's, else on the owner's. The command keeps its guards and hooks.
    bool setHandler(const QString& command, CommandHandler handler);
    // The route of the command, without its guards and hooks; null when it
    // has none. Called on another thread, a route of the server's thread
    // runs there.
    CommandHandler handler(const QString& command) const;
    // True when the schemas define the command's message and its reply.
    static bool isKnownCommand(const QString& command);
    // Runs a command for the user of sessionId with the given fields (texts,
    // whole numbers, bools), its guards and hooks included, as the command
    // channel does: a page's action. Only the server thread's own handlers
    // run here; another gets kUnroutedCommand. The request is not recorded.
    VDevReply runForSession(const QString& sessionId, const QString& command, const QVariantMap& fields);
    // Strict: a command without a handler (known or not) is logged as
    // "unrouted command <name>", recorded and answered with a failure
    // (kUnroutedCommand, or kUnknownCommand when no schema defines it).
    void setStrict(bool strict);
    bool isStrict() const;
    // The unrouted commands seen in strict mode, oldest first (clearRequests()
    // forgets them too).
    QStringList unroutedCommands() const;
    // A silent command is recorded but never answered.
    void setSilent(const QString& command, bool silent);
    // The command's answers leave delayMs after it arrives (0: at once);
    // later frames of the connection do not wait for them.
    void setReplyDelay(const QString& command, int delayMs);
    // Every command but the login and the re-logon needs a live session.
    void setSessionRequired(const QString& command, bool required);
    void setHeartBeatAck(bool enabled);
    // Heartbeat answers carry the local clock plus this offset.
    void setServerTimeOffsetMs(qint64 offsetMs);
    qint64 serverTimeMs() const;
    QList<VDevRequest> requests(const QString& command = {}) const;
    // Forgets the recorded commands and HTTP requests.
    void clearRequests();
    // The newest kMaxRecordedRequests commands and as many HTTP requests are
    // kept; older ones are dropped first. A command is kept as its decoded
    // request, and the kept ones hold at most kMaxRecordedCommandBytes of
    // bodies (the newest one always). An HTTP request is kept with the first
    // kMaxRecordedBodyBytes of its body, and the kept ones hold at most
    // kMaxRecordedHttpBytes (the newest one always).
    static constexpr int kMaxRecordedRequests = 1000;
    static constexpr qint64 kMaxRecordedCommandBytes = 16 * 1024 * 1024;
    static constexpr int kMaxRecordedBodyBytes = 4 * 1024 * 1024;
    static constexpr qint64 kMaxRecordedHttpBytes = 16 * 1024 * 1024;
    void setRequestHistoryLimit(int limit);
    int requestHistoryLimit() const;
    // The request bodies announced by all HTTP connections, and the frames
    // still coming on the websockets, wait within this many bytes at once; a
    // head whose body does not fit is answered 503, a websocket whose frame
    // does not fit is closed with 1009.
    static constexpr qint64 kMaxWaitingBodyBytes = 64 * 1024 * 1024;
    void setWaitingBodyBudget(qint64 bytes);

    // Pushes and notices; sessionId "" addresses every connection of the
    // channel. True when at least one connection got it.
    bool sendPush(const QString& sessionId, const QString& pushName, const VProtoBufMessage& body);
    // The push built from field values (VDevPushBuilder); false, logged, when
    // the name has no schema or a field does not take its value.
    bool sendPush(const QString& sessionId, const QString& pushName, const QVariantMap& fields);
    // To the push connections of every session whose user is in the room.
    bool sendRoomPush(const QString& roomId, const QString& pushName, const QVariantMap& fields);
    // To the push connections of every session of the user.
    bool sendUserPush(const QString& userId, const QString& pushName, const QVariantMap& fields);
    // "CommonResult.SyncDataBroadcast": table key text and its new version.
    bool sendSyncData(const QString& sessionId, const QString& tableName, int version);
    // "BroadcastResult.consumeTipsBroadCast"; an invalid status is left out.
    bool sendConsumeTips(const QString& sessionId, int type, const QVariant& status = QVariant());
    // A push frame of a known name whose body does not parse as its type.
    bool sendUnparsablePush(const QString& sessionId, const QString& pushName);
    void sendRawToPush(const QByteArray& frameBytes);
    void sendRawToCommand(const QByteArray& frameBytes);
    // Ends the session and tells the command connections that used it.
    void expireSession(const QString& sessionId);
    bool sendForceOffline(const QString& sessionId, const QString& text);
    bool sendPopupNotice(const QString& sessionId, const QString& text);
    bool sendProtoError(const QString& sessionId, const QString& text);

    int commandConnectionCount() const;
    int pushConnectionCount() const;

    // HTTP: exact path match first, then the longest prefix route; 404 for
    // anything else. A route runs on the thread setHandler() would choose.
    void setHttpRoute(const QString& method, const QString& path, HttpHandler handler);
    // A route that draws text runs on the owner's thread wherever it is
    // installed: the application's fonts are not safe to use from two
    // threads at once (the in-process server's clients paint on the owner's).
    void setHttpTextRoute(const QString& method, const QString& path, HttpHandler handler);
    // The whole paths a prefix route serves below its prefix: the names its
    // family gives out (its tables' rows, the names its answers carry), one
    // address at least for every kind of answer it draws. Called on the
    // server's thread.
    using HttpAddresses = std::function<QStringList()>;
    void setHttpPrefixRoute(const QString& method, const QString& prefix, HttpHandler handler,
                            HttpAddresses addresses = nullptr);
    // A prefix route that draws text, on the owner's thread as setHttpTextRoute().
    void setHttpTextPrefixRoute(const QString& method, const QString& prefix, HttpHandler handler,
                                HttpAddresses addresses = nullptr);
    // The route's answer is held back on purpose (the clients' time-out
    // fixtures): routeList() names it "held".
    void setHttpRouteHeld(const QString& method, const QString& path);
    // Every route the server has, sorted, one line each: "http METHOD path"
    // (or "held METHOD path") for the exact routes, "prefix METHOD prefix"
    // followed by an "address METHOD path" line for each of its addresses,
    // then "command Family.name" for each command with a handler.
    QStringList routeList() const;
    QList<VDevHttpRequest> httpRequests(const QString& path = {}) const;

    // The token "POST /admin/push" asks for (VDevAdminPush): random per
    // server unless set; never logged.
    QString adminToken() const;
    void setAdminToken(const QString& token);

signals:
    void sigRequest(const VDevRequest& request);
    void sigHttpRequest(const VDevHttpRequest& request);
    // A push connection bound itself (sessionId "" when unknown).
    void sigPushBound(const QString& sessionId);
    void sigCommandConnected();
    // Strict mode: a command without a handler reached the server.
    void sigUnroutedCommand(const QString& command);

private:
    friend class VDevAdminPush;

    struct CommandLink
    {
        QSet<QString> sessions; // sessions its requests carried
        QSet<QString> toldExpired; // unknown sessions it was told about once
        std::shared_ptr<VDevFrameQueue> frames;
    };
    // A handler and whether it runs on the owner's thread.
    template <class Handler> struct Route
    {
        Handler handler;
        bool onOwner = false;
    };
    using Done = std::function<void()>;
    // The answer of a command and whether its frame names the reply type.
    using Answer = std::function<void(const VDevReply& reply, bool typed)>;

    void installBuiltins();
    void installRows(const VDevModuleRows& rows);
    // The handler's answer with the command's guards and hooks around it.
    void runGuarded(const Route<CommandHandler>& route, const VDevRequest& request, const Answer& answer);
    // Installs (or, for a null handler, removes) the route of key.
    template <class Table, class Handler>
    void setRoute(Table& table, const QString& key, Handler handler, bool onOwner = false);
    void setPrefixRoute(const QString& method, const QString& prefix, HttpHandler handler, HttpAddresses addresses,
                        bool onOwner);
    // Emits on the owner's thread first, when the signal has receivers, then
    // goes on with next on the server's thread.
    void afterSignal(const QMetaMethod& signal, std::function<void()> emitter, std::function<void()> next);
    void sltNewTcpConnection();
    void sltSocketReadable(QTcpSocket* socket);
    // The largest body the request's route takes: none for a GET.
    qint64 httpBodyLimit(const VDevHttpRequest& head) const;
    void recordHttp(const VDevHttpRequest& request);
    void trimHttpHistory();
    void recordCommand(const VDevRequest& request, qint64 bodyBytes);
    void trimCommandHistory();
    void answerHttp(QTcpSocket* socket, const VDevHttpRequest& request);
    void routeHttp(QTcpSocket* socket, const VDevHttpRequest& request);
    void finishHttp(QTcpSocket* socket, const VDevHttpRequest& request, const VDevHttpReply& reply);
    Route<HttpHandler> httpRouteFor(const VDevHttpRequest& request) const;
    static QByteArray httpAnswerBytes(const VDevHttpReply& reply);
    static void writeHttp(QTcpSocket* socket, const VDevHttpReply& reply);
    // Answers status (413, 503) and drops the rest of the request before the close.
    void refuseHttpBody(QTcpSocket* socket, qint64 requestBytes, int status);
    // A share of the waiting-body budget for the connection's request; false when it does not fit.
    bool takeWaitingBody(QTcpSocket* socket, qint64 requestBytes);
    void releaseWaitingBody(QTcpSocket* socket);
    // A websocket waits for the whole of a frame in its socket: the bytes of
    // frames still coming take their share of the same budget, and a
    // connection whose frame does not fit is closed (1009).
    void watchWaitingFrame(QTcpSocket* socket);
    void holdWaitingFrame(QTcpSocket* socket);
    // Hands freed memory back to the system shortly (many frees come together).
    void returnMemorySoon();
    void sltNewWebSocket();

    void onCommandMessage(QWebSocket* socket, const QByteArray& bytes, const Done& done);
    void onPushMessage(QWebSocket* socket, const QByteArray& bytes);
    void handleRequest(QWebSocket* socket, const VCommFrame& frame, const Done& done);
    void sendReply(QWebSocket* socket, const VDevRequest& request, const VDevReply& reply, bool typed);
    void dispatch(const VDevRequest& request, const Answer& answer);
    // The answer of a command without a route.
    VDevReply unroutedReply(const VDevRequest& request, bool& typed) const;
    // Sends the session-expired frame once per connection and unknown session.
    void tellSessionExpired(QWebSocket* socket, const QString& sessionId);
    void forgetSocket(QWebSocket* socket);

    QList<QWebSocket*> pushTargets(const QString& sessionId) const;
    // The push built from fields to the push connections whose user passes.
    bool sendPushToUsers(const QString& pushName, const QVariantMap& fields,
                         const std::function<bool(const QString& userId)>& wanted);
    QList<QWebSocket*> commandTargets(const QString& sessionId) const;
    static void sendBytes(const QList<QWebSocket*>& targets, const QByteArray& bytes);
    static bool sendFrame(const QList<QWebSocket*>& targets, const VCommFrame& frame);

    // First: it goes last, after everything that runs on it.
    std::unique_ptr<VDevServerThread> m_thread;
    QTcpServer* m_tcp = nullptr;
    bool m_stopped = false; // port held, nothing answered
    QWebSocketServer* m_ws = nullptr;
    VDevDatabase* m_database = nullptr; // under the thread's context
    std::unique_ptr<VDevAccounts> m_accounts;
    std::unique_ptr<VDevChatLog> m_chatLog;
    VDevDataTables* m_dataTables = nullptr;
    VDevImServer* m_im = nullptr;
    VDevTrtcPresence* m_trtcPresence = nullptr;
    QString m_appKey;
    QJsonObject m_update;
    QJsonArray m_rooms;
    QHash<QString, Route<CommandHandler>> m_handlers;
    QList<VDevGuard> m_guards;
    QList<VDevHook> m_hooks;
    QSet<QString> m_guarded; // the commands of every guard and hook
    bool m_installingBuiltins = false;
    QSet<QString> m_silent;
    QHash<QString, int> m_replyDelays;
    QSet<QString> m_publicCommands;
    bool m_strict = false;
    QStringList m_unrouted;
    bool m_heartBeatAck = true;
    qint64 m_serverTimeOffsetMs = 0;
    int m_historyLimit = kMaxRecordedRequests;
    QList<VDevRequest> m_requests;
    QList<qint64> m_requestBytes; // the body size of each of m_requests
    qint64 m_recordedCommandBytes = 0;
    qint64 m_waitingBodyBudget = kMaxWaitingBodyBytes;
    QHash<QTcpSocket*, qint64> m_waitingBodies; // the share of each connection whose body comes
    qint64 m_waitingBodyBytes = 0;
    qint64 m_releasedBodyBytes = 0; // since the waiting bodies last held nothing
    quint64 m_memoryReturnGeneration = 0; // of the latest returnMemorySoon()
    QHash<QString, Route<HttpHandler>> m_routes; // "METHOD path"
    QMap<QString, Route<HttpHandler>> m_prefixRoutes; // "METHOD prefix"
    QHash<QString, HttpAddresses> m_prefixAddresses; // "METHOD prefix"
    QSet<QString> m_heldRoutes; // "METHOD path"
    QList<VDevHttpRequest> m_httpRequests;
    qint64 m_httpRecordedBytes = 0;
    QSet<QTcpSocket*> m_httpSockets;
    QHash<QWebSocket*, CommandLink> m_commandLinks;
    QHash<QWebSocket*, QString> m_pushLinks; // socket -> bound session
    QString m_adminToken;
};

// A command of a module: its handler, or an answer that reads the server.
struct VDevCommandRow
{
    using Answer = VDevReply (*)(VDevServer&, const VDevRequest&);

    VDevCommandRow(QString name, VDevServer::CommandHandler handler)
        : command(std::move(name))
        , handler(std::move(handler))
    {
    }
    VDevCommandRow(QString name, Answer answer)
        : command(std::move(name))
        , answer(answer)
    {
    }

    QString command;
    VDevServer::CommandHandler handler;
    Answer answer = nullptr;
};

// An HTTP route of a module: exact path or prefix, drawing text or not (text
// routes run on the owner's thread), or held (its answer is held back).
struct VDevHttpRow
{
    enum Kind
    {
        Exact,
        Prefix,
        Text,
        TextPrefix,
        Held,
    };

    QString method;
    QString path; // the prefix of a prefix route
    Kind kind = Exact;
    VDevServer::HttpHandler handler;
    VDevServer::HttpAddresses addresses; // prefix routes
};

// What a module installs: its command rows and route rows.
struct VDevModuleRows
{
    QList<VDevCommandRow> commands;
    QList<VDevHttpRow> routes;

    void command(const QString& name, VDevServer::CommandHandler handler)
    {
        commands.append({ name, std::move(handler) });
    }
    void add(const QList<VDevCommandRow>& rows) { commands += rows; }
    void http(const QString& method, const QString& path, VDevServer::HttpHandler handler)
    {
        routes.append({ method, path, VDevHttpRow::Exact, std::move(handler), nullptr });
    }
    void text(const QString& method, const QString& path, VDevServer::HttpHandler handler)
    {
        routes.append({ method, path, VDevHttpRow::Text, std::move(handler), nullptr });
    }
    void held(const QString& method, const QString& path, VDevServer::HttpHandler handler)
    {
        routes.append({ method, path, VDevHttpRow::Held, std::move(handler), nullptr });
    }
    void prefix(const QString& method, const QString& prefix, VDevServer::HttpHandler handler,
                VDevServer::HttpAddresses addresses = nullptr)
    {
        routes.append({ method, prefix, VDevHttpRow::Prefix, std::move(handler), std::move(addresses) });
    }
    void textPrefix(const QString& method, const QString& prefix, VDevServer::HttpHandler handler,
                    VDevServer::HttpAddresses addresses = nullptr)
    {
        routes.append({ method, prefix, VDevHttpRow::TextPrefix, std::move(handler), std::move(addresses) });
    }
};
