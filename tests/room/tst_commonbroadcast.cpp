// The room window's general notice and user status pushes, sent by the
// in-process local server: each push in, the lines, banner items and cache
// changes out; outside texts shown as text.

#include "BannerItemFields.h"
#include "BannerWindow.h"
#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "ITRTCCloud.h"
#include "kxTRTCController.h"
#include "LoginChainFixture.h"
#include "ScrollBannerItem.h"
#include "VChatList.h"
#include "VDevFansCommands.h"
#include "VDevServer.h"
#include "VFlashConfigMgr.h"
#include "VFunLevelMgr.h"
#include "VGlobalConfig.h"
#include "ViewerPanelStart.h"
#include "ViewerSessionReset.h"
#include "VInstanceOwner.h"
#include "vLiveGradeButton.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VMessageMgr.h"
#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"
#include "VScrollAnimation.h"
#include "vSignalsMgr.h"
#include "VSystemConfigMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vWebLobby.h"
#include "WebConnect.h"
#include "WebEngineTestMain.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Upper limit in milliseconds, not a fixed delay: the waits that take it poll and go on as soon as
// their condition holds, so a passing run rarely comes near it.
constexpr int kWaitMs = 30000;
// The room the session is put in. startSession and init write it to the configuration, and many
// pushes carry it as their room.
const QString kRoom = QStringLiteral("880001");
const QString kViewer = QStringLiteral("10001");
const QString kRed = QStringLiteral("10010");
const QString kCommon = QStringLiteral("BroadcastResult.CommonBroadCast");
const QString kNoble = QStringLiteral("NobleResult.NobleBroadcastResult");
const QString kGuard = QStringLiteral("LiveResult.UserGuardBroadcast");
const QString kLevel = QStringLiteral("UserResult.UserLevelChangeBroadcast");
const QString kFinish = QStringLiteral("AchievementResult.RoomInnerFinishNotice");
const QString kDeal = QStringLiteral("UserResult.IngotsDealBroadcast");
// Expected on both sides of the user name when a general notice puts the name between two parts of
// its text.
const QString kTabs(11, QLatin1Char('\t'));

// Reads the value at the time of the call, so it needs a started session for values such as the
// image server.
QString config(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// Wraps the rectangle in a QVariant so that it can stand in an expectation map beside texts and
// numbers.
QVariant rect(int x, int y, int w, int h)
{
    return QRect(x, y, w, h);
}

// Puts the html in as it is. Callers pass text whose angle brackets are already escaped, or the
// comparison would expect live markup.
QString white(const QString& html)
{
    return QStringLiteral("<font color=#fff>%1</font>").arg(html);
}

// The compared fields of a banner item.
// "$RES/" stands for the image server, "$FUNIMG<n>" for level n's local picture.
QVariant resolved(const QVariant& value)
{
    // Numbers, rectangles and flags hold no placeholder and go through unchanged.
    if (value.type() != QVariant::String)
        return value;
    // The placeholders exist because Qt Test calls a _data function before init, when the session,
    // its configuration and the level table may not be there yet. They are filled in during the
    // comparison instead.
    QString text = value.toString();
    text.replace(QLatin1String("$RES/"), config("ImageResServer"));
    const int at = text.indexOf(QLatin1String("$FUNIMG"));
    if (at >= 0) {
        // The mark is 7 characters long and the level is read from the 2 after it, so a level has
        // to be written with two digits. "$FUNIMG30" gives level 30, and the 9 characters replaced
        // are mark and number together. The first mark in the text is the one resolved.
        const int level = text.mid(at + 7, 2).toInt();
        text.replace(at, 9, VFunLevelMgr::getInstance()->getLocalFunLevelImagePathById(level));
    }
    return text;
}

// Keys stay as they are; the values go through resolved.
QVariantMap resolvedMap(const QVariantMap& map)
{
    QVariantMap out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out.insert(it.key(), resolved(it.value()));
    return out;
}

// The fields named by the expectation, of the item.
QVariantMap namedFields(const ScrollBannerItem& item, const QVariantMap& expected)
{
    // Fields that a row doesn't name are left out of the comparison, so a row lists just what
    // matters to it. A name the item lacks comes back as an invalid QVariant and fails against the
    // expected value.
    const QVariantMap all = bannerFields(item);
    QVariantMap named;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        named.insert(it.key(), all.value(it.key()));
    return named;
}

// The first argument of the CppToJs signal is the line as JSON text. Text that doesn't parse gives
// an empty object, which then differs from the expected line.
QJsonObject lineOf(const QList<QVariant>& call)
{
    return QJsonDocument::fromJson(call.at(0).toString().toUtf8()).object();
}

// The whole map is compared, so a line without a bubble still has to carry an empty bubbleUrl.
QVariantMap textLine(const QString& text, const QString& bubble = QString())
{
    return { { "type", 1 }, { "text", text }, { "bubbleUrl", bubble } };
}

// The name has to be escaped by the caller. The level ends up inside the $FUNIMG mark, which
// resolved later turns into the picture path, so 30 becomes "$FUNIMG30" first.
QString funLevelBannerText(const QString& name, int level, const QString& levelName)
{
    return QStringLiteral("<table style='vertical-align:middle; margin-top:-5px;'><tr><td><font "
                          "color=#fff>恭喜</font></td><td><font color=#FFE384>%1</font></td><td><font "
                          "color=#fff>财富等级升级到</font></td><td><img src='$FUNIMG%2'  width='22' height='22' "
                          "/></td><td><font color=#fff>%3</font></p></tr></table>")
        .arg(name)
        .arg(level)
        .arg(levelName);
}

// The grade is used twice, in the words and in the picture's file name: grade 6 gives LV6 and
// 6.png. Name and grade are expected in escaped form.
QString gradeBannerText(const QString& name, const QString& grade)
{
    return QStringLiteral("<table style='vertical-align:middle; margin-top:-5px;'><tr><td><font "
                          "color=#fff>恭喜</font></td><td><font color=#FCEE68>%1</font></td><td><font "
                          "color=#fff>主播段位升级到LV%2</font></td><td><img src='ui//levels/liveLevel/20px/%2.png'  "
                          "width='20' height='20' /></td><td><font color=#fff>啦</font></p></tr></table>")
        .arg(name, grade);
}

} // namespace

// Runs the tests against one logged-in session that is expensive to build and is therefore kept
// from function to function. init builds it when none is up and attaches fresh spies to the two
// page bridges; a test sends pushes and compares what the spies and the banner queue hold; cleanup
// then either restores the recorded room and user fields or, after a failure, tears the session
// down so that the next init starts anew.
class TstCommonBroadcast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // Qt Test runs a slot once per row of the slot with the same name and the _data ending, with
    // init and cleanup around each row.
    void commonNotices_data();
    void commonNotices();
    void commonNoticeCache_data();
    void commonNoticeCache();
    void anchorGradeButton_data();
    void anchorGradeButton();
    void guardWelcome_data();
    void guardWelcome();
    void guardWelcomeOfTheLastRoomDropped();
    void guardWelcomeFailureOnlyLogs();
    void userStatusPushes_data();
    void userStatusPushes();
    void userStatusCache_data();
    void userStatusCache();
    void dealBannersReload_data();
    void dealBannersReload();
    void nobleBannerOfTheLastRoomDropped();

