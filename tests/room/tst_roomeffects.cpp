// The room window's effect, banner, activity-page, guard and fans members,
// and the gift and activity parts behind them, against the in-process local
// server.

#include "CvLogCapture.h"
#include "ITRTCCloud.h"
#include "kxTRTCController.h"
#include "LoginChainFixture.h"
#include "PanelTestWindows.h"
#include "QMyButton.h"
#include "SendGiftBroadCast.h"
#include "stHeadStampBroadcast.h"
#include "vActivityWebResultManager.h"
#include "vBroRoomSummonWidget.h"
#include "VChatList.h"
#include "VDevServer.h"
#include "vFansShow.h"
#include "VGlobalConfig.h"
#include "VGuardsSuggest.h"
#include "ViewerPanelStart.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VProtoBufMessage.h"
#include "VRoomActivities.h"
#include "VRoomGifts.h"
#include "VRoomHeader.h"
#include "vWebLobby.h"
#include "WebEngineTestMain.h"
#include "WebPageScript.h"

#include <QDir>
#include <QLabel>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

// Upper limit in milliseconds for a single wait. A QTRY check returns as soon as its condition
// holds, so a passing run does not sit out the whole time.
constexpr int kWaitMs = 30000;
// Serves both as the anchor's user id and as the id of the room, so the tests compare it with
// roomId and anchorId fields alike.
const QString kAnchor = QStringLiteral("10002");

QString config(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

QUrl h5Server()
{
    return QUrl(config("H5WebServer"));
}

// The viewer watches the anchor's live room.
void watchAnchorRoom()
{
    // Room state lives in two process-wide objects, the live manager and the global configuration,
    // and both have to name the same room. No request to enter the room is made here. Tests that
    // check behaviour outside a room simply leave this call out or make it later.
    VLiveMgr* live = VLiveMgr::getInstance();
    live->inRoom = true;
    live->roomType = 1;
    live->liveRoomId = kAnchor;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kAnchor);
}

// The lines a chat page shows, as text.
QStringList pageLines(vWebLobby* view)
{
    // A result that is no list converts to an empty one, so a caller can poll the size until the
    // lines have arrived. textContent returns what the reader sees: markup that was escaped comes
    // back as literal tags, markup that was inserted as elements loses them.
    return evaluateInPage(
               view->page(),
               QStringLiteral("Array.from(document.querySelectorAll('#lines .line')).map(l => l.textContent)"))
        .toStringList();
}

int requestInt(const VDevRequest& request, const char* field)
{
    // A request without a message gives -1, which matches none of the limits compared below, so
    // the comparison fails instead of reading through a null pointer.
    return request.message ? int(request.message->intValue(QLatin1String(field))) : -1;
}

} // namespace

// Each test row gets its own fixture and panel from init(), and cleanup() takes them down again.
// State kept in singletons or statics is not covered by the two members and has to be reset in
// cleanup() by hand.
class TstRoomEffectsWindow : public QObject
{
    Q_OBJECT

private slots:

    // Runs once, ahead of the first init(), so the live manager is installed before any panel is
    // built.
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void h5Clicks_data();
    void h5Clicks();
    void emptyHeadlineClickStillReadsTheComponent();
    void largeBannerLogKeepsTheSession();
    void testHooksRunOnlyByName();
    void rainHookNeedsAPageOfTheH5Server();
    void guardsPay_data();
    void guardsPay();
    void fansPopupAsksTheTopList();
    void giftsFollowTheRoomPushes();
    void godNoticeFromTheLiveManager();
    void summonStampAndRocketLines();

private:
    // Valid only between init() and cleanup(), while the fixture exists.
    VDevServer& server() { return m_fixture->server(); }

    // Declared ahead of the panel because members are destroyed in reverse order: the window then
    // goes before the fixture, the same order cleanup() uses.
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
};

void TstRoomEffectsWindow::init()
{
    // The fixture has to exist first, since the panel is started on it and handed back through
    // m_panel.
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(startViewerPanel(*m_fixture, m_panel, kWaitMs));
}

