// The room window's entry and leave pushes, sent by the in-process local
// server: the entry and source lines, the banners, the summon line, the
// online count and the level medal.

#include "CvLogCapture.h"
#include "EntrySourceLines.h"
#include "KeptViewerSession.h"
#include "LevelMedalInfo.h"
#include "LoginChainFixture.h"
#include "ScrollBannerItem.h"
#include "VChatList.h"
#include "VDevServer.h"
#include "VDynamicCarWidget.h"
#include "VDynamicEnterWidget.h"
#include "VFunLevelMgr.h"
#include "VGlobalConfig.h"
#include "ViewerPanelStart.h"
#include "VImageCarInfoListMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VProtoBufMessage.h"
#include "VRoomEntrance.h"
#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "VScrollAnimation.h"
#include "vUserImageInfo.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vWebLobby.h"
#include "WebConnect.h"
#include "WebEngineTestMain.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// Upper bound for the waits, not a delay: each wait ends as soon as its condition holds, so only a
// failing case spends the whole time.
constexpr int kWaitMs = 30000;
const QString kRoom = QStringLiteral("880001");
// Serves both as the push name given to the server and, in entranceRecord, as the type name a
// message is created from, so it must stay valid for both.
const QString kEnter = QStringLiteral("RoomResult.EnterRoomBroadcast");
// A user whose entry closes each case: its line marks the end of the pushes before it.
const QString kSentinel = QStringLiteral("10099");

QString config(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

} // namespace

// One login and one window serve many functions, because building them is slow compared with a
// push. A case sends an entry through the server, then the sentinel, and reads what the window
// sent to its page in between. State shared through singletons is put back by endFunction; a
// failed case, or one that needs an empty picture cache, gets a new session through tearDown
// instead.
class TstEntryPushes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void entryLines_data();
    void entryLines();
    void reservedAndEmptyIdsOnlyCount_data();
    void reservedAndEmptyIdsOnlyCount();
    void leaveWithoutCountKeepsIt();
    void ownEntryStoresTheLevelMedal_data();
    void ownEntryStoresTheLevelMedal();
    void bannersAndSummon_data();
    void bannersAndSummon();
    void awardPicturesStayOnTheImageServer_data();
    void awardPicturesStayOnTheImageServer();
    void levelBannerOfThePreviousRoomDropped();
    void headlineEntry_data();
    void headlineEntry();
    void entranceRecord_data();
    void entranceRecord();
    void entranceBannerAfterItsPictures();

private:
    // Dereferences m_fixture, so it may be called only between startSession and tearDown.
    VDevServer& server() { return m_fixture->server(); }
    // The login, the window, the tables and the page, kept for the next functions.
    void startSession();
    void startFunction();
    // Undoes what a function left that the next one could see.
    void endFunction();
    void tearDown();
    void sendEntry(const QVariantMap& fields);
    // The lines the window sent to its own page since the last sentinel
    // until the sentinel's entry line.
    bool linesUntilSentinel(QList<QJsonObject>* lines);
    // Looked up on each call and never stored, so it can't outlive a window that tearDown
    // destroyed. It needs a live m_panel.
    VScrollAnimation* banner() const { return m_panel->findChild<VScrollAnimation*>(); }

    // Declared before the window and the spy, so that it is destroyed after them even without
    // tearDown: members go in reverse order.
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
    // Records the JSON text of each line sent to the page "web_public". It is made anew for each
    // data row, together with m_linesFrom.
    std::unique_ptr<QSignalSpy> m_lines;
    // Index in m_lines of the first line not yet handed out by linesUntilSentinel.
    int m_linesFrom = 0;
    // Read once per session, before any test push, and restored after each function; m_medal is
    // kept in the same way.
    RoomSessionFields m_fields;
    LevelMedalInfo m_medal;
};

void TstEntryPushes::initTestCase()
{
    VLiveMgr::install();
}

// Qt Test runs this before each data row, not only once per function, so every row starts from the
// same room, count and empty spy.
void TstEntryPushes::init()
{
    // Their first avatar download must still run when the entry comes: no
    // picture of an earlier function may be in the cache.
    if (runningOneOf({ "levelBannerOfThePreviousRoomDropped", "entranceBannerAfterItsPictures" }))
        tearDown();
    if (!m_panel) {
        startSession();
        // A failed QVERIFY returns only from startSession, not from here. Without this check
        // startFunction would go on with a window that may not exist.
        if (QTest::currentTestFailed())
            return;
    }
    startFunction();
}

