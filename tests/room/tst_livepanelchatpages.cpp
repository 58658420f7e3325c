/*
 * Drives the room window's chat pages in a web engine against a local server and checks both
 * directions of traffic. Lines enter through the panel's insert and history methods, wait in a
 * view until its page is ready, and are then read back from the rendered page by script. Page
 * actions go the other way, as real clicks or as JSON handed to the panel's handlers, and are
 * judged by signals, log lines, popups and server requests. One session and one window are shared
 * by the test functions to save start-up time, so init() restores settings and cleanup() either
 * empties the pages or ends the session. A function that spoils the window must therefore be named
 * in those two lists.
 */
#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "PanelTestScope.h"
#include "VChatList.h"
#include "VChatPage.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "VLiveMgr.h"
#include "VLivePageActions.h"
#include "VLivePanel.h"
#include "voteMenu.h"
#include "VPublicConfigMgr.h"
#include "vSignalsMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "VWebActionTable.h"
#include "vWebLobby.h"
#include "WebEngineTestMain.h"
#include "WebPageScript.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {
// Upper bound for one polling wait, in milliseconds. The QTRY macros return as soon as their
// condition holds, so the full 30 seconds pass only when a check is about to fail.
constexpr int kWaitMs = 30000;

// Hands a script's value back as a return value, so it can stand directly inside a comparison.
// Callers wait for pageReady() first, because a script sent to a loading page may not be answered
// in time.
QVariant evaluate(vWebLobby* view, const QString& script)
{
    return evaluateInPage(view->page(), script);
}

// textContent joins the text of all lines with no separator and no tags. Two chat lines therefore
// read like "b：olderb：newer", and markup that was shown as text appears here exactly as the user
// typed it.
QString linesText(vWebLobby* view)
{
    return evaluate(view, QStringLiteral("document.getElementById('lines').textContent")).toString();
}

// Text that is not JSON, or whose root is an array, gives an empty object, so a later lookup
// yields a default value and the comparison fails instead of the helper.
QJsonObject jsonOf(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}
} // namespace

namespace {
// The window's own entry would ask before switching rooms; these tests look
// at the request a page action makes.
void detachEntry(VLivePanel& panel)
{
    // Cuts only the link to this panel's slot. A QSignalSpy on the same signal keeps counting,
    // which is how a test sees the request without a room switch being run. The signature text
    // must match the one in attachEntry().
    QObject::disconnect(VLiveMgr::getInstance(), SIGNAL(sigEnterRoomByPanel(stEnterRoom)), &panel,
                        SLOT(sltEnterRoomByPanel(stEnterRoom)));
}

// The entry as the window wires it.
void attachEntry(VLivePanel& panel)
{
    // resetWindow() calls this after functions that did not detach as well. Without
    // UniqueConnection these calls would pile up connections, and one request would run the slot
    // several times.
    QObject::connect(VLiveMgr::getInstance(), SIGNAL(sigEnterRoomByPanel(stEnterRoom)), &panel,
                     SLOT(sltEnterRoomByPanel(stEnterRoom)), Qt::UniqueConnection);
}
} // namespace

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// each data row as well as around each plain function. Functions that share the window rely on the
// previous cleanup() for empty pages: several of them take the first control on the page or count
// all its lines.
class TstLivePanelChatPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pageAddress_data();
    void pageAddress();
    void loadersFillTheViews();
    void userTextShowsAsText();
    void giftAndStampLines();
    void cloakedUsersShowNoNameOrPicture_data();
    void cloakedUsersShowNoNameOrPicture();
    void pageClicksComeBack();
    void freezeFrameLineOpensItsPage();
    void publicActions_data();
    void publicActions();
    void webPublicActions();
    void webPublicCardAndNoble_data();
    void webPublicCardAndNoble();
    void voteLineOpensTheMenu();
    void refusedFields_data();
    void refusedFields();
    void popupActions_data();
    void popupActions();
    void lineUrls_data();
    void lineUrls();
    void lineUrlsFollowTheServers();
    void hundredMessagesRouted();
    void earlierLinesGoAboveTheShownOnes();
    void activityFacesMatchExactly();
    void bannerClickIsTracked();

private:
    // Ends in a slash because page paths are appended directly. The chat page's own path begins
    // with "h5/" too, so with this base it is requested as /h5/h5/csxChatList/index.html.
    QString h5() const { return m_server.httpBase() + QStringLiteral("/h5/"); }
    // The room window, made when a function first asks for it and kept
    // across the functions while they pass.
    VLivePanel& roomWindow();
    // May be called with no window and no session. init() does so when it starts from nothing.
    void endSession();
    // Puts back what the last function changed in the window.
    void resetWindow();

    PanelTestScope m_scope;
    // True only after m_scope was entered successfully; it decides whether endSession() has a
    // scope to leave.
    bool m_up = false;
    std::unique_ptr<VLivePanel> m_panel;
    // On the test's thread: it lives across the resets of the shared instances.
    VDevServer m_server { VDevServer::SameThread };
};

void TstLivePanelChatPages::initTestCase()
{
    VLiveMgr::install();
    // The server must be up before init() runs, since the addresses written there are built from
    // httpBase().
    QVERIFY(m_server.start(0));
}

void TstLivePanelChatPages::init()
{
    // Windows of their own: loadersFillTheViews looks at what a new window
    // loads; a popupActions row counts the popups it makes, each made once
    // per window; hundredMessagesRouted makes its window without an H5 server;
    // earlierLinesGoAboveTheShownOnes sends its lines while the chat page
    // loads for the first time.
    if (runningOneOf(
            { "loadersFillTheViews", "popupActions", "hundredMessagesRouted", "earlierLinesGoAboveTheShownOnes" }))
        endSession();
    // Entered for the first function and again after any endSession(). If entering fails, m_up
    // stays false, so cleanup() does not leave a scope that was not entered and the next init()
    // tries again.
    if (!m_up) {
        endSession();
        QVERIFY(m_scope.enter(QStringLiteral("10001")));
        m_up = true;
    }
    // Written before every function and data row, not once per session, because several functions
    // point these keys at made-up hosts or clear them.
    VGlobalConfig* cfg = VGlobalConfig::getInstance();
    // The two keys have different uses: H5WebServer is where the pages are loaded from, H5Server
    // is the address passed to the page in its query. pageAddress() gives them different hosts to
    // tell them apart.
    cfg->setConfig(QStringLiteral("H5WebServer"), h5());
    cfg->setConfig(QStringLiteral("H5Server"), h5());
    cfg->setConfig(QStringLiteral("ImageResServer"), m_server.httpBase() + QStringLiteral("/res/"));
    cfg->setConfig(QStringLiteral("appVersion"), QStringLiteral("1.2.3"));
    cfg->setConfig(QStringLiteral("TrackServer"), m_server.httpBase() + QStringLiteral("/track"));
    // Takes back the room number that voteLineOpensTheMenu() sets.
    cfg->setConfig(QStringLiteral("roomId"), QString());
}

void TstLivePanelChatPages::cleanup()
{
    // hundredMessagesRouted leaves a window whose views never load,
    // voteLineOpensTheMenu one that went live.
    if (QTest::currentTestFailed() || runningOneOf({ "hundredMessagesRouted", "voteLineOpensTheMenu" })) {
        endSession();
        return;
    }
    resetWindow();
}

