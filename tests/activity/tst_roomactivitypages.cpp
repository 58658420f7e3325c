/*
 * Exercises the room's activity features through one VRoomActivities built on a fake room host,
 * and the rain result manager directly, checking public chat lines, child windows, shared managers
 * and requests to a local server. init() fills the config and session singletons and builds the
 * part and its carousel before each test; cleanup() takes them down in a fixed order. Tests that
 * need replies call startServer() first, and tests that load a page also call setServerH5(),
 * because init() leaves the page base at a fixed address instead of the server's. Replies arrive
 * while the test waits, so a hidden window or an ignored reply is often checked with a later event
 * as the marker.
 */
#include "ActivityInfo.h"
#include "ActivityRainDataModel.h"
#include "BuilderCheck.h"
#include "CvFakeRoomHost.h"
#include "CvLiveDouble.h"
#include "CvShownWindows.h"
#include "RedEnvelopeRainDataModel.h"
#include "vActivityRainMissWidget.h"
#include "vActivityRainObtainWidget.h"
#include "vActivityWeb.h"
#include "vActivityWebResultManager.h"
#include "vBannerResuilt.h"
#include "vCraouselWidgetMgr.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "vHeadlinePartake.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "vRevenueLevelCornerWidget.h"
#include "VRoomActivities.h"
#include "vSignalsMgr.h"
#include "vWebLobby.h"
#include "vWishPoolManager.h"
#include "vWishPoolProgressWidget.h"
#include "WebEngineTestMain.h"

#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {
// Serves as room id and anchor id alike: init() stores it in the config and the session, and the
// wish-pool requests are expected to carry it as anchorId.
const QString kRoom = QStringLiteral("880001");
const QString kRainCommand = QStringLiteral("ActivityRainCmd.getRoomRainInfo");
const QString kWishCommand = QStringLiteral("WishPoolCmd.getAnchorWishPoolByAnchorId");
// Ends in a folder and a slash, so an expected page address is this text followed directly by the
// relative path.
const QString kForeignH5 = QStringLiteral("http://h5.cv.test/h5/");
// Upper bound for one page load in the web engine. The waits end as soon as their condition holds,
// so the length costs time only in a failing run.
constexpr int kPageLoadMs = 30000;

// A wish-pool push with wishes of (giftId, putGreyStatus, currentNum, completeNum).
VProtoMsgPtr wishPush(const QString& name, const QString& anchorId,
                      const QList<std::tuple<QString, int, int, int>>& wishes)
{
    // The name picks the room push or the broadcast; both are built from the same schema file with
    // the same fields.
    VProtoMsgPtr msg = VProtoBufMessage::create(QStringLiteral("WishPoolResult.proto"), name);
    msg->setString(QStringLiteral("anchorId"), anchorId);
    msg->setInt32(QStringLiteral("status"), 1);
    // Numbers the wishes by their place in the list, so three wishes get 0, 1 and 2.
    int index = 0;
    for (const auto& [giftId, grey, current, complete] : wishes) {
        VProtoMsgPtr info = msg->addRepeatedMessage(QStringLiteral("infos"));
        info->setString(QStringLiteral("giftId"), giftId);
        info->setInt32(QStringLiteral("putGreyStatus"), grey);
        info->setInt32(QStringLiteral("currentNum"), current);
        info->setInt32(QStringLiteral("completeNum"), complete);
        info->setInt32(QStringLiteral("index"), index++);
    }
    return msg;
}

// Lists the anchor of each wish-pool request recorded so far, duplicates included, so two requests
// for one room give two equal entries. It does not wait: callers first wait for the expected
// request count.
QStringList requestedAnchors(const VDevServer& server)
{
    QStringList anchors;
    for (const VDevRequest& request : server.requests(kWishCommand))
        anchors << request.message->stringValue(QStringLiteral("anchorId"));
    return anchors;
}

// Reduces wishes to gift ids in list order, so that one comparison covers their number, their
// order and which ones were left out.
QStringList giftIds(const QVector<VWishPoolItemInfo>& wishes)
{
    QStringList ids;
    for (const VWishPoolItemInfo& wish : wishes)
        ids << wish.giftId;
    return ids;
}
} // namespace