void TstRoomEffectsWindow::cleanup()
{
    // The rain page is static and outlives the panel. cleanup() also runs after a failed check, so
    // a page set by one test cannot reach rainHookNeedsAPageOfTheH5Server, which starts by
    // expecting none.
    VRoomActivities::setTestRainPage(QString());
    // The window goes first, while the server and the shared instances it works with are still
    // there. Only then is the server stopped, the instances reset and the fixture object freed.
    m_panel.reset();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
    // The TRTC cloud object is one shared instance per process; releasing it lets the next test
    // begin with a new one.
    destroyTRTCShareInstance();
}

void TstRoomEffectsWindow::h5Clicks_data()
{
    QTest::addColumn<bool>("headline");
    QTest::addColumn<QString>("openUrl");
    // The page opened below the H5 server's folder, or empty: nothing opens.
    QTest::addColumn<QString>("opened");
    // Read in step with the list of expected pages by index, so a new path needs its result at the
    // same position. The last three, a full address, one starting with two slashes and one
    // climbing out of the folder, are paired with empty: they must open nothing.
    const QStringList paths { QStringLiteral("activity/headline.html?from=pc"),
                              QStringLiteral("@other.host/x.html"),
                              QStringLiteral(".other.host/x.html"),
                              QStringLiteral("https://other.example/h5/x.html"),
                              QStringLiteral("//other.example/h5/x.html"),
                              QStringLiteral("../admin/x.html") };
    // A user part or a dotted name stays a path on our own server.
    const QStringList opened { QStringLiteral("activity/headline.html?from=pc"),
                               QStringLiteral("@other.host/x.html"),
                               QStringLiteral(".other.host/x.html"),
                               QString(),
                               QString(),
                               QString() };
    // Both entry points take the same six paths, which makes twelve rows and holds them to one
    // rule.
    for (bool headline : { true, false }) {
        for (int i = 0; i < paths.size(); ++i) {
            QTest::addRow("%s %s", headline ? "headline" : "blind box", qPrintable(paths.at(i)))
                << headline << paths.at(i) << opened.at(i);
        }
    }
}

// A clicked page opens only below the H5 server, whatever the path holds.
void TstRoomEffectsWindow::h5Clicks()
{
    QFETCH(bool, headline);
    QFETCH(QString, openUrl);
    QFETCH(QString, opened);
    QSignalSpy browser(VLiveMgr::getInstance(), &VLiveMgr::sigOpenBrowser);
    if (headline)
        m_panel->sltPushButtonHeadLineBanner(openUrl);
    else
        m_panel->sltBlindBoxTaskBtnClick(openUrl);
    if (opened.isEmpty()) {
        QCOMPARE(browser.count(), 0);
        return;
    }
    QCOMPARE(browser.count(), 1);
    // The signal carries the address as text, then two flags that are checked below.
    const QUrl page(browser.at(0).at(0).toString());
    // The expected address comes from URL resolution, not from joining text. Without a scheme or
    // leading slashes, "@other.host/x.html" is a relative path and keeps our host; glued straight
    // behind a bare host name it would turn that name into the user part and other.host into the
    // host.
    QCOMPARE(page, h5Server().resolved(QUrl(opened)));
    // Host and port are compared on their own as well, since resolving an expected value that
    // named a host would replace the server's and the comparison above would still agree.
    QCOMPARE(page.host(), h5Server().host());
    QCOMPARE(page.port(), h5Server().port());
    // The first flag tells the two entries apart, true for the headline and false for the blind
    // box; the second is false for both.
    QCOMPARE(browser.at(0).at(1).toBool(), headline);
    QCOMPARE(browser.at(0).at(2).toBool(), false);
}

void TstRoomEffectsWindow::emptyHeadlineClickStillReadsTheComponent()
{
    // The component request carries the room id, so the room must be set before the click.
    watchAnchorRoom();
    QSignalSpy browser(VLiveMgr::getInstance(), &VLiveMgr::sigOpenBrowser);
    CvLogCapture log;
    m_panel->sltPushButtonHeadLineBanner(QString());
    // The request travels to the server, so its arrival is waited for; the log and the browser spy
    // are read only after that.
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("HeadLineCmd.getRoomComponent")).size(), 1, kWaitMs);
    QCOMPARE(server()
                 .requests(QStringLiteral("HeadLineCmd.getRoomComponent"))
                 .at(0)
                 .message->stringValue(QStringLiteral("roomId")),
             kAnchor);
    QVERIFY(log.joined().contains(QStringLiteral("Head Line Url error")));
    QCOMPARE(browser.count(), 0);
}