void TstLivePanelChatPages::cleanupTestCase()
{
    // Without this the members would be destroyed in reverse order, and m_server, declared last,
    // would be gone while the window still had pages loaded from it.
    endSession();
}

VLivePanel& TstLivePanelChatPages::roomWindow()
{
    // Made on demand for two reasons: functions that test only static helpers need no window, and
    // hundredMessagesRouted() must change a setting before the window exists.
    if (!m_panel)
        m_panel = std::make_unique<VLivePanel>();
    return *m_panel;
}

void TstLivePanelChatPages::endSession()
{
    // The window goes first, while the session it was made in still stands. Leaving the scope
    // before this would have the window destroyed outside its session.
    m_panel.reset();
    if (m_up)
        m_scope.leave();
    m_up = false;
}

void TstLivePanelChatPages::resetWindow()
{
    // Functions such as pageAddress() or lineUrls() may run without a window having been made, and
    // then there is nothing to put back.
    if (!m_panel)
        return;
    // Functions that only look at an entry request detach the slot and do not attach it again
    // themselves, so it happens here for all of them.
    attachEntry(*m_panel);
    // Empty pages, as a new window's.
    m_panel->clearWebPublic();
    m_panel->clearPublicChat();
}

void TstLivePanelChatPages::pageAddress_data()
{
    QTest::addColumn<QString>("h5Server");
    QTest::addColumn<QString>("sent");
    QTest::newRow("trailing slash") << "https://h5.test/"
                                    << "https://h5.test";
    QTest::newRow("two slashes lose one") << "https://h5.test//"
                                          << "https://h5.test/";
    QTest::newRow("no slash") << "https://h5.test"
                              << "https://h5.test";
}

// Query items in order, the chat list's fragment after them.
void TstLivePanelChatPages::pageAddress()
{
    QFETCH(QString, h5Server);
    QFETCH(QString, sent);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("https://web.test/"));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5Server"), h5Server);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("https://img.test/"));
    // Only h5Server loses its slash; LOGO_SERVER_ROOT keeps the one from ImageResServer. The
    // version comes from the appVersion written in init(), and the user id is the one the session
    // was entered with.
    const QString query
        = QStringLiteral("?h5Server=%1&LOGO_SERVER_ROOT=https://img.test/&version=1.2.3&userId=10001").arg(sent);
    // True asks for the chat list's address, which ends in "#/"; false gives the same address with
    // no fragment. The fragment has to follow the query, or the page would receive the query items
    // as part of the fragment.
    QCOMPARE(VChatPage::pageUrl(true).toString(),
             QStringLiteral("https://web.test/h5/csxChatList/index.html") + query + QStringLiteral("#/"));
    QCOMPARE(VChatPage::pageUrl(false).toString(),
             QStringLiteral("https://web.test/h5/csxChatList/index.html") + query);
}

void TstLivePanelChatPages::loadersFillTheViews()
{
    VLivePanel& panel = roomWindow();
    VChatList* chat = panel.findChild<VChatList*>(QStringLiteral("widget_liveRoomChat"));
    QVERIFY(chat && chat->publicChatWeb() && chat->privateChatWeb());
    QCOMPARE(chat->publicChatWeb()->objectName(), QStringLiteral("chat_web_public"));
    auto* webPublic = panel.findChild<vWebLobby*>(QStringLiteral("web_public"));
    QVERIFY(webPublic);
    // No load is asked for here: making the window is enough for web_public. Only the path is
    // compared, since the host and port belong to the running server.
    QTRY_COMPARE_WITH_TIMEOUT(webPublic->url().path(), QStringLiteral("/h5/h5/csxChatList/index.html"), kWaitMs);
    QVERIFY(!webPublic->url().hasFragment());

    // Opened after the window is made, so that the single log line counted below comes from the
    // explicit loadChatWeb() call.
    CvLogCapture log;
    panel.loadChatWeb();
    // One call loads both chat views. Each address is read only after its page is ready, because a
    // view that is still loading may report an older address.
    for (vWebLobby* view : { chat->publicChatWeb(), chat->privateChatWeb() }) {
        QTRY_VERIFY_WITH_TIMEOUT(view->pageReady(), kWaitMs);
        QCOMPARE(view->url().fragment(), QStringLiteral("/"));
        QCOMPARE(QUrlQuery(view->url()).queryItemValue(QStringLiteral("userId")), QStringLiteral("10001"));
    }
    const QStringList logged = log.joined().split(QLatin1Char('\n')).filter(QStringLiteral("VLivePanel::loadChatWeb"));
    // One line for two loaded views. It must name the page's path but contain no "?", which keeps
    // the query, and with it the user id, out of the log.
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged.first().contains(QStringLiteral("/h5/h5/csxChatList/index.html")), qPrintable(logged.first()));
    QVERIFY2(!logged.first().contains(QLatin1Char('?')), qPrintable(logged.first()));
}

// Names and texts of users reach the page as text, never as markup.
void TstLivePanelChatPages::userTextShowsAsText()
{
    // The record has to be in the manager before the invitation line is asked for, because the
    // panel is given only the id and finds the name by it. The remark holds a tag and an entity:
    // parsed as HTML, the tag would vanish and "&amp;" would shrink to "&".
    auto friendInfo = QSharedPointer<vUserInfo>::create(QStringLiteral("30001"));
    friendInfo->setFriendRemark(QStringLiteral("<b>y</b>&amp;"));
    vUserInfoManager::getInstance()->addUserInfo(friendInfo);

    VLivePanel& panel = roomWindow();
    auto* webPublic = panel.findChild<vWebLobby*>(QStringLiteral("web_public"));
    // Sent without waiting for the page; the view holds the lines until the page is ready and then
    // delivers them.
    panel.insertWebPublic(QJsonObject { { QStringLiteral("type"), 4 },
                                        { QStringLiteral("fromName"), QStringLiteral("<b>x</b>") },
                                        { QStringLiteral("toName"), QStringLiteral("<img src=x onerror=alert(1)>") },
                                        { QStringLiteral("stampName"), QStringLiteral("s") } });
    panel.sltShowInvitationFriendToRoom(QStringLiteral("30001"));
    panel.sltShowInvitationFriendToRoom(QStringLiteral("39999")); // no record: nothing
    QTRY_VERIFY_WITH_TIMEOUT(webPublic->pageReady(), kWaitMs);
    // The invitation is the last line sent, so once its text shows, the stamp line before it is on
    // the page too.
    QTRY_VERIFY_WITH_TIMEOUT(linesText(webPublic).contains(QStringLiteral("进入直播间")), kWaitMs);
    const QString shown = linesText(webPublic);
    QVERIFY2(shown.contains(QStringLiteral("<b>x</b>")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("<img src=x onerror=alert(1)>")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("你邀请了<b>y</b>&amp;进入直播间")), qPrintable(shown));
    // Text alone cannot prove the absence of markup, so the elements are counted as well. A name
    // taken as HTML would add a b or img element below #lines.
    QCOMPARE(evaluate(webPublic, QStringLiteral("document.querySelectorAll('#lines b, #lines img').length")).toInt(),
             0);
    // Two lines from three calls: the stamp and the invitation of 30001. The friend without a
    // record must not leave even an empty line.
    QCOMPARE(evaluate(webPublic, QStringLiteral("document.querySelectorAll('#lines .line').length")).toInt(), 2);
    // The client's colour survives the rebuild.
    QCOMPARE(
        evaluate(webPublic, QStringLiteral("document.querySelector('#lines .line span span').style.color")).toString(),
        QStringLiteral("rgb(255, 156, 0)"));

    // The clearing reaches a loaded page asynchronously, so the empty text is waited for, not read
    // at once.
    panel.clearWebPublic();
    QTRY_COMPARE_WITH_TIMEOUT(linesText(webPublic), QString(), kWaitMs);
}