// One object runs all the tests, so state left in its members or in the singletons would reach the
// next test. Qt Test calls init() and cleanup() around each test and, for tests with a _data slot,
// around each row.
class TstRoomActivityPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void headlineLines_data();
    void headlineLines();
    void headlineOfferForSelfOnly();
    void headlineOfferShowsTheReply();

    void activityPageAddress_data();
    void activityPageAddress();
    void activityPageRefused_data();
    void activityPageRefused();
    void activityPageOpensWhenLoaded();
    void secondPageReplacesTheFirst();
    void pageReplacedInsideItsOwnSignal();
    void pageLoadedWhileMinimizedStaysHidden();
    void pageActionZeroCloses();

    void awardListMadeOnce();
    void awardRefusalShowsToast();

    void rainReplyForTheRoom();
    void rainReplyForAnotherRoomIgnored();
    void rainRefusalIgnored();
    void rainTimeoutIgnored();

    void wishPoolInfoOfAnotherAnchorChangesNothing();
    void wishPoolInfoOfTheRoomApplied();
    void wishPoolBroadcastAlwaysApplied();
    void refreshWishPoolSendsBothRequests();

    void rainMissShowsCentred();
    void rainMissTakesAnyName_data();
    void rainMissTakesAnyName();
    void otherRainKindsShowNothing();

private:
    bool startServer();
    void setServerH5();
    void openPage(const QString& url);

    std::unique_ptr<VDevServer> m_server;
    // Declared before the part, which is built on *m_host: members are destroyed in reverse order,
    // so the part goes before its host, as it does in cleanup().
    std::unique_ptr<CvFakeRoomHost> m_host;
    std::unique_ptr<VRoomActivities> m_part;
    // The live manager's rankings the award list binds.
    RedEnvelopeRainDataModel m_rankings[2];
    // Holds pointers into m_rankings from init() on, so the array is declared first and outlives
    // it.
    std::unique_ptr<CvLiveDouble> m_live;
    // Created on the host's cam and not deleted by this class. The QPointer turns null when the
    // object is destroyed, where a plain pointer would dangle.
    QPointer<vCraouselWidgetMgr> m_carousel;
};

void TstRoomActivityPages::init()
{
    // QSignalSpy keeps signal arguments as QVariant, so the type is registered before the rain
    // tests create a spy and read value<ActivityInfo>() back. Registering it again for the next
    // test changes nothing.
    qRegisterMetaType<ActivityInfo>("ActivityInfo");
    m_host = std::make_unique<CvFakeRoomHost>();
    m_part = std::make_unique<VRoomActivities>(*m_host);
    // The rankings live as long as the fixture, so rows from an earlier test would still be there
    // without this.
    m_rankings[0].clear();
    m_rankings[1].clear();
    m_live = std::make_unique<CvLiveDouble>();
    m_live->redEnvelopeRainModels[0] = &m_rankings[0];
    m_live->redEnvelopeRainModels[1] = &m_rankings[1];
    m_carousel = new vCraouselWidgetMgr(m_host->cam);
    m_part->setCarousel(m_carousel);
    // As the window's set-up does: the carousel adopts the hidden entry.
    m_carousel->refreshWishPool();
    // The progress widget belongs to the shared manager. Starting hidden lets the wish-pool tests
    // credit a later appearance to the push or reply they send.
    vWishPoolManager::getInstance()->getProgressWidget()->hide();
    // Bound by reference, so the assignment changes the shared config itself. The values are
    // width, height, x and y: activityPageOpensWhenLoaded() expects a page at (100, 50) of 1000 by
    // 700 from them.
    PCInfo& room = VGlobalConfig::getInstance()->getPCInfo();
    room = PCInfo { 1000, 700, 100, 50 };
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), kForeignH5);
    // The room id is kept in the config and in the session. rainReplyForAnotherRoomIgnored() later
    // changes the config's copy alone.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = 1;
    session->inRoom = true;
    session->liveRoomId = kRoom;
}

// The part goes before the host it was built on. Destroying the host's window also destroys the
// pages, the offer and the award list parented to it. The server stays up until these and the
// other open windows are gone; the singletons are reset after their users, and the live double
// goes last.
void TstRoomActivityPages::cleanup()
{
    m_part.reset();
    m_host.reset();
    closeShownWindows();
    m_server.reset();
    VInstanceOwner::resetAll();
    m_live.reset();
}

// Returns false instead of using QVERIFY, which would leave just this helper and let the test run
// on; the callers wrap the call in QVERIFY. The server stays in m_server until cleanup().
bool TstRoomActivityPages::startServer()
{
    m_server = std::make_unique<VDevServer>();
    if (!useBuilderServer(*m_server))
        return false;
    // With the session check off, these commands are answered for a client that has no session.
    for (const char* command : { "ActivityRainCmd.getRoomRainInfo", "WishPoolCmd.getAnchorWishPoolByAnchorId",
                                 "HeadLineCmd.getUserParticipateData", "ActivityCmd.getActivityAwardResultInfo" })
        m_server->setSessionRequired(QLatin1String(command), false);
    return true;
}

