/*
 * Drives the header of one VLivePanel against a test server that a login fixture starts, calling
 * the window's slots directly and reading its labels, buttons and signals back. Login and window
 * building are shared: init() reuses the running session when it can, and cleanup() either puts
 * back what the function changed or ends the session. Room state goes straight into the VLiveMgr
 * and VGlobalConfig singletons, so the snapshots taken at session start are what keep one function
 * from leaking into the next. Replies arrive through the event loop, so checks on them poll, while
 * checks on direct slot calls compare at once.
 */
#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "CvShownWindows.h"
#include "LoginChainFixture.h"
#include "PanelHeaderParts.h"
#include "PanelTestScope.h"
#include "PromiseOutcome.h"
#include "QMyButton.h"
#include "SendGiftBroadCast.h"
#include "VDevAccounts.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "ViewerWindowKeep.h"
#include "VImageFrameInfoListMgr.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VProtoBufMessage.h"
#include "VRoomHeader.h"
#include "vUnionGradeIntroduce.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "WebEngineTestMain.h"

#include <QApplication>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// In milliseconds. Bounds the wait for the client's open requests, both when a session starts and
// when it is reset.
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");

// The button is found by its parent, as it is a direct child of the figure's label; tests compare
// its size with the label's to see that it covers the whole figure. Null when no such button
// exists.
QMyButton* tyrantButton(VLivePanel& panel)
{
    for (QMyButton* button : panel.findChildren<QMyButton*>()) {
        if (button->parentWidget()->objectName() == QLatin1String("label_todayPop"))
            return button;
    }
    return nullptr;
}

// The figure the window asks for the own room while it is built: the
// viewer's own room has none.
bool waitOwnFigure(VLivePanel& panel)
{
    // The spy only sees signals sent after this line, so the figure must not have arrived yet.
    // That is why init() gives the callers a new window whose requests are still open; in a
    // settled session the wait would run its 10 seconds and fail.
    QSignalSpy figures(&panel, &VLivePanel::sigChangeTodayPop);
    // wait() has to come first: first() on an empty spy is invalid, and && stops before it when
    // the wait fails.
    return figures.wait(10000) && figures.first().first().toString() == QLatin1String("0")
        && qobject_cast<QLabel*>(panelFormWidget(panel, QStringLiteral("label_todayPop")))->text()
        == QStringLiteral("豪客榜:0");
}

// The viewer watches the anchor's live room.
void watchAnchorRoom(const QString& roomId)
{
    // The state is written by hand, with no request to enter a room. Whatever is set here has to
    // be covered by the snapshots of startSession(), or the next function would start inside this
    // room.
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomType = 1;
    live->inRoom = true;
    live->liveRoomId = kAnchor;
    live->currentRoomId = roomId;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), roomId);
}
} // namespace

// Qt Test calls init() and cleanup() around each data row as well as around each plain function,
// so rows are kept apart from each other just as functions are.
class TstLivePanelHeader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void headerFilledFromTheServer();
    void followButtonStates_data();
    void followButtonStates();
    void followClickAndRefresh();
    void nameHoldingHtmlShowsAsText();
    void unknownUserChangesNothing();
    void latePicturesOfALeftRoomDropped_data();
    void latePicturesOfALeftRoomDropped();
    void bigSpenderFigure();
    void lateFigureOfALeftRoomDropped_data();
    void lateFigureOfALeftRoomDropped();
    void failedFigureKeepsTheLabel();
    void giftIncomeFigure_data();
    void giftIncomeFigure();
    void figureShowsWholeInTheNarrowestHeader_data();
    void figureShowsWholeInTheNarrowestHeader();
    void location_data();
    void location();
    void headFrameKinds();
    void liveInfoShownAndCleared();
    void gradeIntroductionReplaced();
    void summonPictureAddresses_data();
    void summonPictureAddresses();

private:
    bool startInRoom(const QString& roomId, bool loadAnchor);
    // The viewer logged in with a window of its own, kept across functions
    // while they pass; settled: what the window asks while it is built is
    // answered first.
    void startSession(bool settled);
    // Can be called at any point, also twice in a row or after a start that failed halfway.
    void endSession();
    // Puts back what the last function changed; false when it cannot.
    bool resetSession();

    // Declared ahead of the fixture and the window: members are destroyed in reverse order, so the
    // window goes first, then the fixture, then the scope.
    PanelTestScope m_scope;
    // Whether leave() is still owed to m_scope.
    bool m_inScope = false;
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
    // True only while a completely prepared session is there. init() reads it as "the last
    // function left a usable session", cleanup() as "init() got to its end".
    bool m_up = false;
    // The server handlers a function has replaced. Replacing them through this object is what lets
    // resetSession() put them back.
    viewerkeep::ServerOverrides m_overrides;
    // This and the other m_fresh members are snapshots from the end of startSession();
    // resetSession() returns to them. A function that changes anything outside them must undo it
    // itself or have cleanup() end the session.
    viewerkeep::RoomFields m_freshFields;
    viewerkeep::Settings m_freshConfig;
    viewerkeep::HeaderLook m_freshHeader;
    // Windows already showing when the session began. The reset hands this set to
    // closeShownWindows(), so what a function opened can be told from what was there.
    QSet<QWidget*> m_freshWindows;
    bool m_freshFollowing = false;
};