// A gift line counts every gift of the groups and names no anonymous sender;
// a stamp line gives its minutes; a rain line shows its message and button.
void TstLivePanelChatPages::giftAndStampLines()
{
    VLivePanel& panel = roomWindow();
    auto* webPublic = panel.findChild<vWebLobby*>(QStringLiteral("web_public"));
    // The sender's real name is in the line even when anonymous is true. The test can then tell a
    // name that was hidden from one that was never supplied.
    const auto line = [](const QString& from, bool anonymous, int giftNum, int groupNum) {
        return QJsonObject { { QStringLiteral("type"), 2 },
                             { QStringLiteral("fromInfo"),
                               QJsonObject { { QStringLiteral("nickName"), from },
                                             { QStringLiteral("userId"), QStringLiteral("20001") },
                                             { QStringLiteral("anonymous"), anonymous } } },
                             { QStringLiteral("toInfo"),
                               QJsonObject { { QStringLiteral("nickName"), QStringLiteral("主播") },
                                             { QStringLiteral("userId"), QStringLiteral("10002") } } },
                             { QStringLiteral("giftName"), QStringLiteral("棒棒糖") },
                             { QStringLiteral("giftNum"), giftNum },
                             { QStringLiteral("groupNum"), groupNum } };
    };
    // The number shown is giftNum times groupNum: 1 gift in 10 groups reads x10, and 2 gifts in 1
    // group read x2. The second line is anonymous, so its sender shows as 神秘人.
    panel.insertWebPublic(line(QStringLiteral("小明"), false, 1, 10));
    panel.insertWebPublic(line(QStringLiteral("小红"), true, 2, 1));
    panel.insertWebPublic(QJsonObject { { QStringLiteral("type"), 4 },
                                        { QStringLiteral("fromName"), QStringLiteral("你") },
                                        { QStringLiteral("toName"), QStringLiteral("主播") },
                                        { QStringLiteral("stampName"), QStringLiteral("小可爱") },
                                        { QStringLiteral("duration"), 30 } });
    // Sent last on purpose: waiting for its message below also guarantees that the two gift lines
    // and the stamp line are there.
    panel.insertWebPublic(QJsonObject { { QStringLiteral("type"), 26 },
                                        { QStringLiteral("rainId"), QStringLiteral("R1") },
                                        { QStringLiteral("rainMessage"), QStringLiteral("红包雨来了") },
                                        { QStringLiteral("half"), true } });
    QTRY_VERIFY_WITH_TIMEOUT(webPublic->pageReady(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(linesText(webPublic).contains(QStringLiteral("红包雨来了")), kWaitMs);
    const QString shown = linesText(webPublic);
    QVERIFY2(shown.contains(QStringLiteral("小明 送给 主播 棒棒糖 x10")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("神秘人 送给 主播 棒棒糖 x2")), qPrintable(shown));
    // Searches the whole page, not one line, so it also depends on earlier lines with this name
    // having been cleared.
    QVERIFY2(!shown.contains(QStringLiteral("小红")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("你 给 主播 盖章 小可爱 30分钟")), qPrintable(shown));
    // The rain line's page size is the award page's business, not the reader's.
    QVERIFY2(shown.contains(QStringLiteral("红包雨来了查看奖励")), qPrintable(shown));
}

void TstLivePanelChatPages::cloakedUsersShowNoNameOrPicture_data()
{
    QTest::addColumn<QString>("via"); // "web", "chat" or "earlier" (the room's history)
    QTest::addColumn<QJsonObject>("line");
    QTest::addColumn<QString>("shown");
    // The real name and a noble level travel with the cloak flag, so a line that ignored the flag
    // would show them and fail the row.
    const QJsonObject cloaked { { "userId", "10010" }, { "nickName", "小红" }, { "cloak", true }, { "nobleLevel", 3 } };
    const QJsonObject anchor { { "userId", "10002" }, { "nickName", "主播" }, { "cloak", false } };
    const auto gift = [](const QJsonObject& from, const QJsonObject& to) {
        return QJsonObject {
            { "type", 2 }, { "fromInfo", from }, { "toInfo", to }, { "giftName", "棒棒糖" }, { "giftNum", 1 }
        };
    };
    // With both flags set the cloak decides: the sender is shown as the cloaked user and not as
    // 神秘人, the name for a merely anonymous one.
    QJsonObject anonymous = cloaked;
    anonymous.insert("anonymous", true);
    // History lines carry insertHead, which puts them above what is already shown. The cloak has
    // to hold on this path as well as for live lines.
    QJsonObject earlierGift = gift(cloaked, anchor);
    earlierGift.insert("insertHead", true);
    const QString cloakName = QStringLiteral("身披勇士斗篷的用户");
    QTest::newRow("gift of a cloaked sender") << "web" << gift(cloaked, anchor) << cloakName + " 送给 主播";
    QTest::newRow("gift to a cloaked receiver") << "web" << gift(anchor, cloaked) << "主播 送给 " + cloakName;
    QTest::newRow("cloaked and anonymous: the cloak") << "web" << gift(anonymous, anchor) << cloakName + " 送给 主播";
    QTest::newRow("earlier gift of a cloaked sender") << "earlier" << earlierGift << cloakName + " 送给 主播";
    const QJsonObject chat { { "type", 10 },    { "userId", "10010" }, { "userName", "小红" },
                             { "cloak", true }, { "nobleLevel", 3 },   { "text", "嗨" } };
    QTest::newRow("chat line") << "chat" << chat << cloakName + "：嗨";
    // A history chat line names its sender in "author", where a live one uses "userName". Both
    // keys need the same hiding.
    const QJsonObject earlierChat { { "type", 10 },   { "userId", "10010" },  { "author", "小红" }, { "cloak", true },
                                    { "text", "早" }, { "insertHead", true }, { "nobleLevel", 3 } };
    QTest::newRow("earlier chat line") << "earlier" << earlierChat << cloakName + "：早";
    // Entry lines show a cloaked user as 神秘人, not by the longer cloak text used in gifts and chat.
    QTest::newRow("entry line") << "web"
                                << QJsonObject { { "type", 9 },
                                                 { "userId", "10010" },
                                                 { "userName", "小红" },
                                                 { "cloak", true },
                                                 { "nobleLevel", 3 } }
                                << "神秘人 进入直播间";
    // This line type flags the cloak as "isCloak" where the others use "cloak". A check of only
    // one key would let the name through here.
    QTest::newRow("prank choice") << "earlier"
                                  << QJsonObject { { "type", 24 },
                                                   { "userId", "10010" },
                                                   { "userName", "小红" },
                                                   { "isCloak", true },
                                                   { "content", "唱歌" } }
                                  << "神秘人 选择了整蛊：唱歌";
}

// A user who wears the warrior cloak shows neither name nor avatar nor noble
// tag in any line, whatever else the line names.
void TstLivePanelChatPages::cloakedUsersShowNoNameOrPicture()
{
    QFETCH(QString, via);
    QFETCH(QJsonObject, line);
    QFETCH(QString, shown);
    VLivePanel& panel = roomWindow();
    // Lies below the ImageResServer set in init(), so the address check leaves it in the line. A
    // picture on another host would be emptied there, and its absence would say nothing about the
    // cloak.
    const QString avatar = m_server.httpBase() + QStringLiteral("/res/app/logo/user/randomFemale/F007");
    line.insert(QStringLiteral("logoUrl"), avatar);
    // Type 10 lines are shown in the public chat view and the other rows' lines in web_public, so
    // the type decides which page is read.
    const bool chatLine = line.value(QStringLiteral("type")).toInt() == 10;
    VChatList* chat = panel.findChild<VChatList*>(QStringLiteral("widget_liveRoomChat"));
    vWebLobby* view = chatLine ? chat->publicChatWeb() : panel.findChild<vWebLobby*>(QStringLiteral("web_public"));
    // The page stays loaded from row to row, so only the first chat row, or one after a new
    // window, has to load it.
    if (chatLine && !view->pageReady())
        panel.loadChatWeb();
    // The panel has a separate way in for each source. sltAddHundredMsg() picks the view from the
    // line's type by itself, while the two insert methods name their view.
    if (via == QLatin1String("web"))
        panel.insertWebPublic(line);
    else if (via == QLatin1String("chat"))
        panel.insertPublicChat(line);
    else
        panel.sltAddHundredMsg(line);
    QTRY_VERIFY_WITH_TIMEOUT(view->pageReady(), kWaitMs);
    // The expected text is awaited before anything is checked for absence; on a page that has not
    // drawn the line yet, the three checks below would pass without proving anything.
    QTRY_VERIFY_WITH_TIMEOUT(linesText(view).contains(shown), kWaitMs);
    const QString text = linesText(view);
    QVERIFY2(!text.contains(QStringLiteral("小红")), qPrintable(text));
    // The tag that nobleLevel 3 would produce if the level were shown.
    QVERIFY2(!text.contains(QStringLiteral("贵3")), qPrintable(text));
    QCOMPARE(evaluate(view, QStringLiteral("document.querySelectorAll('#lines img[src*=\"F007\"]').length")).toInt(),
             0);
}

// A click on the page comes back as the action of its line.
void TstLivePanelChatPages::pageClicksComeBack()
{
    VLivePanel& panel = roomWindow();
    VChatList* chat = panel.findChild<VChatList*>(QStringLiteral("widget_liveRoomChat"));
    vWebLobby* view = chat->publicChatWeb();
    // Both spies exist before the click, because they record only what is emitted after they are
    // made. The first catches the page's raw message, the second the request the panel derives
    // from it.
    QSignalSpy page(view, &vWebLobby::sigReceiveFromWebPage);
    QSignalSpy entries(VLiveMgr::getInstance(), &VLiveMgr::sigEnterRoomByPanel);
    detachEntry(panel); // the request is checked here, not run
    panel.loadChatWeb();
    panel.insertPublicChat(QJsonObject { { QStringLiteral("type"), 20 },
                                         { QStringLiteral("roomId"), QStringLiteral("20001") },
                                         { QStringLiteral("templateId"), QStringLiteral("95") },
                                         { QStringLiteral("nickName"), QStringLiteral("n") } });
    // A script asked while the page loads may go unanswered for seconds.
    QTRY_VERIFY_WITH_TIMEOUT(view->pageReady(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(linesText(view).contains(QStringLiteral("去看看")), kWaitMs);
    // Takes the first control on the page. That is this test's line only because the page was
    // empty before it.
    view->page()->runJavaScript(QStringLiteral("document.querySelector('#lines .act').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(entries.count(), 1, kWaitMs);
    // The line goes in as type 20 and its click comes back as publicAction 21. The templateId
    // travels as the text "95" and ends as the number 95 in the entry's source.
    QCOMPARE(jsonOf(page.last().at(0).toString()).value(QStringLiteral("publicAction")).toInt(), 21);
    const auto entry = entries.first().at(0).value<stEnterRoom>();
    QCOMPARE(entry.roomId, QStringLiteral("20001"));
    QCOMPARE(entry.source, 95);
    QVERIFY(entry.bConfirmLeave);
}

// The true-love freeze frame's line links to its page.
void TstLivePanelChatPages::freezeFrameLineOpensItsPage()
{
    registerLivePageActions();
    VLivePanel& panel = roomWindow();
    VChatList* chat = panel.findChild<VChatList*>(QStringLiteral("widget_liveRoomChat"));
    vWebLobby* view = chat->publicChatWeb();
    QSignalSpy opened(VLiveMgr::getInstance(), &VLiveMgr::sigOpenBrowser);
    // The line goes to a page that listens: one an earlier test loaded, or a new one.
    if (!view->pageReady())
        panel.loadChatWeb();
    QTRY_VERIFY_WITH_TIMEOUT(view->pageReady(), kWaitMs);
    // Built on the current H5WebServer because addresses in a line are checked against our
    // servers. A link to another host would be emptied before the page received it, and the click
    // would open nothing.
    const QString url = VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"))
        + QStringLiteral("capture/index.html?from=pc&receiverId=10003");
    panel.insertPublicChat(QJsonObject { { QStringLiteral("type"), 39 },
                                         { QStringLiteral("userName"), QStringLiteral("简单") },
                                         { QStringLiteral("scale"), QStringLiteral("1") },
                                         { QStringLiteral("url"), url } });
    QTRY_VERIFY_WITH_TIMEOUT(linesText(view).contains(QStringLiteral("真爱定格")), kWaitMs);
    // The newest line's control.
    view->page()->runJavaScript(
        QStringLiteral("var acts = document.querySelectorAll('#lines .act'); acts[acts.length - 1].click()"));
    QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, kWaitMs);
    // The address must arrive unchanged, its query included. The flag is true for this link,
    // unlike the banner click in bannerClickIsTracked(), which gives false.
    QCOMPARE(opened.first().at(0).toString(), url);
    QVERIFY(opened.first().at(1).toBool());
}

void TstLivePanelChatPages::publicActions_data()
{
    QTest::addColumn<QString>("text");
    // An empty text differs from "-": it means that an entry is requested with no room named,
    // while "-" means that no request is made at all.
    QTest::addColumn<QString>("roomId"); // "-": no room entry
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("openUrl"); // below "H5WebServer" unless absolute
    QTest::addColumn<QString>("toast");

    QTest::newRow("8 enters") << R"j({"publicAction":8,"roomId":"20001"})j"
                              << "20001" << 0 << ""
                              << "";
    // An id that is present but malformed stops the action. An absent id, in the next row, still
    // produces a request.
    QTest::newRow("8 malformed id") << R"j({"publicAction":8,"roomId":"1 OR 1=1"})j"
                                    << "-" << 0 << ""
                                    << "";
    // The entry itself says that no room was named.
    QTest::newRow("8 without id") << R"j({"publicAction":8})j"
                                  << "" << 0 << ""
                                  << "";
    // The action must be a JSON number. The text "8", an array around it or a bare 8 is ignored
    // without a message.
    QTest::newRow("action as text") << R"j({"publicAction":"8","roomId":"20001"})j"
                                    << "-" << 0 << ""
                                    << "";
    QTest::newRow("not an object") << R"j([8])j"
                                   << "-" << 0 << ""
                                   << "";
    QTest::newRow("not json") << "8"
                              << "-" << 0 << ""
                              << "";
    QTest::newRow("unknown action") << R"j({"publicAction":99,"roomId":"20001"})j"
                                    << "-" << 0 << ""
                                    << "";
    QTest::newRow("21 source") << R"j({"publicAction":21,"roomId":"20001","templateId":"94"})j"
                               << "20001" << 94 << ""
                               << "";
    // A source that cannot be read falls back to 0 and does not stop the entry: "94" gives 94,
    // "9x" gives 0.
    QTest::newRow("21 source not a number") << R"j({"publicAction":21,"roomId":"20001","templateId":"9x"})j"
                                            << "20001" << 0 << ""
                                            << "";
    QTest::newRow("21 without id") << R"j({"publicAction":21,"templateId":"94"})j"
                                   << "" << 94 << ""
                                   << "";
    // A relative page address is placed below H5WebServer, so the entry carries h5() followed by
    // "room/act.html?a=1".
    QTest::newRow("28 own page") << R"j({"publicAction":28,"roomId":"20001","webUrl":"room/act.html?a=1"})j"
                                 << "20001" << 0 << "room/act.html?a=1"
                                 << "";
    QTest::newRow("28 no room") << R"j({"publicAction":28,"webUrl":""})j"
                                << "" << 0 << ""
                                << "";
    // A page address on another host is left out of the entry, but the room is still entered. The
    // script and scheme-relative rows below expect the same.
    QTest::newRow("28 other site") << R"j({"publicAction":28,"roomId":"20001","webUrl":"https://evil.test/x"})j"
                                   << "20001" << 0 << ""
                                   << "";
    QTest::newRow("28 script") << R"j({"publicAction":28,"roomId":"20001","webUrl":"javascript:alert(1)"})j"
                               << "20001" << 0 << ""
                               << "";
    // Has no scheme and could pass for a relative path, yet a browser reads what follows "//" as a
    // host name.
    QTest::newRow("28 scheme-relative") << R"j({"publicAction":28,"roomId":"20001","webUrl":"//evil.test/x"})j"
                                        << "20001" << 0 << ""
                                        << "";
    // Either field is enough for the refusal: here the level is 100 while the id is an ordinary 3,
    // and in the next row the id alone is 100.
    QTest::newRow("2 super nova level") << R"j({"publicAction":2,"nobleId":"3","nobleLevel":100})j"
                                        << "-" << 0 << ""
                                        << "超新星为特殊贵族，无法开通";
    QTest::newRow("2 super nova id") << R"j({"publicAction":2,"nobleId":"100"})j"
                                     << "-" << 0 << ""
                                     << "超新星为特殊贵族，无法开通";
    // Stops without a toast in the public chat. The same message sent by web_public asks for the
    // noble window, as webPublicCardAndNoble() shows.
    QTest::newRow("2 level out of range") << R"j({"publicAction":2,"nobleLevel":5000})j"
                                          << "-" << 0 << ""
                                          << "";
    // Votes count as off because no configuration row turns them on here; voteLineOpensTheMenu()
    // loads one that does.
    QTest::newRow("17 votes off") << R"j({"publicAction":17,"voteType":1})j"
                                  << "-" << 0 << ""
                                  << "未开启房间投票";
}

void TstLivePanelChatPages::publicActions()
{
    QFETCH(QString, text);
    QFETCH(QString, roomId);
    QFETCH(int, source);
    QFETCH(QString, openUrl);
    QFETCH(QString, toast);
    VLivePanel& panel = roomWindow();
    QSignalSpy entries(VLiveMgr::getInstance(), &VLiveMgr::sigEnterRoomByPanel);
    detachEntry(panel); // the request is checked here, not run
    QSignalSpy liveToasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    QSignalSpy toasts(VLiveMgr::getInstance(), &VLiveMgr::sigShowToast);
    panel.onPublicChatWebAction(text);

    // Read without waiting: the handler emits its signals before it returns, so a missing request
    // is already certain at this point.
    QCOMPARE(entries.count(), roomId == QLatin1String("-") ? 0 : 1);
    if (!entries.isEmpty()) {
        const auto entry = entries.first().at(0).value<stEnterRoom>();
        QCOMPARE(entry.roomId, roomId);
        QCOMPARE(entry.source, source);
        QVERIFY(entry.bConfirmLeave);
        QCOMPARE(entry.webUrl, openUrl.isEmpty() ? QString() : h5() + openUrl);
    }
    // A toast may be raised on either signal, so both are collected. With no toast expected the
    // list must be empty, which also catches a message no row foresaw.
    QStringList shown;
    for (const auto& args : liveToasts)
        shown << args.at(0).toString();
    for (const auto& args : toasts)
        shown << args.at(0).toString();
    shown.removeDuplicates(); // the room relays the hub's toast to the live manager's
    QCOMPARE(shown, toast.isEmpty() ? QStringList() : QStringList { toast });
}

void TstLivePanelChatPages::webPublicActions()
{
    VLivePanel& panel = roomWindow();
    QSignalSpy liveToasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    QSignalSpy entries(VLiveMgr::getInstance(), &VLiveMgr::sigEnterRoomByPanel);
    detachEntry(panel); // the request is checked here, not run
    CvLogCapture log;
    // This page has its own handler, which takes fewer actions than the chat's. The noble refusal
    // gives the one toast, the room entry of action 8 is not taken, and the bad user id is logged
    // as ignored.
    panel.handleWebPublicMessage(QStringLiteral(R"j({"publicAction":2,"nobleId":"100"})j"));
    panel.handleWebPublicMessage(QStringLiteral(R"j({"publicAction":8,"roomId":"20001"})j"));
    panel.handleWebPublicMessage(QStringLiteral(R"j({"publicAction":1,"userId":"../x"})j"));
    QCOMPARE(liveToasts.count(), 1);
    QCOMPARE(entries.count(), 0);
    QVERIFY(log.joined().contains(QStringLiteral("VLivePanel::handleWebPublicMessage ignore by field")));
}

void TstLivePanelChatPages::webPublicCardAndNoble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("nobleAsked");
    // True when the message is to be logged as ignored because of a field. An empty or absent user
    // is neither refused nor acted on, while a path in the same field is refused.
    QTest::addColumn<bool>("refused");
    QTest::newRow("1 empty user") << R"j({"publicAction":1,"userId":""})j" << false << false;
    QTest::newRow("1 no user") << R"j({"publicAction":1})j" << false << false;
    QTest::newRow("1 path as user") << R"j({"publicAction":1,"userId":"../10001"})j" << false << true;
    // A level that is not a number counts as 0; any level opens the window.
    QTest::newRow("2 level as text") << R"j({"publicAction":2,"nobleId":"3","nobleLevel":"5"})j" << true << false;
    QTest::newRow("2 id not a number") << R"j({"publicAction":2,"nobleId":"x"})j" << true << false;
    QTest::newRow("2 level out of range") << R"j({"publicAction":2,"nobleLevel":5000})j" << true << false;
    QTest::newRow("2 negative id") << R"j({"publicAction":2,"nobleId":"-5"})j" << true << false;
}

void TstLivePanelChatPages::webPublicCardAndNoble()
{
    QFETCH(QString, text);
    QFETCH(bool, nobleAsked);
    QFETCH(bool, refused);
    VLivePanel& panel = roomWindow();
    // The noble window the page asks for: counted by its maker.
    int nobleWindows = 0;
    // Returning null lets the request be counted without a real window being built. The lambda
    // holds a reference to a local variable, so it must not stay registered after this function.
    vGlobalWidgetManager::getInstance()->setNobleMainWidgetMaker([&nobleWindows]() -> QWidget* {
        ++nobleWindows;
        return nullptr;
    });
    QSignalSpy liveToasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    CvLogCapture log;
    panel.handleWebPublicMessage(text);
    // Removed before the first check, since a failing QVERIFY returns at once and would leave the
    // maker with a dangling reference.
    vGlobalWidgetManager::getInstance()->setNobleMainWidgetMaker({});
    const QString logged = log.joined();
    QVERIFY2(logged.contains(QStringLiteral("handleWebPublicMessage ignore by field")) == refused, qPrintable(logged));
    // Asks whether the maker ran, not how often.
    QCOMPARE(nobleWindows > 0, nobleAsked);
    QCOMPARE(liveToasts.count(), 0);
}

// With room votes on, the chat's vote line opens the menu on the running vote
// (a started vote) or on the history; going live forgets the menu's throttle.
void TstLivePanelChatPages::voteLineOpensTheMenu()
{
    // Declared before the file object, so on return the file is destroyed first and the directory
    // can then be removed with its content.
    QTemporaryDir dir;
    QFile table(dir.filePath(QStringLiteral("PublicConfig.json")));
    QVERIFY(table.open(QIODevice::WriteOnly));
    // Row 304 with the value "1" turns room votes on; without it action 17 ends in the toast
    // expected by publicActions().
    table.write(R"j({"type":0,"name":"PublicConfig","version":1,"rows":[{"id":"304","value":"1"}]})j");
    // Closing writes out the buffered text. Loaded before this, the table could be read as an
    // empty file.
    table.close();
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(table.fileName()));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("880001"));
    VLivePanel& panel = roomWindow();
    voteMenu* menu = voteMenu::getInstance();
    panel.onPublicChatWebAction(QStringLiteral(R"j({"publicAction":17,"voteType":1})j"));
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->currentTab(), E_VoteTab_Voting);
    // Closed between the two actions so that the second isVisible() proves the second action
    // opened the menu. voteType 1 leads to the running vote's tab and 2 to the record tab.
    menu->close();
    panel.onPublicChatWebAction(QStringLiteral(R"j({"publicAction":17,"voteType":2})j"));
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->currentTab(), E_VoteTab_Record);
    menu->close();

    // Two requests in a row leave one pending, and that is checked first; otherwise the last check
    // would pass even if going live changed nothing.
    menu->requestVoteInfo();
    menu->requestVoteInfo();
    QVERIFY(menu->voteInfoPending());
    panel.sltSetPanelStatusInOpenLive(true, false);
    QVERIFY(!menu->voteInfoPending());
}

