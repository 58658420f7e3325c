// The notice list windows as the panel opens them: logged in as 10001 against
// the in-process local server, a category's first page loaded into the live
// manager's model, the window rebuilt for its tab; time headers, paging at
// the end of the list, the shared completion of the template tabs.
#include "CvShownWindows.h"
#include "LoginChainFixture.h"
#include "MessageInfo.h"
#include "ui_VMessageWarnWidget.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VMessageItem.h"
#include "VMessageModel.h"
#include "VMessageWarnItem.h"
#include "VMessageWarnWidget.h"
#include "VStartup.h"
#include "WebEngineTestMain.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TstNoticeWindow : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void titlesAndRows_data();
    void titlesAndRows();
    void timeHeaders_data();
    void timeHeaders();
    void pagesAtTheEnd();
    void templateTabsAppendOnlyTheirOwnPage();
    void noCursorNoRequest_data();
    void noCursorNoRequest();
    void titleButtons();
    void dragStrip_data();
    void dragStrip();

private:
    int pageRequests() const;
    bool loadFirstPage(int tab);
    void open(VMessageWarnWidget& window, int tab);

    std::unique_ptr<LoginChainFixture> m_fixture;
};

namespace {
constexpr int kWaitMs = 20000;

// The live manager's model of the tab, as the window reaches it.
VMessageModel* modelOf(int tab)
{
    return VLiveSession::im().messageModel(tab == 19 ? 21 : tab);
}

QStringList headerTexts(const VMessageWarnWidget& window)
{
    QStringList texts;
    for (QWidget* row : window.rowWidgets()) {
        if (auto* label = qobject_cast<QLabel*>(row))
            texts << label->text();
    }
    return texts;
}

template <class Item> int itemCount(const VMessageWarnWidget& window)
{
    int count = 0;
    for (QWidget* row : window.rowWidgets())
        count += qobject_cast<Item*>(row) ? 1 : 0;
    return count;
}

void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}
} // namespace

void TstNoticeWindow::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    VStartup::registerPageActionsAndMakers();
    QVERIFY(m_fixture->loginViewer());
}

