// The large-amount dialog: one instance with the bank account of the system
// configuration, and its service button, whose notice reaches the
// customer-service account on the local server's IM endpoint even without a
// customer-service chat window.
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "LargeRecharge.h"
#include "LoginChainFixture.h"
#include "UiDemo.h"
#include "VDevImServer.h"
#include "VDevServer.h"
#include "vGlobalWidgetManager.h"
#include "VImMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VSystemConfigMgr.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Upper bound for the polling checks, which return as soon as their condition holds, so a large
// value costs time only when a check fails.
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
// Has to match the service account in the shipped SystemConfig.json: the expected notices and the
// history lookups are both built on it.
const QString kServiceAccount = QStringLiteral("10000");

// Looks the label up again on each call, so no pointer outlives the resetAll() in cleanup(). The
// name must be the object name of an existing QLabel, because the result is dereferenced without a
// check.
QString largeLabel(const char* name)
{
    return LargeRecharge::getInstance()->findChild<QLabel*>(QLatin1String(name))->text();
}

QPushButton* largeButton(const char* name)
{
    return LargeRecharge::getInstance()->findChild<QPushButton*>(QLatin1String(name));
}

// CV_SOURCE_DIR must be set in the environment. When it is unset the path starts at
// /config/dataTable/ and the QVERIFY around loadListTable() is what reports it.
QString shippedTable(const char* name)
{
    return qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/") + QLatin1String(name);
}

// The texts of the custom elements of stored messages.
QStringList customTexts(const QJsonArray& msgs)
{
    // Flattens messages and their elements into one list. An element without custom_elem_desc adds
    // an empty string instead of being dropped, so an unexpected element changes the list and
    // fails the comparison.
    QStringList texts;
    for (const QJsonValue& msg : msgs) {
        for (const QJsonValue& elem : msg.toObject().value(QStringLiteral("elems")).toArray())
            texts.append(elem.toObject().value(QStringLiteral("custom_elem_desc")).toString());
    }
    return texts;
}

} // namespace

// Most tests here work on the dialog alone, with the system configuration loaded from the shipped
// table. serviceClosesBeforeChat() swaps in a recording double, and
// noticeReachesServiceWithoutChatWindow() uses the real manager against a local server. cleanup()
// returns the shared singletons to a fresh state between them.
class TstLargeRecharge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void formFromSystemConfig();
    void oneDialogHiddenOnClose();
    void serviceClosesBeforeChat_data();
    void serviceClosesBeforeChat();
    void noticeReachesServiceWithoutChatWindow();
    void demoPicture();

private:
    // Both flags default to true, the opposite of what the test expects, so a call that failed to
    // fill them in would be noticed.
    struct ChatCall
    {
        QWidget* window = nullptr;
        bool inRoom = true;
        bool dialogVisible = true;
    };
    // Installs a double of the live manager that records the chat windows
    // asked for and the texts sent.
    void recordCalls();

    QList<ChatCall> m_chats;
    using SentList = QList<QPair<QString, QString>>;
    SentList m_sent;
    std::unique_ptr<LoginChainFixture> m_fixture;
    // Writes into lists owned by the test object through plain pointers. recordCalls() sets both
    // before the dialog can call in, and cleanup() destroys the double before it clears the lists.
    struct RechargeLive : CvLiveDouble
    {
        QList<ChatCall>* chats = nullptr;
        SentList* sent = nullptr;
        void openServiceChat(QWidget* window, bool inRoom) override
        {
            // Visibility is sampled at the moment of the call. That proves the order of closing
            // and opening, which a check after the click could not tell apart.
            chats->append({ window, inRoom, LargeRecharge::getInstance()->isVisible() });
        }
        void sendImCustomText(const QString& id, const QString& text) override { sent->append({ id, text }); }
    };
    std::unique_ptr<RechargeLive> m_live;
};

void TstLargeRecharge::initTestCase()
{
    VLiveMgr::install();
    cv::resourcesAnchor();
}

// The server is stopped while the singletons that talk to it still exist; then the singletons go,
// then the fixture, then the double. m_fixture is null in tests that start no server, hence the
// check.
void TstLargeRecharge::cleanup()
{
    if (m_fixture)
        m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
    m_live.reset();
    m_chats.clear();
    m_sent.clear();
}

void TstLargeRecharge::recordCalls()
{
    m_live = std::make_unique<RechargeLive>();
    m_live->chats = &m_chats;
    m_live->sent = &m_sent;
}

void TstLargeRecharge::formFromSystemConfig()
{
    // The table has to be loaded before the dialog is first requested, because the labels are
    // filled once.
    QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(shippedTable("SystemConfig.json")));
    LargeRecharge* dialog = LargeRecharge::getInstance();
    QCOMPARE(dialog->objectName(), QStringLiteral("LargeRecharge"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("大额支付"));
    QCOMPARE(dialog->size(), QSize(424, 316));
    QVERIFY(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(dialog->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(largeLabel("labelName"), QStringLiteral("深圳市科维网络科技有限公司"));
    QCOMPARE(largeLabel("labelAccount"), QStringLiteral("4000 0233 0910 0123 456"));
    QCOMPARE(largeLabel("labelLocation"), QStringLiteral("中国工商银行深圳南山支行"));
    QCOMPARE(largeLabel("labelInfo"),
             QStringLiteral("如需大额充值请使用网银转账到官方银行账号，充值后联系客服查询\n到账的情况"));
    QCOMPARE(largeButton("pushButtonService")->text(), QStringLiteral("大额充值客服管家"));
    QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("labelAccount"))->textInteractionFlags()
            & Qt::TextSelectableByMouse);
}

