// The room window's stamp, animation and effect pushes and the brothers-group
// pushes, sent by the in-process local server: each push in, the page line,
// banner item, effect entry or cache change out.

#include "BannerItemFields.h"
#include "BroMemberEntry.h"
#include "CvKeptSession.h"
#include "FlashEffectItem.h"
#include "KxServerResponse.h"
#include "LoginChainFixture.h"
#include "MyCmd.h"
#include "PanelTestScope.h"
#include "PushPageLines.h"
#include "RoomBorUserInfo.h"
#include "ScrollBannerItem.h"
#include "vBroGroupEntryEffect.h"
#include "VChatList.h"
#include "vCombinationEffectWidget.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VFlashConfigMgr.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "ViewerPanelStart.h"
#include "ViewerSessionReset.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VProtoBufMessage.h"
#include "VScrollAnimation.h"
#include "vSignalsMgr.h"
#include "VStarMoonFlash.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "VUserStampMgr.h"
#include "vWebLobby.h"
#include "WebConnect.h"
#include "WebEngineTestMain.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Upper bound for each wait in milliseconds. The waits end as soon as their condition holds, so
// only a failing check uses up the whole time.
constexpr int kWaitMs = 30000;
const QString kRoom = QStringLiteral("880001");
// The logged-in user. A push that names this id as sender or as stamped user must come out as "你"
// instead of the nickname it carries.
const QString kViewer = QStringLiteral("10001");
const QString kStamp = QStringLiteral("UserResult.stampBroadcast");
const QString kSummon = QStringLiteral("BrotherGroupResult.useSummonBroadcast");
const QString kArrival = QStringLiteral("BrotherGroupResult.broGroupArrivalBroadcast");
const QString kTrueLove = QStringLiteral("BroadcastResult.TrueLoveFreezeFrameBroadcast");
// Sender name of a marker push that follows the push under test. No data row may use it as a name,
// because linesBefore stops collecting at the first line that carries it.
const QString kSentinel = QStringLiteral("哨兵");

// Folder of the data tables in the source tree, with its trailing slash, so callers append a bare
// file name. It depends on CV_SOURCE_DIR: if that is unset the path starts at "/config".
QString tables()
{
    return qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/");
}

// The page lines sent before the sentinel's line (whose "fromName" or
// "userName" is the sentinel); false when it did not come.
bool linesBefore(const QSignalSpy& sent, int from, QList<QJsonObject>* lines)
{
    // Stamp lines of the room page name the sender in "fromName", freeze-frame lines of the chat
    // page name the user in "userName". Testing both lets one helper serve both spies; a missing
    // key gives an undefined value, which does not equal the sentinel.
    const auto isSentinel = [](const QJsonObject& line) {
        return line.value(QStringLiteral("fromName")) == kSentinel
            || line.value(QStringLiteral("userName")) == kSentinel;
    };
    // Callers take "from" from the spy's size before the marker is sent, so lines that earlier
    // steps produced are not counted.
    return pushLinesBefore(sent, from, isSentinel, lines, kWaitMs);
}

// Flattens a queue entry into one map, so that a row can list just the fields it checks. The scale
// is widened to double; rows therefore write double(0.522f), because the literal 0.522 is a
// slightly different double.
QVariantMap effectFields(const FlashEffectItem& item)
{
    QVariantMap fields { { "url", item.url },
                         { "name", item.name },
                         { "playCount", item.playCount },
                         { "placement", item.placement },
                         { "scale", double(item.scale) },
                         { "className", item.className } };
    // The prefix keeps the effect's own parameters apart from the entry fields: a parameter "name"
    // becomes "params.name" and cannot overwrite "name".
    for (auto it = item.params.constBegin(); it != item.params.constEnd(); ++it)
        fields.insert(QStringLiteral("params.") + it.key(), it.value().toVariant());
    return fields;
}

// Every entry of the window's effect queues.
QList<FlashEffectItem> queuedEffects(QWidget* panel)
{
    QList<FlashEffectItem> items;
    // The window can hold more than one queue, and a test does not know which one takes an entry.
    // Joining them also makes an entry in a second queue show up in the count.
    for (vFlashManager* queue : panel->findChildren<vFlashManager*>()) {
        for (const FlashEffectItem& item : queue->queuedItems())
            items << item;
    }
    return items;
}

// Expected summon text. The name goes in unchanged, so a caller must pass it already escaped, for
// example "&lt;b&gt;阿明&lt;/b&gt;" for a user called "<b>阿明</b>".
QString summonText(const QString& name)
{
    return QStringLiteral("<font color=#FCEB8C>%1</font>刚刚使用召唤卡召唤兄弟团集合 !").arg(name);
}

// Expected welcome text; sender and group must come already escaped. The arguments are filled in
// one after the other, so a sender containing "%2" or "%3" would be hit by the later replacements.
QString welcomeText(const QString& sender, int count, const QString& group)
{
    return QStringLiteral(
               "<font color=#FCEB8C>%1</font> 通过召唤卡召唤了%2个队友，掌声欢迎<font color=#FCEB8C>%3</font> !")
        .arg(sender)
        .arg(count)
        .arg(group);
}

// One entry of an arrival's "brotherList". Name and picture follow from the id, "20001" giving
// "n20001" and "/head/20001.png", which arrivalRecord rebuilds to check each entry.
QVariantMap member(const QString& userId, const QVariant& cloak = QVariant())
{
    QVariantMap m { { "userId", userId },
                    { "nickName", "n" + userId },
                    { "headUrl", "/head/" + userId + ".png" },
                    { "position", 1 },
                    { "nobleId", 2 } };
    // Without a cloak argument the key is left out altogether, which is not the same input as
    // false: arrivalRecord expects true for a member without the key.
    if (cloak.isValid())
        m.insert("warriorCloak", cloak);
    return m;
}

} // namespace

// Runs all functions on one logged-in session as long as they pass. init() builds a session or
// reuses the running one, cleanup() puts it back into its starting state or ends it, and m_up
// carries that decision from one function to the next.
class TstEffectPushes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void webLines_data();
    void webLines();
    void stampByTheServersCommand();
    void stampCache_data();
    void stampCache();
    void bannerItems_data();
    void bannerItems();
    void effectEntries_data();
    void effectEntries();
    void activityAnimations_data();
    void activityAnimations();
    void trueLoveLines_data();
    void trueLoveLines();
    void trueLovePageOffTheH5ServerDropped();
    void arrivalRecord_data();
    void arrivalRecord();