// Takes the page base from the client config the server itself hands out. Needs startServer()
// before it, as m_server is dereferenced, and has to run before openPage(), since the page address
// is formed from the configured base.
void TstRoomActivityPages::setServerH5()
{
    QJsonObject cfg;
    m_server->fillClientConfig(cfg);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"),
                                            cfg.value(QStringLiteral("H5WebServer")).toString());
}

// Passes three different sizes so that a mix-up shows: activityPageOpensWhenLoaded() finds the web
// view at 400 by 300, the third one.
void TstRoomActivityPages::openPage(const QString& url)
{
    m_part->sltOpenActivityWeb(url, QSize(200, 600), QSize(300, 600), QSize(400, 300));
}

// ---- Headline ----

void TstRoomActivityPages::headlineLines_data()
{
    // An empty line in a row means that nothing may be written to public chat, as for sources 93
    // and 99.
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("line");
    // The nickname as it has to appear: angle brackets turned into entities, "%2" untouched. A
    // single arg() fills %1 and does not scan the inserted text again; a second chained arg()
    // would replace the nickname's own %2.
    const QString nick = QStringLiteral("&lt;b&gt;Ann&lt;/b&gt;%2");
    QTest::newRow("94, watching") << 94
                                  << QStringLiteral(
                                         "<font style = 'font-size: 14px; color: #FCEE68;'>%1</font >来围观&lt;"
                                         "<font color: #FCEE68;>头条主播</font >>啦")
                                         .arg(nick);
    QTest::newRow("97, watching") << 97
                                  << QStringLiteral(
                                         "<font style = 'font-size: 14px; color: #FCEE68;'>%1</font >来围观&lt;"
                                         "<font color: #FCEE68;>头条直播间</font >>啦")
                                         .arg(nick);
    QTest::newRow("98, entering") << 98
                                  << QStringLiteral("<font style = 'font-size: 14px; color: #FCEE68;'>%1</font >点击"
                                                    "<font color: #FCEE68;>头条榜单</font >进入直播间")
                                         .arg(nick);
    QTest::newRow("93, none") << 93 << QString();
    QTest::newRow("99, none") << 99 << QString();
}

// The nickname with markup and a "%2" reads as typed.
void TstRoomActivityPages::headlineLines()
{
    QFETCH(int, source);
    QFETCH(QString, line);
    // The chat lines are read right after this call without waiting, so they have to be written
    // synchronously.
    m_part->updateHeadlinePartake(source, QStringLiteral("<b>Ann</b>%2"), kRoom, false);
    const QList<QPair<QString, QString>>& lines = m_host->publicTexts;
    // No line expected means no entry at all, not an entry with empty text.
    if (line.isEmpty()) {
        QVERIFY(lines.isEmpty());
        return;
    }
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().first, line);
    QVERIFY(lines.first().second.isEmpty());
}

// Neither half of the condition is enough for an offer: 94 and 98 with a false last argument make
// none, nor does 99 with true. headlineOfferShowsTheReply() has the counterpart, 95 and 96 with
// true.
void TstRoomActivityPages::headlineOfferForSelfOnly()
{
    m_part->updateHeadlinePartake(94, QStringLiteral("Ann"), kRoom, false);
    m_part->updateHeadlinePartake(98, QStringLiteral("Ann"), kRoom, false);
    QVERIFY(!m_part->headlinePartake());
    m_part->updateHeadlinePartake(99, QStringLiteral("Ann"), kRoom, true);
    QVERIFY(!m_part->headlinePartake());
}