void TstLivePanelHeader::init()
{
    // They wait for the figure a window asks for while it is built: a new
    // window whose requests are left to them.
    static const QByteArrayList figureFirst { "bigSpenderFigure", "lateFigureOfALeftRoomDropped",
                                              "failedFigureKeepsTheLabel" };
    // currentTestFunction() gives the name without the data tag, so every row of a listed function
    // gets a new window too.
    const bool seesConstruction = figureFirst.contains(QTest::currentTestFunction());
    const bool kept = m_up && !seesConstruction;
    // Cleared before any work: if the start fails below, cleanup() finds false and does not try to
    // reset a half-built session.
    m_up = false;
    if (!kept) {
        // Needed even if the old session is fine, since a function that watches the construction
        // cannot use a window that has already been built.
        endSession();
        startSession(!seesConstruction);
        // A failing QVERIFY in startSession() only returns from startSession(), so the failure has
        // to be asked for here.
        if (QTest::currentTestFailed())
            return;
    }
    // Login and window building have filled the request list; tests that count requests start from
    // an empty one. In an unsettled session a request of the window may still come in after this.
    m_fixture->server().clearRequests();
    m_up = true;
}

void TstLivePanelHeader::cleanup()
{
    // The frame table it loads and the frame files it writes stay with the session.
    const bool framesChanged = qstrcmp(QTest::currentTestFunction(), "headFrameKinds") == 0;
    // The window it shows and narrows is not kept either.
    const bool shown = qstrcmp(QTest::currentTestFunction(), "figureShowsWholeInTheNarrowestHeader") == 0;
    // The order matters: resetSession() uses the fixture and the window, so it runs only when the
    // session is up and worth keeping. Its false also ends the session, and the next init() then
    // builds a new one.
    if (!m_up || framesChanged || shown || QTest::currentTestFailed() || !resetSession())
        endSession();
}

void TstLivePanelHeader::initTestCase()
{
    // Done once, ahead of the first session; starting a new session does not repeat it.
    VLiveMgr::install();
}

void TstLivePanelHeader::cleanupTestCase()
{
    // cleanup() leaves the session up after a function that passed, so the last one is still
    // running here.
    endSession();
}

// Each step builds on the one before: scope, server and login, then the window, whose first
// requests need a server and a logged-in viewer. A failure leaves the later members null, which
// endSession() copes with.
void TstLivePanelHeader::startSession(bool settled)
{
    // Set before enter() is checked, so leave() is called even when entering failed.
    m_inScope = true;
    QVERIFY(m_scope.enter());
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start() && m_fixture->loginViewer());
    m_panel = std::make_unique<VLivePanel>();
    if (settled)
        QVERIFY(viewerkeep::clientRequestsSettled(kWaitMs));
    // The snapshots come last, after the optional settling; in a settled session they hold the
    // header with its first requests already answered.
    m_freshFields = viewerkeep::RoomFields::read();
    m_freshConfig = viewerkeep::Settings::read({ QStringLiteral("roomId"), QStringLiteral("KxResServer") });
    m_freshHeader = viewerkeep::HeaderLook::read(*m_panel);
    m_freshWindows = viewerkeep::shownTopLevels();
    // Read from the server's accounts, not from the client's user data, because the follow clicks
    // change it there.
    m_freshFollowing = m_fixture->server().accounts().isFollowing(kViewer, kAnchor);
}

void TstLivePanelHeader::endSession()
{
    m_up = false;
    // Forgotten, not restored: the server that holds the handlers goes away with the fixture just
    // below.
    m_overrides.forget();
    // The window goes before the fixture, so it never outlives the server it talks to; the scope
    // is left last.
    m_panel.reset();
    m_fixture.reset();
    if (m_inScope)
        m_scope.leave();
    m_inScope = false;
}