private:
    // Valid only between startSession() and endSession(), since the fixture owns the server.
    VDevServer& server() { return m_fixture->server(); }
    // A failed QVERIFY leaves only this helper: the failure is recorded, but the calling test
    // function carries on with its next line.
    void send(const QString& name, const QVariantMap& fields) { QVERIFY(server().sendPush(QString(), name, fields)); }
    vWebLobby* publicChat() const { return publicChatPage(*m_panel); }
    // Looked up anew on each call, so no pointer can outlive the panel when a session is replaced.
    VScrollAnimation* banner() const { return m_panel->findChild<VScrollAnimation*>(); }
    // The viewer logged in, its window's pages ready and its room pushes
    // connected; kept across the functions while they pass.
    void startSession();
    void endSession();
    // Puts back what the last function changed.
    void resetSession();
    void closeEffects();

    // Declared before the panel, so that it is destroyed after it. endSession() keeps the same
    // order by hand.
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
    // Records the calls to the room page's script, m_chat those to the public chat page's. Both
    // are made anew for each function and so start empty.
    std::unique_ptr<QSignalSpy> m_web;
    std::unique_ptr<QSignalSpy> m_chat;
    // The bridges belong to the pages of the panel. QPointer turns null when they are deleted with
    // it, so an old session leaves no dangling address.
    QPointer<WebConnect> m_webBridge;
    QPointer<WebConnect> m_chatBridge;
    // True only while the session may be used by the next function. init() lowers it during its
    // own work, so that leaving early at any step marks the session as not reusable.
    bool m_up = false;
    // This and the next two fields hold the state at the end of startSession(); resetSession()
    // writes it back after each function that passed.
    SessionRoomFields m_freshRoom;
    QString m_freshViewerRoom;
    QSize m_freshSize;
};

// Users that the current row needs out of the cache.
static QStringList usersToBeUncached()
{
    // stampCache checks that a push does not add 20009 to the cache, which proves nothing if the
    // user is there already.
    if (runningOneOf({ "stampCache" }))
        return { QStringLiteral("20009") };
    // The tag has to match the row's name in webLines_data letter for letter. If only one of them
    // is renamed, the row can run with 20002 still cached and no longer tests the empty name.
    if (runningOneOf({ "webLines" })
        && qstrcmp(QTest::currentDataTag(), "summon of a user not cached: empty name") == 0)
        return { QStringLiteral("20002") };
    return {};
}

void TstEffectPushes::init()
{
    // The cache keeps every user an earlier function brought in: a row that
    // needs one of them absent gets a new session.
    for (const QString& userId : usersToBeUncached()) {
        // Clearing the flag is enough: the branch below then ends the old session and builds a new
        // one.
        if (m_up && vUserInfoManager::getInstance()->hasUserInfo(userId))
            m_up = false;
    }
    if (!m_up) {
        endSession();
        startSession();
        // A QVERIFY inside startSession() returns only from there. Without this check the code
        // below would go on with bridges that may be null.
        if (QTest::currentTestFailed())
            return;
    }
    // Stays false until the last line of the function. If the QVERIFY below fails, cleanup() finds
    // it false and discards the session.
    m_up = false;
    // Replacing the spies drops the lines of earlier functions, so indexes into them start at 0
    // again.
    m_web = std::make_unique<QSignalSpy>(m_webBridge.data(), &WebConnect::CppToJs);
    m_chat = std::make_unique<QSignalSpy>(m_chatBridge.data(), &WebConnect::CppToJs);
    QVERIFY(m_web->isValid() && m_chat->isValid());
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    server().clearRequests();
    m_up = true;
}

// After a failure the state of the session is unknown, so it is thrown away and the next init()
// builds another. The spies go first, before the objects they listen to can be destroyed.
void TstEffectPushes::cleanup()
{
    m_web.reset();
    m_chat.reset();
    if (!m_up || QTest::currentTestFailed()) {
        endSession();
        return;
    }
    resetSession();
}

void TstEffectPushes::initTestCase()
{
    VLiveMgr::install();
}

void TstEffectPushes::cleanupTestCase()
{
    // The last function leaves its session running when it passes, so it is ended here. After a
    // failure it is gone already and the call returns early.
    endSession();
}

// Builds a session from login to connected pushes. If a step fails the rest is skipped and a
// half-built session stays behind; init() notices the failure and cleanup() takes down what
// exists.
void TstEffectPushes::startSession()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(startViewerPanel(*m_fixture, m_panel, kWaitMs));
    // The pushes carry ids and names whose meaning lies in these tables: a stamp push holds only
    // stampId 2, while the rows expect the name 大帅哥. A change to the tables can therefore change
    // expected values here.
    QVERIFY(VUserStampMgr::getInstance()->loadUserStampTable(tables() + QStringLiteral("UserStamp.json")));
    QVERIFY(VFlashConfigMgr::getInstance()->loadListTable(tables() + QStringLiteral("FlashConfig.json")));
    QVERIFY(vH5WebConfigMgr::getInstance()->loadListTable(tables() + QStringLiteral("H5WebConfig.json")));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    VLiveMgr::getInstance()->currentRoomId = kRoom;
    auto* webPublic = m_panel->findChild<vWebLobby*>(QStringLiteral("web_public"));
    QVERIFY(webPublic);
    // Both pages must be ready before their bridges are looked up, as the spies of every function
    // listen to those bridges.
    QTRY_VERIFY_WITH_TIMEOUT(webPublic->pageReady() && publicChat()->pageReady(), kWaitMs);
    m_webBridge = webPublic->findChild<WebConnect*>();
    m_chatBridge = publicChat()->findChild<WebConnect*>();
    QVERIFY(m_webBridge && m_chatBridge);
    // Banners stay queued: their display end is not heard.
    const_cast<QTimer&>(banner()->displayTimer()).blockSignals(true);
    // Comes after the tables, the room and the bridges are in place, so that a push handled from
    // now on finds all of them.
    m_panel->connectRoomPushes();
    // Replies still under way could change the fields after the snapshot below, and every later
    // reset would then restore a state that was never the settled one.
    QVERIFY(settleCommands(kWaitMs));
    m_freshRoom = SessionRoomFields::take();
    m_freshViewerRoom = server().accounts().roomOfUser(kViewer);
    m_freshSize = m_panel->size();
}