// endFunction comes first because it can fail too: the check after it then sees that failure and
// drops the session, so a half-done clean-up never reaches the next row.
void TstEntryPushes::cleanup()
{
    if (m_panel)
        endFunction();
    // A failed function leaves nothing to the next: that one builds anew.
    if (QTest::currentTestFailed())
        tearDown();
}

void TstEntryPushes::cleanupTestCase()
{
    tearDown();
}

// The steps depend on their order: login and window, then the saved baseline, then the tables and
// the page, and the push handlers last. Any failed check leaves the function early, and init stops
// there.
void TstEntryPushes::startSession()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(startViewerPanel(*m_fixture, m_panel, kWaitMs));
    // The baseline is taken before the room pushes are connected, so no value set by a test entry
    // can get into it.
    m_fields.read();
    m_medal = vUserInfoManager::getInstance()->getLevelMedal();
    // The tables come from the source tree, so CV_SOURCE_DIR must be set for the test run. The
    // mount addresses compared in entryLines are looked up in the first of them.
    const QString tables = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/");
    QVERIFY(
        VImageCarInfoListMgr::getInstance()->loadImageCarInfoListTable(tables + QStringLiteral("ImageCarInfo.json")));
    QVERIFY(VFunLevelMgr::getInstance()->loadFunLevelInfoListTable(tables + QStringLiteral("FunLevel.json")));
    auto* webPublic = m_panel->findChild<vWebLobby*>(QStringLiteral("web_public"));
    QVERIFY(webPublic);
    // Lines are counted on this page, so the session is used only after the page reports that it
    // is ready.
    QTRY_VERIFY_WITH_TIMEOUT(webPublic->pageReady(), kWaitMs);
    // Banners stay queued: their display end is not heard.
    const_cast<QTimer&>(banner()->displayTimer()).blockSignals(true);
    // Connected last, so no push is handled before the tables are loaded and the page is ready.
    m_panel->connectRoomPushes();
}

void TstEntryPushes::startFunction()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    // A start value that no push in this file sends. A case that expects 5 therefore proves that
    // the count was left alone, and one that expects 77 or 9 proves a change.
    vRoomInfoManager::getInstance()->getRoomInfo(kRoom)->setOnlineCount(5);
    auto* webPublic = m_panel->findChild<vWebLobby*>(QStringLiteral("web_public"));
    QVERIFY(webPublic);
    // A new spy starts with no recorded lines, so the read index below has to go back to 0 with
    // it.
    m_lines = std::make_unique<QSignalSpy>(webPublic->findChild<WebConnect*>(), &WebConnect::CppToJs);
    m_linesFrom = 0;
    server().clearRequests();
}

void TstEntryPushes::endFunction()
{
    // Dropped first, so that nothing sent during the clean-up is recorded.
    m_lines.reset();
    // If this fails, the rest of the function is skipped. That does no harm to the next row,
    // because cleanup then tears the whole session down.
    QVERIFY(noCommandOut(kWaitMs));
    // Banners and entrance records still waiting for a picture belong to a room no longer shown.
    m_panel->advanceRoomGeneration();
    // Advancing the generation deals with banners not queued yet, while the three clears remove
    // those already in a queue. Both are needed for the next row to start with empty queues.
    banner()->clearBanner();
    m_panel->entrancePart().carLane()->clearQueue();
    m_panel->entrancePart().enterLane()->clearQueue();
    m_fields.restore();
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // ownEntryStoresTheLevelMedal replaces the stored medal, so the one from the login is put
    // back.
    users->setLevelMedal(m_medal);
    // entranceRecord stores fans-club days for this user under room owner 10002. The check comes
    // first because the user's record may not be there in functions that never asked for it.
    if (users->hasUserInfo(QStringLiteral("10010")))
        users->getUserInfo(QStringLiteral("10010"))->setFansClubDays(QStringLiteral("10002"), 0);
    // The mounts the entries remembered.
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    // The cases send a carId only for 10010 and 10002. A case that sends one for a further user
    // has to add that id here, or the mount stays remembered for later functions.
    for (const QString& id : { QStringLiteral("10002"), QStringLiteral("10003"), QStringLiteral("10010") }) {
        if (images->getUserImageInfo(id))
            images->setCarId(id, QString());
    }
}