void TstLivePanelChatPages::refusedFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("action");
    QTest::newRow("1 path as user") << R"j({"publicAction":1,"userId":"../10001"})j" << 1;
    // The type of a field counts as well as its content: a user id must be text, so the number
    // 10001 is refused, and voteType in the last row must be a number, so "1" is refused.
    QTest::newRow("1 number as user") << R"j({"publicAction":1,"userId":10001})j" << 1;
    QTest::newRow("10 no envelope") << R"j({"publicAction":10,"activityId":"a1"})j" << 10;
    QTest::newRow("11 blank in id") << R"j({"publicAction":11,"activityId":"a 1"})j" << 11;
    QTest::newRow("14 no award") << R"j({"publicAction":14,"activityId":"a1"})j" << 14;
    QTest::newRow("18 slash in id") << R"j({"publicAction":18,"rainId":"x/y"})j" << 18;
    // The id is 65 letters long, so its length is the only thing wrong with it.
    QTest::newRow("22 id too long") << QStringLiteral(R"j({"publicAction":22,"targetId":"%1"})j").arg(QString(65, 'a'))
                                    << 22;
    QTest::newRow("17 vote type as text") << R"j({"publicAction":17,"voteType":"1"})j" << 17;
}

// A malformed field stops the action silently: no line, nothing asked.
void TstLivePanelChatPages::refusedFields()
{
    QFETCH(QString, text);
    QFETCH(int, action);
    VLivePanel& panel = roomWindow();
    QSignalSpy toasts(VLiveMgr::getInstance(), &VLiveMgr::sigShowToast);
    CvLogCapture log;
    panel.onPublicChatWebAction(text);
    const QString logged = log.joined();
    // The public chat handler gives up without writing its name to the log, unlike web_public's
    // handler, which logs the refusal.
    QVERIFY2(!logged.contains(QStringLiteral("onPublicChatWebAction")), qPrintable(QString::number(action) + logged));
    QVERIFY2(!logged.contains(QStringLiteral("requestResult")) && !logged.contains(QStringLiteral("requestHongBao"))
                 && !logged.contains(QStringLiteral("requestRain")),
             qPrintable(logged));
    // Covers the popups' requests, using the text the channel logs when it sends one. It is the
    // same pattern popupActions() counts, so a change of that log text would make this check pass
    // for nothing while popupActions() fails.
    for (const char* command : { "HeadLineCmd.getParticipateResultInfo", "ActivityCmd.getActivityAwardResultInfo",
                                 "RedPacketRainCmd.getRoomRedPacketRainResult" })
        QVERIFY2(!logged.contains(QStringLiteral("request %1 seq").arg(QLatin1String(command))), qPrintable(logged));
    QCOMPARE(toasts.count(), 0);
}