// Takes the session down in the reverse order of its making: spies, panel, server, shared
// instances, fixture. The panel goes while the others still exist, so anything its destructor uses
// is there.
void TstEffectPushes::endSession()
{
    m_up = false;
    m_web.reset();
    m_chat.reset();
    // Makes a repeated call harmless, and also the first one, which init() makes before any
    // session exists.
    if (!m_fixture)
        return;
    VLiveMgr::getInstance()->currentRoomId.clear();
    m_panel.reset();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// Every effect queue emptied, its playing effect stopped and gone, the
// arrival overlay closed as after its last animation.
void TstEffectPushes::closeEffects()
{
    auto* arrival = m_panel->findChild<vBroGroupEntryEffect*>();
    if (arrival) {
        // Runs at least once, so an overlay still open with no arrival waiting is closed too. The
        // loop ends only if each call brings the list of arrivals nearer to empty.
        do
            arrival->animationStopHandle();
        while (!arrival->arrivals().isEmpty());
    }
    for (vFlashManager* queue : m_panel->findChildren<vFlashManager*>())
        queue->clearFlash();
    // Objects released with deleteLater are freed only when this event reaches them. Sending it
    // now keeps finished animations from being found among the panel's children by the next
    // function.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns a kept session to its starting state. Where a step fails it ends the session with a
// warning instead of failing the function that has just passed; the next init() then starts
// afresh.
void TstEffectPushes::resetSession()
{
    // Replies still on their way would land in the next function.
    if (!settleCommands(kWaitMs)) {
        qWarning() << "commands not settled at cleanup";
        endSession();
        return;
    }
    // Done after the commands have settled, so that no late reply can queue another effect behind
    // it.
    closeEffects();
    // The banner timer's signals are blocked, so no display end takes the items away; without this
    // they would pile up over the functions.
    banner()->clearBanner();
    // arrivalRecord changes the window size for its layout checks.
    m_panel->resize(m_freshSize);
    // trueLovePageOffTheH5ServerDropped loads a table of its own.
    if (!vH5WebConfigMgr::getInstance()->loadListTable(tables() + QStringLiteral("H5WebConfig.json"))) {
        qWarning() << "H5 table not reloaded at cleanup";
        endSession();
        return;
    }
    // stampByTheServersCommand moves the viewer into kRoom in the server's accounts, which is
    // separate from the room fields restored next.
    server().accounts().setUserRoom(kViewer, m_freshViewerRoom);
    m_freshRoom.restore();
}

void TstEffectPushes::webLines_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QVariantMap>("line"); // empty: no line
    // The nickname is percent-encoded UTF-8: "%E5%B0%8F%E7%BA%A2" has to reach the page decoded,
    // as 小红. The sender's name is plain and must pass through unchanged.
    const QVariantMap stamp { { "userId", "10010" },
                              { "stampId", 2 },
                              { "nickName", "%E5%B0%8F%E7%BA%A2" },
                              { "sendUserId", "10003" },
                              { "sendNickName", "abc" } };
    // The duration is left out because it depends on the action; each row that expects a line adds
    // its own or leaves it unchecked.
    const QVariantMap stampLine {
        { "type", 4 }, { "fromName", "abc" }, { "toName", "小红" }, { "stampName", "大帅哥" }
    };
    // This row and the next two settle the rule for the duration: action 1 gives 30 minutes, a
    // missing action and action 2 both give 60.
    QTest::newRow("stamp, action 1: 30 minutes")
        << kStamp << merged(stamp, { { "stampActionType", 1 } }) << merged(stampLine, { { "duration", 30 } });
    QTest::newRow("stamp, no action: 60 minutes") << kStamp << stamp << merged(stampLine, { { "duration", 60 } });
    QTest::newRow("stamp, action 2: 60 minutes")
        << kStamp << merged(stamp, { { "stampActionType", 2 } }) << merged(stampLine, { { "duration", 60 } });
    QTest::newRow("stamp by the own user")
        << kStamp << merged(stamp, { { "sendUserId", kViewer } }) << merged(stampLine, { { "fromName", "你" } });
    QTest::newRow("stamp on the own user")
        << kStamp << merged(stamp, { { "userId", kViewer } }) << merged(stampLine, { { "toName", "你" } });
    // The name is decoded to <b>x</b> and not escaped, since the page receives it as a field of
    // its own. The summon rows below differ: there the name is put into HTML text and must be
    // escaped.
    QTest::newRow("stamp, markup name kept as text for the page")
        << kStamp << merged(stamp, { { "sendNickName", "%3Cb%3Ex%3C%2Fb%3E" } })
        << merged(stampLine, { { "fromName", "<b>x</b>" } });
    // A missing stamp id and the id 0 are to behave alike, so each has a row.
    QVariantMap noStamp = stamp;
    noStamp.remove("stampId");
    QTest::newRow("stamp without a stamp id: no line") << kStamp << noStamp << QVariantMap();
    QTest::newRow("stamp id 0: no line") << kStamp << merged(stamp, { { "stampId", 0 } }) << QVariantMap();

    // "optUserId" selects the summoning user, whose name comes from the cache, while "nickName"
    // here holds the group's name.
    const QVariantMap summon {
        { "optUserId", "20001" }, { "nickName", "<i>团</i>" }, { "medalIcon", "bro/medal.png" }, { "iconLevel", 3 }
    };
    // webLines caches 20001 as <b>阿明</b>, so the name appears escaped inside the text, whereas the
    // group name stays raw in its own field. The server prefixes in the expected addresses are
    // resolved by withServers.
    QTest::newRow("summon, cached name as text")
        << kSummon << summon
        << QVariantMap { { "type", 27 },
                         { "text", summonText("&lt;b&gt;阿明&lt;/b&gt;") },
                         { "broGroupName", "<i>团</i>" },
                         { "broGroupLevel", 3 },
                         { "showBroMedal", true },
                         { "icon", "KxResServer:bro/medal.png" },
                         { "bubbleUrl", "KxResServer:app/images/nineImage/pc_brother_call_bg@3x.png" } };
    QTest::newRow("summon of a user not cached: empty name")
        << kSummon << merged(summon, { { "optUserId", "20002" } })
        << QVariantMap { { "type", 27 }, { "text", summonText("") } };
    // With neither a user nor a group, the line still comes and carries the level that was sent.
    QTest::newRow("summon without a user: empty name")
        << kSummon << QVariantMap { { "iconLevel", 1 } }
        << QVariantMap { { "text", summonText("") }, { "broGroupLevel", 1 } };

    // Three members against a summonCount of 7 in the row below: the text must say 3, which shows
    // that the list is counted and the sent number is not used.
    const QVariantList three { member("20001"), member("20002"), member("20003") };
    QTest::newRow("summoned arrival: the members counted")
        << kArrival
        << QVariantMap { { "groupName", "G&" },
                         { "senderName", "<b>s</b>" },
                         { "isSummon", true },
                         { "summonCount", 7 },
                         { "brotherList", three } }
        << QVariantMap { { "type", 1 },
                         { "text", welcomeText("&lt;b&gt;s&lt;/b&gt;", 3, "G&amp;") },
                         { "bubbleUrl", "KxResServer:app/images/nineImage/pc_brother_call_bg@3x.png" } };
    QTest::newRow("arrival without summon: no line")
        << kArrival << QVariantMap { { "groupName", "G" }, { "senderName", "s" }, { "brotherList", three } }
        << QVariantMap();
}

// Push in, the room page's line out (or none before the sentinel's).
void TstEffectPushes::webLines()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(QVariantMap, line);
    // Needed before the push, because the summon line takes the name from the cache at the time it
    // is handled.
    addCachedUser(QStringLiteral("20001"), QStringLiteral("<b>阿明</b>"));
    line = withServers(line);
    const int from = m_web->size();
    send(push, fields);
    // Has a stamp id and two users other than the viewer, so it gives a line with the sentinel as
    // "fromName". What the tested push produces comes before that line, so "no line" can be
    // checked without waiting for a timeout.
    send(kStamp, { { "userId", "10099" }, { "stampId", 1 }, { "sendUserId", "10098" }, { "sendNickName", kSentinel } });
    QList<QJsonObject> lines;
    QVERIFY(linesBefore(*m_web, from, &lines));
    // The exact count also catches a push that produces its line twice.
    QCOMPARE(lines.size(), line.isEmpty() ? 0 : 1);
    QString why;
    if (!line.isEmpty())
        QVERIFY2(holds(lines.first(), line, &why), qPrintable(why));
}

