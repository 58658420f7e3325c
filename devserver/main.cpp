// cvdevserver: the local platform server as a program.
#include "VDevAccounts.h"
#include "VDevAdminPush.h"
#include "VDevBoxTaskCommands.h"
#include "VDevBroRoomCommands.h"
#include "VDevConfirmWindowCommands.h"
#include "VDevImServer.h"
#include "VDevPhoneCommands.h"
#include "VDevPkFights.h"
#include "VDevRoomVotes.h"
#include "VDevServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The signal handler writes to end 0 and the event loop reads from end 1. The pair is global
// because a signal handler gets no argument for its own data. Both are -1 until installQuitSignals
// has made the pair.
int g_signalPipe[2] = { -1, -1 };

// Runs in signal context, where only async-signal-safe calls are allowed. write() is one of them;
// logging or quitting the application is not, so both wait until the notifier runs in the event
// loop.
void onSignal(int)
{
    const char byte = 1;
    const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
    (void)written;
}

// SIGINT and SIGTERM end the event loop through a socket pair.
bool installQuitSignals(QCoreApplication& app)
{
    // The pair is made before the handlers are set, so that a signal never meets the descriptors
    // at -1.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return false;
    auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
        // One signal is enough to stop. With the notifier off, further signals during the shutdown
        // still write a byte, but start nothing more.
        notifier->setEnabled(false);
        char byte = 0;
        const ssize_t got = ::read(g_signalPipe[1], &byte, 1);
        (void)got;
        qInfo() << "cvdevserver: stopping";
        // This makes app.exec() return in main, which then stops the server in the normal way.
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Lets system calls that a signal interrupts be restarted where the system supports it,
    // instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    // SIGTERM is set only after SIGINT has succeeded, so false can also mean that SIGINT alone is
    // handled.
    return ::sigaction(SIGINT, &action, nullptr) == 0 && ::sigaction(SIGTERM, &action, nullptr) == 0;
}
// What readPushRequest hands to sendAdminPush. The layout of body depends on path: a PK sends its
// fields bare, a push wraps them together with its name.
struct PushRequest
{
    quint16 port = 0;
    QString token;
    QString path;
    QJsonObject body;
};

// The port of the command server in the client configuration, 0 when unknown.
quint16 portOfClientConfig(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QJsonObject cfg = QJsonDocument::fromJson(file.readAll()).object();
    const int port = QUrl(cfg.value(QStringLiteral("KxServer")).toString()).port(0);
    return port > 0 && port <= 65535 ? static_cast<quint16>(port) : 0;
}

// The request of --push or --start-pk (options by name); false when it is incomplete.
bool readPushRequest(const QCommandLineParser& parser, quint16 port, PushRequest& push)
{
    // By default the run folder's configuration, as scripts/run.sh writes it.
    const QString configPath = parser.isSet(QStringLiteral("write-config"))
        ? parser.value(QStringLiteral("write-config"))
        : QCoreApplication::applicationDirPath() + QStringLiteral("/../run/Config/GlobalConfig.json");
    // A port from the command line wins; 0 means that it is looked up in the client configuration.
    // Here --write-config names the file to read, not one to write.
    push.port = port != 0 ? port : portOfClientConfig(QDir::cleanPath(configPath));
    push.token = parser.value(QStringLiteral("admin-token"));
    const QStringList args = parser.positionalArguments();
    // Without an argument the fields are an empty object. Text that is no valid JSON gives a null
    // document, which the isObject() test below turns down, as it does a JSON array.
    const QJsonDocument fields
        = QJsonDocument::fromJson(args.isEmpty() ? QByteArrayLiteral("{}") : args.first().toUtf8());
    const QString userId = parser.value(QStringLiteral("push-user"));
    const QString roomId = parser.value(QStringLiteral("push-room"));
    // push may be partly filled when false is returned, so the caller must not use it then.
    if (push.port == 0 || push.token.isEmpty() || args.size() > 1 || !fields.isObject()
        || (!userId.isEmpty() && !roomId.isEmpty()))
        return false;
    if (parser.isSet(QStringLiteral("start-pk"))) {
        push.path = QLatin1String(VDevPkFights::kAdminPath);
        push.body = fields.object();
        // A PK is not aimed at a user or a room by these options, so giving either of them makes
        // the request invalid.
        return userId.isEmpty() && roomId.isEmpty();
    }
    push.path = QLatin1String(VDevAdminPush::kPath);
    // A push to a room becomes {"name": ..., "fields": {...}, "roomId": ...}. Without a target
    // option the body has neither "userId" nor "roomId".
    push.body = { { QStringLiteral("name"), parser.value(QStringLiteral("push")) },
                  { QStringLiteral("fields"), fields.object() } };
    if (!userId.isEmpty())
        push.body.insert(QStringLiteral("userId"), userId);
    if (!roomId.isEmpty())
        push.body.insert(QStringLiteral("roomId"), roomId);
    return true;
}