// The banner page gets the session's values; the log line never does.
void TstRoomEffectsWindow::largeBannerLogKeepsTheSession()
{
    auto* banner = m_panel->findChild<vWebLobby*>(QStringLiteral("webLargeBanner"));
    QVERIFY(banner);
    CvLogCapture log;
    // Called before a room is set: the banner must log that and leave its page without an address.
    // Moving watchAnchorRoom() up would lose this case.
    m_panel->loadLargeBanner();
    QVERIFY(log.joined().contains(QStringLiteral("load banner room empty")));
    QVERIFY(banner->url().isEmpty());

    watchAnchorRoom();
    const QString sessionId = config("sessionId");
    const QString tickToken = VLiveMgr::getInstance()->tickToken;
    // Every string contains the empty string, so an empty session value would make the log check
    // below fail for the wrong reason.
    QVERIFY(!sessionId.isEmpty() && !tickToken.isEmpty());
    m_panel->loadLargeBanner();
    // The colon matters: it keeps the earlier "load banner room empty" line out of the count.
    const QStringList lines = log.takeLines().filter(QStringLiteral("load banner:"));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(!lines.first().contains(sessionId) && !lines.first().contains(tickToken), qPrintable(lines.first()));
    QCOMPARE(banner->pageType(), 1);
    // The page type is there when the call returns, while the view takes its address only as the
    // load proceeds.
    QTRY_VERIFY_WITH_TIMEOUT(!banner->url().isEmpty(), kWaitMs);
    const QUrlQuery query(banner->url());
    QCOMPARE(query.queryItemValue(QStringLiteral("sessionId")), sessionId);
    QCOMPARE(query.queryItemValue(QStringLiteral("tickToken")), tickToken);
    QCOMPARE(query.queryItemValue(QStringLiteral("roomId")), kAnchor);
}

// The seven hooks are slots of the window in their order; nothing runs them
// while the window is built and used, only a call by name.
void TstRoomEffectsWindow::testHooksRunOnlyByName()
{
    const QStringList hooks { QStringLiteral("sltTestRain()"),
                              QStringLiteral("CPScrollBannerTest()"),
                              QStringLiteral("sltCpCarTest()"),
                              QStringLiteral("sltActivityRainMissTest()"),
                              QStringLiteral("sltActivityPopupTest()"),
                              QStringLiteral("sltBroSummonTest()"),
                              QStringLiteral("sltGodTest()") };
    const QMetaObject* meta = m_panel->metaObject();
    // indexOfSlot() answers -1 for an unknown slot, so starting at -1 lets one comparison catch
    // both a missing hook, even the first, and one out of order.
    int previous = -1;
    for (const QString& hook : hooks) {
        const int index = meta->indexOfSlot(hook.toLatin1().constData());
        QVERIFY2(index > previous, qPrintable(hook));
        previous = index;
    }
    VLivePanel& panel = showTestPanel(*m_panel);
    watchAnchorRoom();
    QVERIFY(panel.roomActivities().godQueue().isEmpty());

    QStringList pages;
    VLiveMgr::getInstance()->setActivityPageHook([&pages](const QString& url, bool centre) {
        // The flag is folded into the text, so one list comparison covers address, centring and
        // order.
        pages << url + (centre ? QStringLiteral(" centred") : QString());
    });
    CvLogCapture log;
    // Invoked by name on the same thread, the slot runs before the call returns, so its effects
    // can be checked at once. The call returns false if no such slot exists.
    QVERIFY(QMetaObject::invokeMethod(&panel, "sltActivityPopupTest"));
    // The fixed paths follow the H5 server's address as it is written.
    const QString server = config("H5WebServer");
    QCOMPARE(pages,
             QStringList({ server + QStringLiteral("/h5/2022/exploreMagic/explorePop/index.html centred"),
                           server + QStringLiteral("/h5/propShMall/whoProphet/index.html centred") }));
    QCOMPARE(log.takeLines().filter(QStringLiteral("PopupBox: ")).size(), 2);

    // The summon sample is the live manager's; the hook adds no line of its own.
    QVERIFY(QMetaObject::invokeMethod(&panel, "sltBroSummonTest"));
    QVERIFY2(!log.joined().contains(QStringLiteral("sltBroSummonTest")), qPrintable(log.joined()));
    QVERIFY(VLiveMgr::getInstance()->broSummonWidget);
    VLiveMgr::getInstance()->broSummonWidget->close();

    QVERIFY(QMetaObject::invokeMethod(&panel, "sltGodTest"));
    QCOMPARE(panel.roomActivities().godQueue().size(), 4);
    QVERIFY(panel.roomActivities().godTimer()->isActive());
}