// May be called at any time, also twice or after a half-built session: resetting an empty pointer
// does nothing, and without a fixture it stops early.
void TstEntryPushes::tearDown()
{
    // The spy goes before the window whose page it watches, and the window before the server and
    // the shared instances it works with. The fixture goes last because stopServer is still called
    // on it.
    m_lines.reset();
    m_panel.reset();
    if (!m_fixture)
        return;
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TstEntryPushes::sendEntry(const QVariantMap& fields)
{
    // A failed send marks the test as failed but returns only from this helper; the calling
    // function runs on to its next check.
    QVERIFY(server().sendPush(QString(), kEnter, fields));
}

// Relies on pushes being handled in the order sent: once the sentinel's line is there, the entries
// before it have been handled. This doesn't cover work that waits for a picture download, so such
// banners are awaited separately. Returns false on a timeout and then leaves the list and the read
// index as they were.
bool TstEntryPushes::linesUntilSentinel(QList<QJsonObject>* lines)
{
    // Cloaked, and without a source, so the sentinel adds just its own entry line: no banner,
    // summon or source line that could disturb a count.
    sendEntry({ { QStringLiteral("userId"), kSentinel }, { QStringLiteral("isWarriorCloak"), true } });
    // The signal's first argument is the line as JSON text. Text that isn't a JSON object gives an
    // empty object, which never matches the sentinel's id.
    const auto lineAt
        = [this](int index) { return QJsonDocument::fromJson(m_lines->at(index).at(0).toString().toUtf8()).object(); };
    int sentinel = -1;
    // Scans again from the read index on each poll, since new lines arrive while qWaitFor
    // processes events.
    const auto sentinelSeen = [&] {
        for (int i = m_linesFrom; i < m_lines->count(); ++i) {
            if (lineAt(i).value(QStringLiteral("userId")) == kSentinel) {
                sentinel = i;
                return true;
            }
        }
        return false;
    };
    if (!QTest::qWaitFor(sentinelSeen, kWaitMs))
        return false;
    // Cleared so that a caller can pass the same list for a second round, as
    // ownEntryStoresTheLevelMedal does.
    lines->clear();
    for (int i = m_linesFrom; i < sentinel; ++i)
        *lines << lineAt(i);
    m_linesFrom = sentinel + 1;
    return true;
}

// Push in, the source line (type 1, or none) and the entry line (type 9) out;
// absent fields keep their fallbacks, names and recommenders show as text.
void TstEntryPushes::entryLines_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("sourceText");
    // Holds only the keys a row cares about; entryLines compares these and ignores other keys of
    // the line.
    QTest::addColumn<QVariantMap>("entry");
    const QString id = QStringLiteral("10010");
    // Absent isNewUser and isVip count as true, the other flags as false and the numbers as 0.
    QTest::newRow("fallbacks") << QVariantMap {
        { "userId", id }, { "nickName", "小红" }
    } << QString() << QVariantMap { { "type", 9 },         { "userId", id },       { "isNewUser", true },
                                    { "isUnion", false },  { "jobId", 0 },         { "funLevel", 0 },
                                    { "isVip", true },     { "sex", 0 },           { "userName", "小红" },
                                    { "nobleLevel", 0 },   { "source", 0 },        { "cloak", false },
                                    { "annualIcoBG", "" }, { "annualIcoSize", 0 }, { "annualIcoLevel", 0 } };
    // Both noble ids are given and currNobleId wins: 4 and 5 give nobleLevel 5. The medal size
    // comes as text, "24", and goes out as the number 24; mainType 3 makes isUnion true.
    QTest::newRow("given values") << QVariantMap {
        { "userId", id },           { "nickName", "小红" }, { "isNewUser", false }, { "isVip", false },
        { "mainType", 3 },          { "jobId", 30 },        { "funLevel", 12 },     { "sex", 2 },
        { "nobleId", 4 },           { "currNobleId", 5 },   { "carId", "102" },     { "levelMedalIcon", "m.png" },
        { "levelMedalSize", "24" }, { "userLevel", 7 }
    } << QString() << QVariantMap { { "isNewUser", false }, { "isVip", false },         { "isUnion", true },
                                    { "jobId", 30 },        { "funLevel", 12 },         { "sex", 2 },
                                    { "nobleLevel", 5 },    { "annualIcoBG", "m.png" }, { "annualIcoSize", 24 },
                                    { "annualIcoLevel", 7 } };
    // Without currNobleId the level falls back to nobleId, here 4. The size "x1" is no number and
    // becomes 0.
    QTest::newRow("noble id alone, not a union type")
        << QVariantMap { { "userId", id }, { "nobleId", 4 }, { "mainType", 2 }, { "levelMedalSize", "x1" } }
        << QString() << QVariantMap { { "nobleLevel", 4 }, { "isUnion", false }, { "annualIcoSize", 0 } };
    // The page shows the name as text: it gets it decoded like the other lines.
    QTest::newRow("percent-encoded name") << QVariantMap { { "userId", id }, { "nickName", "%E5%B0%8F%E7%BA%A2" } }
                                          << QString() << QVariantMap { { "userName", "小红" } };
    // The two lines treat markup differently: the source line carries the names escaped, while the
    // entry line hands the page the raw name.
    QTest::newRow("recommended, markup as text")
        << QVariantMap { { "userId", id },
                         { "nickName", "<b>x</b>" },
                         { "source", 15 },
                         { "sourceParam", "<img src=y>" } }
        << recommendLine(QStringLiteral("&lt;b&gt;x&lt;/b&gt;"), QStringLiteral("&lt;img src=y&gt;"))
        << QVariantMap { { "source", 15 }, { "userName", "<b>x</b>" } };
    // Source 15 gives a source line even when the push names no recommender.
    QTest::newRow("recommended without recommender")
        << QVariantMap { { "userId", id }, { "nickName", "小红" }, { "source", 15 } }
        << recommendLine("小红", QString()) << QVariantMap { { "source", 15 } };
    // The name must be decoded before it is escaped: %3Ci%3E becomes <i> and then &lt;i&gt;. In
    // the other order the escaping would find nothing to replace and the decoded tag would reach
    // the line.
    QTest::newRow("prank card, percent-encoded name")
        << QVariantMap { { "userId", id }, { "nickName", "%E5%B0%8F%E7%BA%A2%3Ci%3E" }, { "source", 22 } }
        << prankCardLine(QStringLiteral("小红&lt;i&gt;"))
        << QVariantMap { { "source", 22 }, { "userName", "小红<i>" } };
    // A cloaked user's nickname must not show up in the source line; a fixed phrase takes its
    // place.
    QTest::newRow("prank card, cloaked")
        << QVariantMap { { "userId", id }, { "nickName", "小红" }, { "source", 22 }, { "isWarriorCloak", true } }
        << prankCardLine(QStringLiteral("身披勇士斗篷的用户")) << QVariantMap { { "cloak", true } };
    QTest::newRow("other source") << QVariantMap { { "userId", id }, { "source", 3 } } << QString()
                                  << QVariantMap { { "source", 3 } };
    // The entry pushes have no playback guard.
    QTest::newRow("in playback") << QVariantMap { { "userId", id }, { "source", 15 }, { "playback", true } }
                                 << recommendLine(QString(), QString()) << QVariantMap { { "source", 15 } };
}