void TstLivePanelChatPages::popupActions_data()
{
    QTest::addColumn<QString>("text");
    // Also the switch for the expectations: a command means one popup and two requests, an empty
    // text means no popup and no request.
    QTest::addColumn<QString>("command"); // what the popup asks; "" no popup
    QTest::addColumn<QString>("popup");
    QTest::newRow("11 annual box, anew each time") << R"j({"publicAction":11,"activityId":"a1"})j"
                                                   << "RedPacketRainCmd.getRoomRedPacketRainResult"
                                                   << "vAnnualBoxResult";
    QTest::newRow("14 award list, made once") << R"j({"publicAction":14,"activityId":"a1","awardId":"w2"})j"
                                              << "ActivityCmd.getActivityAwardResultInfo"
                                              << "vBannerResuilt";
    QTest::newRow("22 headline, made once") << R"j({"publicAction":22,"targetId":"t3"})j"
                                            << "HeadLineCmd.getParticipateResultInfo"
                                            << "vHeadlineWebResult";
    QTest::newRow("22 without target") << R"j({"publicAction":22})j"
                                       << ""
                                       << "vHeadlineWebResult";
}

// Each result popup asks for its id; one popup of a kind stays.
void TstLivePanelChatPages::popupActions()
{
    QFETCH(QString, text);
    QFETCH(QString, command);
    QFETCH(QString, popup);
    VLivePanel& panel = roomWindow();
    // Some kinds are windows without a parent.
    const auto popups = [&] {
        // Goes through all widgets of the application because a search below the panel would miss
        // popups without a parent. The class name must match exactly, so a subclass is not
        // counted.
        int count = 0;
        for (QWidget* widget : QApplication::allWidgets())
            count += QLatin1String(widget->metaObject()->className()) == popup ? 1 : 0;
        return count;
    };
    const int before = popups();
    CvLogCapture log;
    panel.onPublicChatWebAction(text);
    panel.onPublicChatWebAction(text);
    // The annual box is made anew by the second action, and the old one goes through a deferred
    // delete. These events are not handled by a plain call sequence, so they are sent here;
    // otherwise two boxes would still be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(popups() - before, command.isEmpty() ? 0 : 1);
    // The requests as the channel sends them (this window has no server).
    const auto asked = [&log](const QString& name) {
        return log.joined().split(QLatin1Char('\n')).filter(QStringLiteral("request %1 seq").arg(name)).size();
    };
    // Both actions must ask the server although only one popup remains, so reusing a popup may not
    // skip the request.
    if (command.isEmpty())
        QCOMPARE(asked(QStringLiteral("HeadLineCmd.getParticipateResultInfo")), 0);
    else
        QTRY_COMPARE_WITH_TIMEOUT(asked(command), 2, kWaitMs);
}

