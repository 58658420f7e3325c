// Start to the first mapped top-level window of CvAudience, and its idle
// memory 3 s later, against a bare Qt Widgets program showing one window; both
// on one Xvfb that this benchmark starts (or on CV_BENCH_DISPLAY).

#include "BenchProcesses.h"
#include "BenchRounds.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdio>

namespace {
struct Launch
{
    double startMs = 0;
    double rssMb = 0;
    double pssMb = 0;
    double privateMb = 0;
    int libraries = 0;
};

struct Program
{
    QString path;
    QString workDir;
};

int sharedLibraries(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QSet<QString> paths;
    const QRegularExpression so(QStringLiteral("\\.so(\\.|$)"));
    for (const QByteArray& line : file.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        const QString path = slash >= 0 ? QString::fromLocal8Bit(line.mid(slash)) : QString();
        if (path.contains(so))
            paths.insert(path);
    }
    return paths.size();
}

Launch launch(const Program& program, const QProcessEnvironment& env, xcb_connection_t* x)
{
    Launch result;
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(program.workDir);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    while (xcb_generic_event_t* event = xcb_poll_for_event(x))
        free(event);
    QElapsedTimer timer;
    timer.start();
    process.start(program.path, QStringList());
    if (!process.waitForStarted(10000) || !BenchProcesses::waitForMap(x, 60000)) {
        std::fprintf(stderr, "cvbench_startup: %s showed no window\n", qPrintable(program.path));
        process.kill();
        process.waitForFinished(5000);
        return result;
    }
    result.startMs = double(timer.nsecsElapsed()) / 1e6;
    QThread::msleep(3000); // the idle figure is taken 3 s after the first window
    result.rssMb = BenchProcesses::smapsMb(process.processId(), "Rss");
    result.pssMb = BenchProcesses::smapsMb(process.processId(), "Pss");
    result.privateMb = BenchProcesses::privateMb(process.processId());
    result.libraries = sharedLibraries(process.processId());
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    return result;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QProcess xvfb;
    QString display;
    xcb_connection_t* x = BenchProcesses::connectDisplay(xvfb, &display);
    if (!x) {
        std::fprintf(stderr, "cvbench_startup: no X display\n");
        return 1;
    }
    BenchProcesses::watchMaps(x);

    QTemporaryDir xdg;
    const QProcessEnvironment env = BenchProcesses::clientEnvironment(display, xdg.path());
    const Program ours { QStringLiteral(CV_BENCH_PROGRAM), QStringLiteral(CV_BENCH_RUN_DIR) };
    const Program bare { QStringLiteral(CV_BENCH_BARE_WINDOW), QDir::tempPath() };

    const int rounds = BenchRounds(5, 1).rounds();
    QVector<double> startOurs, startBare, pssOurs, pssBare, rssOurs, rssBare, privateOurs, privateBare, libOurs,
        libBare;
    for (int round = 0; round < rounds; ++round) {
        const Launch b = launch(bare, env, x);
        const Launch a = launch(ours, env, x);
        if (a.startMs <= 0 || b.startMs <= 0)
            continue;
        startOurs << a.startMs;
        startBare << b.startMs;
        pssOurs << a.pssMb;
        pssBare << b.pssMb;
        rssOurs << a.rssMb;
        rssBare << b.rssMb;
        privateOurs << a.privateMb;
        privateBare << b.privateMb;
        libOurs << a.libraries;
        libBare << b.libraries;
    }
    BenchRounds::printRow("start to first window", startOurs, startBare, "ms");
    BenchRounds::printRow("shared libraries at idle", libOurs, libBare, "");
    BenchRounds::printRow("idle PSS 3 s after window", pssOurs, pssBare, "MB");
    BenchRounds::printRow("idle RSS 3 s after window", rssOurs, rssBare, "MB");
    BenchRounds::printRow("idle private 3 s after window", privateOurs, privateBare, "MB");
    xcb_disconnect(x);
    if (xvfb.state() != QProcess::NotRunning) {
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    }
    return 0;
}
