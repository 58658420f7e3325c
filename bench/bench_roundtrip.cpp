// The command round trip: requestKxServer -> cvdevserver (a child process)
// -> reply -> promise resolved, against a raw websocket ping-pong of the same
// request bytes with the same server process.

#include "BenchRounds.h"
#include "BenchServer.h"
#include "Comlane.h"
#include "KxServerComm.h"
#include "VCommFrame.h"
#include "VGlobalConfig.h"
#include "VLog.h"
#include "VProtoBufMessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWebSocket>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {
const QString kCommand = QStringLiteral("LiveRoomCmd.checkConnectMicRoom");

// CPU time of this process (the client; the server is a child of its own).
double cpuNs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// CPU time of every thread of a process (/proc/<pid>/task/*/schedstat), in ns.
double processCpuNs(qint64 pid)
{
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly))
            total += stat.readAll().split(' ').value(0).toDouble();
    }
    return total;
}

// The server's CPU per command of the raw path, round after round.
void runServerRow(const BenchRounds& rounds, qint64 serverPid, const std::function<void()>& baseline)
{
    QVector<double> perCommand;
    for (int round = 0; round < rounds.rounds(); ++round) {
        const double start = processCpuNs(serverPid);
        for (int i = 0; i < rounds.iterations(); ++i)
            baseline();
        perCommand << (processCpuNs(serverPid) - start) / rounds.iterations();
    }
    std::sort(perCommand.begin(), perCommand.end());
    std::printf("row | %-30s | ours %10.1f ns  (%.1f-%.1f) | the server's own cost, %d rounds\n", "command, server CPU",
                BenchRounds::median(perCommand), perCommand.first(), perCommand.last(), int(perCommand.size()));
    std::fflush(stdout);
}

// Client CPU per iteration of each path, round after round.
void runCpuRows(const BenchRounds& rounds, const std::function<void()>& ours, const std::function<void()>& baseline)
{
    QVector<double> ourCpu;
    QVector<double> baseCpu;
    const auto perIteration = [&rounds](const std::function<void()>& path) {
        const double start = cpuNs();
        for (int i = 0; i < rounds.iterations(); ++i)
            path();
        return (cpuNs() - start) / rounds.iterations();
    };
    for (int round = 0; round < rounds.rounds(); ++round) {
        ourCpu << perIteration(ours);
        baseCpu << perIteration(baseline);
    }
    BenchRounds::printRow("command round trip, client CPU", ourCpu, baseCpu, "ns");
}

VProtoMsgPtr requestMessage()
{
    VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(kCommand);
    msg->setString(QStringLiteral("roomId"), QStringLiteral("LP10002000300040005000600070008000900"));
    return msg;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The program's own logging: request and result lines go to the daily log.
    QTemporaryDir logFolder;
    QDir::setCurrent(logFolder.path());
    initVLog(true, false);
    QProcess server;
    const QString base = BenchServer::start(server, logFolder.path());
    if (base.isEmpty()) {
        std::fprintf(stderr, "cvbench_roundtrip: cvdevserver did not start\n");
        return 1;
    }
    const QString wsUrl
        = QString(base).replace(QStringLiteral("http://"), QStringLiteral("ws://")) + QStringLiteral("/cmd");
    initComlane();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("KxServer"), wsUrl);
    KxServerComm* comm = KxServerComm::getInstance();
    const VProtoMsgPtr msg = requestMessage();

    VCommFrame frame;
    frame.kind = VCommFrame::Request;
    frame.seq = 1;
    frame.name = kCommand;
    frame.body = msg->serialize();
    const QByteArray requestBytes = frame.encode();

    QWebSocket raw;
    int rawReplies = 0;
    int replyBytes = 0;
    QObject::connect(&raw, &QWebSocket::binaryMessageReceived, &raw, [&](const QByteArray& bytes) {
        replyBytes = bytes.size();
        ++rawReplies;
    });
    raw.open(QUrl(wsUrl));
    while (raw.state() != QAbstractSocket::ConnectedState)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    const auto ours = [&] {
        bool done = false;
        comm->requestKxServer(kCommand, *msg, false, false).then([&done](const KxServerResponse&) { done = true; });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    const auto baseline = [&] {
        const int before = rawReplies;
        raw.sendBinaryMessage(requestBytes);
        while (rawReplies == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    const BenchRounds rounds(9, 2000);
    rounds.run("command round trip", ours, baseline);
    runCpuRows(rounds, ours, baseline);
    runServerRow(rounds, server.processId(), baseline);
    std::printf("     request %d bytes, reply %d bytes\n", int(requestBytes.size()), replyBytes);

    comm->shutdown();
    raw.close();
    server.terminate();
    server.waitForFinished(5000);
    uninitNano();
    QDir::setCurrent(QDir::tempPath());
    return 0;
}