void TstLivePanelChatPages::lineUrls_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("kept");
    // Lies below the image server that lineUrls() sets. The page server there is another host, so
    // a row can show which of the two a key is checked against.
    const QString res = QStringLiteral("http://img.test/res/");
    QTest::newRow("bubble on image server") << "bubbleUrl" << res + "b.png" << true;
    QTest::newRow("bubble elsewhere") << "bubbleUrl"
                                      << "http://evil.test/b.png" << false;
    // Kept although the setting says http and has the path /res/: the host decides, and both web
    // schemes are accepted.
    QTest::newRow("https image server") << "giftUrl"
                                        << "https://img.test/g.png" << true;
    QTest::newRow("script address") << "logoUrl"
                                    << "javascript:alert(1)" << false;
    QTest::newRow("file address") << "headStampUrl"
                                  << "file:///etc/passwd" << false;
    QTest::newRow("scheme-relative") << "medalIcon"
                                     << "//evil.test/m.png" << false;
    // An address with no host is left as it is, since it cannot lead to another server.
    QTest::newRow("relative path") << "broUrl"
                                   << "app/images/bro.png" << true;
    // This key may hold an address or a plain kind. Only an address is checked, so the word
    // "lianghao" in the next row passes.
    QTest::newRow("pretty-number badge") << "cuteType"
                                         << "http://evil.test/c.png" << false;
    QTest::newRow("pretty-number kind") << "cuteType"
                                        << "lianghao" << true;
    QTest::newRow("H5 page link") << "awardedH5Url"
                                  << "https://web.test/a.html" << true;
    // Page links are held to the page server. The image server, good enough for pictures, is
    // refused for them.
    QTest::newRow("page link on image server") << "webUrl" << res + "a.html" << false;
    // Free text is not an address field, so links in it stay. The name in the next row stays too,
    // although "a:b" has the form of a scheme and a path.
    QTest::newRow("text keeps addresses") << "text"
                                          << "see http://evil.test/" << true;
    QTest::newRow("name keeps colons") << "nickName"
                                       << "a:b" << true;
}

