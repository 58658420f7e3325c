// The room window's activity notices and award pushes, sent by the in-process
// local server: each push in, the page line, banner item, popup, signal or
// cache change out; pages off the H5 server left out, names shown as text and
// a winner's picture of the last room dropped.

#include "ActivityInfo.h"
#include "BannerItemFields.h"
#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "EDataTable.h"
#include "LoginChainFixture.h"
#include "PushPageLines.h"
#include "RedEnvelopeRainDataModel.h"
#include "ScrollBannerItem.h"
#include "vActivityWebResultManager.h"
#include "vBannerResuilt.h"
#include "VChatList.h"
#include "VCommonCountDownTipsBox.h"
#include "vCraouselWidgetMgr.h"
#include "VDataTableLoader.h"
#include "VDevServer.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"
#include "ViewerPanelKeep.h"
#include "ViewerPanelStart.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "vLoveBox.h"
#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"
#include "vRevenueLevelCornerWidget.h"
#include "VRoomActivities.h"
#include "VScrollAnimation.h"
#include "vSignalsMgr.h"
#include "VSystemConfigMgr.h"
#include "vUserImageInfo.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vWebLobby.h"
#include "WebConnect.h"
#include "WebEngineTestMain.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// Upper limit for the waits for login, page load, pushes, commands and pictures. They poll and
// return as soon as their condition holds, so the full 30 seconds are spent when something fails
// to come.
constexpr int kWaitMs = 30000;
// The viewer's current room. init() writes it to the roomId setting and to the live manager, and
// data rows set it against 880002 to tell a push about this room from one about another.
const QString kRoom = QStringLiteral("880001");
const QString kNotify = QStringLiteral("ActivityResult.ActivityNotifyBroadcast");
const QString kAward = QStringLiteral("ActivityResult.ActivityAwardNotifyBroadcast");
const QString kEgg = QStringLiteral("ActivityResult.ActivityAwardResultBroadcast");
const QString kAwardInfo = QStringLiteral("ActivityResult.ActivityAwardResultInfo");
const QString kEndList = QStringLiteral("ActivityResult.ActivityEndResultList");
// Ends a function's stretch of page lines. No row's own text or user name may hold this word, or
// the reading would stop at that row's line and miss the rest.
const QString kSentinel = QStringLiteral("哨兵");
// Kept apart from the sentinel word so that isSentinel() does not match a barrier line.
// pushesHandled() adds a number to it.
const QString kBarrier = QStringLiteral("界标");
// The markup expected around a chat notice; kWhite12 is its banner counterpart and kYellow wraps
// what fills a [] mark. For example kYellow.arg("乙") gives <font color=#FCEE68>乙</font>, which
// then sits inside the white wrapper.
const QString kWhite14 = QStringLiteral("<font style = 'font-size: 14px; color: #FFFFFF;'>%1</font>");
const QString kWhite12 = QStringLiteral("<font style = 'font-size: 12px; color: #FFFFFF;'>%1</font>");
const QString kYellow = QStringLiteral("<font color=#FCEE68>%1</font>");

// The two sentinel pushes come out in different shapes. The award line carries the name unchanged
// in userName, so equality is enough; the notice line has it wrapped in font markup in text, so it
// has to be searched for.
bool isSentinel(const QJsonObject& line)
{
    return line.value(QStringLiteral("userName")) == kSentinel
        || line.value(QStringLiteral("text")).toString().contains(kSentinel);
}

// from must be the spy's size taken before the push was sent, otherwise lines of earlier pushes
// are counted too. On a timeout the result is false and the list is left as it was.
bool linesBefore(const QSignalSpy& sent, int from, QList<QJsonObject>* lines)
{
    return pushLinesBefore(sent, from, isSentinel, lines, kWaitMs);
}

// The number sltRecvBroadCast() takes, for tests that hand a message straight to the window
// instead of sending it through the server.
int pushKey(const QString& name)
{
    return VProtoKeyMgr::getInstance()->value(name).toInt();
}

// merged() lets the later map win, so a row can replace the defaults as well as add to them: the
// scene 4 row passes notifyScene 4 and that value overrides the 2 set here. bgImg b.png is what
// makes textLine()'s default bubble end in pc_b.png.
QVariantMap chatNotice(const QString& text, const QVariantMap& more = {})
{
    return merged({ { "notifyScene", 2 }, { "notifyText", text }, { "bgImg", "b.png" } }, more);
}

// The expected counterpart of chatNotice(). The bubble holds a server's name, not its address: Qt
// Test runs a _data function before init(), when no login may have filled the settings yet. The
// test function resolves the name with withServers().
QVariantMap textLine(const QString& text,
                     const QString& bubble = QStringLiteral("ImageResServer:app/images/nineImage/pc_b.png"))
{
    return { { "type", 1 }, { "text", kWhite14.arg(text) }, { "bubbleUrl", bubble } };
}

// A system table of the two notice level limits.
bool loadLevelLimits(const QTemporaryDir& dir, int awardLimit, int activityLimit)
{
    // The values are written as strings and not as JSON numbers. Each test row sets the limit it
    // does not look at to 0, so one limit at a time decides the outcome.
    QJsonArray rows;
    rows.append(QJsonObject { { "id", "90" }, { "name", "bannerFunLevel" }, { "value", QString::number(awardLimit) } });
    rows.append(QJsonObject {
        { "id", "153" }, { "name", "activityNoticeLevel" }, { "value", QString::number(activityLimit) } });
    const QString path = dir.filePath(QStringLiteral("SystemConfig.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(
        QJsonDocument(QJsonObject { { "type", 1 }, { "name", "SystemConfig" }, { "version", 1 }, { "rows", rows } })
            .toJson());
    // Closing writes out what QFile still buffers. The loader opens the file by its path, and
    // without this it could read an empty or cut table.
    file.close();
    return VSystemConfigMgr::getInstance()->loadListTable(path);
}

} // namespace

// Sends pushes from the local server to a room window and checks what comes out. A login with its
// window is costly, so one session serves many functions: init() starts it when m_up is false,
// cleanup() either puts the changed state back or ends the session, and the next init() then logs
// in again. Pushes arrive asynchronously, so a test for "nothing shown" sends a marker push behind
// its own and looks at what came before the marker. A new function that changes state
// resetSession() does not restore has to be named in cleanup()'s list.
class TstActivityPushes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init() and cleanup() around each data row, not once per function, so the spies,
    // levels and room values are new for every row.
    void init();
    void cleanup();
    void cleanupTestCase();

    void chatLines_data();
    void chatLines();
    void levelLimits_data();
    void levelLimits();
    void bannerItems_data();
    void bannerItems();
    void endResults_data();
    void endResults();
    void headFrames();
    void awardResultPopup();
    void chatAwardLineAsksForTheAward();
    void awardPictureOfTheLastRoomDropped();
    void luckyBagCountdown_data();
    void luckyBagCountdown();
    void cornerBoxesFromPushes();
    void starValueAndFansIcon();