void TstNoticeWindow::cleanup()
{
    closeShownWindows();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

int TstNoticeWindow::pageRequests() const
{
    return m_fixture->server().requests(QStringLiteral("MessageCmd.getMsgList")).size();
}

// As the panel does before it opens a category.
bool TstNoticeWindow::loadFirstPage(int tab)
{
    modelOf(tab)->clear();
    auto done = std::make_shared<bool>(false);
    VLiveMgr::getInstance()->getMsgList(QString(), 10, tab, tab == 2 ? 1 : 0).then([done] { *done = true; });
    return QTest::qWaitFor([done] { return *done; }, kWaitMs);
}

void TstNoticeWindow::open(VMessageWarnWidget& window, int tab)
{
    window.setTabType(tab);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

void TstNoticeWindow::titlesAndRows_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("windowTitle");
    QTest::addColumn<int>("warnItems");
    QTest::addColumn<int>("templateItems");
    QTest::newRow("friend requests") << 2 << "消息提醒"
                                     << "消息提醒" << 8 << 0;
    QTest::newRow("union") << 5 << "公会消息"
                           << "公会消息" << 4 << 0;
    QTest::newRow("group") << 6 << "群消息"
                           << "群消息" << 3 << 0;
    QTest::newRow("brothers group") << 20 << "兄弟团消息"
                                    << "兄弟团消息" << 3 << 0;
    QTest::newRow("user safety") << 21 << "安全小助手"
                                 << "安全小助手" << 3 << 0;
    QTest::newRow("system") << 16 << "系统消息"
                            << "系统消息" << 0 << 10;
    QTest::newRow("noble") << 17 << "贵族特权"
                           << "贵族特权消息" << 0 << 3;
    QTest::newRow("subscription") << 18 << "订阅消息"
                                  << "订阅消息" << 0 << 2;
    QTest::newRow("live assistant") << 19 << "直播助手"
                                    << "直播助手" << 0 << 0;
    QTest::newRow("unknown tab") << 7 << "消息提醒"
                                 << "消息提醒" << 0 << 0;
}

// Each category's window shows its first page with the row kind of its tab.
void TstNoticeWindow::titlesAndRows()
{
    QFETCH(int, tab);
    QFETCH(QString, title);
    QFETCH(QString, windowTitle);
    QFETCH(int, warnItems);
    QFETCH(int, templateItems);
    if (tab != 7 && tab != 19)
        QVERIFY(loadFirstPage(tab));
    VMessageWarnWidget window(tab);
    QCOMPARE(window.form().label->text(), title);
    QCOMPARE(window.windowTitle(), windowTitle);
    QCOMPARE(window.size(), QSize(464, 482));
    open(window, tab);
    QCOMPARE(itemCount<VMessageWarnItem>(window), warnItems);
    QCOMPARE(itemCount<VMessageItem>(window), templateItems);
    // Template rows carry their own time; request rows get headers.
    QCOMPARE(headerTexts(window).isEmpty(), warnItems == 0);
    QCOMPARE(window.rowWidgets().size(), warnItems + templateItems + headerTexts(window).size());
    const QString shot = qEnvironmentVariable("CV_NOTICEWIN_SHOT");
    if (shot.isEmpty())
        return;
    if (tab != 2) {
        window.grab().save(QString(shot).replace(QStringLiteral(".png"), QStringLiteral("-%1.png").arg(tab)));
        return;
    }
    // The senders' names come with their user data.
    QTest::qWaitFor(
        [&window] {
            auto* name = window.rowWidgets().at(1)->findChild<QLabel*>(QStringLiteral("label_userName"));
            return name && !name->text().isEmpty();
        },
        kWaitMs);
    window.grab().save(shot);
}

void TstNoticeWindow::timeHeaders_data()
{
    QTest::addColumn<QList<qint64>>("secondsAgo");
    QTest::addColumn<QStringList>("headers");
    const QString date = QDateTime::currentDateTime().addSecs(-518400).toString(QStringLiteral("yyyy-MM-dd"));
    QTest::newRow("59 s and six days") << QList<qint64> { 59, 518400 } << QStringList { "  刚刚", "  " + date };
    QTest::newRow("a text once, above its first notice")
        << QList<qint64> { 10, 3 * 3600, 20 } << QStringList { "  刚刚", "  3小时前" };
    QTest::newRow("every notice its own text")
        << QList<qint64> { 60, 3599, 3600, 86399, 86400, 518399 }
        << QStringList { "  1分钟前", "  59分钟前", "  1小时前", "  23小时前", "  1天前", "  5天前" };
    QTest::newRow("a future time") << QList<qint64> { -3600 } << QStringList { "  刚刚" };
}

// One header per relative text and rebuild, placed above the first notice
// that has it; reopening rebuilds the same headers with the list at its top.
void TstNoticeWindow::timeHeaders()
{
    QFETCH(QList<qint64>, secondsAgo);
    QFETCH(QStringList, headers);
    VMessageModel* model = modelOf(2);
    model->clear();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < secondsAgo.size(); ++i) {
        MessageInfo info;
        info.id = QString::number(900 - i);
        info.msgId = QStringLiteral("110");
        info.senderId = QStringLiteral("10004");
        info.createTime = now - secondsAgo.at(i) * 1000;
        model->appendData(info);
    }
    VMessageWarnWidget window(2);
    open(window, 2);
    QCOMPARE(headerTexts(window), headers);
    QCOMPARE(itemCount<VMessageWarnItem>(window), secondsAgo.size());
    // The first header stands above the first notice.
    QVERIFY(qobject_cast<QLabel*>(window.rowWidgets().first()));
    QCOMPARE(window.rowWidgets().first()->size(), QSize(444, 30));
    window.setTabType(2);
    QCOMPARE(headerTexts(window), headers);
    QCOMPARE(window.form().scrollArea->verticalScrollBar()->value(), 0);
}

// The end of the list asks for the notices older than the last row, once
// while the request runs; the reply's rows are appended after the shown ones.
void TstNoticeWindow::pagesAtTheEnd()
{
    QVERIFY(loadFirstPage(16));
    VMessageWarnWidget window(16);
    open(window, 16);
    QCOMPARE(itemCount<VMessageItem>(window), 10);
    QScrollBar* bar = window.form().scrollArea->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, kWaitMs);
    const QString lastId = modelOf(16)->getList().last().id;
    const int before = pageRequests();
    bar->setValue(bar->maximum());
    QVERIFY(window.isLoading());
    window.sltGetMessageList(bar->maximum());
    QTRY_COMPARE_WITH_TIMEOUT(itemCount<VMessageItem>(window), 13, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isLoading(), kWaitMs);
    const QList<VDevRequest> sent = m_fixture->server().requests(QStringLiteral("MessageCmd.getMsgList"));
    QCOMPARE(sent.size(), before + 1);
    QCOMPARE(sent.last().message->stringValue(QStringLiteral("lastId")), lastId);
    QCOMPARE(int(sent.last().message->intValue(QStringLiteral("msgNum"))), 10);
    QCOMPARE(int(sent.last().message->intValue(QStringLiteral("tabType"))), 16);
    // The last page: nothing older, nothing appended.
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, kWaitMs);
    window.sltGetMessageList(bar->maximum());
    QTRY_VERIFY_WITH_TIMEOUT(!window.isLoading(), kWaitMs);
    QCOMPARE(pageRequests(), before + 2);
    QCOMPARE(itemCount<VMessageItem>(window), 13);
}