// The viewer stamps a user of the room on the server: its room push gives the line.
void TstEffectPushes::stampByTheServersCommand()
{
    // The server sends the stamp push to the room, so its accounts must place the viewer there;
    // setting the room on the client side does not do that.
    server().accounts().setUserRoom(kViewer, kRoom);
    const int from = m_web->size();
    // Shared with the callback, because a reply may arrive after this function has given up and
    // returned; a local variable would be gone by then. The 0 differs from the expected 1, so the
    // wait below cannot pass without a reply.
    const auto code = std::make_shared<int>(0);
    MyCmd_sendStamp(QStringLiteral("10010"), QStringLiteral("2"), 1, kRoom).then([code](const KxServerResponse& reply) {
        *code = reply.code;
    });
    QTRY_COMPARE_WITH_TIMEOUT(*code, 1, kWaitMs);
    // 10010 wears the warrior cloak: the server names her by the cloak.
    const QVariantMap expected { { "type", 4 },
                                 { "fromName", "你" },
                                 { "toName", "身披勇士斗篷的用户" },
                                 { "stampName", "大帅哥" },
                                 { "duration", 30 } };
    QString why;
    // Searches all lines since the command instead of expecting one at a fixed place, as there is
    // no sentinel here and other lines may come in between. "why" keeps the mismatch of the last
    // line looked at for the failure message.
    const auto lineCame = [&] {
        for (int i = from; i < m_web->size(); ++i) {
            if (holds(lineOf(m_web->at(i)), expected, &why))
                return true;
        }
        return false;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(lineCame(), qPrintable(why), kWaitMs);
}

void TstEffectPushes::stampCache_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<int>("stampId");
    QTest::addColumn<int>("minutes"); // 0: the expiry unchanged
    QTest::newRow("30 minutes") << QVariantMap { { "stampId", 3 }, { "stampActionType", 1 } } << 3 << 30;
    QTest::newRow("60 minutes") << QVariantMap { { "stampId", 3 } } << 3 << 60;
    // The action alone would mean 30 minutes, but without a stamp id it has no effect: the id
    // becomes 0 and the old expiry stays.
    QTest::newRow("no stamp id: cleared, expiry kept") << QVariantMap { { "stampActionType", 1 } } << 0 << 0;
}

// The cached stamped user takes the stamp and its expiry in server seconds;
// a user not cached is not added.
void TstEffectPushes::stampCache()
{
    QFETCH(QVariantMap, fields);
    QFETCH(int, stampId);
    QFETCH(int, minutes);
    addCachedUser(QStringLiteral("20001"), QStringLiteral("阿明"));
    // The shared pointer refers to the cached user itself, so the changes made by the push can be
    // read from it without another lookup.
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(QStringLiteral("20001"));
    // Stamp 9 is not the result of any row, so the wait below cannot succeed before the push is
    // handled. The expiry 1000 is recognisable if it is left alone.
    user->setStamp(9, 1000);
    fields.insert("userId", "20001");
    const qint64 before = VLiveMgr::getInstance()->getServerTime();
    send(kStamp, fields);
    // The same stamp for a user outside the cache.
    QVariantMap stranger = fields;
    stranger.insert("userId", "20009");
    send(kStamp, stranger);
    QTRY_COMPARE_WITH_TIMEOUT(user->getStampId(), stampId, kWaitMs);
    const qint64 after = VLiveMgr::getInstance()->getServerTime();
    if (minutes == 0) {
        // QCOMPARE needs both sides to have the same type, hence the cast.
        QCOMPARE(user->getStampOverTime(), qint64(1000));
    } else {
        // The moment of handling is unknown but lies between the two readings of the server time.
        // For 30 minutes the expiry must lie from before + 1800 to after + 1800 seconds.
        QVERIFY2(user->getStampOverTime() >= before + minutes * 60 && user->getStampOverTime() <= after + minutes * 60,
                 qPrintable(QString::number(user->getStampOverTime() - before)));
    }
    QVERIFY(!vUserInfoManager::getInstance()->hasUserInfo(QStringLiteral("20009")));
}