private:
    // Valid between startSession() and endSession(); outside of that m_fixture is null.
    VDevServer& server() { return m_fixture->server(); }
    // QVERIFY returns from the function it stands in. A refused push marks the test as failed, but
    // the calling test function still runs on to its own checks.
    void send(const QString& name, const QVariantMap& fields) { QVERIFY(server().sendPush(QString(), name, fields)); }
    void sendSentinels();
    vWebLobby* publicChat() const { return publicChatPage(*m_panel); }
    // Looked up anew at each call, so no pointer to a banner of an ended session is kept.
    VScrollAnimation* banner() const { return m_panel->findChild<VScrollAnimation*>(); }
    // The viewer logged in with a window of its own, its pages ready and its
    // room pushes connected; kept across the functions while they pass.
    void startSession();
    // May be called when nothing is running or after a start that broke off halfway; init() relies
    // on both.
    void endSession();
    // Puts back what the last function changed; false when that failed.
    bool resetSession();
    // Every push sent before has been handled.
    bool pushesHandled();

    // Null means there is no session to end. It is declared before m_panel because members are
    // destroyed in reverse order: the window then goes before the server it talks to, the same
    // order endViewerPanel() keeps.
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
    // Records the lines sent to the room's own page, as m_chat does for the public chat page. Both
    // spies are replaced in each init(), so an index into them means something within one row
    // only.
    std::unique_ptr<QSignalSpy> m_web;
    std::unique_ptr<QSignalSpy> m_chat;
    // Set by the last statement of startSession(). When a check in there fails, it stays false and
    // the next init() tears the remains down and starts over.
    bool m_up = false;
    // Row count of the system table as the login loaded it; resetSession() compares against it
    // after levelLimits has put its own small table in place.
    int m_freshSystemRows = 0;
};

void TstActivityPushes::initTestCase()
{
    VLiveMgr::install();
    // QSignalSpy can store a signal's argument only when its type is known to the meta-type
    // system. Without this the spy in luckyBagCountdown could not record the ActivityInfo.
    qRegisterMetaType<ActivityInfo>();
}

void TstActivityPushes::init()
{
    // awardResultPopup: the popup is made by its first push.
    if (runningOneOf({ "awardResultPopup" }))
        endSession();
    if (!m_up) {
        // A start that failed halfway leaves a fixture, and perhaps a window, behind with m_up
        // still false. They have to go before a second login is set up.
        endSession();
        startSession();
        // A failed QVERIFY in startSession() returns from that function alone. Without this check
        // init() would go on to use a window that may not exist.
        if (QTest::currentTestFailed())
            return;
    }
    // Written for each row although the session may be kept, so a row never depends on what the
    // one before it left in the room fields.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    VLiveMgr::getInstance()->currentRoomId = kRoom;
    VLiveMgr::getInstance()->playback = false;
    auto* webPublic = m_panel->findChild<vWebLobby*>(QStringLiteral("web_public"));
    // Made after the session is known to be up. If a page has no WebConnect, findChild() gives
    // null and the spy is invalid, which the check below reports instead of letting later waits
    // run into their timeout.
    m_web = std::make_unique<QSignalSpy>(webPublic->findChild<WebConnect*>(), &WebConnect::CppToJs);
    m_chat = std::make_unique<QSignalSpy>(publicChat()->findChild<WebConnect*>(), &WebConnect::CppToJs);
    QVERIFY(m_web->isValid() && m_chat->isValid());
    // Above the default tables' notice limits.
    vUserInfoManager::getInstance()->getMyUserInfo()->setFunLevel(50);
    // chatAwardLineAsksForTheAward compares the number of recorded requests exactly, so those of
    // the login and of earlier rows must not be in the list.
    server().clearRequests();
}

void TstActivityPushes::cleanup()
{
    // headFrames and starValueAndFansIcon leave a cached user with a frame
    // and a corner page that no call takes away.
    const bool kept
        = !QTest::currentTestFailed() && !runningOneOf({ "headFrames", "starValueAndFansIcon" }) && resetSession();
    // Dropped after resetSession() and not before: pushesHandled() waits for its barrier line in
    // m_chat.
    m_web.reset();
    m_chat.reset();
    if (!kept)
        endSession();
}

void TstActivityPushes::cleanupTestCase()
{
    // A passing last function leaves its session up. Ending it here stops the server and drops the
    // shared instances in the proper order, which the destructors of the members alone would not
    // do.
    endSession();
}

void TstActivityPushes::startSession()
{
    // Stored in the member before anything is checked, so that endSession() finds the fixture and
    // stops its server even when the login fails.
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(startViewerPanel(*m_fixture, m_panel, kWaitMs));
    // Has to come after startViewerPanel(), which empties the roomId setting.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    VLiveMgr::getInstance()->currentRoomId = kRoom;
    auto* webPublic = m_panel->findChild<vWebLobby*>(QStringLiteral("web_public"));
    QVERIFY(webPublic);
    // Both pages are spied on in the tests, so both must have finished loading. They load on their
    // own time, in no fixed order, hence one condition over the two.
    QTRY_VERIFY_WITH_TIMEOUT(webPublic->pageReady() && publicChat()->pageReady(), kWaitMs);
    // Banners stay queued: their display end is not heard.
    const_cast<QTimer&>(banner()->displayTimer()).blockSignals(true);
    m_panel->connectRoomPushes();
    // init() uses this record without a null check to raise its level, so the session does not
    // count as started without it.
    QVERIFY(vUserInfoManager::getInstance()->getMyUserInfo());
    // Taken here, right after the login, because no test has replaced the system table yet.
    m_freshSystemRows = VSystemConfigMgr::getInstance()->count();
    m_up = true;
}

void TstActivityPushes::endSession()
{
    // Cleared first, so the session no longer counts as running whichever way this function
    // returns.
    m_up = false;
    m_web.reset();
    m_chat.reset();
    // No shared instance is made before the next login sets the client up.
    if (!m_fixture)
        return;
    // Emptied while the window and the live manager still exist, so the window is torn down with
    // no current room and no playback. endViewerPanel() then removes the window, the server and
    // the shared instances, in that order.
    VLiveMgr::getInstance()->currentRoomId.clear();
    VLiveMgr::getInstance()->playback = false;
    endViewerPanel(m_fixture, m_panel);
}

// The chat page's line of a named award comes after every push sent before.
bool TstActivityPushes::pushesHandled()
{
    // The number makes the name one that no earlier line in the spy carries: with 12 lines
    // recorded it is 界标12, and once that line is in, the next barrier gets at least 13.
    const QString barrier = kBarrier + QString::number(m_chat->size());
    // The awardId is needed. An egg push without one becomes an "ended" text line with the name
    // buried in its text, as the egg rows of chatLines show, and the search by userName below
    // would never succeed.
    if (!server().sendPush(QString(), kEgg, { { "awardId", "9" }, { "targetId", "9" }, { "userName", barrier } }))
        return false;
    return QTest::qWaitFor(
        [this, barrier] {
            // Goes through all recorded lines instead of looking at the last one, since other
            // lines may arrive behind the barrier.
            for (const QList<QVariant>& call : *m_chat) {
                if (lineOf(call).value(QStringLiteral("userName")) == barrier)
                    return true;
            }
            return false;
        },
        kWaitMs);
}