private:
    // Valid only while a session is up, since it goes through m_fixture without a check.
    VDevServer& server() { return m_fixture->server(); }
    // The viewer logged in, its window's pages ready and its room pushes
    // connected; kept across the functions while they pass.
    void startSession();
    // May be called when nothing is up or when a start stopped half way.
    void endSession();
    // Puts back what the last function changed.
    void resetSession();
    VScrollAnimation* banner() const { return m_panel->findChild<VScrollAnimation*>(); }
    // Sends the push, then a marker line; true once the marker is shown, so
    // that every earlier push has been handled.
    bool sendSettled(const QString& name, const QVariantMap& fields);
    // Takes the spy's size from before the push as from, so that earlier lines stay out.
    QList<QVariantMap> linesOf(const QSignalSpy& spy, int from) const;
    // Web lines are compared by their text, chat lines as whole maps, and banners by the fields
    // that the row names.
    void compareOutput(int webFrom, int chatFrom, const QStringList& web, const QVariantList& chat,
                       const QVariantList& banners);
    // Gives an empty pointer when no record arrives in time.
    QSharedPointer<vUserInfo> cachedUser(const QString& userId);

    // Declared before the panel, so that the panel is destroyed first even without endSession,
    // while the fixture and its server still exist.
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
    std::unique_ptr<QSignalSpy> m_web;
    std::unique_ptr<QSignalSpy> m_chat;
    // The bridges are children of the panel's pages and are deleted with them; a QPointer turns
    // null then instead of dangling.
    QPointer<WebConnect> m_webBridge;
    QPointer<WebConnect> m_chatBridge;
    // Grows over the whole run and is never reset, so each marker text is new. "marker1" is also
    // the start of "marker10", but the larger number is sent later and can't be among the lines
    // when the smaller one is awaited.
    int m_markers = 0;
    // True from the end of a successful init until endSession or the next init. It tells cleanup
    // whether the session can be kept and init whether one has to be built.
    bool m_up = false;
    // The room and user state right after the login, taken once per session and written back after
    // each function that passes.
    SessionRoomFields m_freshRoom;
    QList<SessionUserFields> m_freshUsers;
};

void TstCommonBroadcast::init()
{
    // A session that is still marked as up passed the last cleanup and is used again. Otherwise
    // leftovers of a failed start are removed before the new one is built.
    if (!m_up) {
        endSession();
        startSession();
        // A failed QVERIFY inside startSession returns from that method alone, so init has to ask
        // for the failure itself before it uses the bridges.
        if (QTest::currentTestFailed())
            return;
    }
    // Lowered while the spies are set up: if the check below fails and init returns early, the
    // session counts as unusable and is rebuilt.
    m_up = false;
    // New spies for each row, so lines from earlier rows can't be mistaken for this row's output.
    m_web = std::make_unique<QSignalSpy>(m_webBridge.data(), &WebConnect::CppToJs);
    m_chat = std::make_unique<QSignalSpy>(m_chatBridge.data(), &WebConnect::CppToJs);
    QVERIFY(m_web->isValid() && m_chat->isValid());
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    // Request counts in the tests start from zero here.
    server().clearRequests();
    m_up = true;
}

void TstCommonBroadcast::cleanup()
{
    // The spies go before the session is reset or torn down, so nothing that happens there is
    // recorded.
    m_web.reset();
    m_chat.reset();
    // guardWelcomeFailureOnlyLogs expires the login's session.
    if (!m_up || QTest::currentTestFailed() || runningOneOf({ "guardWelcomeFailureOnlyLogs" })) {
        endSession();
        return;
    }
    resetSession();
}

void TstCommonBroadcast::initTestCase()
{
    VLiveMgr::install();
}

// Ends the session that the last passing function left up.
void TstCommonBroadcast::cleanupTestCase()
{
    endSession();
}

void TstCommonBroadcast::startSession()
{
    // The fixture with the local server has to exist before the panel, which logs in through it.
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(startViewerPanel(*m_fixture, m_panel, kWaitMs));
    const QString tables = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/");
    // The tables have to be loaded before the first push: the expectations look up level pictures
    // and flash paths in the same managers as the window.
    QVERIFY(VFunLevelMgr::getInstance()->loadFunLevelInfoListTable(tables + QStringLiteral("FunLevel.json")));
    QVERIFY(VFlashConfigMgr::getInstance()->loadListTable(tables + QStringLiteral("FlashConfig.json")));
    QVERIFY(VMessageMgr::getInstance()->loadMessageListTable(tables + QStringLiteral("Message.json")));
    QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(tables + QStringLiteral("SystemConfig.json")));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    // Set beside the configuration value; endSession clears it again.
    VLiveMgr::getInstance()->currentRoomId = kRoom;
    auto* webPublic = m_panel->findChild<vWebLobby*>(QStringLiteral("web_public"));
    vWebLobby* chat = m_panel->findChild<VChatList*>(QStringLiteral("widget_liveRoomChat"))->publicChatWeb();
    QVERIFY(webPublic && chat);
    // The pages load asynchronously. The bridges are looked up after both report ready, and lines
    // sent earlier would not be part of any test.
    QTRY_VERIFY_WITH_TIMEOUT(webPublic->pageReady() && chat->pageReady(), kWaitMs);
    m_webBridge = webPublic->findChild<WebConnect*>();
    m_chatBridge = chat->findChild<WebConnect*>();
    QVERIFY(m_webBridge && m_chatBridge);
    // Banners stay queued: their display end is not heard.
    const_cast<QTimer&>(banner()->displayTimer()).blockSignals(true);
    // Connected only now, with pages, tables and room in place, so that a push finds what it needs
    // from the start.
    m_panel->connectRoomPushes();
    // Loads the three users the rows refer to. They have to be in the cache before the snapshot
    // below, which is expected to hold exactly three.
    QVERIFY(cachedUser(kViewer) && cachedUser(kRed) && cachedUser(QStringLiteral("10002")));
    // What the login left, before any push or function changes it.
    QVERIFY(settleCommands(kWaitMs));
    // Taken after the commands have settled, since a late login reply would otherwise change the
    // state after it was recorded, and the restore would bring back old values.
    m_freshRoom = SessionRoomFields::take();
    m_freshUsers = takeCachedUsers({ kViewer, kRed, QStringLiteral("10002") });
    QCOMPARE(m_freshUsers.size(), 3);
}

void TstCommonBroadcast::endSession()
{
    // Lowered first, so that the session counts as gone whatever happens next.
    m_up = false;
    m_web.reset();
    m_chat.reset();
    // Without a fixture nothing was started. With one, the panel may still be null after a failed
    // start, and resetting it then does nothing.
    if (!m_fixture)
        return;
    // The order matters from here: the panel is deleted while server and managers still exist,
    // then the server stops, then the shared instances are reset, and the fixture goes after them.
    VLiveMgr::getInstance()->currentRoomId.clear();
    m_panel.reset();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
    destroyTRTCShareInstance();
}

void TstCommonBroadcast::resetSession()
{
    // Replies still on their way would land in the next function.
    if (!settleCommands(kWaitMs)) {
        qWarning() << "commands not settled at cleanup";
        endSession();
        return;
    }
    // The display timer is silenced, so banners left in the queue would still be there in the next
    // function.
    banner()->clearBanner();
    // The grade button's own picture folder (anchorGradeButton points it at the run folder).
    m_panel->findChild<vLiveGradeButton*>()->setImageRoot(QStringLiteral("ui/"));
    m_freshRoom.restore();
    // The snapshot can be written back only to users that are still cached. If one is missing, the
    // session no longer matches its start and is dropped.
    if (!restoreCachedUsers(m_freshUsers)) {
        qWarning() << "a cached user is gone at cleanup";
        endSession();
    }
}

