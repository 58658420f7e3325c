// Titled web dialog against the local server's bridge page: shown only once
// a real page has loaded, page messages and the page's close that close it,
// toast codes of the live manager reaching the page, unloading on close,
// reopening, dragging and the toast.
#include "CvLogCapture.h"
#include "LabelToast.h"
#include "UiDemo.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "vTitleBrowser.h"
#include "vWebLobby.h"
#include "WebEngineTestMain.h"
#include "WebPageScript.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>
#include <QWindow>

#include <memory>

namespace {

const int kLoadMs = 30000;

void setConfig(const char* key, const QString& value)
{
    VGlobalConfig::getInstance()->setConfig(QLatin1String(key), value);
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

bool pageListens(vTitleBrowser& dialog)
{
    return QTest::qWaitFor(
        [&] { return evaluateInPage(view(dialog)->page(), QStringLiteral("window.cvPageReady === true")).toBool(); },
        kLoadMs);
}

QStringList pageReceived(vTitleBrowser& dialog)
{
    const QVariant kept = evaluateInPage(view(dialog)->page(), QStringLiteral("JSON.stringify(window.cvReceived)"));
    QStringList texts;
    for (const QJsonValue& text : QJsonDocument::fromJson(kept.toString().toUtf8()).array())
        texts << text.toString();
    return texts;
}

} // namespace

class TestTitleBrowser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsOnlyAfterPageLoaded();
    void failedLoadStaysHidden();
    void failedLoadClosesASelfDeletingWindow();
    void pageMessages_data();
    void pageMessages();
    void pageClosesThroughTheBridge();
    void closeUnloadsAndReopenShowsAfterLoad();
    void dragMovesDialog();
    void toastAndToastCodes();

private:
    QUrl page(const QString& which = QString()) const;
    // An address of the H5 server where nothing listens.
    QString deadH5Server() const;

    // On the test's thread: it lives across the resets of the shared instances.
    VDevServer m_server { VDevServer::SameThread };
    QTcpServer m_dead;
};

void TestTitleBrowser::initTestCase()
{
    QVERIFY(m_server.start(0));
    connect(&m_dead, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_dead.nextPendingConnection()) {
            socket->abort();
            socket->deleteLater();
        }
    });
    QVERIFY(m_dead.listen(QHostAddress::LocalHost));
}

void TestTitleBrowser::init()
{
    const QString h5 = m_server.httpBase() + QStringLiteral("/h5/");
    setConfig("H5WebServer", h5);
    setConfig("H5Server", h5);
    setConfig("userId", QStringLiteral("10001"));
    setConfig("sessionId", QStringLiteral("SECRET123"));
}

void TestTitleBrowser::cleanup()
{
    VInstanceOwner::resetAll();
}

QUrl TestTitleBrowser::page(const QString& which) const
{
    QUrl url(m_server.httpBase() + QStringLiteral("/h5/test/bridge.html"));
    if (!which.isEmpty())
        url.setQuery(QStringLiteral("page=") + which);
    return url;
}

// A server that drops every connection unanswered: its port stays taken, so
// no other program's server can answer there.
QString TestTitleBrowser::deadH5Server() const
{
    if (!m_dead.isListening())
        return QString();
    return QStringLiteral("http://127.0.0.1:%1/h5/").arg(m_dead.serverPort());
}

void TestTitleBrowser::showsOnlyAfterPageLoaded()
{
    vTitleBrowser dialog;
    QVERIFY(dialog.isHidden());
    QCOMPARE(dialog.size(), QSize(375, 715));
    QCOMPARE(dialog.windowTitle(), QString("vTitleBrowser"));
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    // The view is the page bridge.
    QVERIFY(qobject_cast<vWebLobby*>(view(dialog)));
    QCOMPARE(view(dialog)->page()->backgroundColor(), QColor(Qt::transparent));
    // The close button as the form has it: no cursor of its own.
    QVERIFY(!dialog.findChild<QPushButton*>("pushButton")->testAttribute(Qt::WA_SetCursor));

    CvLogCapture log;
    dialog.loadUrl(page().toString());
    const QString lines = log.takeLines().join('\n');
    QVERIFY(!lines.contains("SECRET123"));
    QVERIFY(lines.contains("vTitleBrowser::loadUrl"));

    QVERIFY(dialog.isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isVisible(), kLoadMs);
    const QUrlQuery query(view(dialog)->url());
    QCOMPARE(query.queryItemValue("userId"), QString("10001"));
    QCOMPARE(view(dialog)->url().path(), page().path());
}