void TstEntryPushes::entryLines()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QString, sourceText);
    QFETCH(QVariantMap, entry);
    // take() also removes the key, so "playback" is never sent with the push. Rows without it give
    // an invalid variant, which reads as false, so the flag is set for every row.
    VLiveMgr::getInstance()->playback = fields.take(QStringLiteral("playback")).toBool();
    sendEntry(fields);
    QList<QJsonObject> lines;
    QVERIFY(linesUntilSentinel(&lines));
    // The source line, if there is one, comes before the entry line, which is why the entry is
    // read from the end of the list.
    QCOMPARE(lines.size(), sourceText.isEmpty() ? 1 : 2);
    if (!sourceText.isEmpty()) {
        QCOMPARE(lines.first().value(QStringLiteral("type")).toInt(), 1);
        QCOMPARE(lines.first().value(QStringLiteral("text")).toString(), sourceText);
    }
    const QJsonObject line = lines.last();
    QCOMPARE(line.value(QStringLiteral("type")).toInt(), 9);
    for (auto it = entry.constBegin(); it != entry.constEnd(); ++it)
        QCOMPARE(line.value(it.key()).toVariant(), it.value());
    const QString car = fields.value(QStringLiteral("carId")).toString();
    // The expected address comes from the same table lookup for every row, also for those without
    // a carId, where the id is empty.
    QCOMPARE(line.value(QStringLiteral("carUrl")).toString(), VImageCarInfoListMgr::getInstance()->getCarUrlById(car));
    QVERIFY(!line.contains(QStringLiteral("cuteType")));
}

// A reserved account changes the online count and nothing else; an entry
// without a user changes nothing.
void TstEntryPushes::reservedAndEmptyIdsOnlyCount_data()
{
    // The reserved rows use both ends of the range, 100000000 and 109999999, and both ends must
    // count as inside.
    QTest::addColumn<QString>("userId");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("logged");
    QTest::newRow("reserved lowest") << QStringLiteral("100000000") << 77 << false;
    QTest::newRow("reserved highest") << QStringLiteral("109999999") << 78 << false;
    QTest::newRow("empty") << QString() << 5 << true;
}