bool TstActivityPushes::resetSession()
{
    // Pushes first, commands second: handling a push can send a command, and the marker command of
    // settleCommands() covers just those sent before it. Putting state back any earlier would let
    // a late push or reply change it again.
    if (!pushesHandled() || !settleCommands(kWaitMs)) {
        qWarning() << "pushes or commands not settled at cleanup";
        return false;
    }
    VLiveMgr::getInstance()->playback = false;
    // The display timer's signals are blocked, so banners do not leave the queue by themselves.
    // Those of one row would otherwise still be there when the next row looks at its own.
    banner()->clearBanner();
    // Both corner boxes stopped and hidden, their digits and pages cleared.
    m_panel->findChild<vLoveBox*>()->closeBox();
    const ActivityInfo none;
    emit vSignalsMgr::getInstance()->sigRequestLoveInfoUpdate(none);
    emit vSignalsMgr::getInstance()->sigRequestCommonCountDownTipsUpdate(none);
    // Null as long as no award result has reached this window. Once made, the popup is kept by the
    // window, so it is hidden here and not deleted.
    if (vBannerResuilt* popup = m_panel->roomActivities().awardResult())
        popup->hide();
    for (vFlashManager* queue : m_panel->findChildren<vFlashManager*>())
        queue->clearFlash();
    // chatAwardLineAsksForTheAward shows the window; a new session starts with it hidden, and so
    // must a kept one.
    if (m_panel->isVisible())
        m_panel->hide();
    // levelLimits: the login's table again.
    if (runningOneOf({ "levelLimits" })) {
        VSystemConfigMgr::getInstance()->clear();
        VDataTableLoader::load(EDataTable::SystemConfig);
        // The row count tells whether the login's table is back. If it is not, false makes
        // cleanup() end the session, and the next login loads the tables afresh.
        if (VSystemConfigMgr::getInstance()->count() != m_freshSystemRows) {
            qWarning() << "system table not restored at cleanup";
            return false;
        }
    }
    return true;
}

// One line after everything sent before on each page.
void TstActivityPushes::sendSentinels()
{
    // This one ends up on the public chat page, the A165 notice below on the room's own page. Both
    // are always sent, so a test can read either page without knowing which marker belongs to it.
    send(kEgg, { { "awardId", "9" }, { "targetId", "9" }, { "userName", kSentinel } });
    send(kNotify, chatNotice(kSentinel, { { "activityId", "A165" } }));
}