bool TstLivePanelHeader::resetSession()
{
    VDevServer& server = m_fixture->server();
    // The original handlers are back before the wait, so a request that reaches the server from
    // now on gets its normal answer.
    m_overrides.restore(server);
    if (!viewerkeep::clientRequestsSettled(kWaitMs)) {
        qWarning() << "requests still open after the function";
        return false;
    }
    // Pictures and replies still on their way land nowhere.
    m_panel->advanceRoomGeneration();
    // Only after the generation has moved on; a late reply could otherwise write over the restored
    // labels.
    m_freshHeader.restore();
    closeShownWindows(m_freshWindows);
    m_freshFields.write();
    m_freshConfig.write();
    // Written only when it differs. followClickAndRefresh() unfollows and follows again, so when
    // it passes there is nothing to put back.
    if (server.accounts().isFollowing(kViewer, kAnchor) != m_freshFollowing)
        server.accounts().setFollowing(kViewer, kAnchor, m_freshFollowing);
    return true;
}

// The viewer watching the room; with loadAnchor the anchor's record is there too.
bool TstLivePanelHeader::startInRoom(const QString& roomId, bool loadAnchor)
{
    watchAnchorRoom(roomId);
    // Without loadAnchor this is true at once and nothing is requested; with it, false means the
    // record's request did not settle.
    return !loadAnchor || waitSettled(trackVoid(vUserInfoManager::getInstance()->requestUserInfo(kAnchor)));
}

// The anchor's record from the user list fills the room name, the pretty
// number with its icon, the charm level and the follow state; the logo comes
// with its download.
void TstLivePanelHeader::headerFilledFromTheServer()
{
    QVERIFY(startInRoom(QStringLiteral("LP10002"), true));
    VLivePanel& panel = *m_panel;
    panel.sltShowUserInfoEx(kAnchor, false);
    QCOMPARE(panelLabel(panel, "label_liveRoomName")->text(), QStringLiteral("演示主播的直播间"));
    QCOMPARE(panelLabel(panel, "label_liveRoomName")->textFormat(), Qt::PlainText);
    // The pretty number takes the place of the account number 10002, and the colour below goes
    // with it. nameHoldingHtmlShowsAsText() covers an anchor without one.
    QCOMPARE(panelLabel(panel, "label_liveRoomId")->text(), QStringLiteral("ID:8888"));
    QCOMPARE(panelLabel(panel, "label_liveRoomId")->styleSheet(), QStringLiteral("color: rgb(255, 30, 68);"));
    QWidget* level = panelFormWidget(panel, QStringLiteral("widget_level"));
    // isHidden() is used here and in the other tests because the window is never shown:
    // isVisible() would be false for every child, whatever the header did.
    QVERIFY(!level->isHidden());
    QVERIFY(!level->toolTip().isEmpty());
    QPushButton* follow = panelFollowButton(panel);
    QCOMPARE(follow->text(), QStringLiteral("取消关注"));
    QCOMPARE(follow->size(), QSize(59, 20));
    QLabel* cute = panelLabel(panel, "label_cuteIcon");
    QVERIFY(!cute->isHidden());
    // The icon's label is already unhidden at this point, while its picture comes later, so only
    // the picture is polled for.
    QTRY_VERIFY_WITH_TIMEOUT(!cute->pixmap(Qt::ReturnByValue).isNull(), 10000);
    // The label takes its minimum width from the loaded picture, so the layout cannot squeeze the
    // icon.
    QCOMPARE(cute->minimumWidth(), cute->pixmap(Qt::ReturnByValue).width());
    QLabel* logo = panelLabel(panel, "label_liveMasterLogo");
    QTRY_VERIFY_WITH_TIMEOUT(!logo->pixmap(Qt::ReturnByValue).isNull(), 10000);
    QCOMPARE(logo->pixmap(Qt::ReturnByValue).size(), QSize(60, 60));
}

void TstLivePanelHeader::followButtonStates_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("followed");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("icon");
    QTest::newRow("followed anchor") << kAnchor << true << true << "取消关注" << QSize(59, 20) << false;
    QTest::newRow("anchor not followed") << kAnchor << false << true << "关注" << QSize(51, 20) << true;
    // The button is hidden in the viewer's own room, so the test returns early and the empty text
    // and size are never compared.
    QTest::newRow("own room") << kViewer << false << false << "" << QSize() << false;
}