void TstEffectPushes::bannerItems_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QVariantMap>("item");
    const QString cp = QStringLiteral("BroadcastResult.CPEffectBroadCast");
    const QString week = QStringLiteral("BroadcastResult.WeekStarCPEffectBroadCast");
    const QString flash = QStringLiteral("BroadcastResult.FlashBannerBroadcast");
    // {0} and {1} take the entries of msgParam, which are decoded and then escaped: the first
    // becomes 小红, the second &lt;b&gt;B&lt;/b&gt;. One avatar path starts with a slash and the
    // other does not; both must give the same form of address.
    const QVariantMap couple { { "avatar", "/head/1.png" },
                               { "anchorAvatar", "head/2.png" },
                               { "inRoomId", "880002" },
                               { "text", "{0}与{1}结成CP" },
                               { "msgParam", QStringList { "%E5%B0%8F%E7%BA%A2", "<b>B</b>" } },
                               { "resourceName", "cybydx1" } };
    const QString coupleText = QStringLiteral("<font color=#fff>小红与&lt;b&gt;B&lt;/b&gt;结成CP</font>");
    QTest::newRow("couple effect") << cp << couple
                                   << QVariantMap { { "roomId", "880002" },
                                                    { "text", coupleText },
                                                    { "avatarKind", 2 },
                                                    { "avatarPath", "ImageResServer:head/1.png" },
                                                    { "avatarPathCP", "ImageResServer:head/2.png" },
                                                    { "avatarRect", QRect(41, 26, 29, 29) },
                                                    { "avatarRectCP", QRect(83, 26, 29, 29) },
                                                    { "textRect", QRect(110, 30, 160, 20) },
                                                    { "animationName", "cybydx1" },
                                                    { "animationUrl", "set" },
                                                    { "imageUrl", "" } };
    // The template is escaped as well as its parameters, and an avatar that is not a path on the
    // picture server gives an empty path while the banner itself still comes.
    QTest::newRow("couple effect: markup in the text, an avatar off the server")
        << cp << merged(couple, { { "text", "<img src=x>{0}" }, { "avatar", "javascript:alert(1)" } })
        << QVariantMap { { "text", "<font color=#fff>&lt;img src=x&gt;小红</font>" }, { "avatarPath", "" } };
    // Together with the next row this fixes a difference between the two pushes: a dot in the
    // resource name makes it a picture for the week star, but not for the couple effect.
    QTest::newRow("couple effect: a dotted resource is still an animation")
        << cp << merged(couple, { { "resourceName", "bg.png" } })
        << QVariantMap { { "animationName", "bg.png" }, { "imageUrl", "" } };
    QTest::newRow("week star: a dotted resource is a picture")
        << week << merged(couple, { { "resourceName", "ws.png" } })
        << QVariantMap { { "text", coupleText },
                         { "imageUrl", "ImageResServer:app/images/activity/effect/ws.png" },
                         { "animationName", "" },
                         { "avatarRect", QRect(55, 48, 24, 24) },
                         { "avatarRectCP", QRect(96, 48, 24, 24) },
                         { "textRect", QRect(129, 52, 160, 20) } };
    QTest::newRow("week star: an animation")
        << week << couple
        << QVariantMap {
               { "imageUrl", "" }, { "animationName", "cybydx1" }, { "animationUrl", "set" }, { "roomId", "880002" }
           };
    // The template is split at "[]", here into A, B and C, and each parameter is placed after the
    // part with the same index. The rows below vary how many parameters there are.
    const QVariantMap banner { { "msgTemplate", "A[]B[]C" }, { "flashName", "cybydx1" }, { "fontColor", "#FF0000" } };
    const QString red = QStringLiteral("<font color=#FF0000>%1</font>");
    // x follows A; B and C have no parameter, and their markers vanish without leaving a gap.
    QTest::newRow("flash banner: three parts, one param")
        << flash << merged(banner, { { "params", QStringList { "x" } } })
        << QVariantMap { { "text", "<font color=#fff>A" + red.arg("x") + "BC</font>" },
                         { "roomId", "" },
                         { "animationName", "cybydx1" },
                         { "animationUrl", "set" },
                         { "animationRect", QRect(0, 40, 360, 60) },
                         { "textRect", QRect(50, 60, 290, 21) } };
    // The third parameter has no marker of its own, but it does have a part: z follows C.
    QTest::newRow("flash banner: three parts, three params")
        << flash << merged(banner, { { "params", QStringList { "x", "y", "z" } } })
        << QVariantMap {
               { "text", "<font color=#fff>A" + red.arg("x") + "B" + red.arg("y") + "C" + red.arg("z") + "</font>" }
           };
    // "[]" splits into two empty parts, which take x and y. The surplus z is appended at the end
    // and not lost.
    QTest::newRow("flash banner: more params than markers")
        << flash << merged(banner, { { "msgTemplate", "[]" }, { "params", QStringList { "x", "y", "z" } } })
        << QVariantMap { { "text", "<font color=#fff>" + red.arg("x") + red.arg("y") + red.arg("z") + "</font>" } };
    const QString yellow = QStringLiteral("<font color=#EFF10E>%1</font>");
    // The value contains a quote that would end the attribute in the font tag, so it is not used
    // at all: the default #EFF10E takes its place. A missing colour, in the next row, gives the
    // same default.
    QTest::newRow("flash banner: a colour not #RRGGBB replaced")
        << flash << merged(banner, { { "fontColor", "red' onclick='x" }, { "params", QStringList { "x" } } })
        << QVariantMap { { "text", "<font color=#fff>A" + yellow.arg("x") + "BC</font>" } };
    QTest::newRow("flash banner: no colour")
        << flash << QVariantMap { { "msgTemplate", "A[]" }, { "params", QStringList { "x" } } }
        << QVariantMap { { "text", "<font color=#fff>A" + yellow.arg("x") + "</font>" }, { "animationName", "" } };
    QTest::newRow("flash banner: markup in parts and params as text")
        << flash << merged(banner, { { "msgTemplate", "<b>[]" }, { "params", QStringList { "<i>p</i>" } } })
        << QVariantMap { { "text", "<font color=#fff>&lt;b&gt;" + red.arg("&lt;i&gt;p&lt;/i&gt;") + "</font>" } };
}