void TstActivityPushes::chatLines_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<bool>("webPage"); // the room's own page, else the public chat page
    QTest::addColumn<QVariantList>("lines"); // of QVariantMap, in order
    // Any id other than kRoom does. Several notices take another form when their room is not the
    // one the viewer is in.
    const QString other = QStringLiteral("880002");
    const QString shown = QStringLiteral("送出") + kYellow.arg("&lt;b&gt;甲&lt;/b&gt;");

    // The [] marks are filled from left to right: 甲, then 乙, while 丙 finds no mark and is dropped.
    // Notice text and params are both escaped, so the font tags added by the client are the only
    // real markup in the line.
    QTest::newRow("plain notice, two placeholders, three params, markup shown as text")
        << kNotify << chatNotice("<i>[]</i>送出[]", { { "params", QStringList { "<b>甲</b>", "乙", "丙" } } }) << false
        << QVariantList { textLine("&lt;i&gt;" + kYellow.arg("&lt;b&gt;甲&lt;/b&gt;") + "&lt;/i&gt;送出"
                                   + kYellow.arg("乙")) };
    QTest::newRow("no placeholder: params change nothing")
        << kNotify << chatNotice("欢迎", { { "params", QStringList { "x" } } }) << false
        << QVariantList { textLine("欢迎") };
    // A colour is put into the font tag when it is a # with six hex digits, upper and lower case
    // mixed as sent. "red;x:y" does not have that form, so b gets the default #FCEE68.
    QTest::newRow("param colours: #RRGGBB kept, any other the default")
        << kNotify
        << chatNotice("[][]",
                      { { "params", QStringList { "a", "b" } }, { "colors", QStringList { "#12aB9f", "red;x:y" } } })
        << false << QVariantList { textLine("<font color=#12aB9f>a</font>" + kYellow.arg("b")) };
    QTest::newRow("warrior cloak") << kNotify << chatNotice("t", { { "isWarriorCloak", true } }) << false
                                   << QVariantList { textLine("[仅自己可见]t") };
    // An empty list is still a real check: the sentinel sent behind the push has to arrive, and
    // the number of lines before it has to be 0.
    QTest::newRow("scene 2, empty text: nothing") << kNotify << chatNotice("") << false << QVariantList {};
    QTest::newRow("scene 4: nothing") << kNotify << chatNotice("t", { { "notifyScene", 4 } }) << false
                                      << QVariantList {};
    // Here the params become fields of their own: the first is nickName, the second time. The name
    // stays unescaped, unlike in a text line, because it is not part of any markup. inRoom is true
    // as roomId equals the current room.
    QTest::newRow("template 95 with two params")
        << kNotify
        << chatNotice("t",
                      { { "templateId", "95" }, { "params", QStringList { "<b>名</b>", "12" } }, { "roomId", kRoom } })
        << false
        << QVariantList { QVariantMap { { "type", 20 },
                                        { "time", "12" },
                                        { "nickName", "<b>名</b>" },
                                        { "templateId", "95" },
                                        { "roomId", kRoom },
                                        { "inRoom", true },
                                        { "bubbleUrl", "ImageResServer:app/images/nineImage/pc_b.png" } } };
    QTest::newRow("template 94 with one param: a text line")
        << kNotify << chatNotice("t", { { "templateId", "94" }, { "params", QStringList { "a" } } }) << false
        << QVariantList { textLine("t") };
    // The wording of the notice decides this form, not an activity or template id. From the four
    // params the first is the user name and the third the talent; the second and fourth are not
    // among the fields checked.
    QTest::newRow("PK talent")
        << kNotify
        << chatNotice("[]为本轮PK才艺[]",
                      { { "userId", "20001" }, { "params", QStringList { "u", "v", "唱歌", "w" } } })
        << false
        << QVariantList { QVariantMap {
               { "type", 29 }, { "userName", "u" }, { "userId", "20001" }, { "talentName", "唱歌" } } };
    // The one row that reads the room's own page. sendSentinels() uses the same activity id to get
    // its marker there.
    QTest::newRow("A165: the room's own page")
        << kNotify << chatNotice("t", { { "activityId", "A165" } }) << true << QVariantList { textLine("t") };
    // With the next row this shows the room deciding the form: 880002 gives a type 31 line that
    // names the room, while 880001, where the viewer is, gives an ordinary text line.
    QTest::newRow("A175 of another room")
        << kNotify << chatNotice("t", { { "activityId", "A175" }, { "roomId", other } }) << false
        << QVariantList { QVariantMap { { "type", 31 },
                                        { "roomId", other },
                                        { "text", kWhite14.arg("t") },
                                        { "bubbleUrl", "ImageResServer:app/images/nineImage/pc_b.png" } } };
    QTest::newRow("A175 of this room: a text line")
        << kNotify << chatNotice("t", { { "activityId", "A175" }, { "roomId", kRoom } }) << false
        << QVariantList { textLine("t") };
    QTest::newRow("A178 of another room")
        << kNotify << chatNotice("t", { { "activityId", "A178" }, { "roomId", other } }) << false
        << QVariantList { QVariantMap { { "type", 34 }, { "roomId", other }, { "showEnterRightNow", true } } };
    QTest::newRow("A181 of another room: the room-list page")
        << kNotify << chatNotice("t", { { "activityId", "A181" }, { "roomId", other } }) << false
        << QVariantList { QVariantMap { { "type", 35 },
                                        { "showEnterRightNow", true },
                                        { "webUrl", "H5WebServer:h5/2022/spiritTreas/roomListSpirit/index.html" } } };
    // holds() compares just the keys listed in a row, so a field left out here, such as
    // showEnterRightNow, may have any value or be absent.
    QTest::newRow("A188, template 401, another room")
        << kNotify << chatNotice("t", { { "activityId", "A188" }, { "templateId", "401" }, { "roomId", other } })
        << false << QVariantList { QVariantMap { { "type", 34 }, { "roomId", other } } };
    QTest::newRow("A188, another template: a text line")
        << kNotify << chatNotice("t", { { "activityId", "A188" }, { "templateId", "400" }, { "roomId", other } })
        << false << QVariantList { textLine("t") };
    // The fourth param selects the picture. The server name is in braces here because it stands in
    // the middle of the text; the "ImageResServer:" form is recognised at the start of a value
    // only.
    QTest::newRow("A184 with an award picture")
        << kNotify
        << chatNotice("t", { { "activityId", "A184" }, { "params", QStringList { "a", "b", "c", "千年情缘" } } })
        << false
        << QVariantList { QVariantMap { { "type", 1 },
                                        { "text",
                                          kWhite14.arg("t")
                                              + "<img style='vertical-align: middle; width: 18px; height: 18px;' src='"
                                              + "{ImageResServer}app/images/h5/a184/A184A89.png' />" } } };
    // A fourth param that names no known award adds nothing to the line. It is not itself put into
    // the markup.
    QTest::newRow("A184, another award: no picture")
        << kNotify
        << chatNotice("t", { { "activityId", "A184" }, { "params", QStringList { "a", "b", "c", "<img>" } } }) << false
        << QVariantList { textLine("t") };

    // userName comes percent-encoded: %3Cb%3E%E7%94%B2%3C%2Fb%3E is <b>甲</b>. It is decoded first
    // and escaped afterwards, so the rows below expect &lt;b&gt;甲&lt;/b&gt;. The scene POND is
    // shown as 池塘.
    const QVariantMap carp { { "userName", "%3Cb%3E%E7%94%B2%3C%2Fb%3E" },
                             { "scene", "POND" },
                             { "notifyScene", 2 },
                             { "notifyText", "[]在[]钓到[]个[]" },
                             { "award", QVariantMap { { "giftName", "锦鲤" }, { "count", 3 } } } };
    // Type 1 fills four marks in the order user, place, count, gift, so "[]在[]钓到[]个[]" reads 甲,
    // 池塘, 3, 锦鲤, with mod 2.
    QTest::newRow("carp award, type 1: count and name, the decoded name as text")
        << kAward << merged(carp, { { "notifyType", 1 } }) << false
        << QVariantList { QVariantMap { { "type", 5 },
                                        { "mod", 2 },
                                        { "notifyText",
                                          kYellow.arg("&lt;b&gt;甲&lt;/b&gt;") + "在" + kYellow.arg("池塘") + "钓到"
                                              + kYellow.arg("3") + "个" + kYellow.arg("锦鲤") } } };
    // Type 2 leaves the count out of the sequence, so the third mark takes the gift's name and not
    // the 3.
    QTest::newRow("carp award, type 2: no count")
        << kAward << merged(carp, { { "notifyType", 2 }, { "notifyText", "[][][]" } }) << false
        << QVariantList { QVariantMap {
               { "type", 5 },
               { "mod", 1 },
               { "notifyText", kYellow.arg("&lt;b&gt;甲&lt;/b&gt;") + kYellow.arg("池塘") + kYellow.arg("锦鲤") } } };
    QTest::newRow("carp award, type 3: nothing")
        << kAward << merged(carp, { { "notifyType", 3 } }) << false << QVariantList {};
    // carp has no notifyType, so doubleCount alone leads to this line. Its text is a fixed
    // sentence filled with the place and the 2; the notifyText of the push is not used. It reaches
    // the chat although notifyScene 1 is a banner scene.
    QTest::newRow("carp doubling at sea, also from a banner notice")
        << kAward << merged(carp, { { "scene", "SEA" }, { "notifyScene", 1 }, { "doubleCount", 2 } }) << false
        << QVariantList { QVariantMap {
               { "type", 5 },
               { "isDouble", true },
               { "mod", 3 },
               { "notifyText", "最强锦鲤加倍玩法已触发，在海边垂钓大奖概率触发增加2倍，快来参加！" } } };

    const QString eggBubble = QStringLiteral("KxResServer:app/images/nineImage/pc_a164_notify_bubble@3x.png");
    QTest::newRow("egg award ended: the name as text")
        << kEgg << QVariantMap { { "userName", "<b>乙</b>" }, { "targetId", "7" } } << false
        << QVariantList { QVariantMap { { "type", 1 },
                                        { "text", "妙妙幸运儿&lt;b&gt;乙&lt;/b&gt;的&lt;妙妙彩蛋&gt;已结束" },
                                        { "bubbleUrl", eggBubble } } };
    // A non-empty awardId turns the push into a type 22 line, but the id in that line is the
    // targetId: 3 goes in and 7 comes out.
    QTest::newRow("egg award: the target id as award id")
        << kEgg
        << QVariantMap { { "userName", "乙" }, { "targetId", "7" }, { "awardId", "3" }, { "activityId", "A164" } }
        << false
        << QVariantList { QVariantMap { { "type", 22 },
                                        { "awardId", "7" },
                                        { "activityId", "A164" },
                                        { "userName", "乙" },
                                        { "bubbleUrl", eggBubble } } };
}