// A page of the system tab leaves the noble window's rows alone, also when
// its model holds more rows than the count the shared signal carries.
void TstNoticeWindow::templateTabsAppendOnlyTheirOwnPage()
{
    QVERIFY(loadFirstPage(16));
    QVERIFY(loadFirstPage(17));
    VMessageWarnWidget system(16);
    VMessageWarnWidget noble(17);
    open(system, 16);
    open(noble, 17);
    QCOMPARE(itemCount<VMessageItem>(noble), 3);
    // The noble model grows elsewhere (the panel's reload) past ten rows.
    for (int i = 0; i < 9; ++i) {
        MessageInfo info;
        info.id = QStringLiteral("n%1").arg(i);
        info.msgId = QStringLiteral("105");
        info.createTime = QDateTime::currentMSecsSinceEpoch();
        modelOf(17)->appendData(info);
    }
    QScrollBar* bar = system.form().scrollArea->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, kWaitMs);
    system.sltGetMessageList(bar->maximum());
    QTRY_COMPARE_WITH_TIMEOUT(itemCount<VMessageItem>(system), 13, kWaitMs);
    QCOMPARE(itemCount<VMessageItem>(noble), 3);
    // Reopened, it shows what its model holds.
    noble.setTabType(17);
    QCOMPARE(itemCount<VMessageItem>(noble), 12);
}

void TstNoticeWindow::noCursorNoRequest_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("user safety never pages") << 21 << true;
    QTest::newRow("live assistant") << 19 << false;
    QTest::newRow("empty group list") << 6 << false;
}

// Without a cursor nothing is sent, and paging stays blocked until the
// category is opened again.
void TstNoticeWindow::noCursorNoRequest()
{
    QFETCH(int, tab);
    QFETCH(bool, loaded);
    if (loaded)
        QVERIFY(loadFirstPage(tab));
    else
        modelOf(tab)->clear();
    VMessageWarnWidget window(tab);
    QVERIFY(window.isLoading()); // no paging before the first opening
    open(window, tab);
    QVERIFY(!window.isLoading());
    const int before = pageRequests();
    QScrollBar* bar = window.form().scrollArea->verticalScrollBar();
    window.sltGetMessageList(bar->maximum());
    QVERIFY(window.isLoading());
    window.sltGetMessageList(bar->maximum());
    QCOMPARE(pageRequests(), before);
    window.setTabType(tab);
    QVERIFY(!window.isLoading());
}

// "节目预告" only on the subscription window with a preview page: it opens
// the page half size and closes the window; the noble window's butler.
void TstNoticeWindow::titleButtons()
{
    VMessageWarnWidget subscription(18);
    VMessageWarnWidget noble(17);
    VMessageWarnWidget system(16);
    QVERIFY(noble.form().pushButton_noble->isVisibleTo(&noble));
    QVERIFY(!system.form().pushButton_noble->isVisibleTo(&system));
    open(subscription, 18);
    open(system, 16);
    QVERIFY(subscription.form().pushButton_more->isVisibleTo(&subscription));
    QVERIFY(!system.form().pushButton_more->isVisibleTo(&system));
    QSignalSpy browser(VLiveMgr::getInstance(), &VLiveMgr::sigOpenBrowser);
    QTest::mouseClick(subscription.form().pushButton_more, Qt::LeftButton);
    QCOMPARE(browser.size(), 1);
    QVERIFY(browser.first().at(0).toString().endsWith(QStringLiteral("program/preview.html")));
    QCOMPARE(browser.first().at(1).toBool(), true);
    QCOMPARE(browser.first().at(2).toBool(), false);
    QVERIFY(!subscription.isVisible());
    open(noble, 17);
    QVERIFY(!noble.form().label_noble->isVisible());
    emit noble.form().pushButton_noble->WidgetShow();
    QVERIFY(noble.form().label_noble->isVisible());
    emit noble.form().pushButton_noble->WidgetHide();
    QVERIFY(!noble.form().label_noble->isVisible());
    QTest::mouseClick(noble.form().pushButton_noble, Qt::LeftButton);
    QVERIFY(!noble.isVisible());
}

void TstNoticeWindow::dragStrip_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("drags");
    QTest::newRow("y 0") << 0 << false;
    QTest::newRow("y 1") << 1 << true;
    QTest::newRow("y 51") << 51 << true;
    QTest::newRow("y 52") << 52 << false;
}

void TstNoticeWindow::dragStrip()
{
    QFETCH(int, y);
    QFETCH(bool, drags);
    VMessageWarnWidget window(2);
    open(window, 2);
    window.move(100, 100);
    const QPoint start = window.pos();
    sendMouse(&window, QEvent::MouseButtonPress, QPoint(200, y), Qt::LeftButton);
    sendMouse(&window, QEvent::MouseMove, QPoint(240, y + 30), Qt::LeftButton);
    sendMouse(&window, QEvent::MouseButtonRelease, QPoint(240, y + 30), Qt::NoButton);
    QCOMPARE(window.pos(), drags ? start + QPoint(40, 30) : start);
    // Released: a later move without a press does nothing.
    const QPoint after = window.pos();
    sendMouse(&window, QEvent::MouseMove, QPoint(300, y + 60), Qt::LeftButton);
    QCOMPARE(window.pos(), after);
}

CV_WEBENGINE_TEST_MAIN(TstNoticeWindow)
#include "tst_noticewindow.moc"
