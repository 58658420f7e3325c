// cvdevserver: the local platform server as a program.
#include "VDevServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
    (void)written;
}

// SIGINT and SIGTERM end the event loop through a socket pair.
bool installQuitSignals(QCoreApplication& app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return false;
    auto* notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
        notifier->setEnabled(false);
        char byte = 0;
        const ssize_t got = ::read(g_signalPipe[1], &byte, 1);
        (void)got;
        qInfo() << "cvdevserver: stopping";
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGINT, &action, nullptr) == 0 && ::sigaction(SIGTERM, &action, nullptr) == 0;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cvdevserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local platform server for CvAudience"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0 = any free)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Folder of the demo data."),
                                        QStringLiteral("DIR"), VDevServer::defaultDataFolder());
    const QCommandLineOption configOption(QStringLiteral("write-config"),
                                          QStringLiteral("Write the client configuration (GlobalConfig.json) here."),
                                          QStringLiteral("PATH"));
    parser.addOption(portOption);
    parser.addOption(dataOption);
    parser.addOption(configOption);
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "cvdevserver: invalid port\n");
        return 2;
    }

    VDevServer server;
    if (!server.loadDemoData(parser.value(dataOption))) {
        std::fprintf(stderr, "cvdevserver: cannot load the demo data\n");
        return 1;
    }
    if (!server.start(static_cast<quint16>(port)))
        return 1;
    if (parser.isSet(configOption) && !server.writeClientConfig(parser.value(configOption))) {
        std::fprintf(stderr, "cvdevserver: cannot write the client configuration\n");
        return 1;
    }
    if (!installQuitSignals(app))
        qWarning() << "cvdevserver: cannot watch SIGINT/SIGTERM";

    std::printf("cvdevserver ready %s\n", server.httpBase().toUtf8().constData());
    std::fflush(stdout);
    const int status = app.exec();
    server.stop();
    return status;
}