// Push in, the page's lines out before the sentinel's.
void TstActivityPushes::chatLines()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(bool, webPage);
    QFETCH(QVariantList, lines);
    QSignalSpy& page = webPage ? *m_web : *m_chat;
    // Taken before the push is sent. Lines already in the spy stay outside the range that
    // linesBefore() reads.
    const int from = page.size();
    send(push, fields);
    sendSentinels();
    QList<QJsonObject> shown;
    QVERIFY(linesBefore(page, from, &shown));
    // Must come before the loop: a shortfall ends the test here instead of indexing past the end
    // of shown.
    QCOMPARE(shown.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        QString why;
        // The server names in the expected values are resolved here, with the session up and the
        // addresses in the settings.
        QVERIFY2(holds(shown.at(i), withServers(lines.at(i).toMap()), &why), qPrintable(why));
    }
}

void TstActivityPushes::levelLimits_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<int>("awardLimit");
    QTest::addColumn<int>("activityLimit");
    QTest::addColumn<bool>("shown");
    // At wealth level 7.
    const QVariantMap carp { { "notifyScene", 2 }, { "notifyType", 2 }, { "notifyText", "奖" } };
    // The award limit has to be exceeded: level 7 passes limit 6 and is dropped at limit 7. The
    // activity limit below just has to be reached, so level 7 passes limit 7 and is dropped at 8.
    QTest::newRow("award notice, limit 6: shown") << kAward << carp << 6 << 0 << true;
    QTest::newRow("award notice, limit 7: dropped") << kAward << carp << 7 << 0 << false;
    QTest::newRow("A75, limit 8: dropped")
        << kNotify << chatNotice("t", { { "activityId", "A75" } }) << 0 << 8 << false;
    QTest::newRow("A149, limit 8: dropped")
        << kNotify << chatNotice("t", { { "activityId", "A149" } }) << 0 << 8 << false;
    QTest::newRow("A149, limit 7: shown") << kNotify << chatNotice("t", { { "activityId", "A149" } }) << 0 << 7 << true;
    // A76 is not held to the activity limit: the limit of 8 that stops A75 and A149 at level 7
    // lets it through.
    QTest::newRow("A76, limit 8: shown") << kNotify << chatNotice("t", { { "activityId", "A76" } }) << 0 << 8 << true;
}

void TstActivityPushes::levelLimits()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(int, awardLimit);
    QFETCH(int, activityLimit);
    QFETCH(bool, shown);
    QTemporaryDir dir;
    QVERIFY(loadLevelLimits(dir, awardLimit, activityLimit));
    // Overrides the 50 set by init(), which sets it again before the next row.
    vUserInfoManager::getInstance()->getMyUserInfo()->setFunLevel(7);
    const int from = m_chat->size();
    send(push, fields);
    sendSentinels();
    QList<QJsonObject> lines;
    QVERIFY(linesBefore(*m_chat, from, &lines));
    // A dropped notice is told from a slow one by the sentinel. The egg award that serves as
    // marker on this page gets through under all the limits used here, otherwise the wait above
    // would fail.
    QCOMPARE(lines.size(), shown ? 1 : 0);
}

void TstActivityPushes::bannerItems_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QVariantMap>("item");
    // Carries no rectangles, so the first row sees the defaults; the other rows add or replace
    // single fields through merged().
    const QVariantMap notice {
        { "notifyScene", 1 },   { "notifyText", "[]来了" }, { "params", QStringList { "<b>丙</b>" } },
        { "roomId", "880002" }, { "animation", "hdgb01" },  { "bgImg", "bg.png" }
    };
    QTest::newRow("notice banner, default rectangles")
        << kNotify << notice
        << QVariantMap { { "roomId", "880002" },
                         { "text", kWhite12.arg(kYellow.arg("&lt;b&gt;丙&lt;/b&gt;") + "来了") },
                         { "animationName", "hdgb01" },
                         { "imageUrl", "ImageResServer:app/images/activity/effect/bg.png" },
                         { "imageRect", QRect(1, 20, 350, 80) },
                         { "textRect", QRect(94, 51, 216, 20) } };
    // The four numbers are x, y, width and height, in the order QRect takes them.
    QTest::newRow("scene 3, given rectangles")
        << kNotify
        << merged(notice,
                  { { "notifyScene", 3 }, { "bgImgCoordinate", "2,3,4,5" }, { "notifyTextCoordinate", "6,7,8,9" } })
        << QVariantMap { { "imageRect", QRect(2, 3, 4, 5) }, { "textRect", QRect(6, 7, 8, 9) } };
    // A rectangle that is given but does not have four parts ends up as an empty QRect. The
    // defaults of the first row apply when the field is absent, not when it is malformed.
    QTest::newRow("rectangles of three parts left unset")
        << kNotify << merged(notice, { { "bgImgCoordinate", "2,3,4" }, { "notifyTextCoordinate", "x" } })
        << QVariantMap { { "imageRect", QRect() }, { "textRect", QRect() } };
    // The name is appended to app/images/activity/effect/ and the dots are resolved there: x/..
    // cancels out, the second .. removes effect, and activity/@other.host/a.png remains. The @ is
    // then part of the path and the host is unchanged.
    QTest::newRow("a background path stays on the image server")
        << kNotify << merged(notice, { { "bgImg", "x/../../@other.host/a.png" } })
        << QVariantMap { { "imageUrl", "ImageResServer:app/images/activity/@other.host/a.png" } };
    // Award banners have their own look: another font line and a default image rectangle of
    // 1,10,350,90 instead of the notice's 1,20,350,80. Without a roomId in the push the item's
    // room is empty.
    QTest::newRow("carp award banner")
        << kAward
        << QVariantMap { { "notifyScene", 3 },
                         { "notifyType", 1 },
                         { "userName", "丁" },
                         { "notifyText", "[]中奖" },
                         { "bgImg", "c.png" } }
        << QVariantMap { { "text",
                           "<font style = 'font-family: MicrosoftYaHei; font-size: 12px; color: #FFFFFF;'>"
                               + kYellow.arg("丁") + "中奖</font>" },
                         { "imageRect", QRect(1, 10, 350, 90) },
                         { "imageUrl", "ImageResServer:app/images/activity/effect/c.png" },
                         { "roomId", QString() } };
}

void TstActivityPushes::bannerItems()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(QVariantMap, item);
    verifyNextBannerItem(
        banner(), [&] { send(push, fields); }, withServers(item), kWaitMs);
}