QSharedPointer<vUserInfo> TstCommonBroadcast::cachedUser(const QString& userId)
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // Polled with the event loop running, so that a reply can arrive between the rounds. The wait
    // ends once the manager knows the user or hands out a record.
    if (!QTest::qWaitFor([&] { return users->hasUserInfo(userId) || users->getUserInfo(userId); }, kWaitMs))
        return {};
    return users->getUserInfo(userId);
}

// Settled means that the pushes were handled, not that work they started has ended. Output that
// needs a further reply, such as a guard count or an avatar, has to be awaited separately.
bool TstCommonBroadcast::sendSettled(const QString& name, const QVariantMap& fields)
{
    if (!server().sendPush(QString(), name, fields))
        return false;
    const QString marker = QStringLiteral("marker%1").arg(++m_markers);
    // The cloak has to be switched off: an achievement is cloaked by default, its line then leaves
    // out the user name, and the marker would never be found.
    if (!server().sendPush(QString(), kFinish,
                           { { "isWarriorCloak", false }, { "userName", marker }, { "content", "m" } }))
        return false;
    return QTest::qWaitFor(
        [this, marker] {
            // qAsConst keeps the loop from detaching the spy's list, which still grows while the
            // wait runs.
            for (const QList<QVariant>& call : qAsConst(*m_web)) {
                if (lineOf(call).value(QStringLiteral("text")).toString().contains(marker))
                    return true;
            }
            return false;
        },
        kWaitMs);
}

// The lines from index from on, the markers left out.
QList<QVariantMap> TstCommonBroadcast::linesOf(const QSignalSpy& spy, int from) const
{
    // Drops every line whose text contains the word "marker", so no expected text may use that
    // word.
    QList<QVariantMap> lines;
    for (int i = from; i < spy.size(); ++i) {
        const QJsonObject line = lineOf(spy.at(i));
        if (!line.value(QStringLiteral("text")).toString().contains(QLatin1String("marker")))
            lines.append(line.toVariantMap());
    }
    return lines;
}

// A failed QCOMPARE leaves this method but not the test function that called it. Callers therefore
// make it their last step.
void TstCommonBroadcast::compareOutput(int webFrom, int chatFrom, const QStringList& web, const QVariantList& chat,
                                       const QVariantList& banners)
{
    QStringList webTexts;
    for (const QVariantMap& line : linesOf(*m_web, webFrom))
        webTexts.append(line.value(QStringLiteral("text")).toString());
    QCOMPARE(webTexts, web);
    // Numbers read from JSON and the int values of a row may differ in type; QVariant compares
    // them by value, so 30 matches either way.
    QList<QVariantMap> expectedChat;
    for (const QVariant& line : chat)
        expectedChat.append(resolvedMap(line.toMap()));
    QCOMPARE(linesOf(*m_chat, chatFrom), expectedChat);
    // A banner that waits for a picture comes after the marker.
    QTRY_COMPARE_WITH_TIMEOUT(banner()->queueSize(), banners.size(), kWaitMs);
    const QVector<ScrollBannerItem> queued = banner()->queueSnapshot();
    // Banners are compared in queue order, so a row with several has to list them in the order
    // they were queued.
    for (int i = 0; i < banners.size(); ++i) {
        const QVariantMap expected = resolvedMap(banners.at(i).toMap());
        QCOMPARE(namedFields(queued.at(i), expected), expected);
        // A named animation comes with its folder and address of the flash table.
        const QString animation = queued.at(i).animationName;
        QCOMPARE(queued.at(i).animationPath, VFlashConfigMgr::getInstance()->getFlashPath(animation));
        QCOMPARE(queued.at(i).animationUrl, VFlashConfigMgr::getInstance()->getFlashUrl(animation));
        // The two comparisons above would also hold if both sides were empty. For the nobility
        // animations the path has to be there, which shows that the table really knows the name.
        if (expected.value(QStringLiteral("animationName")).toString().startsWith(QLatin1String("gzsjhf")))
            QVERIFY(!queued.at(i).animationPath.isEmpty());
    }
}