// The entry carries everything that would leave a trace for a normal user: a source, an award, a
// wealth level and a summon. No line and no new banner therefore shows that all of it was skipped.
void TstEntryPushes::reservedAndEmptyIdsOnlyCount()
{
    QFETCH(QString, userId);
    QFETCH(int, count);
    QFETCH(bool, logged);
    // Created before the push, so that the message about the empty id falls into the capture.
    CvLogCapture log;
    const int banners = banner()->queueSize();
    sendEntry({ { "userId", userId },
                { "onlineNum", 77 + (userId.endsWith('9') ? 1 : 0) },
                { "source", 15 },
                { "activityAwardEffectId", "a1" },
                { "funLevel", 60 },
                { "isBroSummon", true } });
    QList<QJsonObject> lines;
    QVERIFY(linesUntilSentinel(&lines));
    QVERIFY(lines.isEmpty());
    QCOMPARE(vRoomInfoManager::getInstance()->getRoomInfo(kRoom)->getOnlineCount(), count);
    QCOMPARE(banner()->queueSize(), banners);
    QCOMPARE(log.takeLines().join(QLatin1Char('\n')).contains(QStringLiteral("VLivePanel enter room, userid is empty")),
             logged);
}

// The count first moves from 5 to 9, which shows that leave pushes are heard at all. The second
// push has no count, and reading that as 0 would overwrite the 9. The sentinel entry has none
// either.
void TstEntryPushes::leaveWithoutCountKeepsIt()
{
    QVERIFY(server().sendPush(QString(), QStringLiteral("RoomResult.LeaveRoomBroadcast"),
                              QVariantMap { { "userId", "10010" }, { "onlineNum", 9 } }));
    QTRY_COMPARE_WITH_TIMEOUT(vRoomInfoManager::getInstance()->getRoomInfo(kRoom)->getOnlineCount(), 9, kWaitMs);
    QVERIFY(server().sendPush(QString(), QStringLiteral("RoomResult.LeaveRoomBroadcast"),
                              QVariantMap { { "userId", "10010" } }));
    QList<QJsonObject> lines;
    QVERIFY(linesUntilSentinel(&lines));
    QCOMPARE(vRoomInfoManager::getInstance()->getRoomInfo(kRoom)->getOnlineCount(), 9);
}

void TstEntryPushes::ownEntryStoresTheLevelMedal_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("stored");
    QTest::newRow("decimal") << QStringLiteral("24") << 24;
    // The whole text has to be a number: "2x" is stored as 0, not as 2.
    QTest::newRow("not a number") << QStringLiteral("2x") << 0;
}

void TstEntryPushes::ownEntryStoresTheLevelMedal()
{
    QFETCH(QString, size);
    QFETCH(int, stored);
    // The entry counts as the user's own because its id equals the configured userId. It is
    // cloaked, and the medal is stored all the same.
    sendEntry({ { "userId", config("userId") },
                { "levelMedalIcon", "medal.png" },
                { "levelMedalSize", size },
                { "userLevel", 6 },
                { "isWarriorCloak", true } });
    QList<QJsonObject> lines;
    QVERIFY(linesUntilSentinel(&lines));
    QCOMPARE(lines.size(), 1);
    const LevelMedalInfo medal = vUserInfoManager::getInstance()->getLevelMedal();
    QCOMPARE(medal.level, 6);
    QCOMPARE(medal.size, stored);
    QCOMPARE(medal.icon, QStringLiteral("medal.png"));
    // Another user's medal is not the own one.
    sendEntry({ { "userId", "10010" }, { "levelMedalSize", "30" }, { "userLevel", 9 }, { "isWarriorCloak", true } });
    QVERIFY(linesUntilSentinel(&lines));
    QCOMPARE(lines.size(), 1);
    QCOMPARE(vUserInfoManager::getInstance()->getLevelMedal().level, 6);
}

// The award and wealth-level banners, the mount and the summon lines come
// only for users who are not cloaked.
void TstEntryPushes::bannersAndSummon_data()
{
    QTest::addColumn<bool>("cloak");
    QTest::newRow("shown") << false;
    QTest::newRow("cloaked") << true;
}