// Push in, the scrolling banner's item out.
void TstEffectPushes::bannerItems()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(QVariantMap, item);
    // The push is handed over as a callable, so that it goes out inside the helper, which then
    // waits for the item. The item can be examined at leisure because the banner's display end is
    // blocked.
    verifyNextBannerItem(
        banner(), [&] { send(push, fields); }, withServers(item), kWaitMs);
}

void TstEffectPushes::effectEntries_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QVariantMap>("entry");
    QTest::addColumn<QStringList>("shownLines"); // of the code-drawn animation
    const QString flashes = QStringLiteral("ImageResServer:/app/logo/flash/");
    // The id A184 and this animation name together select the code-drawn couple animation;
    // activityAnimations_data has a row with the same id and another file that takes the other
    // path.
    const QVariantMap couple { { "activityId", "A184" },
                               { "pcAnimation", "ndsd_xyqy_wscgdh.mp4" },
                               { "desc", "d" },
                               { "leftUserId", "10003" },
                               { "leftNickName", "<b>左</b>" },
                               { "rightNickName", "右" },
                               { "rightSex", 2 },
                               { "time", qint64(1765000000123) },
                               { "params", QStringList { "p1", "p2" } },
                               { "text", "t" } };
    // "leftSex" and "roomId" are not sent and must show up as 0 and an empty string. The time is
    // expected as a double because it passes through JSON; 1765000000123 is well below 2^53, so no
    // digit is lost. The last shown line is empty.
    QTest::newRow("couple animation") << QStringLiteral("BroadcastResult.AnimationBroadcast") << couple
                                      << QVariantMap { { "name", "ndsd_xyqy_wscgdh.mp4" },
                                                       { "url", flashes + "ndsd_xyqy_wscgdh.mp4" },
                                                       { "playCount", 1 },
                                                       { "placement", 0 },
                                                       { "scale", double(0.522f) },
                                                       { "className", "VStarMoonFlash" },
                                                       { "params.leftNickName", "<b>左</b>" },
                                                       { "params.rightSex", 2 },
                                                       { "params.leftSex", 0 },
                                                       { "params.isShare", true },
                                                       { "params.params", QVariantList { "p1", "p2" } },
                                                       { "params.time", double(1765000000123) },
                                                       { "params.roomId", "" },
                                                       { "params.desc", "d" } }
                                      << QStringList { "恭喜 <b>左</b> 和 右 命定千年情缘", "t", "" };
    QTest::newRow("combination lucky bag")
        << QStringLiteral("BroadcastResult.CombinationLuckyBagAnimationBroadcast")
        << QVariantMap { { "pcAnimation", "zhfd_01.mp4" }, { "elements", QStringList { "金", "<木>" } }, { "type", 2 } }
        << QVariantMap { { "name", "zhfd_01.mp4" },
                         { "url", flashes + "zhfd_01.mp4" },
                         { "placement", 0 },
                         { "scale", double(0.517f) },
                         { "className", "vCombinationEffectWidget" },
                         { "params.elements", QVariantList { "金", "<木>" } },
                         { "params.type", 2 } }
        << QStringList { "金", "<木>" };
    // Lists no class name, so effectEntries compares the drawn widget with the class that the
    // queue entry itself names.
    QTest::newRow("combination without a type")
        << QStringLiteral("BroadcastResult.CombinationLuckyBagAnimationBroadcast")
        << QVariantMap { { "pcAnimation", "zhfd_01.mp4" }, { "elements", QStringList { "shui" } } }
        << QVariantMap { { "params.type", 0 } } << QStringList { "shui" };
    // Type 1 queues this effect, whereas type 2 gives a chat line, see trueLoveLines_data. Its
    // class name is empty and it has no shown lines, so the test ends after comparing the entry.
    QTest::newRow("true-love camera") << kTrueLove << QVariantMap { { "type", 1 }, { "userName", "x" } }
                                      << QVariantMap { { "name", "zadg_camera_pc01.mp4" },
                                                       { "url", flashes + "zadg_camera_pc01.mp4" },
                                                       { "placement", 1 },
                                                       { "scale", 1.0 },
                                                       { "playCount", 1 },
                                                       { "className", "" } }
                                      << QStringList();
}

// Push in, the effect queue's entry out; a code-drawn one plays its texts.
void TstEffectPushes::effectEntries()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(QVariantMap, entry);
    QFETCH(QStringList, shownLines);
    entry = withServers(entry);
    send(push, fields);
    // Counts over all queues, so an entry queued twice or in two places fails as well.
    QTRY_COMPARE_WITH_TIMEOUT(queuedEffects(m_panel.get()).size(), 1, kWaitMs);
    const QVariantMap shown = effectFields(queuedEffects(m_panel.get()).first());
    for (auto it = entry.cbegin(); it != entry.cend(); ++it)
        QVERIFY2(shown.value(it.key()) == it.value(), qPrintable(it.key() + ": " + shown.value(it.key()).toString()));
    if (shownLines.isEmpty())
        return;
    vCustomAnimationBase* playing = nullptr;
    for (vFlashManager* queue : m_panel->findChildren<vFlashManager*>()) {
        if (queue->currentCustomAnimation())
            playing = queue->currentCustomAnimation();
    }
    // Gives null both when nothing is playing and when the animation is of another kind; the check
    // below must therefore come before any use.
    auto* drawn = qobject_cast<vGiftCodeEffect*>(playing);
    QVERIFY(drawn);
    // Compares the real class of the widget with the expected name, so a subclass other than the
    // one in the entry does not pass.
    QCOMPARE(QString::fromLatin1(drawn->metaObject()->className()),
             entry.value("className", shown.value("className")).toString());
    QCOMPARE(drawn->shownLines(), shownLines);
    QVERIFY(drawn->isPlaying());
}