// Addresses a line carries are http(s) on our servers, in nested objects too.
void TstLivePanelChatPages::lineUrls()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, kept);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://img.test/res/"));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("https://web.test/"));
    const QJsonObject inner { { key, value } };
    // The same pair sits at the top, in an object and in an object inside an array, so a check
    // that does not descend into both would leave one of the three unchanged.
    const QJsonObject line { { QStringLiteral("type"), 2 },
                             { key, value },
                             { QStringLiteral("fromInfo"), inner },
                             { QStringLiteral("medalList"), QJsonArray { inner } } };
    const QJsonObject safe = jsonOf(VChatPage::lineText(line));
    const QString expected = kept ? value : QString();
    QCOMPARE(safe.value(key).toString(), expected);
    QCOMPARE(safe.value(QStringLiteral("fromInfo")).toObject().value(key).toString(), expected);
    QCOMPARE(safe.value(QStringLiteral("medalList")).toArray().at(0).toObject().value(key).toString(), expected);
    // Values other than addresses keep their JSON type; the page needs the type as a number to
    // choose how to draw the line.
    QCOMPARE(safe.value(QStringLiteral("type")).toInt(), 2);
}

// A line's address is checked against the servers of now, also after a
// setting changed.
void TstLivePanelChatPages::lineUrlsFollowTheServers()
{
    VGlobalConfig* config = VGlobalConfig::getInstance();
    const QString first = QStringLiteral("http://img.test/res/g.png");
    const QString second = QStringLiteral("http://img2.test/res/g.png");
    // Sends one address through the same conversion that lines take on their way to the page; an
    // empty result means that it was rejected.
    const auto shown = [](const QString& url) {
        return jsonOf(VChatPage::lineText(QJsonObject { { QStringLiteral("giftUrl"), url } }))
            .value(QStringLiteral("giftUrl"))
            .toString();
    };
    config->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://img.test/res/"));
    QCOMPARE(shown(first), first);
    QCOMPARE(shown(second), QString());
    // After the change the two addresses swap results. Hosts remembered from the first call would
    // keep the old address and empty the new one.
    config->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://img2.test/res/"));
    QCOMPARE(shown(first), QString());
    QCOMPARE(shown(second), second);
    QVERIFY(VChatPage::isResourceUrl(second));
    QVERIFY(!VChatPage::isResourceUrl(first));

    // Only the address that is not ours is emptied; its neighbours stay as they were.
    const auto medal = [](const QString& url) {
        return QJsonObject { { QStringLiteral("id"), 7 }, { QStringLiteral("url"), url } };
    };
    // Mixes accepted and rejected objects with an element that is no object at all. Only the
    // address at index 1 may change, so order, length, the numeric ids and the plain text are all
    // compared.
    const QJsonArray medals { medal(second), medal(first), QStringLiteral("plain"), medal(second) };
    const QJsonObject line { { QStringLiteral("medalList"), medals }, { QStringLiteral("text"), first } };
    const QJsonObject safe = jsonOf(VChatPage::lineText(line));
    QJsonArray expected = medals;
    expected.replace(1, medal(QString()));
    QCOMPARE(safe.value(QStringLiteral("medalList")).toArray(), expected);
    QCOMPARE(safe.value(QStringLiteral("text")).toString(), first);
    QCOMPARE(VChatPage::withSafeUrls(line).value(QStringLiteral("medalList")).toArray(), expected);
    // The caller's object must be untouched, because withSafeUrls() returns a changed copy.
    QCOMPARE(line.value(QStringLiteral("medalList")).toArray(), medals);
}