void TstActivityPushes::endResults_data()
{
    QTest::addColumn<QString>("h5Url");
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<QString>("shownPage");
    QTest::addColumn<QString>("shownAvatar");
    QTest::newRow("page and avatar of our servers") << "activity/rank.html?id=1"
                                                    << "head/1.png"
                                                    << "H5WebServer:activity/rank.html?id=1"
                                                    << "ImageResServer:head/1.png";
    // In a URL, what stands before an @ in the host part is user information, and a leading dot
    // would lengthen the host name. Both are harmless to the host only behind a slash, so
    // endResults() also compares the parsed host.
    QTest::newRow("@other.host/ stays on the H5 server") << "@other.host/x.html"
                                                         << "http://127.0.0.1:18600/res/h.png"
                                                         << "H5WebServer:@other.host/x.html"
                                                         << "http://127.0.0.1:18600/res/h.png";
    QTest::newRow(".other.host/ stays on the H5 server") << ".other.host/x.html"
                                                         << ""
                                                         << "H5WebServer:.other.host/x.html"
                                                         << "";
    // A full address off the H5 server gives an empty page instead of a rewritten one, and an
    // avatar with a scheme that is not a web address is emptied as well. The entry itself still
    // appears.
    QTest::newRow("another origin left out") << "http://other.host/h5/x.html"
                                             << "javascript:alert(1)"
                                             << ""
                                             << "";
    QTest::newRow("outside the folder left out") << "../admin/x.html"
                                                 << ""
                                                 << ""
                                                 << "";
}

// Every entry handed to the result manager, then its kind-4 popup.
void TstActivityPushes::endResults()
{
    QFETCH(QString, h5Url);
    QFETCH(QString, avatar);
    QFETCH(QString, shownPage);
    QFETCH(QString, shownAvatar);
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    QVector<ActivityEndResult> popped;
    QList<int> kinds;
    // The result manager outlives this function, while the lambda holds references to its locals.
    // Using context as receiver ends the connection on return; being declared last, it is also
    // destroyed before popped and kinds.
    QObject context;
    connect(results, &vActivityWebResultManager::sigResultPopup, &context, [&](int kind) {
        kinds << kind;
        // Read while the signal is being delivered: afterwards the manager's list is empty, as the
        // last check of this function shows.
        popped = results->endResults();
    });
    // An empty list must not raise a popup. As pushes are handled in order, a popup for it would
    // come first and kinds would be 4, 4 instead of a single 4.
    send(kEndList, { { "activityType", "A9" }, { "list", QVariantList {} } });
    send(kEndList,
         { { "activityType", "A9" },
           { "list",
             QVariantList { QVariantMap { { "id", "L1" },
                                          { "avatar", avatar },
                                          { "nickName", "<b>戊</b>" },
                                          { "h5Url", h5Url },
                                          { "score", qint64(5000000000) },
                                          { "rank", 2 },
                                          { "unit", "分" } },
                            QVariantMap { { "id", "L2" }, { "rank", 3 } } } } });
    QTRY_COMPARE_WITH_TIMEOUT(kinds, QList<int> { 4 }, kWaitMs);
    QCOMPARE(popped.size(), 2);
    const ActivityEndResult& first = popped.first();
    QCOMPARE(first.activityType, QStringLiteral("A9"));
    QCOMPARE(first.id, QStringLiteral("L1"));
    QCOMPARE(first.logoPath, QStringLiteral("res/logo//activityLogo/L1"));
    QCOMPARE(first.nickName, QStringLiteral("<b>戊</b>"));
    // Above 2147483647, the largest 32-bit value, so a conversion to int anywhere on the way would
    // change it.
    QCOMPARE(first.score, qint64(5000000000));
    QCOMPARE(first.rank, 2);
    QCOMPARE(first.unit, QStringLiteral("分"));
    QCOMPARE(first.h5Url, withServer(shownPage).toString());
    if (!first.h5Url.isEmpty())
        QCOMPARE(QUrl(first.h5Url).host(), QUrl(config("H5WebServer")).host());
    QCOMPARE(first.avatar, withServer(shownAvatar).toString());
    QCOMPARE(popped.at(1).rank, 3);
    QVERIFY(results->endResults().isEmpty());
}

// A cached user takes the new frame (announced once), the image records any named one.
void TstActivityPushes::headFrames()
{
    addCachedUser(QStringLiteral("20001"), QStringLiteral("甲"));
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(QStringLiteral("20001"));
    // Set before the spy exists, so the single change counted below is the one made by the push.
    user->setHeadFrameId(QStringLiteral("1"));
    QSignalSpy changed(user.get(), &vUserInfo::dataChanged);
    send(QStringLiteral("RankResult.ActivityHeadFrameBroadcat"),
         { { "items",
             QVariantList { QVariantMap { { "userId", "20001" }, { "headFrameId", "5" } },
                            QVariantMap { { "userId", "20009" }, { "headFrameId", "6" } } } } });
    QTRY_COMPARE_WITH_TIMEOUT(user->getHeadFrameId(), QStringLiteral("5"), kWaitMs);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<E_DataUpdateType>(), E_DataUpdate_Data);
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    // User 20009 is not cached. The push makes an image record for the frame but, as the check
    // after the next shows, no user record.
    QVERIFY(images->getUserImageInfo(QStringLiteral("20009")));
    QCOMPARE(images->getUserImageInfo(QStringLiteral("20009"))->getHeadFrameId(), QStringLiteral("6"));
    QVERIFY(!vUserInfoManager::getInstance()->hasUserInfo(QStringLiteral("20009")));
    // No frame: the record's frame cleared.
    send(QStringLiteral("RankResult.ActivityHeadFrameBroadcat"),
         { { "items", QVariantList { QVariantMap { { "userId", "20001" } } } } });
    QTRY_COMPARE_WITH_TIMEOUT(user->getHeadFrameId(), QString(), kWaitMs);
}

