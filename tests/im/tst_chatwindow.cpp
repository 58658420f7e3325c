// The friend chat window and its chat pages against the local server: one
// row and one page per conversation, the window's widths, closing rows, the
// send key, the history requests of a page, the page kinds, the live
// manager's signals.
#include "../fans/BroGroupFixture.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "ImLiveDouble.h"
#include "ScrollBannerItem.h"
#include "vChatItemWidget.h"
#include "vChatSystemSafe.h"
#include "VDevImServer.h"
#include "vFlashManager.h"
#include "vFriendChatManager.h"
#include "vFriendChatWidget.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VImMgr.h"
#include "VImMsg.h"
#include "VInstanceOwner.h"
#include "vLiveListRoomBtn.h"
#include "VLiveSession.h"
#include "VScrollAnimation.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>

#include <memory>

// Drives the friend chat window through its singleton, or builds a chat page on its own, and
// checks the outcome through widget state, signal spies, captured log text and the fixture's
// request counts. Qt Test runs init() and cleanup() around every test function and every data row,
// so each case gets its own server fixture, live double and login. Opening a chat is asynchronous,
// so tests wait for a row, a signal or a request before they compare. Session pushes are emitted
// straight on VLiveSession, and their effect is checked as soon as the emit returns. Rows and
// pages are counted apart, because a page outlives its row.
class TstChatWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void embeddedPicturesLoad();
    void openTwiceGivesOneRowAndPage();
    void widthFollowsRows();
    void closedRowKeepsPage();
    void historyRequests();
    void sendKeys_data();
    void sendKeys();
    void sendKeyMenuMarks_data();
    void sendKeyMenuMarks();
    void wheelLoadsOnce();
    void pageKinds_data();
    void pageKinds();
    void groupNotHeldOpensNothing();
    void bannedUserOpensNothing();
    void dangerListRemovesRows_data();
    void dangerListRemovesRows();
    void newMessageUpdates();
    void roomLinesTakeNoWork();
    void giftEffects();

private:
    // Returns null when a row does not appear in time, so callers wrap the call in QVERIFY and the
    // test ends there.
    vFriendChatManager* openedWindow(const QStringList& users);

    // Declared before m_live on purpose: members are destroyed in reverse order, so the double
    // goes before the fixture even where cleanup() has not released them.
    std::unique_ptr<BroGroupFixture> m_fixture;
    std::unique_ptr<ImLiveDouble> m_live;
};