void TestTitleBrowser::failedLoadStaysHidden()
{
    const QString dead = deadH5Server();
    QVERIFY(!dead.isEmpty());
    setConfig("H5WebServer", dead);
    vTitleBrowser dialog;
    QSignalSpy finished(view(dialog), &QWebEngineView::loadFinished);
    dialog.loadUrl(dead + QStringLiteral("test/bridge.html"));
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), kLoadMs);
    QCOMPARE(finished.last().at(0).toBool(), false);
    QVERIFY(dialog.isHidden());
    QVERIFY(pageAnswers(view(dialog)));
    QVERIFY(dialog.isHidden());
}

// Nobody could see or close it: it goes.
void TestTitleBrowser::failedLoadClosesASelfDeletingWindow()
{
    const QString dead = deadH5Server();
    QVERIFY(!dead.isEmpty());
    setConfig("H5WebServer", dead);
    QPointer<vTitleBrowser> dialog = new vTitleBrowser;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy finished(view(*dialog), &QWebEngineView::loadFinished);
    dialog->loadUrl(dead + QStringLiteral("test/bridge.html"));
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

// What the page itself sends, and the view's own close, reach the dialog.
void TestTitleBrowser::pageClosesThroughTheBridge()
{
    vTitleBrowser dialog;
    dialog.loadUrl(page().toString());
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isVisible(), kLoadMs);
    QVERIFY(pageListens(dialog));
    view(dialog)->page()->runJavaScript(QStringLiteral("window.cvSend('{\"action\":3}')"));
    QVERIFY(pageAnswers(view(dialog)));
    QVERIFY(dialog.isVisible());
    view(dialog)->page()->runJavaScript(QStringLiteral("window.cvSend('{\"action\":0}')"));
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isHidden(), kLoadMs);

    dialog.loadUrl(page("2").toString());
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isVisible(), kLoadMs);
    QVERIFY(QMetaObject::invokeMethod(view(dialog), "sigCloseWidget"));
    QVERIFY(dialog.isHidden());
}

void TestTitleBrowser::closeUnloadsAndReopenShowsAfterLoad()
{
    const auto owner = std::make_unique<vTitleBrowser>();
    vTitleBrowser* dialog = owner.get();
    QPointer<vTitleBrowser> guard(dialog);
    QSignalSpy finished(view(*dialog), &QWebEngineView::loadFinished);
    dialog->loadUrl(page().toString());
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
    dialog->loadUrl(page("2").toString());
    QVERIFY(dialog->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), kLoadMs);
    QVERIFY(!finished.isEmpty());
    QCOMPARE(QUrlQuery(view(*dialog)->url()).queryItemValue("page"), QString("2"));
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

    // The left button among others held still drags.
    const QPoint before = dialog.pos();
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(50, 30), dialog.mapToGlobal(QPoint(50, 30)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &press);
    QMouseEvent move(QEvent::MouseMove, QPoint(60, 40), dialog.mapToGlobal(QPoint(60, 40)), Qt::NoButton,
                     Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &move);
    QTRY_COMPARE(dialog.pos(), before + QPoint(10, 10));
}

void TestTitleBrowser::toastAndToastCodes()
{
    vTitleBrowser dialog;
    auto* toast = dialog.findChild<LabelToast*>();
    QVERIFY(toast);
    QVERIFY(toast->isHidden());
    const QRect centred((375 - 250) / 2, (715 - 50) / 2, 250, 50);
    QCOMPARE(toast->geometry(), centred);
    // As the live manager sizes it: the dialog ignores the resize.
    dialog.resize(375, 704);

    dialog.loadUrl(page().toString());
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isVisible(), kLoadMs);
    QCOMPARE(dialog.size(), QSize(375, 704));
    QCOMPARE(toast->geometry(), centred);
    QVERIFY(pageListens(dialog));
    dialog.showToast("网络异常");
    QVERIFY(toast->isVisible());
    QCOMPARE(toast->text(), QString("网络异常"));

    emit VLiveMgr::getInstance()->sigSendToastToJs(QStringLiteral("1001"));
    QTRY_VERIFY_WITH_TIMEOUT(pageReceived(dialog).contains("1001"), kLoadMs);

    if (!UiDemo::folder().isEmpty()) {
        // The page paints a while after it loaded.
        QTRY_VERIFY_WITH_TIMEOUT(!UiDemo::isBlank(view(dialog)->grab().toImage()), kLoadMs);
        QVERIFY(UiDemo::save(&dialog, "vTitleBrowser"));
    }
}

CV_WEBENGINE_TEST_MAIN(TestTitleBrowser)

#include "tst_titlebrowser.moc"