void TstLivePanelHeader::followButtonStates()
{
    QFETCH(QString, shown);
    QFETCH(bool, followed);
    QFETCH(bool, visible);
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(bool, icon);
    // The record is added directly, so each row chooses its follow state without depending on the
    // server's accounts.
    addHeaderUser(shown, QStringLiteral("主播"), followed);
    VLivePanel& panel = *m_panel;
    panel.sltShowUserInfoEx(shown, false);
    QPushButton* follow = panelFollowButton(panel);
    QCOMPARE(!follow->isHidden(), visible);
    if (!visible)
        return;
    QCOMPARE(follow->text(), text);
    QCOMPARE(follow->size(), size);
    // Only the button that offers to follow carries an icon; the one that offers to unfollow is
    // text alone, and wider.
    QCOMPARE(!follow->icon().isNull(), icon);
    QVERIFY(follow->isEnabled());
    QVERIFY(follow->styleSheet().contains(QLatin1String("rgba(0,230,197,1)")));
}

// The click follows or unfollows by the button's text; the refresh reads the
// new state back from the user data.
void TstLivePanelHeader::followClickAndRefresh()
{
    QVERIFY(startInRoom(QStringLiteral("LP10002"), true));
    VLivePanel& panel = *m_panel;
    panel.sltShowUserInfoEx(kAnchor, false);
    QPushButton* follow = panelFollowButton(panel);
    QCOMPARE(follow->text(), QStringLiteral("取消关注"));
    VDevServer& server = m_fixture->server();
    // From here the list holds only what the clicks send, which makes the counts 1 and 2 below
    // exact.
    server.clearRequests();
    CvLogCapture log;
    follow->click();
    QTRY_COMPARE(server.requests(QStringLiteral("LiveRoomCmd.addFollow")).size(), 1);
    // The click itself writes no line.
    QVERIFY2(!log.joined().contains(QStringLiteral("VLivePanel")), qPrintable(log.joined()));
    VDevRequest request = server.requests(QStringLiteral("LiveRoomCmd.addFollow")).first();
    QCOMPARE(request.message->stringValue(QStringLiteral("userId")), kAnchor);
    // The flag is the state wanted, not the present one: "取消关注" sends false, the button then turns
    // to "关注", and the next click sends true.
    QCOMPARE(request.message->boolValue(QStringLiteral("flag")), false);
    panel.refreshFollowButton();
    // Polled, as the refreshed state comes in after refreshFollowButton() has returned.
    QTRY_COMPARE(follow->text(), QStringLiteral("关注"));
    QCOMPARE(follow->size(), QSize(51, 20));
    follow->click();
    QTRY_COMPARE(server.requests(QStringLiteral("LiveRoomCmd.addFollow")).size(), 2);
    // last(), because the first click's request is still in the list.
    request = server.requests(QStringLiteral("LiveRoomCmd.addFollow")).last();
    QCOMPARE(request.message->boolValue(QStringLiteral("flag")), true);
    panel.refreshFollowButton();
    QTRY_COMPARE(follow->text(), QStringLiteral("取消关注"));
}

void TstLivePanelHeader::nameHoldingHtmlShowsAsText()
{
    const QString name = QStringLiteral("<img src=x><b>主播</b>");
    addHeaderUser(kAnchor, name, false);
    VLivePanel& panel = *m_panel;
    panel.sltShowUserInfoEx(kAnchor, false);
    QLabel* title = panelLabel(panel, "label_liveRoomName");
    QCOMPARE(title->text(), name + QStringLiteral("的直播间"));
    // text() returns the raw string under any format, so the comparison above would also pass for
    // a label that renders markup. The format is what proves the tags are shown as characters.
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QCOMPARE(panelLabel(panel, "label_liveRoomId")->text(), QStringLiteral("ID:10002"));
    QVERIFY(panelLabel(panel, "label_cuteIcon")->isHidden());
}

void TstLivePanelHeader::unknownUserChangesNothing()
{
    VLivePanel& panel = *m_panel;
    QLabel* title = panelLabel(panel, "label_liveRoomName");
    // A marker the window would never write itself; any write to the title, even of an empty name,
    // would replace it.
    title->setText(QStringLiteral("before"));
    // One id is empty, the other has no user record; both must return without touching the header.
    for (const QString& id : { QString(), QStringLiteral("99999") })
        panel.sltShowUserInfoEx(id, false);
    QCOMPARE(title->text(), QStringLiteral("before"));
    QVERIFY(panelFollowButton(panel)->isHidden());
}

void TstLivePanelHeader::latePicturesOfALeftRoomDropped_data()
{
    QTest::addColumn<bool>("roomLeft");
    // The counterpart that gives the other row its meaning: with the same steps and no room change
    // the pictures do arrive, so empty labels in the other row come from the room change.
    QTest::newRow("same room") << false;
    QTest::newRow("room left before the pictures came") << true;
}