// The popup made once; a result without winners shows the notice; its rows the model's.
void TstActivityPushes::awardResultPopup()
{
    RedEnvelopeRainDataModel* ranks = VLiveMgr::getInstance()->getRedEnvelopeRainModel();
    // Watches the model for the rest of the function and fails the test when rows are announced
    // wrongly while later pushes refill it.
    QAbstractItemModelTester tester(ranks, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const VProtoMsgPtr nobody = VProtoBufMessage::createByTypeName(kAwardInfo);
    nobody->setString(QStringLiteral("awardDesc"), QStringLiteral("x"));
    nobody->setString(QStringLiteral("awardImage"), QStringLiteral("n.png"));
    // Handed over directly, so it is handled before the next line runs and the popup can be read
    // without waiting.
    m_panel->sltRecvBroadCast(pushKey(kAwardInfo), nobody);
    vBannerResuilt* popup = m_panel->roomActivities().awardResult();
    QVERIFY(popup);
    QCOMPARE(popup->parentWidget(), m_panel.get());
    // isHidden() and not isVisible(): the room window is not shown in this test, and a child of a
    // window that is not shown never counts as visible.
    QVERIFY(!popup->isHidden());
    QVERIFY(popup->showsNoWinner());
    QCOMPARE(popup->awardText(), QStringLiteral("恭喜下列用户获得x"));
    QCOMPARE(popup->award().awardImage, config("ImageResServer") + "rn/images/qzt/activity/miaomiaowu/award/n.png");
    QCOMPARE(ranks->rowCount(), 0);
    // Hidden so that the wait below can be ended only by the second push showing it again.
    popup->hide();
    send(kAwardInfo,
         { { "userId", "20001" },
           { "awardImage", "a.png" },
           { "awardDesc", "<b>大奖</b>" },
           { "userIcon", "javascript:x" },
           { "rankList",
             QVariantList { QVariantMap { { "memberId", "20001" },
                                          { "memberName", "<i>甲</i>" },
                                          { "memberIcon", "head/20001.png" } },
                            QVariantMap { { "memberId", "20002" },
                                          { "memberName", "乙" },
                                          { "memberIcon", "ftp://other.host/a.png" } } } } });
    QTRY_VERIFY_WITH_TIMEOUT(!popup->isHidden(), kWaitMs);
    QCOMPARE(m_panel->roomActivities().awardResult(), popup);
    QCOMPARE(popup->awardNames(), (QStringList { "<i>甲</i>", "乙" }));
    QCOMPARE(popup->awardText(), QStringLiteral("恭喜下列用户获得<b>大奖</b>"));
    QCOMPARE(popup->award().userId, QStringLiteral("20001"));
    QCOMPARE(popup->award().awardImage, config("ImageResServer") + "rn/images/qzt/activity/miaomiaowu/award/a.png");
    // An icon address that does not lead to a web picture is emptied; the rest of the award is
    // still taken over.
    QCOMPARE(popup->award().userIcon, QString());
    QCOMPARE(ranks->rowCount(), 2);
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    QCOMPARE(images->getUserImageInfo(QStringLiteral("20001"))->getUrl(E_LoadImage_Avatar),
             config("ImageResServer") + "head/20001.png");
    // 20002 has an ftp address as icon. No image record is made for it, though the user still
    // counts as a winner with a name and a row.
    QVERIFY(!images->getUserImageInfo(QStringLiteral("20002")));
    QCOMPARE(ranks->getRecord(QStringLiteral("20001")).headPath,
             images->getImagePath(QStringLiteral("20001"), E_LoadImage_Avatar));
    QVERIFY(!ranks->getRecord(QStringLiteral("20001")).headPath.isEmpty());
    // The next push refills the rows.
    send(kAwardInfo,
         { { "rankList", QVariantList { QVariantMap { { "memberId", "20003" }, { "memberName", "丙" } } } } });
    // The new list replaces the old one: one name and one row, not three.
    QTRY_COMPARE_WITH_TIMEOUT(popup->awardNames(), QStringList { "丙" }, kWaitMs);
    QCOMPARE(ranks->rowCount(), 1);
}

// The chat's award line (action 14) asks for its award as the target and its
// activity, once a line; a line without its award asks nothing.
void TstActivityPushes::chatAwardLineAsksForTheAward()
{
    // The popup is a child of the window, so isVisible() below can become true only with the
    // window itself shown.
    m_panel->show();
    const QString line = QStringLiteral(R"j({"publicAction":14,"activityId":"AC01","awardId":"W901"})j");
    // Sent first and without an awardId. The exact count of one request further down proves that
    // this line asked nothing.
    m_panel->onPublicChatWebAction(QStringLiteral(R"j({"publicAction":14,"activityId":"AC01"})j"));
    m_panel->onPublicChatWebAction(line);
    vBannerResuilt* popup = m_panel->roomActivities().awardResult();
    QVERIFY(popup);
    // The answer is in, so is every request sent before it.
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kWaitMs);
    const QList<VDevRequest> asked = server().requests(QStringLiteral("ActivityCmd.getActivityAwardResultInfo"));
    QCOMPARE(asked.size(), 1);
    // The line's awardId travels as targetId in the request.
    QCOMPARE(asked.first().message->stringValue(QStringLiteral("targetId")), QStringLiteral("W901"));
    QCOMPARE(asked.first().message->stringValue(QStringLiteral("activityId")), QStringLiteral("AC01"));
    QCOMPARE(popup->awardNames().size(), 3);
    QCOMPARE(popup->awardText(), QStringLiteral("恭喜下列用户获得幸运奖励 ×1"));
    QCOMPARE(popup->pos(), QPoint(486, 293));
    // The same line once more: there is no memory of awards already asked for, so the count goes
    // to 2.
    m_panel->onPublicChatWebAction(line);
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("ActivityCmd.getActivityAwardResultInfo")).size(), 2,
                              kWaitMs);
}

