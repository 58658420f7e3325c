// Private memory (USS) of the client's main process idle in the hall and idle
// in the demo anchor's live room LP10002, the demo audience (10001) logged in
// to the local server, against a bare Qt Widgets program 3 s after its window;
// all on one Xvfb that this benchmark starts (or on CV_BENCH_DISPLAY).
//   cvbench_idlememory [--settle s] [--keep]

#include "BenchProcesses.h"
#include "BenchRounds.h"
#include "BenchSession.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <cstdio>

namespace {
struct Sample
{
    double privateMb = 0;
    // The dirty part alone: the clean part is file pages that no other
    // process maps at the moment, so it moves with the machine's other programs.
    double dirtyMb = 0;
};

Sample sample(qint64 pid)
{
    return { BenchProcesses::privateMb(pid), BenchProcesses::smapsMb(pid, "Private_Dirty") };
}

struct Figures
{
    Sample lobby;
    Sample room;
};

// The bare window's private memory 3 s after its window is mapped; 0 when it showed none.
Sample bareWindow(const QProcessEnvironment& env, xcb_connection_t* x)
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(x))
        free(event);
    QProcess bare;
    bare.setProcessEnvironment(env);
    bare.setWorkingDirectory(QDir::tempPath());
    bare.setStandardOutputFile(QProcess::nullDevice());
    bare.setStandardErrorFile(QProcess::nullDevice());
    bare.start(QStringLiteral(CV_BENCH_BARE_WINDOW), QStringList());
    Sample figures;
    if (bare.waitForStarted(10000) && BenchProcesses::waitForMap(x, 60000)) {
        BenchSession::runFor(3000);
        figures = sample(bare.processId());
    }
    BenchProcesses::stop(bare);
    return figures;
}

// One client run in a fresh run folder and server: idle `settleMs` in the
// hall once it shows the room's card, then idle `settleMs` in the room.
Figures client(const QString& display, int settleMs, bool keep)
{
    Figures figures;
    QTemporaryDir scratch;
    scratch.setAutoRemove(!keep);
    const QString runDir = QDir(scratch.path()).filePath(QStringLiteral("run"));
    if (!BenchSession::copyRunFolder(QStringLiteral(CV_BENCH_RUN_DIR), runDir)) {
        std::fprintf(stderr, "cvbench_idlememory: cannot copy the run folder\n");
        return figures;
    }
    QProcess server;
    QString base;
    QByteArray token;
    if (!BenchSession::startServer(server, QStringLiteral(CV_BENCH_DEVSERVER), runDir, scratch.path(),
                                   QDir(scratch.path()).filePath(QStringLiteral("server.log")), &base, &token)) {
        std::fprintf(stderr, "cvbench_idlememory: cvdevserver did not start\n");
        return figures;
    }
    QProcessEnvironment env
        = BenchProcesses::clientEnvironment(display, QDir(scratch.path()).filePath(QStringLiteral("xdg")));
    env.insert(QStringLiteral("CV_TRTC_REMOTE_USERS"), BenchSession::kAnchor); // the anchor's video pattern
    const QString hookPath = QDir(scratch.path()).filePath(QStringLiteral("hook"));
    QProcess process;
    if (BenchSession::startAudience(process, QStringLiteral(CV_BENCH_PROGRAM), env, runDir, scratch.path(), hookPath)) {
        BenchSession::Hook hook(hookPath);
        const QJsonObject card = BenchSession::waitForRoomCard(hook);
        if (!card.isEmpty()) {
            BenchSession::runFor(settleMs);
            figures.lobby = sample(process.processId());
            if (BenchSession::enterRoom(hook, display, card) != 0) {
                BenchSession::runFor(settleMs);
                figures.room = sample(process.processId());
            }
        }
    }
    if (keep)
        std::printf("idlememory: kept %s\n", qPrintable(scratch.path()));
    BenchProcesses::stop(process);
    BenchProcesses::stop(server);
    return figures;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption settleOption(QStringLiteral("settle"),
                                          QStringLiteral("idle seconds in the hall and in the room before measuring"),
                                          QStringLiteral("s"), QStringLiteral("15"));
    const QCommandLineOption keepOption(QStringLiteral("keep"), QStringLiteral("keep the run folders and the logs"));
    parser.addOptions({ settleOption, keepOption });
    parser.process(app);

    QProcess xvfb;
    QString display;
    xcb_connection_t* x = BenchProcesses::connectDisplay(xvfb, &display);
    if (!x) {
        std::fprintf(stderr, "cvbench_idlememory: no X display\n");
        return 1;
    }
    BenchProcesses::watchMaps(x);

    QTemporaryDir xdg;
    const QProcessEnvironment bareEnv = BenchProcesses::clientEnvironment(display, xdg.path());
    const int settleMs = parser.value(settleOption).toInt() * 1000;
    QVector<double> lobby, room, bareForLobby, bareForRoom;
    const int rounds = BenchRounds(3, 1).rounds();
    for (int round = 0; round < rounds; ++round) {
        const Sample bare = bareWindow(bareEnv, x);
        const Figures ours = client(display, settleMs, parser.isSet(keepOption));
        std::printf("idlememory: round %d: private (dirty) MB: bare window %.1f (%.1f), hall %.1f (%.1f), room %.1f "
                    "(%.1f)\n",
                    round + 1, bare.privateMb, bare.dirtyMb, ours.lobby.privateMb, ours.lobby.dirtyMb,
                    ours.room.privateMb, ours.room.dirtyMb);
        std::fflush(stdout);
        if (bare.privateMb <= 0)
            continue;
        if (ours.lobby.privateMb > 0) {
            lobby << ours.lobby.privateMb;
            bareForLobby << bare.privateMb;
        }
        if (ours.room.privateMb > 0) {
            room << ours.room.privateMb;
            bareForRoom << bare.privateMb;
        }
    }
    BenchRounds::printRow("idle private in the lobby", lobby, bareForLobby, "MB");
    BenchRounds::printRow("idle private in the room", room, bareForRoom, "MB");
    xcb_disconnect(x);
    BenchProcesses::stop(xvfb);
    return lobby.isEmpty() || room.isEmpty() ? 1 : 0;
}