// The logo and the pretty-number icon asked for a room that was left since
// land nowhere.
void TstLivePanelHeader::latePicturesOfALeftRoomDropped()
{
    QFETCH(bool, roomLeft);
    QVERIFY(startInRoom(QStringLiteral("LP10002"), true));
    VLivePanel& panel = *m_panel;
    panel.sltShowUserInfoEx(kAnchor, false);
    // The window's own requests were made under the old generation, so their replies now belong to
    // a room that was left.
    if (roomLeft)
        panel.advanceRoomGeneration();
    // Asked after the window's requests, these settle after them.
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    const auto logoDone = trackVoid(images->requestLoadImage(kAnchor, E_LoadImage_Avatar, true));
    const auto cuteDone = trackVoid(images->requestLoadImage(kAnchor, E_LoadImage_CuteIcon, true));
    QVERIFY(waitSettled(logoDone));
    QVERIFY(waitSettled(cuteDone));
    // Settled covers failure too. A download that failed would also leave the labels empty and
    // pass for a dropped picture, so rejection is ruled out first.
    QVERIFY(!logoDone->rejected && !cuteDone->rejected);
    QLabel* logo = panelLabel(panel, "label_liveMasterLogo");
    QLabel* cute = panelLabel(panel, "label_cuteIcon");
    if (roomLeft) {
        QVERIFY(logo->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(cute->pixmap(Qt::ReturnByValue).isNull());
    } else {
        QTRY_VERIFY(!logo->pixmap(Qt::ReturnByValue).isNull());
        QTRY_VERIFY(!cute->pixmap(Qt::ReturnByValue).isNull());
    }
}

// The window's own figure is asked once it is built; an anchor's figure of
// the room comes after the live list.
void TstLivePanelHeader::bigSpenderFigure()
{
    QVERIFY(startInRoom(QStringLiteral("880001"), false));
    VLivePanel& panel = *m_panel;
    QLabel* today = panelLabel(panel, "label_todayPop");
    // The own figure has to be in before the anchor's is asked for, or its "0" could arrive in
    // between and be taken for the answer.
    QVERIFY(waitOwnFigure(panel));
    panel.sltClearTyrantData(1);
    QTRY_COMPARE(today->text(), QStringLiteral("豪客榜:1,234,567"));
    QCOMPARE(tyrantButton(panel)->size(), today->size());
    // last(), since the request list may also hold one that the window sent for its own room.
    const VDevRequest asked = m_fixture->server().requests(QStringLiteral("LiveRoomCmd.getLiveUserInfo")).last();
    QCOMPARE(asked.message->stringValue(QStringLiteral("userId")), kAnchor);
    QCOMPARE(asked.message->stringValue(QStringLiteral("roomId")), QStringLiteral("880001"));
}

void TstLivePanelHeader::lateFigureOfALeftRoomDropped_data()
{
    QTest::addColumn<bool>("fromLiveList");
    // Chooses the slot that starts the stale figure: sltClearTyrantData() for the anchor's,
    // sltRestoreTyrantData() for the own room's.
    QTest::newRow("the room's anchor") << true;
    QTest::newRow("the own room") << false;
}

// A figure asked before the room was left never reaches the label; one
// asked after it does, and it is the only one shown.
void TstLivePanelHeader::lateFigureOfALeftRoomDropped()
{
    QFETCH(bool, fromLiveList);
    QVERIFY(startInRoom(QStringLiteral("880001"), false));
    VLivePanel& panel = *m_panel;
    QLabel* today = panelLabel(panel, "label_todayPop");
    QVERIFY(waitOwnFigure(panel));
    VDevServer& server = m_fixture->server();
    server.clearRequests();
    // A second spy, made after the own figure has come in, so its count starts at zero and one
    // signal means exactly one figure.
    QSignalSpy figures(&panel, &VLivePanel::sigChangeTodayPop);
    if (fromLiveList)
        panel.sltClearTyrantData(1);
    else
        panel.sltRestoreTyrantData();
    panel.advanceRoomGeneration();
    // Stands for what the next room has put there; a stale figure would overwrite it.
    today->setText(QStringLiteral("next room"));
    panel.sltClearTyrantData(1);
    QTRY_COMPARE(figures.count(), 1);
    QCOMPARE(figures.first().first().toString(), QStringLiteral("1,234,567"));
    QCOMPARE(today->text(), QStringLiteral("豪客榜:1,234,567"));
    // The stale chain asked nothing further.
    QCOMPARE(server.requests(QStringLiteral("LiveRoomCmd.getLiveUserInfo")).size(), fromLiveList ? 1 : 2);
    QCOMPARE(figures.count(), 1);
}

void TstLivePanelHeader::failedFigureKeepsTheLabel()
{
    QVERIFY(startInRoom(QStringLiteral("880001"), false));
    VLivePanel& panel = *m_panel;
    QLabel* today = panelLabel(panel, "label_todayPop");
    QVERIFY(waitOwnFigure(panel));
    // Set through m_overrides, so that the refusal does not stay on the server for the next
    // function.
    m_overrides.setHandler(m_fixture->server(), QStringLiteral("LiveRoomCmd.getLiveUserInfo"),
                           [](const VDevRequest&) { return refusalOf(1201, QStringLiteral("房间不存在")); });
    CvLogCapture log;
    panel.sltClearTyrantData(1);
    // A refusal leaves the label as it was, so the label cannot tell when the reply is in; the log
    // line can.
    QTRY_VERIFY(log.joined().contains(QStringLiteral("获取主播信息失败")));
    // The "0" comes from waitOwnFigure() above and has to outlast the failure.
    QCOMPARE(today->text(), QStringLiteral("豪客榜:0"));
}

void TstLivePanelHeader::giftIncomeFigure_data()
{
    QTest::addColumn<int>("income");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "豪客榜:0";
    // 999 and 1000 are the two sides of the first thousands separator.
    QTest::newRow("three digits") << 999 << "豪客榜:999";
    QTest::newRow("four digits") << 1000 << "豪客榜:1,000";
    QTest::newRow("seven digits") << 1234567 << "豪客榜:1,234,567";
}

void TstLivePanelHeader::giftIncomeFigure()
{
    QFETCH(int, income);
    QFETCH(QString, text);
    VLivePanel& panel = *m_panel;
    SendGiftBroadCast gift;
    gift.income = income;
    panel.sltGiftBroadCast(gift);
    QLabel* today = panelLabel(panel, "label_todayPop");
    // The broadcast carries the figure itself, so the label is right when the slot returns and
    // nothing needs polling.
    QCOMPARE(today->text(), text);
    QCOMPARE(tyrantButton(panel)->size(), today->size());
}

void TstLivePanelHeader::figureShowsWholeInTheNarrowestHeader_data()
{
    QTest::addColumn<int>("income");
    QTest::newRow("seven digits") << 1234567;
    // The largest 32-bit int: 2,147,483,647 has ten digits and three separators, the widest text
    // an int income can give.
    QTest::newRow("largest") << 2147483647;
}

// The header at its narrowest shows the whole big-spender figure, inside the header.
void TstLivePanelHeader::figureShowsWholeInTheNarrowestHeader()
{
    QFETCH(int, income);
    VLivePanel& panel = *m_panel;
    QWidget* header = panelFormWidget(panel, QStringLiteral("widget_liveMasterInfo"));
    QVERIFY(header);
    // Puts the header into its live state, in which the figure's label and its neighbours are
    // shown and compete for the width.
    panel.sltShowInfoUI_UpLive();
    header->setFixedWidth(header->minimumWidth());
    // Pins the header's minimum. If it grows, the width checks below would no longer test the
    // narrow case, so this fails first.
    QCOMPARE(header->width(), 288);
    panel.show();
    // Layouts do their real work once the window is shown; the sizes read before that say little.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    SendGiftBroadCast gift;
    gift.income = income;
    panel.sltGiftBroadCast(gift);
    QLabel* today = panelLabel(panel, "label_todayPop");
    QTRY_COMPARE(header->width(), 288);
    // sizeHint() is the width the full text needs; a narrower label would cut the figure off.
    QTRY_VERIFY2(today->width() >= today->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 px for %2 px").arg(today->width()).arg(today->sizeHint().width())));
    // The label's corner is mapped into header coordinates. QRect::right() is left + width - 1, so
    // in a header 288 wide the label may end at 287 at most.
    const QRect shown(today->mapTo(header, QPoint(0, 0)), today->size());
    QVERIFY2(header->rect().contains(shown), qPrintable(QStringLiteral("ends at %1").arg(shown.right())));
    QCOMPARE(tyrantButton(panel)->size(), today->size());
}

void TstLivePanelHeader::location_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QString>("text");
    // The window puts a space in front of the place name, which sets it off from the icon.
    QTest::newRow("a city") << "杭州市" << true << " 杭州市";
    QTest::newRow("markup") << "<b>x</b>" << true << " <b>x</b>";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("null") << QString() << false << "";
}

void TstLivePanelHeader::location()
{
    QFETCH(QString, location);
    QFETCH(bool, icon);
    QFETCH(QString, text);
    VLivePanel& panel = *m_panel;
    // A first place is set so that the empty rows prove the icon is hidden and the text cleared
    // again, rather than never having been set.
    panel.sltSetLabelLocation(QStringLiteral("before"));
    panel.sltSetLabelLocation(location);
    QCOMPARE(!panelLabel(panel, "label_location_ico")->isHidden(), icon);
    QCOMPARE(panelLabel(panel, "label_location")->text(), text);
    QCOMPARE(panelLabel(panel, "label_location")->textFormat(), Qt::PlainText);
}

// Still frames of kind 1 and 2 place the frame label; another kind keeps the
// last placement, also through a layout pass. The frames' files are local.
void TstLivePanelHeader::headFrameKinds()
{
    QJsonArray rows;
    // Pairs of frame id and kind. Each id has its own kind, so the user's frame id alone selects
    // the case.
    for (const auto& row : { std::make_pair(1, 1), std::make_pair(2, 2), std::make_pair(3, 3) }) {
        const QString file = QStringLiteral("frame_%1.png").arg(row.first);
        rows.append(QJsonObject {
            { "id", row.first }, { "kind", row.second }, { "name", "frame" }, { "file", file }, { "animation", "" } });
        QVERIFY(QDir().mkpath(QStringLiteral("res/logo/frame")));
        QPixmap picture(20, 20);
        picture.fill(Qt::red);
        // The stored name is the id, an underscore and the table's file name: id 2 gives
        // res/logo/frame/2_frame_2.png. This path and the table's are relative to the current
        // directory.
        QVERIFY(picture.save(QStringLiteral("res/logo/frame/%1_%2").arg(row.first).arg(file), "PNG"));
    }
    QFile table(QStringLiteral("ImageFrameInfo.json"));
    QVERIFY(table.open(QIODevice::WriteOnly));
    table.write(
        QJsonDocument(QJsonObject { { "type", 27 }, { "name", "ImageFrameInfo" }, { "version", 1 }, { "rows", rows } })
            .toJson());
    table.close();
    QVERIFY(VImageFrameInfoListMgr::getInstance()->loadImageFrameInfoListTable(table.fileName()));
    VLivePanel& panel = *m_panel;
    // The expected positions are offsets from the middle of widget_left, so they hold for any
    // width of that column.
    const int half = panelFormWidget(panel, QStringLiteral("widget_left"))->width() / 2;
    // The frame's label is recognised by its traits: a direct child of the window that scales its
    // contents and holds a picture. Null therefore also means that no frame is showing.
    const auto frameLabel = [&panel] {
        for (QLabel* l : panel.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (l->hasScaledContents() && !l->pixmap(Qt::ReturnByValue).isNull())
                return l;
        }
        // The cast gives both returns the same type, which the deduced return type of the lambda
        // requires.
        return static_cast<QLabel*>(nullptr);
    };
    const auto show = [&panel](const QString& userId, const QString& frameId) {
        addHeaderUser(userId, QStringLiteral("主播"), false);
        // The frame id has to be on the record before the slot runs, since the slot reads it from
        // there.
        vUserInfoManager::getInstance()->getUserInfo(userId)->setHeadFrameId(frameId);
        panel.sltShowUserInfoEx(userId, false);
    };
    show(QStringLiteral("20001"), QStringLiteral("1"));
    QTRY_VERIFY(frameLabel()); // decoded on a pool thread
    QCOMPARE(frameLabel()->geometry(), QRect(half - 37, 53, 66, 66));
    show(QStringLiteral("20002"), QStringLiteral("2"));
    QTRY_VERIFY(frameLabel());
    QCOMPARE(frameLabel()->geometry(), QRect(half - 40, 47, 75, 75));
    show(QStringLiteral("20003"), QStringLiteral("3"));
    QTRY_VERIFY(frameLabel());
    QCOMPARE(frameLabel()->geometry(), QRect(half - 40, 47, 75, 75));
    panel.locateWidgets();
    QCOMPARE(frameLabel()->geometry(), QRect(half - 40, 47, 75, 75));
    // Without a frame the label is emptied.
    show(QStringLiteral("20004"), QString());
    // Not polled: there is no picture to decode, so the label is empty as soon as the slot
    // returns.
    QVERIFY(!frameLabel());
}

// Going up live shows the anchor's live figures; going down hides them and
// clears the anchor's pictures and follow button.
void TstLivePanelHeader::liveInfoShownAndCleared()
{
    addHeaderUser(kAnchor, QStringLiteral("主播"), false, 5);
    VLivePanel& panel = *m_panel;
    panel.sltShowUserInfoEx(kAnchor, false);
    const QStringList names { "label_nobility", "label_guard", "label_fire", "label_todayPop", "widget_headLine" };
    panel.sltShowInfoUI_UpLive();
    for (const QString& name : names)
        QVERIFY2(!panelFormWidget(panel, name)->isHidden(), qPrintable(name));
    QVERIFY(!tyrantButton(panel)->isHidden());
    // Set by hand, so that clearing it can be checked without waiting for a download. The pixmap's
    // content does not matter, only that it is not null.
    panelLabel(panel, "label_liveMasterLogo")->setPixmap(QPixmap(8, 8));
    panel.sltHideInfoUI_DownLive();
    for (const QString& name : names)
        QVERIFY2(panelFormWidget(panel, name)->isHidden(), qPrintable(name));
    QVERIFY(panelFollowButton(panel)->isHidden());
    QVERIFY(panelFormWidget(panel, QStringLiteral("widget_level"))->isHidden());
    QVERIFY(panelLabel(panel, "label_liveMasterLogo")->pixmap(Qt::ReturnByValue).isNull());
}

void TstLivePanelHeader::gradeIntroductionReplaced()
{
    VLivePanel& panel = *m_panel;
    // Counts the introductions among all top-level windows, as the window under test does not hand
    // out the one it opened.
    const auto introductions = [] {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            count += qobject_cast<vUnionGradeIntroduce*>(w) ? 1 : 0;
        return count;
    };
    panel.sltOpenGradeIntroduce();
    panel.sltOpenGradeIntroduce();
    // Polled, because the first introduction may need a turn of the event loop before it is gone.
    QTRY_COMPARE(introductions(), 1);
}

void TstLivePanelHeader::summonPictureAddresses_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("expected");
    // The base ends in a slash and has a path of its own; the rows below check that "kxres/"
    // survives the joining.
    const QString base = QStringLiteral("http://res.example/kxres/");
    QTest::newRow("relative path") << base << "app/images/bro/medal_2.png"
                                   << "http://res.example/kxres/app/images/bro/medal_2.png";
    // The leading slash is dropped. Resolved as an ordinary URL reference, the path would start at
    // the host's root and lose "kxres/".
    QTest::newRow("absolute path") << base << "/app/images/bro/medal_2.png"
                                   << "http://res.example/kxres/app/images/bro/medal_2.png";
    // Both slashes go, so what would name another host becomes a plain path below the base.
    QTest::newRow("network path") << base << "//evil.example/m.png"
                                  << "http://res.example/kxres/evil.example/m.png";
    // A complete https address is kept as it is, and the base plays no part.
    QTest::newRow("https address") << base << "https://cdn.example/m.png"
                                   << "https://cdn.example/m.png";
    // Neither this scheme nor the local file below gives an address; the icon is left empty
    // instead of being joined to the base.
    QTest::newRow("script") << base << "javascript:alert(1)"
                            << "";
    QTest::newRow("local file") << base << "file:///etc/passwd"
                                << "";
    // A relative path has nothing to stand on without a base, so the result is empty and not a
    // bare path.
    QTest::newRow("no base host") << ""
                                  << "app/images/bro/medal_2.png"
                                  << "";
    QTest::newRow("empty") << base << ""
                           << "";
}