// The offer is created inside the call but stays hidden until the server's reply arrives. A later
// notice reuses the window and asks again.
void TstRoomActivityPages::headlineOfferShowsTheReply()
{
    QVERIFY(startServer());
    m_host->window.show();
    m_part->updateHeadlinePartake(95, QStringLiteral("Ann"), kRoom, true);
    const QPointer<vHeadlinePartake> offer = m_part->headlinePartake();
    QVERIFY(offer);
    QCOMPARE(offer->parentWidget(), &m_host->window);
    // isHidden() tells the widget's own state, while isVisible() would also depend on its parent
    // being shown.
    QVERIFY(offer->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(!offer->isHidden(), 10000);
    QCOMPARE(offer->roomId(), kRoom);
    // No handler is set here, so these texts follow from the server's built-in reply and change
    // with it.
    QCOMPARE(offer->nameText(), QStringLiteral("演示主播"));
    QCOMPARE(offer->giftText(), QStringLiteral("关注主播有几率获得【荧光棒礼物】*10，（每天限获0/3次）"));
    QCOMPARE(offer->timeText(), QStringLiteral("300s后公布结果"));
    QCOMPARE(offer->buttonText(), QStringLiteral("关注参与"));
    // The equal pointer shows that the window is reused, and the second request that its contents
    // are asked for anew.
    m_part->updateHeadlinePartake(96, QStringLiteral("Ann"), kRoom, true);
    QCOMPARE(m_part->headlinePartake(), offer.data());
    QTRY_COMPARE(m_server->requests(QStringLiteral("HeadLineCmd.getUserParticipateData")).size(), 2);
}

// ---- Activity pages ----

void TstRoomActivityPages::activityPageAddress_data()
{
    // The last two rows begin with "@" and ".", which would change the host if they were joined
    // directly to the host name. Behind the folder's slash they are ordinary path characters.
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("page");
    QTest::newRow("path") << QStringLiteral("activity/headline/index.html")
                          << QStringLiteral("http://h5.cv.test/h5/activity/headline/index.html");
    QTest::newRow("address of the server") << QStringLiteral("http://h5.cv.test/h5/activity/a.html?x=1")
                                           << QStringLiteral("http://h5.cv.test/h5/activity/a.html?x=1");
    QTest::newRow("user-info text as a path")
        << QStringLiteral("@other.host/a.html") << QStringLiteral("http://h5.cv.test/h5/@other.host/a.html");
    QTest::newRow("host suffix as a path")
        << QStringLiteral(".other.host/a.html") << QStringLiteral("http://h5.cv.test/h5/.other.host/a.html");
}

void TstRoomActivityPages::activityPageAddress()
{
    QFETCH(QString, url);
    QFETCH(QString, page);
    QCOMPARE(vActivityWeb::activityPageUrl(url), QUrl(page));
}

void TstRoomActivityPages::activityPageRefused_data()
{
    QTest::addColumn<QString>("url");
    // What the server's address without its folder, followed by the text, reads as.
    QTest::newRow("user-info form") << QStringLiteral("http://h5.cv.test@other.host/h5/activity/a.html");
    QTest::newRow("host-suffix form") << QStringLiteral("http://h5.cv.test.other.host/h5/activity/a.html");
    QTest::newRow("another origin") << QStringLiteral("https://other.example/h5/activity/a.html");
    // This row and the port row keep the right host and differ in one other part, so comparing
    // hosts alone would let them through.
    QTest::newRow("another scheme") << QStringLiteral("https://h5.cv.test/h5/activity/a.html");
    QTest::newRow("another port") << QStringLiteral("http://h5.cv.test:8080/h5/activity/a.html");
    // Joined to the base as text, this still begins with the base. It leaves the folder only once
    // ".." is resolved, so the folder has to be compared after resolving.
    QTest::newRow("outside the folder") << QStringLiteral("../admin/index.html");
    QTest::newRow("script") << QStringLiteral("javascript:alert(1)");
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
}

// Covers both ways in: the room part must not create a page window, and a page's own loadWeb()
// must leave its view without an address. Nothing is loaded, so no server is started.
void TstRoomActivityPages::activityPageRefused()
{
    QFETCH(QString, url);
    openPage(url);
    QVERIFY(!m_part->activityWeb());
    vActivityWeb page;
    page.loadWeb(url);
    QVERIFY(page.webView()->url().isEmpty());
}

// The page is built, placed and sized inside the call, but appears, as a modal window, only after
// its content has loaded.
void TstRoomActivityPages::activityPageOpensWhenLoaded()
{
    QVERIFY(startServer());
    setServerH5();
    m_host->window.show();
    openPage(QStringLiteral("activity/headline/index.html"));
    const QPointer<vActivityWeb> page = m_part->activityWeb();
    QVERIFY(page);
    QCOMPARE(page->parentWidget(), &m_host->window);
    QCOMPARE(page->geometry(), QRect(100, 50, 1000, 700));
    QCOMPARE(page->webView()->size(), QSize(400, 300));
    // The activity page runs every page action.
    QCOMPARE(page->webView()->actionSet(), vWebLobby::allActions());
    // No wait has happened since openPage(), so a fast load cannot have shown the page yet.
    QVERIFY(page->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(page->isVisible(), kPageLoadMs);
    QVERIFY(page->isModal());
    // Host and port come from the server's config, so the path alone is compared.
    QCOMPARE(page->webView()->url().path(), QStringLiteral("/h5/activity/headline/index.html"));
}

// A second opening makes a new page object instead of loading into the old one. The old page must
// outlive the call and be freed later, which pageReplacedInsideItsOwnSignal() depends on.
void TstRoomActivityPages::secondPageReplacesTheFirst()
{
    QVERIFY(startServer());
    setServerH5();
    m_host->window.show();
    openPage(QStringLiteral("activity/headline/index.html"));
    const QPointer<vActivityWeb> first = m_part->activityWeb();
    openPage(QStringLiteral("activity/blindbox/index.html"));
    const QPointer<vActivityWeb> second = m_part->activityWeb();
    // A first page that was already freed would read as null and compare unequal too, so its
    // survival needs the separate check that follows.
    QVERIFY(second && second != first);
    // Freed from the event loop, not inside the call.
    QVERIFY(first);
    QTRY_VERIFY(!first);
    QTRY_VERIFY_WITH_TIMEOUT(second->isVisible(), kPageLoadMs);
    QCOMPARE(m_part->activityWeb(), second.data());
}

// The page is replaced from a slot on its own load signal, while its emit is still on the stack.
// Deleting it there would return into a freed object.
void TstRoomActivityPages::pageReplacedInsideItsOwnSignal()
{
    QVERIFY(startServer());
    setServerH5();
    m_host->window.show();
    openPage(QStringLiteral("activity/headline/index.html"));
    const QPointer<vActivityWeb> first = m_part->activityWeb();
    bool replaced = false;
    // Connected before the test waits, so the signal cannot be missed. The flag is set ahead of
    // the inner QVERIFY, which leaves only the lambda, so the wait below ends even when that check
    // fails.
    connect(first, &vActivityWeb::sigLoadFinished, this, [&] {
        openPage(QStringLiteral("activity/blindbox/index.html"));
        replaced = true;
        // Still alive while its own signal runs.
        QVERIFY(first);
    });
    QTRY_VERIFY_WITH_TIMEOUT(replaced, kPageLoadMs);
    QTRY_VERIFY(!first);
    const QPointer<vActivityWeb> second = m_part->activityWeb();
    QVERIFY(second);
    QTRY_VERIFY_WITH_TIMEOUT(second->isVisible(), kPageLoadMs);
}

// Same opening as in activityPageOpensWhenLoaded(), but over a minimized window: the load
// completes and the page is neither shown nor made modal.
void TstRoomActivityPages::pageLoadedWhileMinimizedStaysHidden()
{
    QVERIFY(startServer());
    setServerH5();
    m_host->window.showMinimized();
    // Makes sure the platform really reports the window as minimized; otherwise the rest would
    // test the ordinary case.
    QVERIFY(m_host->window.isMinimized());
    openPage(QStringLiteral("activity/headline/index.html"));
    const QPointer<vActivityWeb> page = m_part->activityWeb();
    QVERIFY(page);
    QSignalSpy loaded(page.data(), &vActivityWeb::sigLoadFinished);
    // The page must be known to have loaded before its hidden state means anything, since it is
    // hidden during loading as well. wait() returns false on a timeout.
    QVERIFY(loaded.wait(kPageLoadMs));
    QVERIFY(page->isHidden());
    QVERIFY(!page->isModal());
}

// Hands message texts straight to the view together with the loaded page's own address, so the
// outcome does not depend on any script in the page.
void TstRoomActivityPages::pageActionZeroCloses()
{
    QVERIFY(startServer());
    setServerH5();
    m_host->window.show();
    openPage(QStringLiteral("activity/headline/index.html"));
    const QPointer<vActivityWeb> page = m_part->activityWeb();
    QTRY_VERIFY_WITH_TIMEOUT(page->isVisible(), kPageLoadMs);
    const QUrl pageUrl = page->webView()->url();
    // None of these three may close the page: another action number, an object without an action,
    // and an array holding 0. A missing action must therefore not be read as 0, which an integer
    // default would do.
    page->webView()->receivePageText(pageUrl, QStringLiteral("{\"action\":1}"));
    page->webView()->receivePageText(pageUrl, QStringLiteral("{\"type\":0}"));
    page->webView()->receivePageText(pageUrl, QStringLiteral("[0]"));
    QVERIFY(page->isVisible());
    page->webView()->receivePageText(pageUrl, QStringLiteral("{\"action\":0}"));
    QVERIFY(page->isHidden());
    // Closing hides the page but does not drop it: the part still returns the same object.
    QCOMPARE(m_part->activityWeb(), page.data());
}

// ---- Award list ----

void TstRoomActivityPages::awardListMadeOnce()
{
    QVERIFY(startServer());
    m_host->window.show();
    m_part->sltOpenBannerResult(kRoom, QStringLiteral("AC01"));
    const QPointer<vBannerResuilt> award = m_part->awardResult();
    QVERIFY(award);
    QCOMPARE(award->parentWidget(), &m_host->window);
    // The list exists at once but waits for the reply before it shows, like the headline offer.
    QVERIFY(award->isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(!award->isHidden(), 10000);
    QCOMPARE(award->awardText(), QStringLiteral("恭喜下列用户获得幸运奖励 ×1"));
    QCOMPARE(award->awardNames().size(), 3);
    QVERIFY(!award->showsNoWinner());
    // The same pointer is expected after the next opening, so closing may hide the list but not
    // delete it.
    award->close();
    m_part->sltOpenBannerResult(kRoom, QStringLiteral("AC02"));
    QCOMPARE(m_part->awardResult(), award.data());
    QTRY_VERIFY_WITH_TIMEOUT(!award->isHidden(), 10000);
    const QList<VDevRequest> requests = m_server->requests(QStringLiteral("ActivityCmd.getActivityAwardResultInfo"));
    QCOMPARE(requests.size(), 2);
    // The newest request has to carry the new activity, which shows that the reused list does not
    // ask for AC01 again.
    QCOMPARE(requests.last().message->stringValue(QStringLiteral("activityId")), QStringLiteral("AC02"));
    QCOMPARE(requests.last().message->stringValue(QStringLiteral("targetId")), kRoom);
}

void TstRoomActivityPages::awardRefusalShowsToast()
{
    QVERIFY(startServer());
    // The spy has to exist before the request is sent. Its signal also marks the refusal as
    // handled, so the check that the list is still hidden does not come too early.
    QSignalSpy toasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    m_part->sltOpenBannerResult(kRoom, QString());
    QVERIFY(toasts.wait(10000));
    QCOMPARE(toasts.first().first().toString(), QStringLiteral("活动不存在"));
    QVERIFY(m_part->awardResult()->isHidden());
}

// ---- Rain state ----

void TstRoomActivityPages::rainReplyForTheRoom()
{
    QVERIFY(startServer());
    // Echoes the request's own room id, so the reply matches the room that was asked about.
    m_server->setHandler(kRainCommand, [](const VDevRequest& request) {
        return replyOf(request,
                       { { QStringLiteral("roomId"), request.message->stringValue(QStringLiteral("roomId")) },
                         { QStringLiteral("rainNum"), 3 },
                         { QStringLiteral("leftTime"), qint64(123456789012) },
                         { QStringLiteral("pcRainIcon"), QStringLiteral("rain.png") },
                         { QStringLiteral("animation"), QStringLiteral("rainFall") } });
    });
    QSignalSpy updates(vSignalsMgr::getInstance(), &vSignalsMgr::sigRequestActivityRainInfoUpdate);
    m_part->requestActivityRainInfo();
    QVERIFY(updates.wait(10000));
    const ActivityInfo info = updates.first().first().value<ActivityInfo>();
    QCOMPARE(info.roomId, kRoom);
    // The count travels under another name: rainNum in the reply becomes boxNum here.
    QCOMPARE(info.boxNum, 3);
    // 123456789012 is far above 2147483647, the largest signed 32-bit number, so a value narrowed
    // on the way would not match.
    QCOMPARE(info.leftTime, qint64(123456789012));
    QCOMPARE(info.pcRainIcon, QStringLiteral("rain.png"));
    QCOMPARE(info.animation, QStringLiteral("rainFall"));
    QCOMPARE(m_server->requests(kRainCommand).first().message->stringValue(QStringLiteral("roomId")), kRoom);
}

// Answers come in request order: the second request's signal comes after
// the first reply was read.
void TstRoomActivityPages::rainReplyForAnotherRoomIgnored()
{
    QVERIFY(startServer());
    m_server->setHandler(kRainCommand, [](const VDevRequest& request) {
        return replyOf(request,
                       { { QStringLiteral("roomId"), QStringLiteral("880002") }, { QStringLiteral("rainNum"), 1 } });
    });
    QSignalSpy updates(vSignalsMgr::getInstance(), &vSignalsMgr::sigRequestActivityRainInfoUpdate);
    m_part->requestActivityRainInfo();
    // The room changes before the test waits for any reply. The first reply then names the
    // config's current room, but not the room its own request was made for.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("880002"));
    m_part->requestActivityRainInfo();
    QVERIFY(updates.wait(10000));
    QCOMPARE(m_server->requests(kRainCommand).size(), 2);
    QCOMPARE(updates.size(), 1);
    QCOMPARE(updates.first().first().value<ActivityInfo>().roomId, QStringLiteral("880002"));
}

// A reply with another result code is not applied, whatever message it carries.
void TstRoomActivityPages::rainRefusalIgnored()
{
    QVERIFY(startServer());
    // Numbers the answers: the refused first one carries rainNum 1 and the accepted second one 2,
    // so boxNum 2 at the end tells which reply raised the update.
    int asked = 0;
    m_server->setHandler(kRainCommand, [&asked](const VDevRequest& request) {
        VDevReply reply
            = replyOf(request, { { QStringLiteral("roomId"), kRoom }, { QStringLiteral("rainNum"), ++asked } });
        if (asked == 1)
            reply.code = 2001;
        return reply;
    });
    QSignalSpy updates(vSignalsMgr::getInstance(), &vSignalsMgr::sigRequestActivityRainInfoUpdate);
    m_part->requestActivityRainInfo();
    m_part->requestActivityRainInfo();
    QVERIFY(updates.wait(10000));
    QCOMPARE(m_server->requests(kRainCommand).size(), 2);
    QCOMPARE(updates.size(), 1);
    QCOMPARE(updates.first().first().value<ActivityInfo>().boxNum, 2);
}

// Both answers are held back alike; only the request that waits long enough emits.
void TstRoomActivityPages::rainTimeoutIgnored()
{
    QVERIFY(startServer());
    // The delay of 1500 ms lies well above the first request's limit of 100 ms and well below the
    // second's 60000 ms.
    m_server->setReplyDelay(kRainCommand, 1500);
    QSignalSpy updates(vSignalsMgr::getInstance(), &vSignalsMgr::sigRequestActivityRainInfoUpdate);
    m_part->setRainTimeout(100);
    m_part->requestActivityRainInfo();
    // The longer limit is set only after the first request has reached the server, so the two
    // requests differ in their limit and not in their handling there.
    QTRY_COMPARE(m_server->requests(kRainCommand).size(), 1);
    m_part->setRainTimeout(60000);
    m_part->requestActivityRainInfo();
    QVERIFY(updates.wait(20000));
    QCOMPARE(m_server->requests(kRainCommand).size(), 2);
    QCOMPARE(updates.size(), 1);
}

// ---- Wish pool ----

void TstRoomActivityPages::wishPoolInfoOfAnotherAnchorChangesNothing()
{
    QVERIFY(startServer());
    const QPointer<vWishPoolProgressWidget> progress = vWishPoolManager::getInstance()->getProgressWidget();
    m_part->handleWishPoolInfo(wishPush(QStringLiteral("WishPoolResult.WishPoolInfo"), QStringLiteral("990009"),
                                        { { QStringLiteral("G01"), 0, 1, 5 } }));
    // A null message has to be accepted as well, with no effect.
    m_part->handleWishPoolInfo(VProtoMsgPtr());
    QVERIFY(progress->wishes().isEmpty());
    QVERIFY(progress->isHidden());
    QVERIFY(m_carousel->isHidden());
    // Requests leave in order: only the refresh's two reach the server.
    m_part->refreshWishPool();
    QTRY_COMPARE(m_server->requests(kWishCommand).size(), 2);
    // A request caused by the foreign push would have left first and shown up here as 990009 or as
    // a third entry.
    QCOMPARE(requestedAnchors(*m_server), (QStringList { kRoom, kRoom }));
}

void TstRoomActivityPages::wishPoolInfoOfTheRoomApplied()
{
    QVERIFY(startServer());
    m_host->window.show();
    const QPointer<vWishPoolProgressWidget> progress = vWishPoolManager::getInstance()->getProgressWidget();
    m_part->handleWishPoolInfo(wishPush(QStringLiteral("WishPoolResult.WishPoolInfo"), kRoom,
                                        { { QStringLiteral("G01"), 0, 3, 10 },
                                          { QStringLiteral("G02"), 1, 1, 1 },
                                          { QStringLiteral("G03"), 0, 0, 4 } }));
    // G02 was pushed with putGreyStatus 1 and is left out; the open wishes keep their order.
    QCOMPARE(giftIds(progress->wishes()), (QStringList { QStringLiteral("G01"), QStringLiteral("G03") }));
    QVERIFY(!progress->isHidden());
    // Current over complete for the first open wish, G01 with 3 of 10.
    QCOMPARE(progress->progressText(), QStringLiteral("<font color = #FF10FFDD >3</font>/10"));
    QVERIFY(progress->rotationTimer()->isActive());
    // The progress widget is shown within the push itself, while the carousel may follow later,
    // hence the wait.
    QTRY_VERIFY(!m_carousel->isHidden());
    // Takes one rotation step directly instead of waiting for the timer. The next open wish is G03
    // with 0 of 4, since G02 is not in the list.
    progress->sltSwitchShow();
    QCOMPARE(progress->progressText(), QStringLiteral("<font color = #FF10FFDD >0</font>/4"));
    // The manager reloads the anchor it holds.
    QTRY_COMPARE(m_server->requests(kWishCommand).size(), 1);
}

// Unlike the room push, a broadcast for 990009 has an effect: two requests go out, and the widget
// ends with the room's wishes from the server, not with the broadcast's G01.
void TstRoomActivityPages::wishPoolBroadcastAlwaysApplied()
{
    QVERIFY(startServer());
    m_host->window.show();
    const QPointer<vWishPoolProgressWidget> progress = vWishPoolManager::getInstance()->getProgressWidget();
    m_part->handleWishPoolInfoBroadcast(wishPush(QStringLiteral("WishPoolResult.WishPoolInfoBroadcast"),
                                                 QStringLiteral("990009"), { { QStringLiteral("G01"), 0, 1, 5 } }));
    QTRY_COMPARE(m_server->requests(kWishCommand).size(), 2);
    // At least one of the two requests has to ask for the room; the other's anchor is left open
    // here.
    QVERIFY(requestedAnchors(*m_server).contains(kRoom));
    // The room's pool on the server: two open wishes of three.
    QTRY_COMPARE(giftIds(progress->wishes()), (QStringList { "G05", "G100" }));
    QVERIFY(!progress->isHidden());
    QTRY_VERIFY(!m_carousel->isHidden());
    QCOMPARE(progress->anchorId(), kRoom);
}

void TstRoomActivityPages::refreshWishPoolSendsBothRequests()
{
    QVERIFY(startServer());
    m_part->refreshWishPool();
    QTRY_COMPARE(m_server->requests(kWishCommand).size(), 2);
    QCOMPARE(requestedAnchors(*m_server), (QStringList { kRoom, kRoom }));
    vWishPoolManager* wishPool = vWishPoolManager::getInstance();
    QCOMPARE(wishPool->anchorId(), kRoom);
    QTRY_COMPARE(wishPool->wishes().size(), 3);
    // The second wish is the greyed one. The manager's list keeps it, so it has three entries
    // where the progress widget shows two.
    QCOMPARE(wishPool->wishes().value(1).putGreyStatus, 1);
    QTRY_COMPARE(giftIds(wishPool->getProgressWidget()->wishes()), (QStringList { "G05", "G100" }));
    // Without a corner page the refresh makes none.
    QVERIFY(!m_carousel->revenueCorner());
}

// ---- Rain results ----

void TstRoomActivityPages::rainMissShowsCentred()
{
    vActivityWebResultManager::getInstance()->showRainResult(3, QStringLiteral("a150_fail.png"));
    vActivityRainMissWidget* miss = vActivityWebResultManager::getInstance()->rainMissWidget();
    QVERIFY(miss);
    QVERIFY(miss->isVisible());
    // The widget is 319 by 201 in a room of 1000 by 700 at (100, 50). Integer division gives 681 /
    // 2 = 340 and 499 / 2 = 249, so it belongs at (440, 299).
    QCOMPARE(miss->pos(), QPoint((1000 - 319) / 2 + 100, (700 - 201) / 2 + 50));
    QCOMPARE(miss->skinUrl(), QStringLiteral("pc/activityRainSkin/a150_fail.png"));
}

void TstRoomActivityPages::rainMissTakesAnyName_data()
{
    QTest::addColumn<QString>("picture");
    QTest::newRow("parent folder") << QStringLiteral("../a150_fail.png");
    QTest::newRow("sub folder") << QStringLiteral("skins/a150_fail.png");
    QTest::newRow("address") << QStringLiteral("http://other.host/a.png");
    QTest::newRow("query") << QStringLiteral("a.png?x=1");
    QTest::newRow("backslash") << QStringLiteral("..\\a.png");
    QTest::newRow("empty") << QString();
}

// The name has to come through unchanged, neither refused nor normalised: "../a150_fail.png"
// becomes "pc/activityRainSkin/../a150_fail.png".
void TstRoomActivityPages::rainMissTakesAnyName()
{
    QFETCH(QString, picture);
    vActivityWebResultManager::getInstance()->showRainResult(3, picture);
    vActivityRainMissWidget* miss = vActivityWebResultManager::getInstance()->rainMissWidget();
    QVERIFY(miss->isVisible());
    // Whatever it holds, the name follows the skin folder.
    QCOMPARE(miss->skinUrl(), QStringLiteral("pc/activityRainSkin/") + picture);
}

void TstRoomActivityPages::otherRainKindsShowNothing()
{
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    // 2 and 4 are the neighbours of 3, the kind that shows the miss widget, and -1 lies below
    // zero.
    for (int kind : { -1, 2, 4 })
        results->showRainResult(kind, QStringLiteral("a150_fail.png"));
    QVERIFY(!results->rainMissWidget()->isVisible());
    QVERIFY(!results->rainObtainWidget()->isVisible());
    // A hidden widget could still have been given a picture; the empty address shows that it was
    // not.
    QVERIFY(results->rainMissWidget()->skinUrl().isEmpty());
}

CV_WEBENGINE_TEST_MAIN(TstRoomActivityPages)
#include "tst_roomactivitypages.moc"