// Sends one admin POST ("/admin/push", "/admin/pk") to a running server; the
// exit status is 0 for a 200 answer, 1 otherwise.
int sendAdminPush(QCoreApplication& app, const PushRequest& push)
{
    // Lives on the stack until app.exec() returns, which is after the reply has finished.
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(push.port).arg(push.path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("X-Admin-Token", push.token.toUtf8());
    QNetworkReply* reply = network.post(request, QJsonDocument(push.body).toJson(QJsonDocument::Compact));
    // The reply finishes through the event loop, which starts only below, so connecting after the
    // post misses nothing.
    QObject::connect(reply, &QNetworkReply::finished, &app, [reply] {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray answer = reply->readAll();
        // Without an HTTP answer, for example when nothing listens on the port, the attribute is
        // missing and reads as 0. Only then is the network error printed; an HTTP error status
        // shows in the line below.
        if (status == 0)
            std::fprintf(stderr, "cvdevserver: %s\n", reply->errorString().toUtf8().constData());
        std::printf("%d %s\n", status, answer.constData());
        std::fflush(stdout);
        reply->deleteLater();
        QCoreApplication::exit(status == 200 ? 0 : 1);
    });
    return app.exec();
}
// The typed text of a message: text elements and "type:text" descriptions.
QString typedText(const QJsonArray& elems)
{
    QString text;
    for (const QJsonValue& value : elems) {
        const QJsonObject elem = value.toObject();
        // A missing "elem_type" also reads as 0, but then adds only the text content that is
        // there, if any.
        if (elem.value(QStringLiteral("elem_type")).toInt() == 0)
            text += elem.value(QStringLiteral("text_elem_content")).toString();
        else if (elem.value(QStringLiteral("custom_elem_ext")).toString() == QLatin1String("type:text"))
            text += elem.value(QStringLiteral("custom_elem_desc")).toString();
    }
    // The pieces are joined without a separator, so "ab" and "cd" give "abcd". Trimming makes a
    // message of blanks alone empty, and the demo peer ignores it.
    return text.trimmed();
}

// The demo peer: a one-to-one text to VDevImServer::kDemoPeer while that
// account has no IM connection is answered a second later with
// "收到：<text>", the text "图片" with a picture.
void installDemoPeer(VDevImServer& im, QObject* context)
{
    const QString peer = QLatin1String(VDevImServer::kDemoPeer);
    QObject::connect(&im, &VDevImServer::sigClientMessage, context, [&im, context, peer](const QJsonObject& wire) {
        const QString from = wire.value(QStringLiteral("from")).toString();
        const QString text = typedText(wire.value(QStringLiteral("elems")).toArray());
        // Messages from the peer itself are left out, so that it never answers its own texts.
        if (wire.value(QStringLiteral("to")).toString() != peer || from == peer || text.isEmpty())
            return;
        // im is captured by reference and must exist as long as the event loop can run this timer;
        // the timer itself is dropped when context goes.
        QTimer::singleShot(1000, context, [&im, peer, from, text] {
            // Looked at after the wait and not before, so that a peer who connects within that
            // second can answer in person.
            if (im.connectionCount(peer) > 0)
                return;
            // The whole trimmed text must match: "图片 " gets the picture, while a longer sentence
            // with that word in it gets the text answer.
            const QJsonArray elems = text == QStringLiteral("图片")
                ? im.senderPictureElems(peer, QStringLiteral("lake"))
                : im.senderTextElems(peer, QStringLiteral("收到：") + text);
            im.sendToUser(peer, from, elems);
        });
    });
}
// The state file when no --state names one: in the server's data folder.
QString defaultStatePath()
{
    // GenericDataLocation does not contain the application's name, so the server's folder is added
    // here.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/cvdevserver/state.sqlite");
}
} // namespace