namespace {
// An upper limit, not a delay: the waits that use it end as soon as their condition holds.
constexpr int kWaitMs = BroGroupFixture::kWaitMs;
const QString kMe = QStringLiteral("10001");
const QString kFriend = QStringLiteral("10002");
const QString kOther = QStringLiteral("10003");

vFriendChatManager* chatWindow()
{
    return vFriendChatManager::getInstance();
}

// Counts list rows only. After a row is closed its page stays, so this number can be lower than
// stackedWidget()->count().
int rowCount()
{
    return chatWindow()->listWidget()->count();
}

// Looked up by object name, so the result depends on the window having a child called "widget".
QWidget* leftPanel()
{
    return chatWindow()->findChild<QWidget*>(QStringLiteral("widget"));
}

// Delivers the key synchronously and straight to the input box, so neither focus nor a shown
// window is needed. The event carries no text: a line break in the box comes from the key code and
// modifiers alone.
void sendKeyEvent(vFriendChatWidget* page, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(page->form().textEditSend, &press);
}

QSharedPointer<VImMsg> textMessage(const QString& convId, int convType, const QString& senderId, const QString& text)
{
    auto msg = QSharedPointer<VImMsg>::create();
    msg->setConvId(convId);
    msg->setConvType(convType);
    msg->setSenderId(senderId);
    msg->addTextItem(text);
    return msg;
}

// Sends one wheel notch, 120 units with a positive y, which means scrolling up towards older
// messages. The result tells whether the event was handled.
bool wheelUp(vFriendChatWidget* page)
{
    QWidget* browser = page->form().widgetBrowser;
    const QPointF at(10, 10);
    QWheelEvent wheel(at, browser->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    return QCoreApplication::sendEvent(browser, &wheel);
}

// The session's pushes the chat window follows, and whether it follows them.
void recv(QSharedPointer<VImMsg> msg)
{
    // Emits the session's signal directly, without a server round trip. Tests compare right after
    // this call, so they rely on the window's slots having run before emit returns.
    emit VLiveSession::getInstance()->sigRecvFriendMsg(msg);
}

void danger(bool banned, const QStringList& userIds)
{
    emit VLiveSession::getInstance()->sigDangerUserList(banned, userIds);
}

// QObject::receivers() is protected. The using declaration makes its name accessible, and the
// member pointer taken through Peek still belongs to QObject, so it can be applied to the real
// session without a cast or a Peek object. The argument must have the SIGNAL() form. The count
// covers receivers of all kinds: above zero means somebody is connected, not who.
int sessionReceivers(const char* signal)
{
    struct Peek : VLiveSession
    {
        using QObject::receivers;
    };
    return (VLiveSession::getInstance()->*&Peek::receivers)(signal);
}
} // namespace

void TstChatWindow::init()
{
    m_fixture = std::make_unique<BroGroupFixture>();
    QVERIFY(m_fixture->start());
    // Over the fixture's ports, and gone before them.
    m_live = std::make_unique<ImLiveDouble>();
    // Logs in last, once the double is in place, so that nothing the login sets off reaches the
    // fixture's own ports instead.
    QVERIFY(m_fixture->loginAs(kMe));
}

void TstChatWindow::cleanup()
{
    // Teardown runs against the order of init(): the double first, then the windows while the
    // server still runs, then the server.
    m_live.reset();
    closeShownWindows();
    m_fixture->stop();
    m_fixture.reset();
    // The tests expect exact row and page counts, such as one page after opening one chat, so no
    // window state may carry over from the test before.
    VInstanceOwner::resetAll();
}

// Opens private chats (type 1) one at a time and waits for each row before the next, which fixes
// the row order and leaves the last user current. For { kFriend, kOther } kFriend is row 0, kOther
// is row 1 and current. A user who already has a row satisfies the wait at once, so this does not
// prove that a second open has finished.
vFriendChatManager* TstChatWindow::openedWindow(const QStringList& users)
{
    for (const QString& user : users) {
        chatWindow()->openChat(user, 1);
        if (!QTest::qWaitFor([user] { return chatWindow()->hasChatItem(user); }, kWaitMs))
            return nullptr;
    }
    return chatWindow();
}

// The library's widgets find the embedded pictures: the resource library
// comes with the kit that shows them, without a reference of the program.
void TstChatWindow::embeddedPicturesLoad()
{
    // The capture has to exist before the button does, or a message logged while the button is
    // built would be missed.
    CvLogCapture log;
    vLiveListRoomBtn button;
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // Forces a full paint, so pictures that are only loaded when drawn are requested before the
    // log is checked.
    button.grab();
    QVERIFY(QFile::exists(QStringLiteral(":/BroGroup/BroGroup/ford.png")));
    QVERIFY2(!log.joined().contains(QStringLiteral("Could not create pixmap")), qPrintable(log.joined()));
}

void TstChatWindow::openTwiceGivesOneRowAndPage()
{
    CvLogCapture log;
    QVERIFY(openedWindow({ kFriend }));
    vFriendChatWidget* page = chatWindow()->chatWidget(kFriend);
    QVERIFY(page);
    QVERIFY(chatWindow()->isVisible());
    QCOMPARE(chatWindow()->currentConvId(), kFriend);
    QCOMPARE(chatWindow()->stackedWidget()->currentWidget(), page);
    // The second open shows the hidden window again once its chain has run.
    chatWindow()->hide();
    // Called directly rather than through openedWindow(), whose wait would end at once because the
    // row is already there.
    chatWindow()->openChat(kFriend, 1);
    // Two is the total over both opens: each one asks the server. The request is counted before
    // its answer has been handled, hence the separate wait for the window below.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestCount(QStringLiteral("UserDetailCmd.getUserChatInfo")), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(chatWindow()->isVisible(), kWaitMs);
    QCOMPARE(rowCount(), 1);
    QCOMPARE(chatWindow()->chatWidget(kFriend), page);
    QCOMPARE(chatWindow()->stackedWidget()->count(), 1);
    QCOMPARE(log.joined().count(QStringLiteral("create chat widget \"10002\"")), 1);
    auto* row
        = qobject_cast<vChatItemWidget*>(chatWindow()->listWidget()->itemWidget(chatWindow()->listWidget()->item(0)));
    QVERIFY(row);
    // The list item carries the conversation in its data: the type under Qt::UserRole and the id
    // under the role after it.
    QCOMPARE(chatWindow()->listWidget()->item(0)->data(Qt::UserRole).toInt(), 1);
    QCOMPARE(chatWindow()->listWidget()->item(0)->data(Qt::UserRole + 1).toString(), kFriend);
}

void TstChatWindow::widthFollowsRows()
{
    QVERIFY(openedWindow({ kFriend }));
    // One row needs no list, so the left panel is hidden and the window is 812 wide. A second row
    // brings the panel back and widens it to 1020; the height stays 700.
    QCOMPARE(chatWindow()->size(), QSize(812, 700));
    // isVisibleTo() asks about the panel relative to the window, so the answer does not depend on
    // whether the window itself is on screen.
    QVERIFY(!leftPanel()->isVisibleTo(chatWindow()));
    QVERIFY(openedWindow({ kOther }));
    QCOMPARE(rowCount(), 2);
    QCOMPARE(chatWindow()->size(), QSize(1020, 700));
    QVERIFY(leftPanel()->isVisibleTo(chatWindow()));
    QCOMPARE(chatWindow()->currentConvId(), kOther);

    // The page's close button, then Alt+C in the other page's input box.
    chatWindow()->chatWidget(kOther)->form().pushButtonClose->click();
    QCOMPARE(rowCount(), 1);
    QCOMPARE(chatWindow()->size(), QSize(812, 700));
    QVERIFY(chatWindow()->isVisible());
    sendKeyEvent(chatWindow()->chatWidget(kFriend), Qt::Key_C, Qt::AltModifier);
    // Closing the last row also hides the window, while closing one of two only narrows it.
    QCOMPARE(rowCount(), 0);
    QVERIFY(!chatWindow()->isVisible());
}

void TstChatWindow::closedRowKeepsPage()
{
    QVERIFY(openedWindow({ kFriend, kOther }));
    vFriendChatWidget* page = chatWindow()->chatWidget(kFriend);
    chatWindow()->removeChatItem(kFriend);
    QVERIFY(!chatWindow()->hasChatItem(kFriend));
    QCOMPARE(chatWindow()->chatWidget(kFriend), page);
    QVERIFY(openedWindow({ kFriend }));
    QCOMPARE(chatWindow()->chatWidget(kFriend), page);
    // Removing kFriend moved kOther up to row 0, so the reopened chat is appended as row 1 and is
    // not put back in its old place. It still gets its old page.
    QCOMPARE(chatWindow()->listWidget()->item(1)->data(Qt::UserRole + 1).toString(), kFriend);

    // The window's own Alt+C closes the current row, Alt+Shift+C nothing.
    QKeyEvent shifted(QEvent::KeyPress, Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier);
    // Sent to the window itself, not to a page's input box, so this covers the window's own key
    // handling.
    QCoreApplication::sendEvent(chatWindow(), &shifted);
    QCOMPARE(rowCount(), 2);
    QKeyEvent altC(QEvent::KeyPress, Qt::Key_C, Qt::AltModifier);
    QCoreApplication::sendEvent(chatWindow(), &altC);
    QCOMPARE(rowCount(), 1);
    // kFriend was opened last and is therefore the current row, the one Alt+C closes.
    QVERIFY(!chatWindow()->hasChatItem(kFriend));
}

// A page asks for the newest history when its row is new, or when nothing
// was shown yet; a listed page that has shown messages asks nothing.
void TstChatWindow::historyRequests()
{
    // The spy is set up before the chat opens, because opening it already triggers the first
    // history request.
    QSignalSpy history(&VImMgr::getInstance(), &VImMgr::sigRecvHisttoryList);
    QVERIFY(openedWindow({ kFriend }));
    QTRY_COMPARE_WITH_TIMEOUT(history.count(), 1, kWaitMs);
    QCOMPARE(history.first().first().toString(), kFriend);
    vFriendChatWidget* page = chatWindow()->chatWidget(kFriend);
    // A key other than 0 marks the page as having shown messages. With the row still listed,
    // neither createChatWidget() nor initChat() may ask again, and the 7 must survive both.
    page->setOldestKey(7);
    chatWindow()->createChatWidget(kFriend, 1);
    page->initChat();
    chatWindow()->removeChatItem(kOther); // a row change that asks nothing
    // wait() returning false is the expected result: 300 ms pass without another history answer.
    QVERIFY(!history.wait(300));
    QCOMPARE(history.count(), 1);
    QCOMPARE(page->getOldestKey(), quint64(7));

    chatWindow()->removeChatItem(kFriend);
    // The page pointer is still valid after its row is gone. Without a row the page counts as new,
    // so initChat() resets the key from 7 to 0 and asks for the newest history again.
    page->initChat();
    QTRY_COMPARE_WITH_TIMEOUT(history.count(), 2, kWaitMs);
    QCOMPARE(page->getOldestKey(), quint64(0));
}

void TstChatWindow::sendKeys_data()
{
    // The text column is what the input box holds after Return. The box starts empty, so an empty
    // text means the key left no line break behind.
    QTest::addColumn<int>("sendKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("sends");
    QTest::addColumn<QString>("text");
    const QString lineBreak = QStringLiteral("\n");
    QTest::newRow("Enter sends with key 0") << 0 << int(Qt::NoModifier) << true << QString();
    QTest::newRow("Ctrl+Enter breaks with key 0") << 0 << int(Qt::ControlModifier) << false << lineBreak;
    QTest::newRow("Enter goes on to the edit with key 1") << 1 << int(Qt::NoModifier) << false << lineBreak;
    QTest::newRow("Ctrl+Enter sends with key 1") << 1 << int(Qt::ControlModifier) << true << QString();
    // A send key other than 0 and 1 acts like 1 for plain Enter: nothing is sent and the edit
    // breaks the line.
    QTest::newRow("Enter goes on to the edit with key 5") << 5 << int(Qt::NoModifier) << false << lineBreak;
}

void TstChatWindow::sendKeys()
{
    QFETCH(int, sendKey);
    QFETCH(int, modifiers);
    QFETCH(bool, sends);
    QFETCH(QString, text);
    chatWindow()->setSendKey(sendKey);
    // A page on its own, never listed in the window. It still follows the window's send key, which
    // is why the key is set on chatWindow().
    vFriendChatWidget page(kFriend, 1);
    QSignalSpy clicked(page.form().pushButtonSend, &QPushButton::clicked);
    QSignalSpy deleted(&page, &vFriendChatWidget::sigDelete);
    sendKeyEvent(&page, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    // Sending is observed as a click of the send button, so the test needs no message to leave the
    // page.
    QCOMPARE(clicked.count(), sends ? 1 : 0);
    QCOMPARE(page.form().textEditSend->toPlainText(), text);
    sendKeyEvent(&page, Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(deleted.count(), 0);
    sendKeyEvent(&page, Qt::Key_C, Qt::AltModifier);
    // The page does not close itself; it emits sigDelete with its conversation id and leaves the
    // removal to the receiver.
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.first().first().toString(), kFriend);
}

void TstChatWindow::sendKeyMenuMarks_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("firstChecked");
    QTest::addColumn<bool>("secondChecked");
    QTest::newRow("Enter") << 0 << true << false;
    QTest::newRow("Ctrl+Enter") << 1 << false << true;
    QTest::newRow("other value keeps the marks") << 3 << true << false;
}

void TstChatWindow::sendKeyMenuMarks()
{
    QFETCH(int, stored);
    QFETCH(bool, firstChecked);
    QFETCH(bool, secondChecked);
    vFriendChatWidget page(kFriend, 1);
    const QList<QAction*> actions = page.keyMenu().actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("按Enter键发送消息"));
    QCOMPARE(actions.at(1)->text(), QStringLiteral("按Ctrl+Enter键发送消息"));
    // Opens the menu once with key 0 to get a known start, the first entry checked. The marks are
    // brought up to date by the click, so with 3 stored next the second click leaves them as they
    // were, while getSendKey() still returns 3.
    chatWindow()->setSendKey(0);
    page.form().pushButtonKey->click();
    // Hides the menu so that the next click opens it afresh. This relies on click() returning
    // while the menu is up.
    page.keyMenu().hide();
    chatWindow()->setSendKey(stored);
    page.form().pushButtonKey->click();
    page.keyMenu().hide();
    QCOMPARE(actions.at(0)->isChecked(), firstChecked);
    QCOMPARE(actions.at(1)->isChecked(), secondChecked);
    QCOMPARE(chatWindow()->getSendKey(), stored);

    // Choosing in the menu stores the key, also for the next window.
    actions.at(1)->trigger();
    QCOMPARE(chatWindow()->getSendKey(), 1);
    // The file name is relative, so the settings are looked up in the working directory of the
    // test run.
    QSettings settings(QStringLiteral("Cvsetting.ini"), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("SendKey/value")).toInt(), 1);
}