// Views not loaded hold their lines: the count shows where each went.
void TstLivePanelChatPages::hundredMessagesRouted()
{
    // Set before the window is made: with no page address its views do not load, and a line sent
    // to a view stays countable in pendingCount().
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), QString());
    VLivePanel& panel = roomWindow();
    VChatList* chat = panel.findChild<VChatList*>(QStringLiteral("widget_liveRoomChat"));
    auto* webPublic = panel.findChild<vWebLobby*>(QStringLiteral("web_public"));
    const auto counts = [&] {
        // Order of the counts: public chat, private chat, web_public.
        return QList<int> { chat->publicChatWeb()->pendingCount(), chat->privateChatWeb()->pendingCount(),
                            webPublic->pendingCount() };
    };
    // Making the window may already have queued messages, so the checks use differences and not
    // absolute counts.
    const QList<int> before = counts();
    // Of these six lines one goes to the public chat and three to web_public. The private chat
    // gets none, and the remaining two types are not shown from history.
    for (int type : { 10, 2, 23, 24, 1, 11 })
        panel.sltAddHundredMsg(QJsonObject { { QStringLiteral("type"), type } });
    const QList<int> after = counts();
    QCOMPARE(after.at(0) - before.at(0), 1);
    QCOMPARE(after.at(1) - before.at(1), 0);
    QCOMPARE(after.at(2) - before.at(2), 3);
    // Clearing the public chat also sends one message to the private view, which the next line
    // counts.
    panel.clearPublicChat();
    QCOMPARE(counts().at(1) - before.at(1), 1);
}

void TstLivePanelChatPages::activityFacesMatchExactly()
{
    QCOMPARE(VLivePanel::formatActivityFaces(QStringLiteral("千年情缘")),
             QStringLiteral("app/images/h5/a184/A184A89.png"));
    QCOMPARE(VLivePanel::formatActivityFaces(QStringLiteral("铂金贵族体验卡7天")),
             QStringLiteral("app/images/h5/a184/A184A47.png"));
    // A single trailing space is enough to miss, and an unknown or empty name gives an empty path,
    // not a default picture.
    QCOMPARE(VLivePanel::formatActivityFaces(QStringLiteral("千年情缘 ")), QString());
    QCOMPARE(VLivePanel::formatActivityFaces(QString()), QString());
}

// The large banner page's click opens its activity page and reaches the
// tracking route with its id.
void TstLivePanelChatPages::bannerClickIsTracked()
{
    VLivePanel& panel = roomWindow();
    auto* banner = panel.findChild<vWebLobby*>(QStringLiteral("webLargeBanner"));
    QVERIFY(banner);
    // The server is shared by all functions and may already have tracking requests, so the counts
    // below are relative to this one.
    const int before = m_server.httpRequests(QStringLiteral("/track")).size();
    banner->load(QUrl(h5() + QStringLiteral("room/banner.html")));
    QTRY_VERIFY_WITH_TIMEOUT(banner->pageReady(), kWaitMs);
    // pageReady() is the view's state, and this flag is set by the page itself. Both are awaited
    // before the click, so that it does not come before the page can respond.
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(banner, QStringLiteral("window.cvPageReady === true")).toBool(), kWaitMs);
    registerLivePageActions();
    // Runs on each way out, including the early return of a failed check, so the registered
    // actions do not stay behind for other functions.
    const auto unregister = qScopeGuard([] { VWebActionTable::reset(); });
    QSignalSpy opened(VLiveMgr::getInstance(), &VLiveMgr::sigOpenBrowser);
    banner->page()->runJavaScript(QStringLiteral("document.getElementById('banner').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(m_server.httpRequests(QStringLiteral("/track")).size(), before + 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, kWaitMs);
    QCOMPARE(opened.first().at(0).toString(), h5() + QStringLiteral("activity/annual.html"));
    QCOMPARE(opened.first().at(1).toBool(), false);
    // The request body is form data with the same key and value syntax as a URL query, so
    // QUrlQuery can read it.
    const QUrlQuery form(QString::fromUtf8(m_server.httpRequests(QStringLiteral("/track")).last().body));
    QCOMPARE(form.queryItemValue(QStringLiteral("kind")), QStringLiteral("144"));
    QCOMPARE(form.queryItemValue(QStringLiteral("id")), QStringLiteral("1"));

    // An id that is absent or no number reads 0 and is reported all the same.
    const auto lastTrackedId = [this] {
        return QUrlQuery(QString::fromUtf8(m_server.httpRequests(QStringLiteral("/track")).last().body))
            .queryItemValue(QStringLiteral("id"));
    };
    CvLogCapture log;
    // The id must be a number: the text "7" is reported as 0. Each report is awaited before the
    // next one is sent, so last() is known to belong to it.
    panel.sltReceiveFromWebPage(QStringLiteral(R"j({"action":26,"id":"7"})j"));
    QTRY_COMPARE_WITH_TIMEOUT(m_server.httpRequests(QStringLiteral("/track")).size(), before + 2, kWaitMs);
    QCOMPARE(lastTrackedId(), QStringLiteral("0"));
    // Action 25 is not tracked even with a valid id. It and the following action 26 together raise
    // the count by one, from before + 2 to before + 3, and the last id is 0, not 7.
    panel.sltReceiveFromWebPage(QStringLiteral(R"j({"action":25,"id":7})j"));
    panel.sltReceiveFromWebPage(QStringLiteral(R"j({"action":26})j"));
    QTRY_COMPARE_WITH_TIMEOUT(m_server.httpRequests(QStringLiteral("/track")).size(), before + 3, kWaitMs);
    QCOMPARE(lastTrackedId(), QStringLiteral("0"));
    panel.sltReceiveFromWebPage(QStringLiteral(R"j({"action":26,"id":7})j"));
    QTRY_COMPARE_WITH_TIMEOUT(m_server.httpRequests(QStringLiteral("/track")).size(), before + 4, kWaitMs);
    // The server's reply is logged only after it has come back, which is later than the moment the
    // request is counted, so this needs a wait of its own.
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("视频房大banner上报成功。{\"code\":1")), kWaitMs);
    QCOMPARE(lastTrackedId(), QStringLiteral("7"));
    QVERIFY2(!log.joined().contains(QStringLiteral("ignore by")), qPrintable(log.joined()));
}

// The room's history arrives latest first, each line for the head: the page
// shows them oldest first above the line that came live, with the sender's
// name of the history line ("author").
void TstLivePanelChatPages::earlierLinesGoAboveTheShownOnes()
{
    VLivePanel& panel = roomWindow();
    vWebLobby* view = panel.findChild<VChatList*>(QStringLiteral("widget_liveRoomChat"))->publicChatWeb();
    panel.loadChatWeb();
    // Sent while the page is still loading, as are the history lines below, so the order must
    // survive both the holding of the lines and their delivery.
    panel.insertPublicChat(
        QJsonObject { { "type", 10 }, { "text", "live" }, { "userName", "a" }, { "userId", "20001" } });
    // Each line goes to the head in turn: "newer" lands above "live", then "older" above "newer".
    // Arriving latest first thus gives the oldest line at the top.
    for (const char* text : { "newer", "older" })
        panel.sltAddHundredMsg(QJsonObject {
            { "type", 10 }, { "text", text }, { "author", "b" }, { "userId", "20002" }, { "insertHead", true } });
    // A script asked while the page loads may go unanswered for seconds.
    QTRY_VERIFY_WITH_TIMEOUT(view->pageReady(), kWaitMs);
    // "older" is sent last, so its text means that all three lines are present and the whole page
    // can be compared at once.
    QTRY_VERIFY_WITH_TIMEOUT(linesText(view).contains(QStringLiteral("older")), kWaitMs);
    QCOMPARE(linesText(view), QStringLiteral("b：olderb：newera：live"));
}

// Supplies the program's entry point for this class. The moc file has to be included below because
// a class with Q_OBJECT that is defined in a source file needs its meta-object code in the same
// file.
CV_WEBENGINE_TEST_MAIN(TstLivePanelChatPages)
#include "tst_livepanelchatpages.moc"