void TstEntryPushes::bannersAndSummon()
{
    QFETCH(bool, cloak);
    const QString id = QStringLiteral("10002");
    // The wealth-level banner waits for this user's avatar, so the picture needs an address before
    // the entry comes.
    vUserImageInfoManager::getInstance()->setImageUrl(id, config("ImageResServer") + QStringLiteral("head/10002.png"),
                                                      E_LoadImage_Avatar);
    // One entry triggers the award, the wealth-level banner, the mount and the summon, so the
    // cloaked row can show that one flag holds back the banners and the summon lines together.
    sendEntry({ { "userId", id },
                { "nickName", "<u>主播</u>" },
                { "roomId", kRoom },
                { "isWarriorCloak", cloak },
                { "funLevel", 60 },
                { "carId", "102" },
                { "thirdIconurl", "app/head/10002.png" },
                { "activityAwardEffectId", "award_star_1" },
                { "effectIcon", "app/images/award/a.png" },
                { "effectDescs", "恭喜[V]获得<年度之星>" },
                { "isBroSummon", true },
                { "summonOrder", 3 },
                { "broGroupLevel", 2 },
                { "broGroupName", "逐梦" } });
    QList<QJsonObject> lines;
    QVERIFY(linesUntilSentinel(&lines));
    // The entry line, then the summon's two lines.
    QCOMPARE(lines.size(), cloak ? 1 : 3);
    QCOMPARE(lines.first().value(QStringLiteral("type")).toInt(), 9);
    if (cloak) {
        QVERIFY(banner()->queueSnapshot().isEmpty());
        return;
    }
    QVERIFY(lines.at(1).value(QStringLiteral("text")).toString().contains(QStringLiteral("&lt;u&gt;主播&lt;/u&gt;")));
    // The award banner is queued while the push is handled, but the level banner only after the
    // avatar download, hence the wait. It also fixes the order: award at 0, level at 1.
    QTRY_COMPARE_WITH_TIMEOUT(banner()->queueSnapshot().size(), 2, kWaitMs);
    const ScrollBannerItem award = banner()->queueSnapshot().at(0);
    QCOMPARE(award.roomId, kRoom);
    // [V] stands for the nickname. Both the name and the angle brackets of the description itself
    // are escaped, so the only markup left is the surrounding font tag.
    QCOMPARE(award.text, QStringLiteral("<font color=#fff>恭喜&lt;u&gt;主播&lt;/u&gt;获得&lt;年度之星&gt;</font>"));
    QCOMPARE(award.avatarKind, 2);
    // The award banner takes its avatar from the path in the push, placed under the image server,
    // not from the address set for the user above.
    QCOMPARE(award.avatarPath, config("ImageResServer") + QStringLiteral("app/head/10002.png"));
    QCOMPARE(award.imageUrl, config("ImageResServer") + QStringLiteral("app/images/award/a.png"));
    QCOMPARE(award.avatarRect, QRect(40, 40, 42, 42));
    const ScrollBannerItem level = banner()->queueSnapshot().at(1);
    // The animation name ends in the wealth level: funLevel 60 gives fun_enter_60.
    QCOMPARE(level.animationName, QStringLiteral("fun_enter_60"));
    QCOMPARE(level.avatarKind, 1);
    QCOMPARE(level.avatarRect, QRect(43, 38, 39, 39));
    QCOMPARE(level.text,
             QStringLiteral("<html><head/><body><p><font color=#FFE384>&lt;u&gt;主播&lt;/u&gt;</font><font "
                            "color=#fff>进入了直播间</font></p></body></html>"));
}

// Pictures a push names stay on the image server; other schemes go.
void TstEntryPushes::awardPicturesStayOnTheImageServer_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("kept");
    // Text of this form can turn what stands before the "@" into the user part of an address and
    // make other.host the host.
    QTest::newRow("user part") << QStringLiteral("@other.host/x") << true;
    // Resolved as a relative address, a leading "//" would replace the host of the base.
    QTest::newRow("network path") << QStringLiteral("//other.host/x") << true;
    QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
}

void TstEntryPushes::awardPicturesStayOnTheImageServer()
{
    QFETCH(QString, path);
    QFETCH(bool, kept);
    sendEntry(
        { { "userId", "10010" }, { "activityAwardEffectId", "a1" }, { "effectIcon", path }, { "thirdIconurl", path } });
    QList<QJsonObject> lines;
    QVERIFY(linesUntilSentinel(&lines));
    // Checked without a wait, because an award banner doesn't wait for its picture. There is just
    // one, as the entry has no wealth level.
    QCOMPARE(banner()->queueSnapshot().size(), 1);
    const ScrollBannerItem award = banner()->queueSnapshot().first();
    const QString imageHost = QUrl(config("ImageResServer")).host();
    // Both pictures follow the same rule: an address on the image server's host, or an empty one
    // when the path is refused.
    for (const QString& address : { award.imageUrl, award.avatarPath }) {
        QCOMPARE(address.isEmpty(), !kept);
        if (kept)
            QCOMPARE(QUrl(address).host(), imageHost);
    }
}