// A winner's picture asked for in the last room changes no row of the next one.
void TstActivityPushes::awardPictureOfTheLastRoomDropped()
{
    RedEnvelopeRainDataModel* ranks = VLiveMgr::getInstance()->getRedEnvelopeRainModel();
    QSignalSpy changed(ranks, &QAbstractItemModel::dataChanged);
    // Goes straight to the window and returns once the push is handled. That leaves room to move
    // to the next generation before the event loop can deliver the picture.
    const auto push = [&](const QString& userId) {
        const VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(kAwardInfo);
        const VProtoMsgPtr member = msg->addRepeatedMessage(QStringLiteral("rankList"));
        member->setString(QStringLiteral("memberId"), userId);
        member->setString(QStringLiteral("memberIcon"), QStringLiteral("head/%1.png").arg(userId));
        m_panel->sltRecvBroadCast(pushKey(kAwardInfo), msg);
    };
    CvLogCapture log;
    push(QStringLiteral("20011"));
    // Stands for a change of room: the picture asked for by the push above now belongs to an
    // earlier generation.
    m_panel->advanceRoomGeneration();
    bool done = false;
    // A dropped picture leaves nothing to wait for, so the same picture is requested here just to
    // learn when its load has ended, with success or without.
    vUserImageInfoManager::getInstance()
        ->requestLoadImage(QStringLiteral("20011"), E_LoadImage_Avatar)
        .finally([&done] { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
    // Runs the continuations still posted by that load; a row change from them would otherwise
    // come after the count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 0);
    // The same room's picture marks its row.
    push(QStringLiteral("20012"));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, kWaitMs);
    // The second push replaced the list, so 20012 is its only entry and sits in row 0.
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
    // Neither the dropped picture nor the shown one writes a line of its own.
    QVERIFY2(!log.joined().contains(QStringLiteral("handleActivityAwardResultInfo")), qPrintable(log.joined()));
}

void TstActivityPushes::luckyBagCountdown_data()
{
    QTest::addColumn<QString>("h5url");
    QTest::addColumn<QString>("page");
    QTest::newRow("a page of the H5 server") << "activity/bag.html"
                                             << "H5WebServer:activity/bag.html";
    QTest::newRow("@other.host/ stays on the H5 server") << "@other.host/bag.html"
                                                         << "H5WebServer:@other.host/bag.html";
    QTest::newRow(".other.host/ stays on the H5 server") << ".other.host/bag.html"
                                                         << "H5WebServer:.other.host/bag.html";
    QTest::newRow("outside the folder left out") << "../bag.html"
                                                 << "";
    QTest::newRow("another origin left out") << "https://other.host/h5/bag.html"
                                             << "";
}

void TstActivityPushes::luckyBagCountdown()
{
    QFETCH(QString, h5url);
    QFETCH(QString, page);
    QSignalSpy updates(vSignalsMgr::getInstance(), &vSignalsMgr::sigRequestLoveInfoUpdate);
    send(QStringLiteral("ActivityResult.LuckyBagDoubleTipsBroadcast"),
         { { "actId", "A90" }, { "doubleRemainSecond", 42 }, { "h5url", h5url }, { "pcShowClock", "clock01" } });
    // The countdown is announced also when the page is left out: those rows get the same update
    // with an empty h5url.
    QTRY_COMPARE_WITH_TIMEOUT(updates.count(), 1, kWaitMs);
    const ActivityInfo info = updates.at(0).at(0).value<ActivityInfo>();
    QCOMPARE(info.boxId, QStringLiteral("A90"));
    QCOMPARE(info.overTime, 42);
    QCOMPARE(info.pcShowClock, QStringLiteral("clock01"));
    QCOMPARE(info.h5url, withServer(page).toString());
    if (!info.h5url.isEmpty())
        QCOMPARE(QUrl(info.h5url).host(), QUrl(config("H5WebServer")).host());
    QCOMPARE(info.boxNum, 0);
}

// Both corner boxes of the video area count down from their pushes, sit at
// the right edge and open their pages through the live manager.
void TstActivityPushes::cornerBoxesFromPushes()
{
    QWidget* cam = m_panel->findChild<QWidget*>(QStringLiteral("widget_cameraContainer"));
    auto* tips = m_panel->findChild<VCommonCountDownTipsBox*>();
    auto* love = m_panel->findChild<vLoveBox*>();
    QVERIFY(cam && tips && love);
    // Holds in a kept session because resetSession() closes both boxes after the functions that
    // opened them.
    QVERIFY(tips->isHidden() && love->isHidden());
    send(QStringLiteral("ActivityResult.CommonCountDownTipsBroadcast"),
         { { "actId", "A91" },
           { "doubleRemainSecond", 125 },
           { "h5url", "activity/countdown/index.html" },
           { "pcShowClock", "app_countdown_clock" } });
    send(QStringLiteral("ActivityResult.LuckyBagDoubleTipsBroadcast"),
         { { "actId", "A90" },
           { "doubleRemainSecond", 42 },
           { "h5url", "activity/luckyBag/double.html" },
           { "pcShowClock", "app_love_clock" } });
    QTRY_VERIFY_WITH_TIMEOUT(!tips->isHidden() && !love->isHidden(), kWaitMs);
    // A tick may have come by now on a loaded machine.
    QVERIFY2(tips->leftText().toInt() > 100 && tips->leftText().toInt() <= 125, qPrintable(tips->leftText()));
    // The love box is expected to have counted one second off by the time it can be read, so 42
    // gives at most 41, while the tips box may still show the full 125. The lower bounds leave
    // about 20 seconds for a slow machine.
    QVERIFY2(love->digitsText().toInt() > 20 && love->digitsText().toInt() <= 41, qPrintable(love->digitsText()));
    QCOMPARE(tips->parentWidget(), cam);
    QCOMPARE(love->parentWidget(), cam);
    // Placed by an explicit call, as the window is never shown here. Both boxes keep 6 pixels from
    // the right edge: in a container 800 wide, a box of 100 would sit at x 694.
    m_panel->locateWidgets();
    QCOMPARE(tips->pos(), QPoint(cam->width() - tips->width() - 6, 71));
    QCOMPARE(love->pos(), QPoint(cam->width() - love->width() - 6, 35));
    QSignalSpy browser(VLiveMgr::getInstance(), &VLiveMgr::sigOpenBrowser);
    // The love box is clicked first, so its page is the first one in the spy.
    QTest::mouseClick(love, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QTest::mouseClick(tips, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    QCOMPARE(browser.count(), 2);
    QCOMPARE(browser.at(0).at(0).toString(), withServer("H5WebServer:activity/luckyBag/double.html").toString());
    QCOMPARE(browser.at(1).at(0).toString(), withServer("H5WebServer:activity/countdown/index.html").toString());
    for (const QList<QVariant>& opened : browser) {
        QCOMPARE(opened.at(1).toBool(), false);
        QCOMPARE(opened.at(2).toBool(), false);
    }
}

// The star value reaches an existing corner page only; the fans icon is asked
// for again; a playback drops activity notices.
void TstActivityPushes::starValueAndFansIcon()
{
    vCraouselWidgetMgr* carousel = m_panel->findChild<vCraouselWidgetMgr*>();
    QVERIFY(carousel);
    QSignalSpy fans(VLiveMgr::getInstance(), &VLiveMgr::sigUpdateFansIcon);
    // The first star value must not create a corner page. The fans icon push sent behind it serves
    // as marker: when its signal is in, the star push has been handled too.
    const bool hadCorner = carousel->revenueCorner();
    send(QStringLiteral("ActivityResult.SuperStarbroadcast"), { { "star", qint64(77) } });
    send(QStringLiteral("ActivityResult.FansIconInfo"), {});
    QTRY_COMPARE_WITH_TIMEOUT(fans.count(), 1, kWaitMs);
    QCOMPARE(bool(carousel->revenueCorner()), hadCorner);
    carousel->setRevenueCorner(false, true);
    QVERIFY(carousel->revenueCorner());
    send(QStringLiteral("ActivityResult.SuperStarbroadcast"), { { "star", qint64(123) } });
    QTRY_COMPARE_WITH_TIMEOUT(carousel->revenueCorner()->valueText(), QStringLiteral("123"), kWaitMs);

    // In a playback the notice shows nothing; out of it, its line.
    const VProtoMsgPtr notice = VProtoBufMessage::createByTypeName(kNotify);
    notice->setInt32(QStringLiteral("notifyScene"), 2);
    notice->setString(QStringLiteral("notifyText"), QStringLiteral("回放"));
    const int from = m_chat->size();
    // The direct call is handled before the flag goes back, so playback covers this notice alone
    // and the sentinels sent next are shown as usual.
    VLiveMgr::getInstance()->playback = true;
    m_panel->sltRecvBroadCast(pushKey(kNotify), notice);
    VLiveMgr::getInstance()->playback = false;
    sendSentinels();
    QList<QJsonObject> lines;
    QVERIFY(linesBefore(*m_chat, from, &lines));
    QCOMPARE(lines.size(), 0);
    const int after = m_chat->size();
    // The same content out of playback gives one line, which shows that the flag and not the
    // notice itself was the reason for the silence before.
    m_panel->sltRecvBroadCast(pushKey(kNotify), notice->clone());
    sendSentinels();
    QVERIFY(linesBefore(*m_chat, after, &lines));
    QCOMPARE(lines.size(), 1);
}

CV_WEBENGINE_TEST_MAIN(TstActivityPushes)
#include "tst_activitypushes.moc"