void TstChatWindow::wheelLoadsOnce()
{
    vFriendChatWidget page(kFriend, 1);
    QSignalSpy history(&VImMgr::getInstance(), &VImMgr::sigRecvHisttoryList);
    QVERIFY(wheelUp(&page));
    // The second notch follows without the event loop running in between, so it arrives while the
    // first request is still open and must not start another.
    QVERIFY(wheelUp(&page));
    QTRY_COMPARE_WITH_TIMEOUT(history.count(), 1, kWaitMs);
    // Leaves time for a late second answer, which the count alone would not notice yet.
    QVERIFY(!history.wait(300));
    QCOMPARE(history.count(), 1);
}

void TstChatWindow::pageKinds_data()
{
    QTest::addColumn<QString>("convId");
    QTest::addColumn<int>("convType");
    QTest::addColumn<bool>("gift");
    QTest::addColumn<bool>("broButton");
    QTest::addColumn<bool>("redEnvelope");
    QTest::addColumn<bool>("addFriend");
    QTest::addColumn<int>("headerPage");
    QTest::newRow("private") << kFriend << 1 << true << false << false << true << 0;
    QTest::newRow("union group") << QStringLiteral("G3001") << 2 << false << false << false << false << 1;
    // Both groups have type 2 and the page is built from id and type only, so the gift, brothers
    // and red envelope buttons depend on which group the id names.
    QTest::newRow("brothers group") << QStringLiteral("B4001") << 2 << true << true << true << false << 1;
}