void TstEffectPushes::activityAnimations_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<int>("activity");
    QTest::addColumn<int>("god");
    QTest::newRow("an activity animation")
        << QVariantMap { { "activityId", "A100" }, { "pcAnimation", "hd.mp4" } } << 1 << 0;
    // A165 is reported by a signal of its own, and the activity signal must then stay silent.
    QTest::newRow("A165: a god animation")
        << QVariantMap { { "activityId", "A165" }, { "pcAnimation", "god.mp4" } } << 0 << 1;
    QTest::newRow("A184 with another animation")
        << QVariantMap { { "activityId", "A184" }, { "pcAnimation", "other.mp4" } } << 1 << 0;
    QTest::newRow("no animation: nothing") << QVariantMap { { "activityId", "A100" }, { "desc", "x" } } << 0 << 0;
}

// Animations other than the couple one go to the activity part's signals.
void TstEffectPushes::activityAnimations()
{
    QFETCH(QVariantMap, fields);
    QFETCH(int, activity);
    QFETCH(int, god);
    // Both signals are watched in every row, so that a push reported on the wrong one, or on both,
    // is noticed.
    QSignalSpy activitySpy(vSignalsMgr::getInstance(), &vSignalsMgr::sigActivityAnimationStart);
    QSignalSpy godSpy(vSignalsMgr::getInstance(), &vSignalsMgr::sigGodActivityAnimationStart);
    send(QStringLiteral("BroadcastResult.AnimationBroadcast"), fields);
    // A stamp push after it marks when it was handled.
    const int from = m_web->size();
    send(kStamp, { { "userId", "10099" }, { "stampId", 1 }, { "sendUserId", "10098" }, { "sendNickName", kSentinel } });
    QList<QJsonObject> lines;
    QVERIFY(linesBefore(*m_web, from, &lines));
    // The sentinel's line has come, so the animation push has been handled and the counts can be
    // compared at once, even where 0 is expected.
    QCOMPARE(activitySpy.count(), activity);
    QCOMPARE(godSpy.count(), god);
    const QString name = fields.value("pcAnimation").toString();
    if (activity + god > 0) {
        // In these rows exactly one of the two numbers is 1, which selects the spy that has a call
        // to look at; its first argument is the animation's name.
        QCOMPARE((activity ? activitySpy : godSpy).first().first().toString(), name);
        // The entry is waited for, since it may reach the queue later than the signal is seen. Its
        // empty class name below shows that no code-drawn animation was chosen.
        QTRY_VERIFY_WITH_TIMEOUT(!queuedEffects(m_panel.get()).isEmpty(), kWaitMs);
        QCOMPARE(queuedEffects(m_panel.get()).first().className, QString());
    } else {
        QVERIFY(queuedEffects(m_panel.get()).isEmpty());
    }
}

void TstEffectPushes::trueLoveLines_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QVariantMap>("line"); // empty: no line
    // The receiver id carries an extra query part on purpose: it must arrive in the address as
    // 10010%26admin%3D1, one value, and not add a parameter.
    const QVariantMap frame { { "type", 2 },
                              { "userName", "一二三四五六" },
                              { "receiverId", "10010&admin=1" },
                              { "filePath", "/capture/1.png" },
                              { "scale", "0.8" } };
    // Names longer than five characters are cut to the first four plus "...": six become
    // "一二三四...", and the five of the next row stay whole.
    QTest::newRow("six characters cut to four")
        << frame
        << QVariantMap { { "type", 39 },
                         { "userName", "一二三四..." },
                         { "imageUrl", "ImageResServer:capture/1.png" },
                         { "scale", "0.8" },
                         { "url", "H5WebServer:capture/index.html?from=pc&receiverId=10010%26admin%3D1" } };
    QVariantMap five = frame;
    five.insert("userName", "一二三四五");
    five.insert("receiverId", "10010");
    QTest::newRow("five characters kept")
        << five
        << QVariantMap { { "userName", "一二三四五" },
                         { "url", "H5WebServer:capture/index.html?from=pc&receiverId=10010" } };
    QVariantMap markup = frame;
    markup.insert("userName", "<b>x</b>");
    markup.insert("filePath", "http://evil.example/x.png");
    // The tags count as ordinary characters: <b>x</b> has eight, so the first four, <b>x, are kept
    // and the dots follow. A picture outside the picture server leaves the address empty, but the
    // line still comes.
    QTest::newRow("markup name as text, a picture of another host")
        << markup << QVariantMap { { "userName", "<b>x..." }, { "imageUrl", "" } };
    QVariantMap other = frame;
    other.insert("type", 3);
    QTest::newRow("type 3: nothing") << other << QVariantMap();
    other.remove("type");
    QTest::newRow("no type: nothing") << other << QVariantMap();
}

// The freeze frame's line of the public chat page.
void TstEffectPushes::trueLoveLines()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QVariantMap, line);
    line = withServers(line);
    const int from = m_chat->size();
    send(kTrueLove, fields);
    // The marker is a type 2 push of its own and is found by "userName". The name has two
    // characters and so escapes the cut; one of more than five would arrive shortened and never be
    // recognised.
    send(kTrueLove, { { "type", 2 }, { "userName", kSentinel } });
    QList<QJsonObject> lines;
    QVERIFY(linesBefore(*m_chat, from, &lines));
    QCOMPARE(lines.size(), line.isEmpty() ? 0 : 1);
    QString why;
    if (!line.isEmpty())
        QVERIFY2(holds(lines.first(), line, &why), qPrintable(why));
    // No row here has type 1, the one that queues the camera effect, so the queues must be empty.
    if (fields.value("type").toInt() != 1)
        QVERIFY(queuedEffects(m_panel.get()).isEmpty());
}

