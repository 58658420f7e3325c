// One log line (qInfo, 53 characters) through the daily log, as the calling
// thread sees it: written to the file, and with no file; against a message
// handler that does nothing.

#include "BenchRounds.h"
#include "VLog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {
void quietHandler(QtMsgType, const QMessageLogContext&, const QString&)
{
}

// The line of a command request, 53 characters.
void logOneLine(int i)
{
    qInfo("KxServerComm: request LiveRoomCmd.enterRoom seq %05d", i % 100000);
}

double nsPerLine(int lines, const std::function<void()>& install, const std::function<void()>& remove)
{
    install();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < lines; ++i)
        logOneLine(i);
    const double ns = double(timer.nsecsElapsed()) / lines;
    remove(); // the daily log writes out what is left here, outside the timing
    return ns;
}

void runRow(const char* name, const BenchRounds& rounds, bool toFile)
{
    QVector<double> ours;
    QVector<double> baseline;
    QtMessageHandler previous = nullptr;
    for (int round = 0; round < rounds.rounds(); ++round) {
        ours << nsPerLine(
            rounds.iterations(), [toFile] { initVLog(toFile, false); }, [] { uninitNano(); });
        baseline << nsPerLine(
            rounds.iterations(), [&previous] { previous = qInstallMessageHandler(quietHandler); },
            [&previous] { qInstallMessageHandler(previous); });
    }
    BenchRounds::printRow(name, ours, baseline, "ns");
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    const BenchRounds rounds(9, 2000);
    runRow("log line to the daily file", rounds, true);
    runRow("log line, no file", rounds, false);
    QDir::setCurrent(QDir::tempPath());
    return 0;
}