// The same dialog each time, its labels filled once; closing only hides it.
void TstLargeRecharge::oneDialogHiddenOnClose()
{
    QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(shippedTable("SystemConfig.json")));
    // QPointer becomes null if the dialog is deleted, so the later check can tell hiding from
    // destroying.
    QPointer<LargeRecharge> first = LargeRecharge::getInstance();
    first->show();
    largeButton("pushButtonClose")->click();
    QVERIFY(first->isHidden());
    // Runs the event loop once, including deferred deletes, so a dialog that deleted itself on
    // close would be gone by the next line.
    QTest::qWait(0);
    QVERIFY(first);
    QCOMPARE(LargeRecharge::getInstance(), first.data());
    // With the table emptied, a dialog that read its labels again on show would lose the company
    // name checked below.
    VSystemConfigMgr::getInstance()->clear();
    LargeRecharge::getInstance()->show();
    QCOMPARE(largeLabel("labelName"), QStringLiteral("深圳市科维网络科技有限公司"));
}

void TstLargeRecharge::serviceClosesBeforeChat_data()
{
    QTest::addColumn<bool>("chatWindow");
    QTest::addColumn<bool>("serviceAccount");
    QTest::newRow("chat window, account") << true << true;
    QTest::newRow("no chat window, account") << false << true;
    QTest::newRow("chat window, no account") << true << false;
}

// Closed first; the chat opens (flag false) only with a window; the notice
// goes to the account whenever one is configured. Nothing is logged.
void TstLargeRecharge::serviceClosesBeforeChat()
{
    QFETCH(bool, chatWindow);
    QFETCH(bool, serviceAccount);
    // Without this load the configuration stays empty, since cleanup() reset it after the previous
    // row. That is how the row without an account is made.
    if (serviceAccount)
        QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(shippedTable("SystemConfig.json")));
    recordCalls();
    QPointer<QWidget> window;
    if (chatWindow) {
        // The maker captures the local window by reference, so it may run only while this function
        // does. The QPointer stays null in the row that registers no maker.
        vGlobalWidgetManager::getInstance()->setServiceChatWidgetMaker([&window] {
            window = new QWidget;
            return window.data();
        });
    }
    LargeRecharge* dialog = LargeRecharge::getInstance();
    dialog->show();
    // Capturing starts after the dialog is shown, so the empty-log check covers the click alone.
    CvLogCapture log;
    // click() runs the connected slots directly and the double records synchronously, so the
    // checks below need no waiting.
    largeButton("pushButtonService")->click();
    QVERIFY(dialog->isHidden());
    QVERIFY2(log.joined().isEmpty(), qPrintable(log.joined()));
    QCOMPARE(m_chats.size(), chatWindow ? 1 : 0);
    if (chatWindow) {
        QCOMPARE(m_chats.first().window, window.data());
        QCOMPARE(m_chats.first().inRoom, false);
        QCOMPARE(m_chats.first().dialogVisible, false);
    }
    const SentList expected { { kServiceAccount, LargeRecharge::serviceNoticeText() } };
    QCOMPARE(m_sent, serviceAccount ? expected : SentList());
    // Deleting through a null QPointer does nothing, which covers the row without a chat window.
    delete window;
}

// The live manager itself, a null chat window: the message is stored for 10000.
void TstLargeRecharge::noticeReachesServiceWithoutChatWindow()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    // Login to the IM endpoint finishes asynchronously, and the notice needs it, so the click has
    // to wait for it.
    QTRY_VERIFY_WITH_TIMEOUT(VImMgr::getInstance().isLoggedIn(), kWaitMs);
    QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(shippedTable("SystemConfig.json")));
    QVERIFY(!vGlobalWidgetManager::getInstance()->getServiceChatWidget());
    VDevImServer& im = m_fixture->server().im();
    // Starting from an empty history makes the single message found later attributable to this
    // click.
    QVERIFY(im.history(kServiceAccount, kViewer).isEmpty());
    LargeRecharge::getInstance()->show();
    largeButton("pushButtonService")->click();
    QVERIFY(LargeRecharge::getInstance()->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(im.history(kServiceAccount, kViewer).size(), 1, kWaitMs);
    const QJsonObject stored = im.history(kServiceAccount, kViewer).first().toObject();
    QCOMPARE(stored.value(QStringLiteral("from")).toString(), kViewer);
    QCOMPARE(stored.value(QStringLiteral("to")).toString(), kServiceAccount);
    // Compares whole lists, so a second custom element or a different text fails as well.
    QCOMPARE(customTexts(im.history(kServiceAccount, kViewer)), QStringList { LargeRecharge::serviceNoticeText() });
}

void TstLargeRecharge::demoPicture()
{
    if (UiDemo::folder().isEmpty())
        QSKIP("set CV_UI_DEMO=<folder> to save screenshots");
    QVERIFY(QDir().mkpath(UiDemo::folder()));
    QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(shippedTable("SystemConfig.json")));
    QVERIFY(UiDemo::save(LargeRecharge::getInstance(), QStringLiteral("LargeRecharge")));
}

CV_TEST_MAIN(TstLargeRecharge)

#include "tst_largerecharge.moc"