void TstCommonBroadcast::commonNotices_data()
{
    // The columns hold the push fields, the viewer's own wealth level, where 0 leaves it alone,
    // and then the expected output on the room page, in the public chat and in the banner queue.
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<int>("ownFunLevel");
    QTest::addColumn<QStringList>("web");
    QTest::addColumn<QVariantList>("chat");
    QTest::addColumn<QVariantList>("banners");
    // Percent-encoded UTF-8, as names arrive in the pushes. The expectations hold the decoded
    // name.
    const QString red = QStringLiteral("%E5%B0%8F%E7%BA%A2"); // 小红
    // Fixes the order of the columns in one place; QTest matches the streamed values to the
    // columns by position.
    auto row = [](const char* name, const QVariantMap& fields, int ownFunLevel, const QStringList& web,
                  const QVariantList& chat, const QVariantList& banners) {
        QTest::newRow(name) << fields << ownFunLevel << web << chat << banners;
    };

    // Server-wide notices.
    row("server-wide, name and param as text",
        { { "noticType", 2 },
          { "text", "{0}送出{1}，快来{2}围观<br>" },
          { "nickName", "<b>x</b>" },
          { "param", "%E7%81%AB" },
          { "inRoomId", "A880001" },
          { "resourceName", "hf_yssh_enter01" } },
        0, {}, {},
        { QVariantMap {
            { "roomId", "A880001" },
            { "text", "<font color=#fff>全服广播：&lt;b&gt;x&lt;/b&gt;送出火，快来880001围观&lt;br&gt;</font>" },
            { "imageUrl", "$RES/app/logo/gift/bchf_yssh_enter01.png" },
            { "animationName", "hf_yssh_enter01" },
            { "textRect", rect(60, 40, 240, 20) },
            { "imageRect", rect(12, 32, 320, 40) } } });
    // Without a room the mark {2} stays in the text as written. The picture name is the resource
    // name with "bc" in front, so x1 becomes bcx1.png.
    row("server-wide, {2} without a room", { { "noticType", 2 }, { "text", "{2}见" }, { "resourceName", "x1" } }, 0, {},
        {},
        { QVariantMap { { "text", "<font color=#fff>全服广播：{2}见</font>" },
                        { "imageUrl", "$RES/app/logo/gift/bcx1.png" } } });
    // This resource gets an empty picture address and a text rectangle of its own, unlike the
    // server-wide notice with a background picture.
    row("server-wide without background",
        { { "noticType", 2 }, { "text", "t" }, { "resourceName", "hf_wymj_enter01" } }, 0, {}, {},
        { QVariantMap { { "imageUrl", "" }, { "textRect", rect(69, 46, 227, 20) } } });

    // Wealth and charm levels.
    const QVariantList wealth { "%3Ci%3E" + red, "p1", "子爵10", "30" };
    // The params are name, an unused second value, level name and level. The chat line carries the
    // decoded name as plain data, while the banner text, which is html, has it escaped. Level 30
    // still takes animation fun_upgrade_3.
    row("wealth level of another user",
        { { "noticType", 3 }, { "userId", "10010" }, { "inRoomId", kRoom }, { "msgParam", wealth } }, 0, {},
        { QVariantMap { { "type", 6 }, { "nickName", "<i>小红" }, { "newFunLevel", 30 }, { "newFunName", "子爵10" } } },
        { QVariantMap { { "roomId", kRoom },
                        { "text", funLevelBannerText("&lt;i&gt;小红", 30, "子爵10") },
                        { "animationName", "fun_upgrade_3" },
                        { "animationRect", rect(0, 0, 350, 110) },
                        { "textRect", rect(80, 52, 200, 20) } } });
    // The viewer's own chat line comes from the deal push instead, as the rows of userStatusPushes
    // show. Level 31 is the first here to take fun_upgrade_4.
    row("wealth level of the own user: the banner alone",
        { { "noticType", 3 }, { "userId", kViewer }, { "msgParam", QVariantList { "me", "p1", "伯爵1", "31" } } }, 0,
        {}, {},
        { QVariantMap { { "text", funLevelBannerText("me", 31, "伯爵1") }, { "animationName", "fun_upgrade_4" } } });
    // Level 5 yields no animation name, and then no banner is queued.
    row("wealth level without an animation: the line alone",
        { { "noticType", 3 }, { "userId", "10010" }, { "msgParam", QVariantList { "n", "p1", "平民5", "5" } } }, 0, {},
        { QVariantMap { { "type", 6 }, { "nickName", "n" }, { "newFunLevel", 5 }, { "newFunName", "平民5" } } }, {});
    // The level is the fourth param, so a list of three gives neither line nor banner.
    row("wealth level with three params",
        { { "noticType", 3 }, { "userId", "10010" }, { "msgParam", QVariantList { "n", "p", "x" } } }, 0, {}, {}, {});
    // Charm levels use line type 7 with their own field names and queue no banner.
    row("charm level",
        { { "noticType", 4 }, { "userId", "10010" }, { "msgParam", QVariantList { red, "p", "魅力5", "5" } } }, 0, {},
        { QVariantMap { { "type", 7 }, { "nickName", "小红" }, { "newCharmLevel", 5 }, { "newCharmName", "魅力5" } } },
        {});
    row("charm level with three params", { { "noticType", 4 }, { "msgParam", QVariantList { "n", "p", "x" } } }, 0, {},
        {}, {});

    // Effect banners.
    const QVariantMap effect {
        { "noticType", 5 }, { "effectFlash", "cfhfdw1" }, { "effectDescs", "<b>{1}</b>送{2}" }, { "inRoomId", kRoom }
    };
    // The map is copied by value, so each variant adds its params without changing the shared
    // base.
    QVariantMap green = effect;
    green.insert("msgParam", QVariantList { red, "<i>", "c", "d", "44" });
    // The fifth param picks the colour put around the inserted params: 44 gives #00FFBC. {1}
    // stands for the first param here. Description and params are both escaped; only the added
    // font elements are live.
    row("effect banner, code 44", green, 0, {}, {},
        { QVariantMap { { "text",
                          white("&lt;b&gt;<font color=#00FFBC>小红</font>&lt;/b&gt;送<font "
                                "color=#00FFBC>&lt;i&gt;</font>") },
                        { "animationName", "cfhfdw1" },
                        { "animationScale", 0.55 },
                        { "animationRect", rect(0, 0, 400, 100) },
                        { "textRect", rect(60, 40, 290, 21) },
                        { "styleText", false } } });
    QVariantMap yellow = effect;
    yellow.insert("msgParam", QVariantList { "a", "b", "c", "d", "46" });
    // Same text as before with code 46, which selects #FFF900.
    row("effect banner, code 46", yellow, 0, {}, {},
        { QVariantMap {
            { "text", white("&lt;b&gt;<font color=#FFF900>a</font>&lt;/b&gt;送<font color=#FFF900>b</font>") } } });
    QVariantMap foreign = effect;
    foreign.insert("msgParam", QVariantList { "a", "b", "c", "d", "red' onload='x" });
    // A fifth param that is not a known code adds no font element, and its text doesn't appear in
    // the result.
    row("effect banner, a colour of its own: plain params", foreign, 0, {}, {},
        { QVariantMap { { "text", white("&lt;b&gt;a&lt;/b&gt;送b") } } });
    // Without effectFlash the text field is used and the params stay uncoloured, even with a 44 at
    // the end. {5} then simply prints that 44, and styleText turns true.
    row("effect marquee",
        { { "noticType", 5 }, { "text", "{1}和{2}{5}" }, { "msgParam", QVariantList { "a", "<i>", "c", "d", "44" } } },
        0, {}, {},
        { QVariantMap { { "text", white("a和&lt;i&gt;44") }, { "styleText", true }, { "animationName", "" } } });
    // Five params are needed, as the last one holds the colour code; with four the notice is
    // ignored.
    row("effect banner with four params",
        { { "noticType", 5 }, { "effectFlash", "cfhfdw1" }, { "msgParam", QVariantList { "a", "b", "c", "d" } } }, 0,
        {}, {}, {});

    // Love-declaration prizes (the threshold of the demo table is 30).
    const QVariantMap love { { "noticType", 6 },
                             { "text", "[V]向[V]表白，赢得[V]钻" },
                             { "effectIcon", "/app/love/bg.png" },
                             { "inRoomId", kRoom } };
    // The fourth param turns on the card bubble of the chat line and the fifth the banner, as this
    // row and the cloaked ones below show together.
    QVariantMap card = love;
    card.insert("msgParam", QVariantList { red, "<b>b</b>", "520", "true", "true", "x", "y" });
    // Each [V] takes the next param in order: the two names, then 520. The params are escaped and
    // coloured, and the same text serves both line and banner.
    const QString cardText = QStringLiteral("<font color=#FFEC00>小红</font>向<font "
                                            "color=#FFEC00>&lt;b&gt;b&lt;/b&gt;</font>表白，赢得<font "
                                            "color=#FFEC00>520</font>钻");
    // An own level of 31 is above the threshold of 30, so line and banner are shown.
    row("love prize with card and banner", card, 31, {}, { textLine(cardText, "$RES/pc/bubble/love_card.png") },
        { QVariantMap { { "text", white(cardText) }, { "imageUrl", "$RES/app/love/bg.png" } } });
    QVariantMap cloaked { { "noticType", 6 },
                          { "text", "[V]中奖" },
                          { "isWarriorCloak", true },
                          { "msgParam", QVariantList { red, "b", "1", "false", "false", "x", "y" } } };
    // With a single [V] just the first param is used. The cloaked line gets its prefix, the false
    // fourth param leaves the bubble empty, and the false fifth one means no banner.
    row("love prize, cloaked, one marker", cloaked, 31, {},
        { textLine(QStringLiteral("[仅自己可见]<font color=#FFEC00>小红</font>中奖")) }, {});
    QVariantMap cloakedBanner = cloaked;
    cloakedBanner.insert("msgParam", QVariantList { "a", "b", "1", "false", "true", "x", "y" });
    // The prefix belongs to the chat line alone, and without effectIcon the banner has an empty
    // picture address.
    row("love prize banner without the prefix or an icon", cloakedBanner, 31, {},
        { textLine(QStringLiteral("[仅自己可见]<font color=#FFEC00>a</font>中奖")) },
        { QVariantMap { { "text", white("<font color=#FFEC00>a</font>中奖") }, { "imageUrl", "" } } });
    // The level has to be above the threshold: the same push that shows at 31 shows nothing at 30.
    row("love prize at the threshold", card, 30, {}, {}, {});
    QVariantMap six = love;
    six.insert("msgParam", QVariantList { "a", "b", "1", "true", "true", "x" });
    // Seven params are required, although the last two don't show up in the texts.
    row("love prize with six params", six, 31, {}, {}, {});

    // General banners.
    row("general, plain text",
        { { "noticType", 0 },
          { "userId", "10010" },
          { "text", "<i>欢迎</i>" },
          { "resourceName", "stream_show_01" },
          { "avatar", "/app/head/10010.png" },
          { "inRoomId", kRoom } },
        0, {}, {},
        { QVariantMap { { "roomId", kRoom },
                        { "text", white("&lt;i&gt;欢迎&lt;/i&gt;") },
                        { "animationName", "stream_show_01" },
                        { "imageUrl", "" },
                        { "avatarKind", 2 },
                        { "avatarPath", "$RES/app/head/10010.png" } } });
    // The text is split at {0}, and the name goes between the first two parts with tabs around it.
    // What follows the second mark, here the exclamation mark, is not shown. With noAvatar both
    // avatar fields are unset.
    row("general, the name between its parts",
        { { "noticType", 7 }, { "text", "恭喜{0}获得<大奖>{0}!" }, { "nickName", "<b>n</b>" }, { "noAvatar", true } },
        0, {}, {},
        { QVariantMap { { "text",
                          white("恭喜") + kTabs + "<font color=#FCEE68>&lt;b&gt;n&lt;/b&gt;</font>" + kTabs
                              + white("获得&lt;大奖&gt;") },
                        { "avatarKind", 0 },
                        { "avatarPath", "" } } });
    // Params count from {0} here, not from {1} as in effect banners. A playType of 1 uses the
    // resource as a background picture instead of an animation. An avatar value that is not a
    // picture path gives an empty path, while the avatar kind stays 2.
    row("general, params from {0}, a background picture",
        { { "noticType", 0 },
          { "text", "{0}送{1}" },
          { "msgParam", QVariantList { red, "<s>" } },
          { "playType", 1 },
          { "resourceName", "bg01.png" },
          { "avatar", "javascript:alert(1)" } },
        0, {}, {},
        { QVariantMap { { "text", white("小红送&lt;s&gt;") },
                        { "imageUrl", "$RES/app/images/activity/effect/bg01.png" },
                        { "animationName", "" },
                        { "avatarRect", rect(41, 40, 42, 42) },
                        { "avatarKind", 2 },
                        { "avatarPath", "" } } });
    // With activityNum 1001 the banner text is built from name and grade, without any text field
    // in the push. The avatar rectangle differs slightly from the one of a background picture.
    row("anchor grade upgrade",
        { { "noticType", 0 },
          { "userId", "10002" },
          { "activityNum", 1001 },
          { "ratedParameters", "6" },
          { "nickName", "%3Cu%3E%E6%BC%94" },
          { "resourceName", "stream_show_01" } },
        0, {}, {},
        { QVariantMap { { "text", gradeBannerText("&lt;u&gt;演", "6") }, { "avatarRect", rect(40, 40, 42, 42) } } });
    // The grade lands in two places with different escaping: in the words the apostrophe may stay,
    // but in the picture address it has to become an entity, since the attribute is enclosed in
    // apostrophes. The missing nickname leaves the name empty.
    row("anchor grade with markup in the grade",
        { { "noticType", 0 }, { "userId", "10010" }, { "activityNum", 1001 }, { "ratedParameters", "1'><b>" } }, 0, {},
        {},
        { QVariantMap { { "text",
                          QStringLiteral("<table style='vertical-align:middle; margin-top:-5px;'><tr><td><font "
                                         "color=#fff>恭喜</font></td><td><font color=#FCEE68></font></td><td><font "
                                         "color=#fff>主播段位升级到LV1'&gt;&lt;b&gt;</font></td><td><img "
                                         "src='ui//levels/liveLevel/20px/1&#39;&gt;&lt;b&gt;.png'  width='20' "
                                         "height='20' /></td><td><font color=#fff>啦</font></p></tr></table>") } } });
}

