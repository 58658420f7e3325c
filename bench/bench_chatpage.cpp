// The room's chat page under a long stay: the time per appended line, from
// 100 to 100,000 lines sent into one page, against the first 100; and what
// the page holds after those lines against after 100 (the page keeps its
// newest lines only): its script heap after a collection (exact figures:
// the engine rounds them unless precise memory info is on), its DOM nodes
// and the private memory of its renderer process.

#include "BenchRounds.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "vWebLobby.h"

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSharedPointer>
#include <QTest>

#include <cstdio>

namespace {
constexpr int kWaitMs = 600000;

QVariant evaluate(vWebLobby& view, const QString& script)
{
    const auto answer = QSharedPointer<QVariant>::create();
    const auto done = QSharedPointer<bool>::create(false);
    view.page()->runJavaScript(script, [answer, done](const QVariant& value) {
        *answer = value;
        *done = true;
    });
    if (!QTest::qWaitFor([done] { return *done; }, kWaitMs))
        qWarning() << "script did not answer:" << script;
    return *answer;
}

QString line(int i)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonObject { { QStringLiteral("type"), 1 },
                                    { QStringLiteral("text"), QStringLiteral("第%1行 hello").arg(i) } })
            .toJson(QJsonDocument::Compact));
}

// Clears the page, sends `lines` lines and waits for the last one: ns per line.
double nsPerLine(vWebLobby& view, int lines)
{
    view.sendToWeb(QStringLiteral("{\"type\":0}"));
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < lines; ++i)
        view.sendToWeb(line(i));
    const QString last = QStringLiteral("第%1行 hello").arg(lines - 1);
    const bool shown = QTest::qWaitFor(
        [&] {
            return evaluate(view, QStringLiteral("(document.getElementById('lines').lastChild || {}).textContent"))
                       .toString()
                == last;
        },
        kWaitMs);
    if (!shown)
        qWarning() << "the last line did not show:" << lines;
    return double(timer.nsecsElapsed()) / lines;
}

double heapBytes(vWebLobby& view)
{
    return evaluate(view,
                    QStringLiteral("if (window.gc) gc();"
                                   "performance.memory ? performance.memory.usedJSHeapSize : 0"))
        .toDouble();
}

double domNodes(vWebLobby& view)
{
    return evaluate(view, QStringLiteral("document.getElementsByTagName('*').length")).toDouble();
}

// Private_Clean + Private_Dirty of the page's renderer (0 where unknown).
double rendererPrivateBytes(vWebLobby& view)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(view.page()->renderProcessPid()));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    double kib = 0;
    for (const QByteArray& row : rollup.readAll().split('\n')) {
        if (row.startsWith("Private_Clean:") || row.startsWith("Private_Dirty:"))
            kib += row.split(':').value(1).trimmed().split(' ').value(0).toDouble();
    }
    return kib * 1024;
}

// Exact heap figures and a collection before each reading.
void enableHeapFigures()
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    flags += " --enable-precise-memory-info --js-flags=--expose-gc";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}

struct PageFigures
{
    QVector<double> heap;
    QVector<double> nodes;
    QVector<double> renderer;

    void measure(vWebLobby& view)
    {
        heap << heapBytes(view);
        nodes << domNodes(view);
        renderer << rendererPrivateBytes(view);
    }
};

void printFigures(int lines, const PageFigures& ours, const PageFigures& baseline)
{
    const auto row = [lines](const char* what) {
        return QByteArray("chat page ") + what + ", " + QByteArray::number(lines) + " vs 100";
    };
    BenchRounds::printRow(row("heap").constData(), ours.heap, baseline.heap, "B");
    BenchRounds::printRow(row("nodes").constData(), ours.nodes, baseline.nodes, "n");
    BenchRounds::printRow(row("renderer").constData(), ours.renderer, baseline.renderer, "B");
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    enableHeapFigures();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    VDevServer server;
    if (!server.start(0))
        return 1;
    const QString h5 = server.httpBase() + QStringLiteral("/h5/");
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), h5);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5Server"), h5);
    vWebLobby view;
    view.setChatView();
    view.load(QUrl(h5 + QStringLiteral("h5/csxChatList/index.html#/")));
    if (!QTest::qWaitFor([&] { return view.pageReady(); }, kWaitMs))
        return 1;
    const BenchRounds rounds(2, 1);
    for (int lines : { 1000, 10000, 100000 }) {
        QVector<double> ours;
        QVector<double> baseline;
        PageFigures held;
        PageFigures heldBase;
        for (int round = 0; round < rounds.rounds(); ++round) {
            baseline << nsPerLine(view, 100);
            heldBase.measure(view);
            ours << nsPerLine(view, lines);
            held.measure(view);
        }
        const QByteArray name = QByteArray("chat page line, ") + QByteArray::number(lines) + " vs 100";
        BenchRounds::printRow(name.constData(), ours, baseline, "ns");
        printFigures(lines, held, heldBase);
    }
    return 0;
}
