// Titled web dialog: shown only once a real page has loaded, page messages
// that close it, unloading on close, reopening, dragging and the toast.
#include "LabelToast.h"
#include "vTitleBrowser.h"
#include "VUiServices.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QWebEngineView>
#include <QWindow>

#include <memory>

namespace {

const int kLoadMs = 30000;

QStringList g_log;

void keepLog(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_log << text;
}

QWebEngineView* view(vTitleBrowser& dialog)
{
    return dialog.findChild<QWebEngineView*>("webEngineView");
}

// Runs a script in the page and waits for its answer: what the page had
// to report before it has arrived by then.
bool pageAnswers(QWebEngineView* web)
{
    const auto answered = std::make_shared<bool>(false);
    web->page()->runJavaScript(QStringLiteral("document.readyState"),
                               [answered](const QVariant&) { *answered = true; });
    return QTest::qWaitFor([&] { return *answered; }, kLoadMs);
}

} // namespace

class TestTitleBrowser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void showsOnlyAfterPageLoaded();
    void failedLoadStaysHidden();
    void failedLoadClosesASelfDeletingWindow();
    void pageMessages_data();
    void pageMessages();
    void closeUnloadsAndReopenShowsAfterLoad();
    void dragMovesDialog();
    void toastAndToastCodes();

private:
    QUrl page(const QString& name) const { return QUrl::fromLocalFile(m_dir.filePath(name)); }

    QTemporaryDir m_dir;
};

void TestTitleBrowser::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const QString name : { "health.html", "second.html" }) {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body style='background:#fff'><h3>主播健康分</h3><p>" + name.toUtf8() + "</p></body></html>");
    }
}

void TestTitleBrowser::cleanup()
{
    VUiServices::reset();
}

void TestTitleBrowser::showsOnlyAfterPageLoaded()
{
    VUiServices::setH5UrlBuilder([](QUrl& url) {
        QUrlQuery query(url);
        query.addQueryItem("userId", "10001");
        query.addQueryItem("sessionId", "SECRET123");
        url.setQuery(query);
    });

    vTitleBrowser dialog;
    QVERIFY(dialog.isHidden());
    QCOMPARE(dialog.size(), QSize(375, 715));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);

    g_log.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepLog);
    dialog.loadUrl(page("health.html").toString());
    qInstallMessageHandler(previous);
    QVERIFY(!g_log.join('\n').contains("SECRET123"));
    QVERIFY(g_log.join('\n').contains("vTitleBrowser::loadUrl"));

    QVERIFY(dialog.isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isVisible(), kLoadMs);
    const QUrlQuery query(view(dialog)->url());
    QCOMPARE(query.queryItemValue("userId"), QString("10001"));
    QCOMPARE(view(dialog)->url().path(), page("health.html").path());
}

void TestTitleBrowser::failedLoadStaysHidden()
{
    vTitleBrowser dialog;
    QSignalSpy finished(view(dialog), &QWebEngineView::loadFinished);
    dialog.loadUrl(page("missing.html").toString());
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), kLoadMs);
    QCOMPARE(finished.last().at(0).toBool(), false);
    QVERIFY(dialog.isHidden());
    QVERIFY(pageAnswers(view(dialog)));
    QVERIFY(dialog.isHidden());
    QCOMPARE(finished.count(), 1);
}

// Nobody could see or close it: it goes.
void TestTitleBrowser::failedLoadClosesASelfDeletingWindow()
{
    QPointer<vTitleBrowser> dialog = new vTitleBrowser;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy finished(view(*dialog), &QWebEngineView::loadFinished);
    dialog->loadUrl(page("missing.html").toString());
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), kLoadMs);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), false);
}

void TestTitleBrowser::pageMessages_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("closes");
    QTest::newRow("action 10") << R"({"action":10})" << true;
    QTest::newRow("action 0") << R"({"action":0,"data":{}})" << true;
    QTest::newRow("action as text") << R"({"action":"10"})" << false;
    QTest::newRow("other action") << R"({"action":3})" << false;
    QTest::newRow("no action") << R"({"type":1})" << false;
    QTest::newRow("not json") << "close please" << false;
    QTest::newRow("json array") << "[10]" << false;
}

void TestTitleBrowser::pageMessages()
{
    QFETCH(QString, message);
    QFETCH(bool, closes);

    vTitleBrowser dialog;
    dialog.show();
    dialog.sltReceiveFromWebPage(message);
    QCOMPARE(dialog.isVisible(), !closes);
}

void TestTitleBrowser::closeUnloadsAndReopenShowsAfterLoad()
{
    const auto owner = std::make_unique<vTitleBrowser>();
    vTitleBrowser* dialog = owner.get();
    QPointer<vTitleBrowser> guard(dialog);
    QSignalSpy finished(view(*dialog), &QWebEngineView::loadFinished);
    dialog->loadUrl(page("health.html").toString());
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), kLoadMs);

    finished.clear();
    QTest::mouseClick(dialog->findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    QVERIFY(dialog->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), kLoadMs);
    QCOMPARE(view(*dialog)->url(), QUrl("about:blank"));
    QVERIFY(pageAnswers(view(*dialog)));
    QVERIFY(dialog->isHidden());
    QVERIFY(!guard.isNull()); // hidden, not deleted

    finished.clear();
    dialog->loadUrl(page("second.html").toString());
    QVERIFY(dialog->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), kLoadMs);
    QVERIFY(!finished.isEmpty());
    QCOMPARE(view(*dialog)->url(), page("second.html"));
}

void TestTitleBrowser::dragMovesDialog()
{
    vTitleBrowser dialog;
    dialog.move(100, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint start = dialog.pos();
    QWindow* window = dialog.windowHandle();

    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(50, 30));
    QTest::mouseMove(window, QPoint(150, 80));
    QTRY_COMPARE(dialog.pos(), start + QPoint(100, 50));
    // The pointer is still where it was on the screen: under the moved window's press point.
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(50, 30));

    // Without the button held nothing moves (a move would show at once).
    QTest::mouseMove(window, QPoint(10, 20));
    QCOMPARE(dialog.pos(), start + QPoint(100, 50));

    // The right button does not drag.
    QTest::mousePress(window, Qt::RightButton, {}, QPoint(50, 30));
    QTest::mouseMove(window, QPoint(90, 90));
    QTest::mouseRelease(window, Qt::RightButton, {}, QPoint(90, 90));
    QCOMPARE(dialog.pos(), start + QPoint(100, 50));
}

void TestTitleBrowser::toastAndToastCodes()
{
    vTitleBrowser dialog;
    dialog.show();
    auto* toast = dialog.findChild<LabelToast*>();
    QVERIFY(toast);
    QVERIFY(toast->isHidden());
    QCOMPARE(toast->geometry(), QRect((375 - 250) / 2, (715 - 50) / 2, 250, 50));
    dialog.showToast("网络异常");
    QVERIFY(toast->isVisible());
    QCOMPARE(toast->text(), QString("网络异常"));

    QSignalSpy toWeb(&dialog, &vTitleBrowser::sigSendToWeb);
    dialog.sltSendToastToJs("1001");
    QCOMPARE(toWeb.count(), 1);
    QCOMPARE(toWeb.first().at(0).toString(), QString("1001"));
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestTitleBrowser test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_titlebrowser.moc"