void TstChatWindow::pageKinds()
{
    QFETCH(QString, convId);
    QFETCH(int, convType);
    QFETCH(bool, gift);
    QFETCH(bool, broButton);
    QFETCH(bool, redEnvelope);
    QFETCH(bool, addFriend);
    QFETCH(int, headerPage);
    vFriendChatWidget page(convId, convType);
    page.show();
    QCOMPARE(page.form().pushButton_gift->isVisibleTo(&page), gift);
    // The brothers button may not exist at all. The null check comes first, so a missing button
    // counts as not shown.
    QCOMPARE(page.getBroGroupButton() && page.getBroGroupButton()->isVisibleTo(&page), broButton);
    QCOMPARE(page.form().pushButton_broRedEnvelope->isVisibleTo(&page), redEnvelope);
    QCOMPARE(page.form().pushButtonAddFriend->isVisibleTo(&page), addFriend);
    QCOMPARE(page.form().pushButton_biu->isVisibleTo(&page), convType == 1);
    QCOMPARE(page.getLiveListButton().isVisibleTo(&page), convType == 2);
    QCOMPARE(page.form().stackedWidget->currentIndex(), headerPage);
    QCOMPARE(page.getLiveRoomButton().size(), QSize(81, 23));
    // Only group pages refresh themselves, every 5000 ms; on a private page the timer exists but
    // must not run.
    QCOMPARE(page.getGroupRefreshTimer()->isActive(), convType == 2);
    if (convType == 2)
        QCOMPARE(page.getGroupRefreshTimer()->interval(), 5000);
    // The safe card is created together with the page and stays hidden until it is needed.
    QVERIFY(page.getSafeCard() && !page.getSafeCard()->isVisible());
    QCOMPARE(page.windowTitle(), QStringLiteral("聊天"));
}