void TstRoomEffectsWindow::rainHookNeedsAPageOfTheH5Server()
{
    QSignalSpy opened(vActivityWebResultManager::getInstance(), &vActivityWebResultManager::sigOpenActivityWeb);
    CvLogCapture log;
    // No rain page is set yet, so the hook only logs that it ignores the call.
    m_panel->sltTestRain();
    QCOMPARE(opened.count(), 0);
    QVERIFY(log.joined().contains(QStringLiteral("sltTestRain ignore")));

    // The page follows the H5 server's address as it stands.
    VRoomActivities::setTestRainPage(QStringLiteral("/activity/rain.html?lowIcon=A150_small_icon.png"));
    m_panel->sltTestRain();
    QCOMPARE(opened.count(), 1);
    const QUrl page(opened.at(0).at(0).toString());
    QCOMPARE(page.host(), h5Server().host());
    // The page is appended to the server's path, not resolved against it. With a server path of
    // /h5 the result is /h5/activity/rain.html, where resolving the leading slash would drop /h5.
    QCOMPARE(page.path(), h5Server().path() + QStringLiteral("/activity/rain.html"));
    const QUrlQuery query(page);
    // The page brings its own query, so the hook's additions must join it with an ampersand. A
    // second question mark would end up inside lowIcon and break this exact match.
    QCOMPARE(query.queryItemValue(QStringLiteral("lowIcon")), QStringLiteral("A150_small_icon.png"));
    // activityId and CandyLv are not in the page set above; the hook adds them.
    QCOMPARE(query.queryItemValue(QStringLiteral("activityId")), QStringLiteral("A150"));
    QCOMPARE(query.queryItemValue(QStringLiteral("CandyLv")), QStringLiteral("2"));
}

void TstRoomEffectsWindow::guardsPay_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("anchor");
    for (int index = 0; index < 4; ++index) {
        QTest::addRow("duration %d, anchor", index) << index << true;
        QTest::addRow("duration %d, outside a room", index) << index << false;
    }
}