// Each notice kind: its lines on the room's own page and the public chat,
// and its banner items; outside texts as text.
void TstCommonBroadcast::commonNotices()
{
    QFETCH(QVariantMap, fields);
    QFETCH(int, ownFunLevel);
    QFETCH(QStringList, web);
    QFETCH(QVariantList, chat);
    QFETCH(QVariantList, banners);
    // Only the love-prize rows set a level. It is written to the cached viewer before the push and
    // put back by resetSession.
    if (ownFunLevel > 0)
        cachedUser(kViewer)->setFunLevel(ownFunLevel);
    banner()->clearBanner();
    // The sizes before the push mark where this row's lines begin.
    const int webFrom = m_web->size();
    const int chatFrom = m_chat->size();
    QVERIFY(sendSettled(kCommon, fields));
    compareOutput(webFrom, chatFrom, web, chat, banners);
}

void TstCommonBroadcast::commonNoticeCache_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("userId");
    // Names the cached field to read back. levelRequests is how often the viewer's own levels are
    // expected to be asked for again.
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("levelRequests");
    QTest::newRow("wealth level of another user") << QVariantMap {
        { "noticType", 3 }, { "userId", kRed }, { "msgParam", QVariantList { "n", "p", "子爵10", "30" } }
    } << kRed << "fun" << 30 << 0;
    // The expected 2 is the starting value that the test writes, so it shows that the push left
    // the viewer's wealth level alone.
    QTest::newRow("wealth level of the own user: unchanged") << QVariantMap {
        { "noticType", 3 }, { "userId", kViewer }, { "msgParam", QVariantList { "n", "p", "子爵10", "30" } }
    } << kViewer << "fun" << 2 << 0;
    QTest::newRow("charm level of another user") << QVariantMap {
        { "noticType", 4 }, { "userId", kRed }, { "msgParam", QVariantList { "n", "p", "魅力9", "9" } }
    } << kRed << "charm" << 9 << 0;
    // The viewer's charm level is stored at once, and one request for the own levels follows.
    QTest::newRow("charm level of the own user: its levels asked again") << QVariantMap {
        { "noticType", 4 }, { "userId", kViewer }, { "msgParam", QVariantList { "n", "p", "魅力9", "9" } }
    } << kViewer << "charm" << 9 << 1;
    QTest::newRow("anchor grade") << QVariantMap {
        { "noticType", 0 }, { "userId", kRed }, { "activityNum", 1001 }, { "ratedParameters", "8" }
    } << kRed << "anchor" << 8 << 0;
}

void TstCommonBroadcast::commonNoticeCache()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QString, userId);
    QFETCH(QString, level);
    QFETCH(int, value);
    QFETCH(int, levelRequests);
    const QSharedPointer<vUserInfo> user = cachedUser(userId);
    QVERIFY(user);
    // A starting value that differs from what the pushes bring, so an unchanged field can be told
    // from a stored one.
    user->setFunLevel(2);
    user->setCharmLevel(2);
    user->setAnchorLevel(2);
    user->setNotifyEnabled(true);
    // Attached after the starting values are set, so the signals those cause are not counted.
    QSignalSpy changed(user.data(), &vUserInfo::dataChanged);
    server().clearRequests();
    QVERIFY(sendSettled(kCommon, fields));
    const int stored = level == QLatin1String("fun") ? user->getFunLevel()
        : level == QLatin1String("charm")            ? user->getCharmLevel()
                                                     : user->getAnchorLevel();
    QCOMPARE(stored, value);
    // For the wealth level only the stored value is checked, not how often the signal came.
    if (level != QLatin1String("fun"))
        QCOMPARE(changed.count(), 1);
    // The request may leave after the marker, hence the wait. An expected count of 0 is met at
    // once.
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("MyCmd.getMyLevelInfo")).size(), levelRequests, kWaitMs);
}