void TstChatWindow::groupNotHeldOpensNothing()
{
    CvLogCapture log;
    chatWindow()->openChat(QStringLiteral("B9999"), 2);
    // Type 3 is neither private (1) nor group (2), so even a user who can normally be opened gets
    // no row.
    chatWindow()->openChat(kFriend, 3);
    QCOMPARE(rowCount(), 0);
    QVERIFY(!chatWindow()->chatWidget(QStringLiteral("B9999")));
    QVERIFY(!chatWindow()->isVisible());
    // Both refusals are silent: not a single line may be logged.
    QCOMPARE(log.joined(), QString());
}

// The server's ban (10006) is told through the popup notice; the window stays shut.
void TstChatWindow::bannedUserOpensNothing()
{
    // The spy comes before openChat() so that the notice cannot be missed. Once it has arrived the
    // refusal has been handled, and the checks for no row and no page mean something.
    QSignalSpy notices(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    chatWindow()->openChat(QStringLiteral("10006"), 1);
    QVERIFY(notices.wait(kWaitMs));
    QCOMPARE(notices.first().first().toString(), QStringLiteral("用户被封禁"));
    QCOMPARE(rowCount(), 0);
    QVERIFY(!chatWindow()->chatWidget(QStringLiteral("10006")));
    QVERIFY(!chatWindow()->isVisible());
}

void TstChatWindow::dangerListRemovesRows_data()
{
    QTest::addColumn<bool>("banned");
    QTest::addColumn<int>("rowsLeft");
    QTest::newRow("banned") << true << 0;
    QTest::newRow("not banned") << false << 2;
}

void TstChatWindow::dangerListRemovesRows()
{
    QFETCH(bool, banned);
    QFETCH(int, rowsLeft);
    QVERIFY(openedWindow({ kFriend, kOther }));
    // Without this check the "not banned" row would also pass if nobody listened to the signal.
    QVERIFY(sessionReceivers(SIGNAL(sigDangerUserList(bool, QStringList))) > 0);
    // The id without a row stands between two that have one, so it must be skipped without ending
    // the loop early.
    danger(banned, { kOther, QStringLiteral("19999"), kFriend });
    QCOMPARE(rowCount(), rowsLeft);
    // A ban takes away the row only; the page stays, as with a row closed by hand.
    QVERIFY(chatWindow()->chatWidget(kOther));
}

// A message of a conversation that is not current asks the message centre to
// refresh; one of a conversation without a page changes no row.
void TstChatWindow::newMessageUpdates()
{
    // kOther is opened last and is therefore current, which makes kFriend the conversation in the
    // background.
    QVERIFY(openedWindow({ kFriend, kOther }));
    QVERIFY(sessionReceivers(SIGNAL(sigRecvFriendMsg(QSharedPointer<VImMsg>))) > 0);
    QSignalSpy update(chatWindow(), &vFriendChatManager::sigUpdate);
    auto message = [](const QString& convId) { return textMessage(convId, 1, convId, QStringLiteral("你好")); };
    recv(message(kOther));
    // A message for the current conversation asks for no refresh. The count then goes to 1 for
    // kFriend and to 2 for 10005, which has no page and gets none.
    QCOMPARE(update.count(), 0);
    recv(message(kFriend));
    QCOMPARE(update.count(), 1);
    recv(message(QStringLiteral("10005")));
    QCOMPARE(update.count(), 2);
    QVERIFY(!chatWindow()->chatWidget(QStringLiteral("10005")));
    // A null message and one with an empty conversation id are both ignored, so the count stays at
    // 2.
    recv(QSharedPointer<VImMsg>());
    recv(message(QString()));
    QCOMPARE(update.count(), 2);
    QCOMPARE(rowCount(), 2);
}

// The live manager hands the window every group message, the room's lines
// too: a room group's line changes no page and no row, updates nothing and
// re-sorts no list; a group the window holds is still its own.
void TstChatWindow::roomLinesTakeNoWork()
{
    QVERIFY(openedWindow({ kFriend }));
    QVERIFY(sessionReceivers(SIGNAL(sigRecvFriendMsg(QSharedPointer<VImMsg>))) > 0);
    // The IM client keeps a conversation for a group line it receives, none for a room's.
    VDevServer& server = m_fixture->server();
    // The server address must be set before initIM() and loginIM(), so that the client connects to
    // the fixture's server.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("IMServer"), server.wsBase() + QStringLiteral("/im"));
    VImMgr& im = VImMgr::getInstance();
    QSignalSpy login(&im, &VImClient::sigImLoginFinished);
    QVERIFY(im.initIM(kMe) && im.loginIM(kMe, server.accounts().openSession(kMe)->tlsSig));
    QVERIFY(login.wait(kWaitMs) && login.first().first().toBool());
    server.im().sendToGroup(kOther, BroGroupFixture::kGroup,
                            server.im().senderTextElems(kOther, QStringLiteral("兄弟们好")));
    // Waits until the client holds a conversation for the group. That is what sets this group
    // apart from the room group further down.
    QTRY_VERIFY_WITH_TIMEOUT(im.getImMsgModelById(BroGroupFixture::kGroup), kWaitMs);
    // Picks the group ids out of the double's recorded calls. The first section() drops the method
    // name and the second keeps the first argument: "onUserInfoDataChanged G1, x" gives "G1".
    const auto resorted = [this] {
        QStringList ids;
        for (const QString& call : m_live->calls.filter(QRegularExpression(QStringLiteral("^onUserInfoDataChanged "))))
            ids << call.section(QLatin1Char(' '), 1).section(QLatin1String(", "), 0, 0);
        return ids;
    };
    QSignalSpy update(chatWindow(), &vFriendChatManager::sigUpdate);
    auto groupLine = [](const QString& groupId) { return textMessage(groupId, 2, kOther, QStringLiteral("主播好")); };
    for (int i = 0; i < 3; ++i)
        recv(groupLine(QStringLiteral("LP10002")));
    QCOMPARE(update.count(), 0);
    QVERIFY(resorted().isEmpty());
    QCOMPARE(rowCount(), 1);
    QVERIFY(!chatWindow()->chatWidget(QStringLiteral("LP10002")));
    recv(groupLine(BroGroupFixture::kGroup));
    QCOMPARE(update.count(), 1);
    // The same kind of line for the held group causes exactly one update and one re-sort, under
    // its own id, so the room's silence above is not due to lines being dropped in general.
    QCOMPARE(resorted(), QStringList { BroGroupFixture::kGroup });
}

// Only gift kinds 1 and 5 animate; a banner needs a banner animation and
// names users the cache lacks by their ids, escaped.
void TstChatWindow::giftEffects()
{
    VGiftListMgr* gifts = VGiftListMgr::getInstance();
    QVERIFY(gifts->loadGiftListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                     + QStringLiteral("/config/dataTable/GiftList.json")));
    QString animated, still, banner, plain;
    // Takes the test gifts from the table instead of fixing their ids. Each role keeps the first
    // match, and one gift may fill several roles, for example animated and banner.
    for (const VGiftInfo& gift : gifts->getGiftList()) {
        const bool hasBanner = !gift.bgAnimationName.isEmpty() || !gift.bgAndAnimationName.isEmpty();
        // Kind 1 alone is not enough: the gift must also have an animation name, since that name
        // is compared with the queued item below.
        if (animated.isEmpty() && gift.typeValue == 1 && !gifts->getGiftAnimationNameById(gift.giftId).isEmpty())
            animated = gift.giftId;
        if (still.isEmpty() && gift.typeValue != 1 && gift.typeValue != 5)
            still = gift.giftId;
        if (banner.isEmpty() && hasBanner)
            banner = gift.giftId;
        if (plain.isEmpty() && !hasBanner)
            plain = gift.giftId;
    }
    // Each role needs a gift; with an empty id the checks below would only test the empty case.
    QVERIFY(!animated.isEmpty() && !still.isEmpty() && !banner.isEmpty() && !plain.isEmpty());

    vFlashManager* player = chatWindow()->effectPlayer();
    // An empty id and a gift of another kind both return false and leave the queue empty, so the
    // one item counted later comes from the animated gift.
    QVERIFY(!chatWindow()->playGiftFlash(QString()));
    QVERIFY(!chatWindow()->playGiftFlash(still));
    QVERIFY(player->queuedItems().isEmpty());
    QVERIFY(chatWindow()->playGiftFlash(animated));
    QCOMPARE(player->queuedItems().size(), 1);
    QCOMPARE(player->queuedItems().first().name, gifts->getGiftAnimationNameById(animated));

    VScrollAnimation* banners = chatWindow()->giftBanner();
    chatWindow()->playGiftBanner(plain, QStringLiteral("19998"), QStringLiteral("19999"));
    chatWindow()->playGiftBanner(QString(), QStringLiteral("19998"), QStringLiteral("19999"));
    // Neither a gift without a banner animation nor an empty id queues anything.
    QCOMPARE(banners->queueSize(), 0);
    // The second user id contains markup. The banner text is itself rich text with a font tag, so
    // an unescaped name would be read as formatting instead of being shown as typed.
    chatWindow()->playGiftBanner(banner, QStringLiteral("19998"), QStringLiteral("<i>19999</i>"));
    QCOMPARE(banners->queueSize(), 1);
    const ScrollBannerItem item = banners->queueSnapshot().first();
    QVERIFY(item.text.startsWith(QStringLiteral("<font color=#fff>全服广播：19998")));
    QVERIFY(item.text.contains(QStringLiteral("&lt;i&gt;19999&lt;/i&gt;")));
    QCOMPARE(item.textRect, QRect(80, 45, 220, 20));
}

// The moc include after this line is needed because a class with Q_OBJECT is defined in a source
// file; without it the meta-object code would not be linked.
CV_TEST_MAIN(TstChatWindow)
#include "tst_chatwindow.moc"