// The duration is chosen either way; the card shows the room's anchor, and
// outside a room the anchor the live manager names then: the user.
void TstRoomEffectsWindow::guardsPay()
{
    QFETCH(int, index);
    QFETCH(bool, anchor);
    if (anchor)
        watchAnchorRoom();
    auto* card = m_panel->findChild<VGuardsSuggest*>();
    QVERIFY(card);
    // Raised as the live manager's signal, so the panel's connection to it is tested along with
    // the card.
    emit VLiveMgr::getInstance()->sigShowGuardsPay(index);
    QCOMPARE(card->selectedDuration(), index);
    QVERIFY(!card->isHidden());
    QCOMPARE(card->anchorId(), anchor ? kAnchor : VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")));
}

// The fans entry asks 50 fans, the room's own call 100; the popup lists them.
void TstRoomEffectsWindow::fansPopupAsksTheTopList()
{
    VLivePanel& panel = showTestPanel(*m_panel);
    watchAnchorRoom();
    auto* fans = panel.findChild<vFansShow*>();
    QMyButton* fansButton = nullptr;
    // The button is told apart by its parent's object name. Each button found is a descendant of
    // the panel, so its parent is not null.
    for (QMyButton* button : panel.findChildren<QMyButton*>()) {
        if (button->parentWidget()->objectName() == QLatin1String("label_fans"))
            fansButton = button;
    }
    QVERIFY(fans && fansButton);
    panel.roomHeader().sltFansShow();
    QVERIFY(fans->isVisible());
    QCOMPARE(fans->pos(), QPoint(10, 176));
    // The header's call comes first and fills 100 rows. The later drop to 50 shows that the second
    // answer replaces the list; appended rows would give 150.
    QTRY_COMPARE_WITH_TIMEOUT(fans->rowCount(), 100, kWaitMs);
    QCOMPARE(fans->titleText(), QStringLiteral("粉丝团（100）"));
    QCOMPARE(fans->joinText(), QStringLiteral("加入粉丝团"));
    emit fansButton->WidgetShow();
    QTRY_COMPARE_WITH_TIMEOUT(fans->rowCount(), 50, kWaitMs);
    // Requests are listed in the order they were asked, and exactly two means that neither entry
    // asked twice.
    const QList<VDevRequest> asked = server().requests(QStringLiteral("FansClubCmd.getFansTopList"));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(requestInt(asked.at(0), "limit"), 100);
    QCOMPARE(requestInt(asked.at(1), "limit"), 50);
    QCOMPARE(asked.at(0).message->stringValue(QStringLiteral("anchorId")), kAnchor);
    // The picture is for looking at only: it is saved when the variable names a folder, and its
    // result is not checked.
    if (!qEnvironmentVariableIsEmpty("CV_BINARY_DIR"))
        panel.grab().save(QDir(qEnvironmentVariable("CV_BINARY_DIR")).filePath(QStringLiteral("livepanel-fans.png")));
}

// Gifts reach the gift part only while the room's pushes are connected;
// leaving forgets the runs.
void TstRoomEffectsWindow::giftsFollowTheRoomPushes()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    SendGiftBroadCast gift;
    gift.type = 1;
    gift.giftId = QStringLiteral("1001");
    gift.giftNum = 5;
    gift.fromUserId = QStringLiteral("10001");
    gift.toUserId = kAnchor;
    // With this set, the line names all anchors on the mic instead of the receiver.
    gift.sendAllMic = true;
    gift.roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    const QString shown = QStringLiteral("(10001)送给麦上所有主播");
    m_panel->connectRoomPushes();
    CvLogCapture log;
    emit live->sigSendGiftBroadCast(gift);
    QCOMPARE(log.takeLines().filter(shown).size(), 1);
    // The shown gift started the run.
    QCOMPARE(m_panel->recordGiftTime(gift), 10);
    QCOMPARE(m_panel->recordGiftTime(gift), 15);
    QCOMPARE(m_panel->roomGifts().giftTimes().size(), 1);
    // Disconnecting does two things, both checked: it clears the recorded runs, and the same gift
    // sent again leaves no trace in the log.
    m_panel->disconnectRoomPushes();
    QVERIFY(m_panel->roomGifts().giftTimes().isEmpty());
    emit live->sigSendGiftBroadCast(gift);
    const QStringList after = log.takeLines();
    QVERIFY(after.filter(QStringLiteral("VRoomGifts::")).isEmpty());
    QVERIFY(after.filter(shown).isEmpty());
}