void TstCommonBroadcast::anchorGradeButton_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<int>("showFlash");
    QTest::addColumn<int>("closeFlash");
    QTest::newRow("the room's anchor, grade 6") << "10002"
                                                << "6" << 1 << 0;
    // Grade 6 shows the flash at the top of the room, while grade 10 closes it.
    QTest::newRow("the room's anchor, grade 10") << "10002"
                                                 << "10" << 0 << 1;
    QTest::newRow("another anchor") << "10010"
                                    << "6" << 0 << 0;
}

// The grade button of the room shows the grade of its own anchor only.
void TstCommonBroadcast::anchorGradeButton()
{
    QFETCH(QString, userId);
    QFETCH(QString, grade);
    QFETCH(int, showFlash);
    QFETCH(int, closeFlash);
    VLiveMgr* live = VLiveMgr::getInstance();
    // Together these make the anchor's id the current room id, which decides whose grade the
    // button takes. The check confirms it before the push is sent.
    live->roomType = 1;
    live->inRoom = true;
    live->liveRoomId = QStringLiteral("10002");
    QCOMPARE(live->getCurrentRoomId(), QStringLiteral("10002"));
    // The level pictures of the run folder (a grade without its picture shows nothing).
    auto* button = m_panel->findChild<vLiveGradeButton*>();
    QVERIFY(button);
    // resetSession points the button back to its usual folder.
    button->setImageRoot(qEnvironmentVariable("CV_RUN_DIR") + QStringLiteral("/ui"));
    QSignalSpy shown(vSignalsMgr::getInstance(), &vSignalsMgr::sigShowRoomTopFlash);
    QSignalSpy closed(vSignalsMgr::getInstance(), &vSignalsMgr::sigCloseRoomTopFlash);
    QVERIFY(sendSettled(
        kCommon, { { "noticType", 0 }, { "userId", userId }, { "activityNum", 1001 }, { "ratedParameters", grade } }));
    QCOMPARE(shown.count(), showFlash);
    QCOMPARE(closed.count(), closeFlash);
    // Reached only when the checks pass; after a failure the whole session is rebuilt.
    live->inRoom = false;
}

void TstCommonBroadcast::guardWelcome_data()
{
    QTest::addColumn<bool>("cloaked");
    QTest::addColumn<QString>("shownName");
    QTest::newRow("the buyer's name") << false << QStringLiteral("小红");
    // A cloaked buyer is announced with a general phrase in place of the name.
    QTest::newRow("a buyer in the warrior cloak") << true << QStringLiteral("身披勇士斗篷的用户");
}

// A guard welcome: the line with the anchor's guard count once the count has
// come, the guard numbers refreshed, and the general banner too.
void TstCommonBroadcast::guardWelcome()
{
    QFETCH(bool, cloaked);
    QFETCH(QString, shownName);
    // Both members are added so that the server has a guard count to report. The expected number
    // is read from the server, so it holds however many members the demo data contains.
    VDevFansCommands::addMember(server(), QStringLiteral("10002"), QStringLiteral("星河"), kRed, QStringLiteral("小红"),
                                10, 0);
    VDevFansCommands::addMember(server(), QStringLiteral("10002"), QStringLiteral("星河"), kViewer,
                                QStringLiteral("演示观众"), 5, 0);
    cachedUser(kRed)->setNotifyEnabled(false);
    const QSharedPointer<vUserInfo> red = cachedUser(kRed);
    QVERIFY(red);
    const bool wore = red->isWarriorCloak();
    // Restores the cloak on every way out, including an early return by a failed check.
    const auto restoreCloak = qScopeGuard([red, wore] { red->setWarriorCloak(wore); });
    red->setWarriorCloak(cloaked);
    banner()->clearBanner();
    const int webFrom = m_web->size();
    // Sent without a marker: the line waits for the reply with the guard count, so a marker shown
    // after the push would prove nothing about it.
    QVERIFY(server().sendPush(
        QString(), kCommon,
        { { "noticType", 1 }, { "userId", kRed }, { "targetId", "10002" }, { "text", "欢迎新守护" } }));
    const QString expected = QStringLiteral("恭喜%1成为演示主播第%2位守护")
                                 .arg(shownName)
                                 .arg(VDevFansCommands::memberCount(server(), QStringLiteral("10002")));
    QTRY_VERIFY_WITH_TIMEOUT(linesOf(*m_web, webFrom).contains(textLine(expected)), kWaitMs);
    // The count has to be asked for the anchor, who is the target of the push, and not for the
    // buyer.
    QCOMPARE(server()
                 .requests(QStringLiteral("LiveRoomCmd.getFansGroupData"))
                 .last()
                 .message->stringValue(QStringLiteral("liveUserId")),
             QStringLiteral("10002"));
    // The same push also queues its own text as a general banner.
    QCOMPARE(banner()->queueSize(), 1);
    QCOMPARE(banner()->queueSnapshot().first().text, white(QStringLiteral("欢迎新守护")));
}

// A welcome whose count comes after a room change is dropped; names from the
// cache are shown as text.
void TstCommonBroadcast::guardWelcomeOfTheLastRoomDropped()
{
    const QSharedPointer<vUserInfo> red = cachedUser(kRed);
    QVERIFY(red);
    // Without the cloak 10010's demo record wears.
    const bool wore = red->isWarriorCloak();
    const auto restoreCloak = qScopeGuard([red, wore] { red->setWarriorCloak(wore); });
    red->setWarriorCloak(false);
    // The window's slot takes the numeric key of the message type. A 0 would mean the name is
    // unknown, and the calls below would test nothing.
    const int key = VProtoKeyMgr::getInstance()->value(kCommon).toInt();
    QVERIFY(key != 0);
    // Builds the notice and calls the slot directly, so the moment it is handled is known exactly,
    // which the room change below depends on.
    auto welcome = [&](const QString& userId) {
        const VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(kCommon);
        msg->setInt32(QStringLiteral("noticType"), 1);
        msg->setString(QStringLiteral("userId"), userId);
        msg->setString(QStringLiteral("targetId"), QStringLiteral("10002"));
        m_panel->sltRecvBroadCast(key, msg);
    };
    // Straight to the window: the live manager's own handler stays out.
    QSignalSpy guards(VLiveMgr::getInstance(), &VLiveMgr::sigUpdateGuardsNum);
    const int webFrom = m_web->size();
    welcome(kViewer);
    // Follows the first welcome with no event loop turn in between, so the reply to its count
    // request can't have been handled yet and is bound to arrive in the new generation.
    m_panel->advanceRoomGeneration();
    const VProtoMsgPtr entry = VProtoBufMessage::createByTypeName(QStringLiteral("UserBase.UserEntry"));
    entry->setString(QStringLiteral("userId"), kRed);
    entry->setString(QStringLiteral("nickName"), QStringLiteral("<b>红</b>"));
    // Puts a name with markup into the cache, from which the welcome line takes it; the expected
    // line holds it escaped.
    QVERIFY(red->updateUserInfo(entry));
    QCOMPARE(red->getNickName(), QStringLiteral("<b>红</b>"));
    welcome(kRed);
    const QString count = QString::number(VDevFansCommands::memberCount(server(), QStringLiteral("10002")));
    QTRY_VERIFY_WITH_TIMEOUT(
        linesOf(*m_web, webFrom)
            .contains(textLine(QStringLiteral("恭喜&lt;b&gt;红&lt;/b&gt;成为演示主播第%1位守护").arg(count))),
        kWaitMs);
    // One line means that the viewer's earlier welcome was dropped and not merely late in the
    // order. The signal with the guard numbers came once as well.
    QCOMPARE(linesOf(*m_web, webFrom).size(), 1);
    QCOMPARE(guards.count(), 1);
    QCOMPARE(guards.at(0).at(0).toInt(), 1);
}