void TstLivePanelHeader::summonPictureAddresses()
{
    QFETCH(QString, base);
    QFETCH(QString, icon);
    QFETCH(QString, expected);
    // KxResServer is one of the two settings in the session's snapshot, so each row's base is
    // undone by the reset.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("KxResServer"), base);
    const QJsonObject line = VRoomHeader::summonLine(QStringLiteral("t"), icon, QStringLiteral("兄弟会"), 2, true);
    QCOMPARE(line.value(QStringLiteral("type")).toInt(), 27);
    QCOMPARE(line.value(QStringLiteral("icon")).toString(), expected);
    // The bubble's address depends on the base alone: it is filled even in the rows where the icon
    // is refused, and empty only where the base is.
    QCOMPARE(line.value(QStringLiteral("bubbleUrl")).toString(),
             base.isEmpty() ? QString() : base + QStringLiteral("app/images/nineImage/pc_brother_call_bg@3x.png"));
    QCOMPARE(line.value(QStringLiteral("broGroupLevel")).toInt(), 2);
    QCOMPARE(line.value(QStringLiteral("showBroMedal")).toBool(), true);
}

// The class is declared in a .cpp file with Q_OBJECT, so its moc output is included below, where
// the class is already complete.
CV_WEBENGINE_TEST_MAIN(TstLivePanelHeader)
#include "tst_livepanelheader.moc"