// The live manager hands the god notice to the window even without a room.
void TstRoomEffectsWindow::godNoticeFromTheLiveManager()
{
    const VProtoMsgPtr push
        = VProtoBufMessage::createByTypeName(QStringLiteral("ActivityResult.ActivityHoldingTimeNotifyBroadcast"));
    QVERIFY(push);
    // The nested messages are handles into the push, so what is set on them travels with it.
    const VProtoMsgPtr notice = push->addRepeatedMessage(QStringLiteral("notifies"));
    notice->setInt32(QStringLiteral("surplusSeconds"), 30);
    const VProtoMsgPtr info = notice->getMutableMessage(QStringLiteral("notifyInfo"));
    info->setString(QStringLiteral("userId"), QStringLiteral("10003"));
    info->setInt32(QStringLiteral("notifyScene"), 1);
    info->setString(QStringLiteral("notifyText"), QStringLiteral("恭喜[]成为本周之神"));
    // The parameter fills the [] in the text. It carries tags on purpose: the banner text must
    // hold them escaped, as the check on the queue shows.
    info->addString(QStringLiteral("params"), QStringLiteral("<b>夜莺</b>"));
    // Called through the interface, with no room set beforehand.
    VRoomWindowApi* window = m_panel.get();
    window->onActivityHoldingTimeNotify(push);
    const QVector<GodNoticeItem>& queue = m_panel->roomActivities().godQueue();
    QCOMPARE(queue.size(), 1);
    QCOMPARE(queue.first().userId, QStringLiteral("10003"));
    QVERIFY(queue.first().banner.text.contains(QStringLiteral("&lt;b&gt;夜莺&lt;/b&gt;")));
    QVERIFY(m_panel->roomActivities().godTimer()->isActive());
}

// The summon arrival, a head stamp and a rocket-box win reach their pages in
// order, names as text; a stamp of another type adds nothing.
void TstRoomEffectsWindow::summonStampAndRocketLines()
{
    auto* webPublic = m_panel->findChild<vWebLobby*>(QStringLiteral("web_public"));
    auto* chat = m_panel->findChild<VChatList*>(QStringLiteral("widget_liveRoomChat"));
    QVERIFY(webPublic && chat);
    // One arrival writes two lines to the public page: the announcement, and the one that gives
    // the place, here the 3.
    m_panel->sltSummonEnterRoomHandle(QStringLiteral("10003"), QStringLiteral("<b>小明</b>"), 3, 2,
                                      QStringLiteral("兄弟会"), true, QString());
    stHeadStampBroadcast stamp;
    // The sender is the logged-in user, which is why the line begins with 你 and not with the
    // sender's name.
    stamp.senderId = config("userId");
    stamp.senderName = QStringLiteral("演示观众");
    stamp.beStampUserId = QStringLiteral("10003");
    stamp.beStampUserName = QStringLiteral("小明");
    stamp.stampName = QStringLiteral("萌新");
    stamp.headStampName = QStringLiteral("萌新头饰");
    stamp.validTime = 7;
    stamp.stampType = 3;
    m_panel->sltHeadStampPublic(stamp);
    // The same stamp goes out again with only its type changed, so the type alone decides that no
    // line is added. The page total stays at two arrival lines plus one stamp line.
    stamp.stampType = 1;
    m_panel->sltHeadStampPublic(stamp);
    m_panel->sltShowRocketBoxResult(
        RocketBoxResult { QStringLiteral("G05"), 3, QStringLiteral("10003"), QStringLiteral("<i>夜莺</i>") });
    // The calls above did not wait for the pages to load, so their lines have to be kept until
    // each page is ready.
    QTRY_VERIFY_WITH_TIMEOUT(webPublic->pageReady() && chat->publicChatWeb()->pageReady(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(pageLines(webPublic).size(), 3, kWaitMs);
    const QStringList lines = pageLines(webPublic);
    // The tags show up in textContent only because the name was put in as text.
    QCOMPARE(lines.at(0), QStringLiteral("兄弟会兄弟团成员<b>小明</b>通过兄弟团召唤降临本直播间,注意队形 !~"));
    QVERIFY2(lines.at(1).endsWith(QStringLiteral("<b>小明</b>保持队形，第3个通过召唤卡抵达现场 !")),
             qPrintable(lines.at(1)));
    QVERIFY2(lines.at(2).startsWith(QStringLiteral("你 给 小明 头戴 萌新头饰")), qPrintable(lines.at(2)));
    // Searched for rather than counted, as this page may hold other lines too.
    QTRY_VERIFY_WITH_TIMEOUT(pageLines(chat->publicChatWeb()).contains(QStringLiteral("<i>夜莺</i>抢到了荧光棒3个")),
                             kWaitMs);
}

CV_WEBENGINE_TEST_MAIN(TstRoomEffectsWindow)
#include "tst_roomeffects.moc"