void TstCommonBroadcast::guardWelcomeFailureOnlyLogs()
{
    CvLogCapture log;
    // The server then refuses the count request that the welcome sends. The session can't be used
    // afterwards, which is why cleanup ends it.
    server().expireSession(config("sessionId"));
    const int webFrom = m_web->size();
    const int key = VProtoKeyMgr::getInstance()->value(kCommon).toInt();
    const VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(kCommon);
    msg->setInt32(QStringLiteral("noticType"), 1);
    msg->setString(QStringLiteral("userId"), kRed);
    msg->setString(QStringLiteral("targetId"), QStringLiteral("10002"));
    m_panel->sltRecvBroadCast(key, msg);
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("获取守护团信息失败")), kWaitMs);
    // Checked after the failure was logged, when the request has ended and no line can follow from
    // it.
    QCOMPARE(linesOf(*m_web, webFrom).size(), 0);
}

void TstCommonBroadcast::userStatusPushes_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QStringList>("web");
    QTest::addColumn<QVariantList>("chat");
    QTest::addColumn<QVariantList>("banners");
    auto row = [](const char* name, const QString& push, const QVariantMap& fields, const QStringList& web,
                  const QVariantList& chat,
                  const QVariantList& banners) { QTest::newRow(name) << push << fields << web << chat << banners; };
    // Nobility.
    const QVariantMap info { { "medalId", "m1" },
                             { "userBase",
                               QVariantMap { { "nickName", "%E5%B0%8F" }, { "headUrl", "/app/head/10010.png" } } } };
    // Shared base of the nobility rows. The msgId selects the sentence template and the params
    // fill it; the rows add the nobleId, which decides about the banner.
    const QVariantMap noble { { "userId", kRed },
                              { "roomId", kRoom },
                              { "msgId", "131" },
                              { "nobleInfo", info },
                              { "params", QVariantList { "%3Cb%3E%E5%B0%8F%E7%BA%A2", "骑士" } } };
    const QString opened = QStringLiteral(
        "恭喜<font color=#FFE384>&lt;b&gt;小红</font>开通了<font color=#FFE384>骑士</font>，尊享贵族特权");
    // Nobility 1 has a picture banner without animation, with rectangles of its own.
    QVariantMap knight = noble;
    knight.insert("nobleId", 1);
    row("nobility 1", kNoble, knight, {}, { textLine(opened) },
        { QVariantMap { { "roomId", kRoom },
                        { "text", white(opened) },
                        { "avatarKind", 1 },
                        { "imageUrl", "$RES/app/images/nobility/gzkt1.png" },
                        { "imageRect", rect(1, -23, 350, 120) },
                        { "avatarRect", rect(40, 41, 38, 38) },
                        { "animationName", "" } } });
    // Nobility 5 swaps the picture for an animation and moves avatar and text to fit it.
    QVariantMap five = noble;
    five.insert("nobleId", 5);
    row("nobility 5", kNoble, five, {}, { textLine(opened) },
        { QVariantMap { { "animationName", "gzsjhfzs2" },
                        { "imageUrl", "" },
                        { "avatarRect", rect(44, 40, 36, 36) },
                        { "textRect", rect(110, 49, 160, 20) } } });
    QVariantMap hundred = noble;
    hundred.insert("nobleId", 100);
    row("nobility 100", kNoble, hundred, {}, { textLine(opened) },
        { QVariantMap { { "animationName", "gzsjhfbj1" } } });
    QVariantMap six = noble;
    six.insert("nobleId", 6);
    row("nobility 6", kNoble, six, {}, { textLine(opened) }, { QVariantMap { { "animationName", "gzsjhfzz3" } } });
    // The line depends on the template, not on a banner: 7 has no banner but still gets its line.
    QVariantMap seven = noble;
    seven.insert("nobleId", 7);
    row("nobility 7: the line alone", kNoble, seven, {}, { textLine(opened) }, {});
    // A nobility of 0 suppresses the line too, though userStatusCache shows that the value is
    // still stored.
    QVariantMap none = noble;
    none.insert("nobleId", 0);
    row("nobility 0: nothing shown", kNoble, none, {}, {}, {});
    QVariantMap renewed = noble;
    renewed.insert("nobleId", 7);
    renewed.insert("msgId", "132");
    // The template uses the first three params. The fourth is itself written as a mark and must
    // not appear or be filled in again.
    renewed.insert("params", QVariantList { "a", "b", "3", "{1}", "e" });
    row("five params: {1} to {3}", kNoble, renewed, {},
        { textLine(QStringLiteral("恭喜<font color=#FFE384>a</font>续费了<font color=#FFE384>b</font>，已连续3个月")) },
        {});
    QVariantMap unknown = noble;
    unknown.insert("nobleId", 7);
    unknown.insert("msgId", "999");
    // The line is still sent, with empty text; it is not left out.
    row("unknown template: an empty line", kNoble, unknown, {}, { textLine(QString()) }, {});
    // Guard charms.
    const QVariantMap charm { { "userId", kRed },
                              { "text", "{1}对{3}使用了<{2}>，连胜{4}场" },
                              { "useName", "%3Ci%3Ea" },
                              { "propName", "守护符" },
                              { "anchorName", "%E4%B8%BB" },
                              { "streakCount", 3 },
                              { "resourceName", "hf_sgz_enter02" } };
    // Type 1 adds the chat line about the kept streak. The banner comes with or without it.
    QVariantMap kept = charm;
    kept.insert("type", 1);
    // The marks are filled by field, not by position in the push: {1} useName, {2} propName, {3}
    // anchorName, {4} streakCount. Both the names and the text around them are escaped.
    const QString charmText = QStringLiteral("&lt;i&gt;a对主使用了&lt;守护符&gt;，连胜3场");
    const QVariantMap charmBanner { { "text", white(charmText) },
                                    { "animationName", "hf_sgz_enter02" },
                                    { "animationRect", rect(0, 40, 360, 60) },
                                    { "textRect", rect(50, 60, 290, 21) } };
    row("guard charm keeping the streak", kGuard, kept, {},
        { textLine(QStringLiteral("对方使用了守护符，未终结TA的连胜")) }, { charmBanner });
    row("guard charm, the banner alone", kGuard, charm, {}, {}, { charmBanner });
    // The chat line is fixed and needs no text, whereas the banner is dropped without one.
    row("guard charm without a text", kGuard, { { "type", 1 } }, {},
        { textLine(QStringLiteral("对方使用了守护符，未终结TA的连胜")) }, {});
    // Achievements.
    row("achievement, cloaked by default", kFinish, { { "content", "<b>百战</b>" }, { "userName", "n" } },
        { QStringLiteral(
            "恭喜一位身披勇士斗篷的用户在本直播间完成了<font color=#ECDD69>&lt;b&gt;百战&lt;/b&gt;</font>的成就") },
        {}, {});
    // With the cloak off, the name appears escaped and coloured in place of the general phrase.
    row("achievement of a named user", kFinish,
        { { "content", "百战" }, { "userName", "<i>n</i>" }, { "isWarriorCloak", false } },
        { QStringLiteral("恭喜<font color=#ECDD69>&lt;i&gt;n&lt;/i&gt;</font>在本直播间完成了<font "
                         "color=#ECDD69>百战</font>的成就") },
        {}, {});
    // Deals.
    row("wealth level by a deal", kDeal, { { "source", 77 }, { "target", "31" } }, {},
        { QVariantMap { { "type", 6 }, { "nickName", "演示观众" }, { "newFunLevel", 31 }, { "newFunName", "伯爵1" } } },
        {});
    // A deal to level 1 announces nothing, and neither does a target that is not a number. The
    // push names no user; it concerns the viewer.
    row("wealth level 1 by a deal: nothing", kDeal, { { "source", 77 }, { "target", "1" } }, {}, {}, {});
    row("wealth level not a number: nothing", kDeal, { { "source", 77 }, { "target", "x3" } }, {}, {}, {});
    // Source 76 changes the cached user level without a line; userStatusCache checks the stored
    // value.
    row("user level by a deal: no line", kDeal, { { "source", 76 }, { "target", "12" } }, {}, {}, {});
}