// A define-63 page elsewhere than below the H5 server gives no address.
void TstEffectPushes::trueLovePageOffTheH5ServerDropped()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile table(dir.filePath(QStringLiteral("H5WebConfig.json")));
    QVERIFY(table.open(QIODevice::WriteOnly));
    table.write(
        R"({"type":21,"name":"H5WebConfig","version":9,"rows":[{"id":63,"name":"x","url":"http://evil.example/capture.html"}]})");
    // Flushes the written bytes to disk, so that the loader reads the complete table.
    table.close();
    QVERIFY(vH5WebConfigMgr::getInstance()->loadListTable(table.fileName()));
    // Shows that the manager returns the foreign address as it stands. The empty address checked
    // below is therefore decided later, when the line is made, and does not come from a failed
    // lookup.
    QCOMPARE(vH5WebConfigMgr::getInstance()->getURLByDefine(63), QStringLiteral("http://evil.example/capture.html"));
    const int from = m_chat->size();
    send(kTrueLove, { { "type", 2 }, { "userName", "x" }, { "receiverId", "10010" } });
    send(kTrueLove, { { "type", 2 }, { "userName", kSentinel } });
    QList<QJsonObject> lines;
    QVERIFY(linesBefore(*m_chat, from, &lines));
    // Only the address is dropped: the line itself must still come, with the user's name.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().value(QStringLiteral("url")).toString().isEmpty(),
             qPrintable(QString::fromUtf8(QJsonDocument(lines.first()).toJson())));
    QCOMPARE(lines.first().value(QStringLiteral("userName")).toString(), QStringLiteral("x"));
}

void TstEffectPushes::arrivalRecord_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QVariantList>("cloaks");
    QTest::addColumn<QString>("text");
    // The second member is sent without a cloak and is expected to have one, so the missing field
    // defaults to true. The summonCount of 9 is kept as sent, although the list has two members.
    QTest::newRow("full record") << QVariantMap { { "groupName", "<b>G</b>" },
                                                  { "roomId", kRoom },
                                                  { "level", 4 },
                                                  { "senderName", "s" },
                                                  { "summonCount", 9 },
                                                  { "isSummon", true },
                                                  { "flagEffect", "broflag01" },
                                                  { "brotherList",
                                                    QVariantList { member("20001", false), member("20002") } } }
                                 << QVariantList { false, true } << QStringLiteral("<b>G</b>降临");
    // An empty push still counts as an arrival: every field takes its default and the text
    // consists of the fixed ending alone.
    QTest::newRow("defaults") << QVariantMap {} << QVariantList {} << QStringLiteral("降临");
}

// The arrival through the live manager: the entry effect keeps the record and
// shows its text as plain text, centred on the window; without an animation
// to play it stays closed.
void TstEffectPushes::arrivalRecord()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QVariantList, cloaks);
    QFETCH(QString, text);
    // A known size for the layout checks further down; resetSession() sets the former one again.
    m_panel->resize(1200, 800);
    auto* effect = m_panel->findChild<vBroGroupEntryEffect*>();
    QVERIFY(effect);
    // The panel is still hidden here, so isVisible() would be false in any case. isVisibleTo asks
    // whether the overlay would show if the panel did.
    QVERIFY(!effect->isVisibleTo(m_panel.get()));
    auto* label = effect->findChild<QLabel*>(QStringLiteral("label_Text"));
    QVERIFY(label);
    send(kArrival, fields);
    // The label's text is the sign that the push has been handled; the record is read only after
    // it.
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), text, kWaitMs);
    // The window shows after the arrival, as on entering a room: laid out
    // then, hidden again at the end.
    const bool closed = VLiveMgr::getInstance()->panelClosed;
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    // A failing comparison returns from the function at once, and the guard still hides the window
    // and restores the flag that was saved before it was shown.
    const auto hideAgain = qScopeGuard([this, closed] {
        m_panel->hide();
        VLiveMgr::getInstance()->panelClosed = closed;
    });
    // The overlay opens only with an animation: "broflag01" in the full record shows it, the empty
    // default keeps it closed.
    QCOMPARE(effect->isVisibleTo(m_panel.get()), !fields.value("flagEffect").toString().isEmpty());
    const RoomBorUserInfo& info = effect->info();
    // A key missing from the row reads as an empty string, 0 or false, so these same comparisons
    // also check the defaults.
    QCOMPARE(info.groupName, fields.value("groupName").toString());
    QCOMPARE(info.roomId, fields.value("roomId").toString());
    QCOMPARE(info.level, fields.value("level").toInt());
    QCOMPARE(info.senderName, fields.value("senderName").toString());
    QCOMPARE(info.summonCount, fields.value("summonCount").toInt());
    QCOMPARE(info.isSummon, fields.value("isSummon").toBool());
    QCOMPARE(info.flagEffect, fields.value("flagEffect").toString());
    // Checked before the loop, so that the index taken from the cloaks stays within the list.
    QCOMPARE(info.brotherList.size(), cloaks.size());
    for (int i = 0; i < cloaks.size(); ++i) {
        const BroMemberEntry& entry = info.brotherList.at(i);
        QCOMPARE(entry.warriorCloak, cloaks.at(i).toBool());
        QCOMPARE(entry.nickName, QStringLiteral("n") + entry.userId);
        QCOMPARE(entry.headUrl, QStringLiteral("/head/%1.png").arg(entry.userId));
        QCOMPARE(entry.position, 1);
        QCOMPARE(entry.nobleId, 2);
    }
    // The group name <b>G</b> must appear with its tags as characters, which the label does only
    // in this format.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // Over the video, centred within the pixel on each axis that halving an
    // odd size leaves: the chat lines below stay free.
    QWidget* video = panelFormWidget(*m_panel, QStringLiteral("widget_cameraContainer"));
    QVERIFY(video);
    // mapTo gives the video's place in panel coordinates however deeply it is nested. The
    // comparison with the overlay's geometry, which is relative to its parent, relies on that
    // parent sharing the panel's origin.
    const QRect videoRect(video->mapTo(m_panel.get(), QPoint(0, 0)), video->size());
    const auto shown = [](const QRect& r) {
        return QStringLiteral("[%1,%2 %3x%4]").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QVERIFY2(videoRect.contains(effect->geometry()), qPrintable(shown(effect->geometry()) + " " + shown(videoRect)));
    // Centres are whole pixels. In a video 100 wide at 0 the centre is 49; an overlay 31 wide has
    // its centre at 49 when placed at 34 and at 50 when placed at 35, so a difference of one is
    // accepted.
    const QPoint offset = effect->geometry().center() - videoRect.center();
    QVERIFY(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1);
}

CV_WEBENGINE_TEST_MAIN(TstEffectPushes)
#include "tst_effectpushes.moc"
