// The room's chat page under a long stay: the time per appended line, from
// 100 to 100,000 lines sent into one page, against the first 100; and the
// page's script heap after those lines against after 100 (the page keeps its
// newest lines only).

#include "BenchRounds.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "vWebLobby.h"

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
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
    return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("type"), 1},
                                                       {QStringLiteral("text"), QStringLiteral("第%1行 hello").arg(i)}})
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
    return evaluate(view, QStringLiteral("performance.memory ? performance.memory.usedJSHeapSize : 0")).toDouble();
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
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
    for (int lines : {1000, 10000, 100000}) {
        QVector<double> ours;
        QVector<double> baseline;
        QVector<double> heap;
        QVector<double> heapBase;
        for (int round = 0; round < rounds.rounds(); ++round) {
            baseline << nsPerLine(view, 100);
            heapBase << heapBytes(view);
            ours << nsPerLine(view, lines);
            heap << heapBytes(view);
        }
        const QByteArray name = QByteArray("chat page line, ") + QByteArray::number(lines) + " vs 100";
        BenchRounds::printRow(name.constData(), ours, baseline, "ns");
        const QByteArray heapName = QByteArray("chat page heap, ") + QByteArray::number(lines) + " vs 100";
        BenchRounds::printRow(heapName.constData(), heap, heapBase, "B");
    }
    return 0;
}
