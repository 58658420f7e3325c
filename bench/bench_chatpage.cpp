// The room's chat page under a long stay: the cost of one line at 100 and at
// 100,000 lines sent into one page, both against one baseline: 1,000 of the
// same texts handed to a bare page that only keeps them. A line's cost is
// the CPU of the client and of the page's renderer (all their threads) from
// the first line sent to the last one shown, less that of a single line the
// same way (the waits for the page), per further line. Then what the page holds after 100,000
// lines against after 100 (the page keeps its newest lines only): its script
// heap after a collection (exact figures: the engine rounds them unless
// precise memory info is on), its DOM nodes and the private memory of its
// renderer process.

#include "BenchRounds.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "vWebLobby.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSharedPointer>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {
constexpr int kWaitMs = 600000;
constexpr int kPollMs = 50;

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

// CPU time (ns) of all threads of a process so far, from the scheduler's figures.
double cpuNs(qint64 pid)
{
    double total = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (stat.open(QIODevice::ReadOnly))
            total += stat.readAll().split(' ').value(0).toDouble();
    }
    return total;
}

// The client's and the view's renderer's CPU so far.
double pathCpuNs(vWebLobby& view)
{
    return cpuNs(QCoreApplication::applicationPid()) + cpuNs(view.page()->renderProcessPid());
}

// Waits until done(), asking it every kPollMs: each question is a script
// run in the page, whose cost would count as the lines'.
bool seldomWaitFor(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > kWaitMs)
            return false;
        QTest::qWait(kPollMs);
    }
    return true;
}

// Calls prepare(), sends `lines` texts and waits until shown(lines) holds: CPU ns.
double cpuFor(vWebLobby& view, int lines, const std::function<void()>& prepare, const std::function<bool(int)>& shown)
{
    prepare();
    const double before = pathCpuNs(view);
    for (int i = 0; i < lines; ++i)
        view.sendToWeb(line(i));
    if (!seldomWaitFor([&] { return shown(lines); }))
        qWarning() << "the last line did not show:" << lines;
    return pathCpuNs(view) - before;
}

// CPU ns per line past the first for `lines` lines.
double cpuPerFurtherLine(vWebLobby& view, int lines, const std::function<void()>& prepare,
                         const std::function<bool(int)>& shown)
{
    const double one = cpuFor(view, 1, prepare, shown);
    return (cpuFor(view, lines, prepare, shown) - one) / (lines - 1);
}

// The chat page, cleared before each count.
double chatCpuPerLine(vWebLobby& view, int lines)
{
    return cpuPerFurtherLine(
        view, lines, [&] { view.sendToWeb(QStringLiteral("{\"type\":0}")); },
        [&](int sent) {
            return evaluate(view, QStringLiteral("(document.getElementById('lines').lastChild || {}).textContent"))
                       .toString()
                == QStringLiteral("第%1行 hello").arg(sent - 1);
        });
}

// The bare page, which only keeps the texts.
double bareCpuPerLine(vWebLobby& view, int lines)
{
    return cpuPerFurtherLine(
        view, lines, [&] { evaluate(view, QStringLiteral("window.cvReceived = []; 0")); },
        [&](int sent) { return evaluate(view, QStringLiteral("window.cvReceived.length")).toInt() == sent; });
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
    view.load(QUrl(h5 + QStringLiteral("h5/csxChatList/index.html#/")));
    vWebLobby bare;
    bare.load(QUrl(server.httpBase() + QStringLiteral("/h5/test/bridge.html")));
    if (!QTest::qWaitFor([&] { return view.pageReady() && bare.pageReady(); }, kWaitMs))
        return 1;
    constexpr int kBareLines = 1000;
    constexpr int kManyLines = 100000;
    const int rounds = BenchRounds(3, 1).rounds();
    chatCpuPerLine(view, 100); // warm both pages once
    bareCpuPerLine(bare, kBareLines);
    QVector<double> bareCost;
    QVector<double> fewCost;
    QVector<double> manyCost;
    PageFigures held;
    PageFigures heldBase;
    for (int round = 0; round < rounds; ++round) {
        bareCost << bareCpuPerLine(bare, kBareLines);
        fewCost << chatCpuPerLine(view, 100);
        heldBase.measure(view);
        manyCost << chatCpuPerLine(view, kManyLines);
        held.measure(view);
    }
    BenchRounds::printRow("chat page line CPU, 100", fewCost, bareCost, "ns");
    BenchRounds::printRow("chat page line CPU, 100000", manyCost, bareCost, "ns");
    printFigures(kManyLines, held, heldBase);
    return 0;
}