int main(int argc, char* argv[])
{
    // The pictures it draws hold text, which needs fonts: a GUI application
    // on the offscreen platform, so that no display is needed.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    // The platform plugin is chosen in this constructor, so the environment variable has to be set
    // before it.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cvdevserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local platform server for CvAudience"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port on 127.0.0.1 (0 = any free; with --push: the port of "
                                                       "the client configuration)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    // The default comes from the server class, so that a start without --data still has a folder
    // to load from.
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Folder of the demo data."),
                                        QStringLiteral("DIR"), VDevServer::defaultDataFolder());
    const QCommandLineOption configOption(QStringLiteral("write-config"),
                                          QStringLiteral("Write the client configuration (GlobalConfig.json) here."),
                                          QStringLiteral("PATH"));
    const QCommandLineOption tokenOption(QStringLiteral("admin-token"),
                                         QStringLiteral("Token of POST /admin/push (default: a random one; "
                                                        "with --push: the running server's)."),
                                         QStringLiteral("TEXT"));
    const QCommandLineOption pushOption(
        QStringLiteral("push"),
        QStringLiteral("Send this push (fields: the JSON object argument) to the server on --port, then exit."),
        QStringLiteral("NAME"));
    const QCommandLineOption startPkOption(
        QStringLiteral("start-pk"),
        QStringLiteral("Start a PK of two anchors on the server on --port (fields: the JSON object argument, "
                       "\"inviterId\", \"inviteeId\", \"seconds\", \"punishSeconds\", \"killSeconds\", "
                       "\"killLead\"), then exit."));
    const QCommandLineOption pushUserOption(QStringLiteral("push-user"),
                                            QStringLiteral("The push goes to this user only."), QStringLiteral("ID"));
    const QCommandLineOption pushRoomOption(QStringLiteral("push-room"),
                                            QStringLiteral("The push goes to this room's members only."),
                                            QStringLiteral("ID"));
    const QCommandLineOption stateOption(
        QStringLiteral("state"),
        QStringLiteral("Keep what users change (accounts, passwords, login tickets, room presence, ...) in this "
                       "SQLite file, so that the next start takes it up (default: state.sqlite in the server's data "
                       "folder)."),
        QStringLiteral("PATH"));
    const QCommandLineOption freshOption(
        QStringLiteral("fresh"),
        QStringLiteral("Start the state file again from the demo data (also one that is damaged: without this "
                       "option a damaged state file stops the start); the file before is set aside first as "
                       "<file>.previous."));
    const QCommandLineOption strictOption(
        QStringLiteral("strict"),
        QStringLiteral("Answer a command without a handler with a failure (and log it) instead of an empty success."));
    const QCommandLineOption phoneGatesOption(
        QStringLiteral("phone-gates"),
        QStringLiteral("Serve the system configuration's bound-phone gates (36, 83, 84, 87) as this value, \"0\" "
                       "(a bound number needed) or \"1\" (as shipped)."),
        QStringLiteral("0|1"));
    const QCommandLineOption routesOption(
        QStringLiteral("routes"),
        QStringLiteral("Print the routes it would serve (HTTP routes, the addresses of its prefix routes, command "
                       "names), one a line, then exit."));
    parser.addPositionalArgument(QStringLiteral("fields"),
                                 QStringLiteral("With --push: the push fields as a JSON object; with "
                                                "--start-pk: the PK's."),
                                 QStringLiteral("[fields]"));
    parser.addOption(portOption);
    parser.addOption(tokenOption);
    parser.addOption(pushOption);
    parser.addOption(startPkOption);
    parser.addOption(pushUserOption);
    parser.addOption(pushRoomOption);
    parser.addOption(dataOption);
    parser.addOption(configOption);
    parser.addOption(strictOption);
    parser.addOption(stateOption);
    parser.addOption(freshOption);
    parser.addOption(phoneGatesOption);
    parser.addOption(routesOption);
    // Ends the process by itself for --help and for unknown options, so the code below sees only
    // command lines that could be parsed.
    parser.process(app);

    bool portOk = false;
    // "abc" and "-1" fail the conversion, while 70000 converts and fails the range test. 0 passes:
    // it means any free port, or the configured one with --push and --start-pk.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "cvdevserver: invalid port\n");
        return 2;
    }

    // The two client modes end here, before a VDevServer is made, so they open no state file of
    // their own.
    if (parser.isSet(pushOption) || parser.isSet(startPkOption)) {
        PushRequest push;
        // At least one of the two is set at this point, so equal values mean that both were given,
        // which is refused.
        if (parser.isSet(pushOption) == parser.isSet(startPkOption)
            || !readPushRequest(parser, static_cast<quint16>(port), push)) {
            std::fprintf(stderr,
                         "cvdevserver: --push or --start-pk needs --admin-token, a port, one JSON object of "
                         "fields and, --push only, at most one of --push-user and --push-room\n");
            return 1;
        }
        return sendAdminPush(app, push);
    }

    // --routes lists and exits: no state file for that.
    const QString statePath = parser.isSet(routesOption) ? QString()
        : parser.isSet(stateOption)                      ? parser.value(stateOption)
                                                         : defaultStatePath();
    // Tests the option and not statePath, because an empty statePath is normal with --routes.
    if (parser.isSet(stateOption) && parser.value(stateOption).isEmpty()) {
        std::fprintf(stderr, "cvdevserver: empty state path\n");
        return 2;
    }
    // The default state's folder is the server's own; a given one must exist.
    if (!parser.isSet(stateOption) && !statePath.isEmpty())
        QDir().mkpath(QFileInfo(statePath).absolutePath());
    // Made after app and therefore destroyed before it when main returns, so the server never
    // outlives the application object.
    VDevServer server(VDevServer::SameThread, statePath, parser.isSet(freshOption));
    // Asked before anything else is done with the server, because a state that cannot be used ends
    // the start with status 1.
    const QString stateFailure = server.stateFailure();
    if (!stateFailure.isEmpty()) {
        // A damaged file stays; its copy is named. Only --fresh replaces it.
        std::fprintf(stderr, "cvdevserver: cannot use the state: %s%s\n", stateFailure.toUtf8().constData(),
                     server.stateIsDamaged() ? "; --fresh starts a new state from the demo data" : "");
        return 1;
    }
    // These switches are set before start(), so that no client meets the server without them.
    server.setStrict(parser.isSet(strictOption));
    VDevBroRoomCommands::setArrivalOnEntry(server, true);
    VDevBoxTaskCommands::setDemoTasks(server, true);
    VDevConfirmWindowCommands::setPromptOnBind(server, true);
    if (parser.isSet(tokenOption)) {
        // An empty token is refused instead of being taken as not given. Without the option no
        // token is set here, and the server's own is printed at the end.
        if (parser.value(tokenOption).isEmpty()) {
            std::fprintf(stderr, "cvdevserver: empty admin token\n");
            return 2;
        }
        server.setAdminToken(parser.value(tokenOption));
    }
    // The demo data seeds a new state only; the settings are read on every start.
    const bool seeding = server.stateIsNew();
    const QString dataFolder = parser.value(dataOption);
    if (!(seeding ? server.loadDemoData(dataFolder) : server.loadSettings(dataFolder))) {
        std::fprintf(stderr, "cvdevserver: cannot load the demo data\n");
        return 1;
    }
    if (parser.isSet(phoneGatesOption)) {
        // The value is checked only here, after the state was opened and the data loaded, so a
        // wrong one ends with status 2 although a new state may already have been seeded.
        const QString gates = parser.value(phoneGatesOption);
        if (gates != QLatin1String("0") && gates != QLatin1String("1")) {
            std::fprintf(stderr, "cvdevserver: --phone-gates takes 0 or 1\n");
            return 2;
        }
        VDevPhoneCommands::setPhoneGates(server, gates);
    }
    // The demo chats' history.
    server.im().seedHistory(QDir(dataFolder).filePath(QStringLiteral("imhistory.json")));
    // The vote kinds on every start; their history and first vote seed a new state once.
    if (!VDevRoomVotes::loadDemo(server, dataFolder))
        qWarning() << "cvdevserver: no demo votes";
    // Stands after the setup, so that the list comes from a server set up as for a real start, and
    // before start(), so that no port is opened.
    if (parser.isSet(routesOption)) {
        for (const QString& line : server.routeList())
            std::printf("%s\n", line.toUtf8().constData());
        return 0;
    }
    // The cast loses nothing, because ports above 65535 were turned down above.
    if (!server.start(static_cast<quint16>(port)))
        return 1;
    // Comes after start(), because with --port 0 the real port is settled only there.
    if (parser.isSet(configOption) && !server.writeClientConfig(parser.value(configOption))) {
        std::fprintf(stderr, "cvdevserver: cannot write the client configuration\n");
        return 1;
    }
    installDemoPeer(server.im(), &app);
    // The server runs on without the handlers, but a signal may then end the process before
    // server.stop() is reached.
    if (!installQuitSignals(app))
        qWarning() << "cvdevserver: cannot watch SIGINT/SIGTERM";

    // Printed once the server has started and the configuration is written, so a script that waits
    // for this line can use both.
    std::printf("cvdevserver ready %s\n", server.httpBase().toUtf8().constData());
    // Only here: the admin token goes to no log.
    std::printf("cvdevserver admin token %s\n", server.adminToken().toUtf8().constData());
    const QString setAside = server.stateSetAsideCopy();
    // Stays empty when no earlier file was set aside; otherwise the state line ends like "(new,
    // from the demo data; the file before is set aside as ...)".
    const QByteArray setAsideNote = setAside.isEmpty()
        ? QByteArray()
        : QStringLiteral("; the file before is set aside as %1").arg(QDir::toNativeSeparators(setAside)).toUtf8();
    std::printf("cvdevserver state %s (%s%s)\n", QDir::toNativeSeparators(statePath).toUtf8().constData(),
                seeding ? "new, from the demo data" : "taken up", setAsideNote.constData());
    // Output to a pipe or a file is buffered, and exec() below does not return while the server
    // runs. Without the flush a waiting reader would not see these lines.
    std::fflush(stdout);
    // Returns after the quit started by SIGINT or SIGTERM, so that the server is stopped while app
    // still exists.
    const int status = app.exec();
    server.stop();
    return status;
}