// The wealth-level banner waits for the avatar; one of a room left meanwhile is not shown.
void TstEntryPushes::levelBannerOfThePreviousRoomDropped()
{
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    for (const char* id : { "10002", "10003" }) {
        images->setImageUrl(QLatin1String(id), config("ImageResServer") + QStringLiteral("head/%1.png").arg(id),
                            E_LoadImage_Avatar);
    }
    // The avatar must still be loading when the room generation advances below. init builds a new
    // session for this function, since a cached picture would let the banner queue at once.
    sendEntry({ { "userId", "10002" }, { "funLevel", 60 } });
    QList<QJsonObject> lines;
    QVERIFY(linesUntilSentinel(&lines));
    QCOMPARE(lines.size(), 1);
    m_panel->advanceRoomGeneration();
    // An entry after the change must still get its banner. This shows that only the old generation
    // is dropped, not level banners in general.
    sendEntry({ { "userId", "10003" }, { "funLevel", 70 } });
    QTRY_COMPARE_WITH_TIMEOUT(banner()->queueSnapshot().size(), 1, kWaitMs);
    // The earlier download has ended too once a fresh request for it does.
    bool done = false;
    images->requestLoadImage(QStringLiteral("10002"), E_LoadImage_Avatar).finally([&done] { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
    // Handlers that are still pending when the download ends get their turn here. Without it a
    // late banner could slip in after the count was checked.
    QCoreApplication::processEvents();
    QCOMPARE(banner()->queueSnapshot().size(), 1);
    QCOMPARE(banner()->queueSnapshot().first().animationName, QStringLiteral("fun_enter_70"));
}

// The headline entry line reaches the room chat unless the anchor or a
// cloaked user enters.
void TstEntryPushes::headlineEntry_data()
{
    QTest::addColumn<QString>("anchorId");
    QTest::addColumn<QString>("nickName");
    QTest::addColumn<bool>("cloak");
    QTest::addColumn<bool>("shown");
    const QString name = QStringLiteral("<s>小红</s>");
    QTest::newRow("viewer") << QStringLiteral("10002") << name << false << true;
    QTest::newRow("viewer, percent-encoded name")
        << QStringLiteral("10002") << QString::fromLatin1(QUrl::toPercentEncoding(name)) << false << true;
    // The anchor is recognised by equal ids: the entry's userId is 10010, the same as this
    // anchorId.
    QTest::newRow("the anchor") << QStringLiteral("10010") << name << false << false;
    QTest::newRow("cloaked") << QStringLiteral("10002") << name << true << false;
}

void TstEntryPushes::headlineEntry()
{
    QFETCH(QString, anchorId);
    QFETCH(QString, nickName);
    QFETCH(bool, cloak);
    QFETCH(bool, shown);
    // The headline goes to the room chat's page, not to "web_public", so it needs its own ready
    // check and its own spy. The sentinel is still read from "web_public".
    vWebLobby* chat = m_panel->findChild<VChatList*>(QStringLiteral("widget_liveRoomChat"))->publicChatWeb();
    QTRY_VERIFY_WITH_TIMEOUT(chat->pageReady(), kWaitMs);
    QSignalSpy chatLines(chat->findChild<WebConnect*>(), &WebConnect::CppToJs);
    sendEntry({ { "userId", "10010" },
                { "nickName", nickName },
                { "anchorId", anchorId },
                { "roomId", kRoom },
                { "source", 94 },
                { "isWarriorCloak", cloak } });
    QList<QJsonObject> lines;
    QVERIFY(linesUntilSentinel(&lines));
    // The sentinel has no source and adds nothing to the chat, so the count belongs to the tested
    // entry alone.
    QCOMPARE(chatLines.count(), shown ? 1 : 0);
    if (shown) {
        const QJsonObject line = QJsonDocument::fromJson(chatLines.first().at(0).toString().toUtf8()).object();
        QVERIFY2(line.value(QStringLiteral("text")).toString().contains(QStringLiteral("&lt;s&gt;小红&lt;/s&gt;")),
                 qPrintable(line.value(QStringLiteral("text")).toString()));
    }
}

// The entrance record: the name decoded when it holds "%", the picture on
// the image server, the fans-club badge for the days that have one, the mount
// remembered.
void TstEntryPushes::entranceRecord_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("badge");
    // Only certain day counts have a badge. 90 lies between two of them and yields none, so it is
    // not rounded down to 30.
    for (int days : { 30, 180, 360, 36000 })
        QTest::addRow("%d days", days) << days << true;
    QTest::newRow("90 days") << 90 << false;
}

void TstEntryPushes::entranceRecord()
{
    QFETCH(int, days);
    QFETCH(bool, badge);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomType = 1;
    live->inRoom = true;
    // The same id as the key used for setFansClubDays below: the badge days are looked up for the
    // owner of the room being shown.
    live->liveRoomId = QStringLiteral("10002");
    live->fansGroupName = QStringLiteral("星河");
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // The user's record can be missing at first, so the wait also keeps the next line from using a
    // null pointer.
    QTRY_VERIFY_WITH_TIMEOUT(users->getUserInfo(QStringLiteral("10010")), kWaitMs);
    users->getUserInfo(QStringLiteral("10010"))->setFansClubDays(QStringLiteral("10002"), days);
    // The message is built here and handed straight to the window, without the server, so no
    // sentinel is needed and the queue can be read right after the call.
    const VProtoMsgPtr push = VProtoBufMessage::createByTypeName(kEnter);
    QVERIFY(push);
    push->setString(QStringLiteral("userId"), QStringLiteral("10010"));
    push->setString(QStringLiteral("nickName"), QStringLiteral("caf%C3%A9"));
    push->setString(QStringLiteral("thirdIconurl"), QStringLiteral("/app/head/10010.png"));
    push->setString(QStringLiteral("carId"), QStringLiteral("102"));
    m_panel->showEnterEffect(push);
    // Mount 102 goes to the car lane; mount 101 in entranceBannerAfterItsPictures goes to the
    // enter lane.
    const QVector<EnterEffectInfo> cars = m_panel->entrancePart().carLane()->queueSnapshot();
    QCOMPARE(cars.size(), 1);
    const EnterEffectInfo& info = cars.first();
    QCOMPARE(info.nickName, QStringLiteral("café"));
    // The push gives the path with a leading slash, and the result has just one slash between
    // server and path.
    QCOMPARE(info.thirdIconurl, config("ImageResServer") + QStringLiteral("app/head/10010.png"));
    // Without a badge the record holds 0 days and no group name, even though the user has 90 days
    // stored.
    QCOMPARE(info.guardDays, badge ? days : 0);
    QCOMPARE(info.guardName, badge ? QStringLiteral("星河") : QString());
    QCOMPARE(info.logoPath,
             vUserImageInfoManager::getInstance()->getImagePath(QStringLiteral("10010"), E_LoadImage_Avatar));
    const QSharedPointer<vUserImageInfo> image
        = vUserImageInfoManager::getInstance()->getUserImageInfo(QStringLiteral("10010"));
    QVERIFY(image);
    QCOMPARE(image->getCarId(), QStringLiteral("102"));
}

// A pushed entry with a picture car reaches the entrance lane once the
// avatar and the remembered mount's picture are loaded.
void TstEntryPushes::entranceBannerAfterItsPictures()
{
    const QString id = QStringLiteral("10002");
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    images->setImageUrl(id, config("ImageResServer") + QStringLiteral("head/10002.png"), E_LoadImage_Avatar);
    sendEntry({ { "userId", id }, { "nickName", "小红" }, { "carId", "101" } });
    // Counts only this user's records, so that an entry of somebody else in the same lane can't
    // satisfy the wait.
    const auto banners = [this, id] {
        QVector<EnterEffectInfo> found;
        for (const EnterEffectInfo& info : m_panel->entrancePart().enterLane()->queueSnapshot()) {
            if (info.userId == id)
                found << info;
        }
        return found;
    };
    QTRY_COMPARE_WITH_TIMEOUT(banners().size(), 1, kWaitMs);
    // A copy, not a reference: banners() returns a temporary list that is gone after this
    // statement.
    const EnterEffectInfo info = banners().first();
    QCOMPARE(info.nickName, QStringLiteral("小红"));
    QCOMPARE(info.carId, QStringLiteral("101"));
    QVERIFY(info.carResource.endsWith(QStringLiteral("car_101.png")));
    // The record may enter the lane only after both downloads, so the avatar and the mount picture
    // must already exist as files here.
    QVERIFY(QFileInfo(info.logoPath).isFile());
    QVERIFY(QFileInfo(images->getImagePath(id, E_LoadImage_Mount)).isFile());
    QVERIFY(m_panel->entrancePart().carLane()->queueSnapshot().isEmpty());
}

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included below, after
// the class definition.
CV_WEBENGINE_TEST_MAIN(TstEntryPushes)
#include "tst_entrypushes.moc"