// The status pushes: their lines and banners, names as text.
void TstCommonBroadcast::userStatusPushes()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(QStringList, web);
    QFETCH(QVariantList, chat);
    QFETCH(QVariantList, banners);
    // Starts with an empty queue, so the expected banners are exactly those of this push.
    banner()->clearBanner();
    const int webFrom = m_web->size();
    const int chatFrom = m_chat->size();
    QVERIFY(sendSettled(push, fields));
    compareOutput(webFrom, chatFrom, web, chat, banners);
}

void TstCommonBroadcast::userStatusCache_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("changes");
    QTest::newRow("nobility") << kNoble << QVariantMap { { "userId", kRed }, { "nobleId", 5 } } << kRed << "noble" << 5
                              << 1;
    // Zero is stored like other values and reported as a change, although nothing is shown for it.
    QTest::newRow("nobility 0") << kNoble << QVariantMap { { "userId", kRed }, { "nobleId", 0 } } << kRed << "noble"
                                << 0 << 1;
    QTest::newRow("level change") << kLevel << QVariantMap { { "type", 1 }, { "userId", kRed }, { "curLevel", 9 } }
                                  << kRed << "achievement" << 9 << 1;
    // Only type 1 of this push concerns the achievement level, so the starting value 2 has to
    // remain and no change is signalled.
    QTest::newRow("level change of another type")
        << kLevel << QVariantMap { { "type", 2 }, { "userId", kRed }, { "curLevel", 9 } } << kRed << "achievement" << 2
        << 0;
    // The wealth level is stored without a dataChanged signal, unlike the user level in the next
    // row.
    QTest::newRow("own wealth level by a deal")
        << kDeal << QVariantMap { { "source", 77 }, { "target", "31" } } << kViewer << "fun" << 31 << 0;
    QTest::newRow("own user level by a deal")
        << kDeal << QVariantMap { { "source", 76 }, { "target", "12" } } << kViewer << "level" << 12 << 1;
    // A target of 1 is ignored, so the field keeps its 2.
    QTest::newRow("own user level 1: unchanged")
        << kDeal << QVariantMap { { "source", 76 }, { "target", "1" } } << kViewer << "level" << 2 << 0;
    QTest::newRow("another source") << kDeal << QVariantMap { { "source", 5 }, { "target", "12" } } << kViewer
                                    << "level" << 2 << 0;
}

void TstCommonBroadcast::userStatusCache()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(QString, userId);
    QFETCH(QString, level);
    QFETCH(int, value);
    QFETCH(int, changes);
    const QSharedPointer<vUserInfo> user = cachedUser(userId);
    QVERIFY(user);
    // All four fields start at 2, so a push that wrote to the wrong one would leave the expected
    // field at 2 and fail.
    user->setNobleId(2);
    user->setAchievementLevel(2);
    user->setLevel(2);
    user->setFunLevel(2);
    user->setNotifyEnabled(true);
    QSignalSpy changed(user.data(), &vUserInfo::dataChanged);
    QVERIFY(sendSettled(push, fields));
    const int stored = level == QLatin1String("noble") ? user->getNobleId()
        : level == QLatin1String("achievement")        ? user->getAchievementLevel()
        : level == QLatin1String("fun")                ? user->getFunLevel()
                                                       : user->getLevel();
    QCOMPARE(stored, value);
    QCOMPARE(changed.count(), changes);
}

void TstCommonBroadcast::dealBannersReload_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("reload");
    QTest::newRow("above the threshold") << "31" << true;
    // The level has to exceed the configured 30; equal is not enough.
    QTest::newRow("at the threshold") << "30" << false;
}

// A wealth level above system configuration 90 reloads the banners.
void TstCommonBroadcast::dealBannersReload()
{
    QFETCH(QString, target);
    QFETCH(bool, reload);
    auto* banners = m_panel->findChild<BannerWindow*>(QStringLiteral("widgetSmallBanner"));
    QVERIFY(banners);
    // Builds pages first, so that there is a dot whose deletion can be watched.
    banners->updateBanners(2, false);
    QVERIFY(!banners->pages().isEmpty());
    // A rebuild of the pages releases the dots of the earlier build.
    const QPointer<QPushButton> dot = banners->pages().constFirst().dot.data();
    // Starts after the build above, so a "load banner" found in it comes from the push.
    CvLogCapture log;
    QVERIFY(sendSettled(kDeal, { { "source", 77 }, { "target", target } }));
    const QString joined = log.joined();
    // Expected in both rows: it shows that the deal was handled even where no reload follows.
    QVERIFY(joined.contains(QStringLiteral("login user funLevel upgrade")));
    // The pointer turns null when the button is deleted, so null stands for rebuilt pages.
    QCOMPARE(dot.isNull(), reload);
    QCOMPARE(joined.contains(QStringLiteral("load banner")), reload);
}

// The nobility banner waits for the avatar; one of the room left is dropped.
void TstCommonBroadcast::nobleBannerOfTheLastRoomDropped()
{
    const int key = VProtoKeyMgr::getInstance()->value(kNoble).toInt();
    // Calls the slot directly, as in the guard test, so that the room change falls between notice
    // and avatar.
    auto notice = [&](const QString& userId, const QString& param) {
        const VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(kNoble);
        msg->setString(QStringLiteral("userId"), userId);
        msg->setString(QStringLiteral("msgId"), QStringLiteral("133"));
        msg->setInt32(QStringLiteral("nobleId"), 4);
        msg->addString(QStringLiteral("params"), param);
        m_panel->sltRecvBroadCast(key, msg);
    };
    banner()->clearBanner();
    // The two notices name different users, so each waits for an avatar of its own and the text
    // tells which banner was queued.
    notice(kRed, QStringLiteral("stale"));
    m_panel->advanceRoomGeneration();
    notice(QStringLiteral("10002"), QStringLiteral("fresh"));
    QTRY_COMPARE_WITH_TIMEOUT(banner()->queueSize(), 1, kWaitMs);
    // The stale avatar has come too once a fresh request for it ends.
    bool done = false;
    // The continuation runs whether the load succeeds or fails, so the wait ends in both cases.
    vUserImageInfoManager::getInstance()->requestLoadImage(kRed, E_LoadImage_Avatar).finally([&done] { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
    // Lets handlers that were queued by the avatar's arrival run, before the queue is checked
    // again for a late stale banner.
    QCoreApplication::processEvents();
    QCOMPARE(banner()->queueSize(), 1);
    QVERIFY(banner()->queueSnapshot().first().text.contains(QStringLiteral("fresh")));
}

// The moc include below is needed because the class with Q_OBJECT is defined in this source file
// and not in a header.
CV_WEBENGINE_TEST_MAIN(TstCommonBroadcast)
#include "tst_commonbroadcast.moc"
