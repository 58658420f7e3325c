// The room window's rain and red-envelope pushes, sent by the in-process
// local server: each push in, the hub signal with its record, the game or
// award page, the popup, the box state or the chat line out.

#include "ActivityInfo.h"
#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "KeptViewerWindow.h"
#include "vActivityRainMissWidget.h"
#include "vActivityRainObtainWidget.h"
#include "vActivityTextResult.h"
#include "vActivityWeb.h"
#include "vActivityWebResult.h"
#include "vActivityWebResultManager.h"
#include "vAnnualBox.h"
#include "vAnnualBoxAward.h"
#include "vAnnualEvent.h"
#include "vBonusBox.h"
#include "vBonusResult.h"
#include "vBonusResultTigger.h"
#include "VChatList.h"
#include "VDevServer.h"
#include "vFaildWidget.h"
#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "vRedEnveLopeBox.h"
#include "VRoomActivities.h"
#include "vSignalsMgr.h"
#include "vUserInfoManager.h"
#include "vWebLobby.h"
#include "WebConnect.h"
#include "WebEngineTestMain.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <initializer_list>
#include <memory>

namespace {

// Upper limit in milliseconds of the waits below. A wait ends as soon as its condition holds, so a
// passing row seldom spends much of it and only a failing one runs it out.
constexpr int kWaitMs = 30000;
// bringUp() makes this the current room. Rows that must be ignored carry 880002 or no room id at
// all.
const QString kRoom = QStringLiteral("880001");
// Set as the room's live user in bringUp(), and the id that anchorFollowQueries() looks for in the
// requests the server received.
const QString kAnchor = QStringLiteral("10010");
const QString kRoomRain = QStringLiteral("ActivityRainResult.RoomRainInfo");
const QString kRainStart = QStringLiteral("ActivityRainResult.RainStartBroadcast");
const QString kRainAward = QStringLiteral("ActivityRainResult.RainAwardBroadcast");
const QString kRainPublish = QStringLiteral("ActivityRainResult.RainPublishBroadcast");
const QString kCorner = QStringLiteral("HongBaoRainResult.RoomCornerRainInfo");
const QString kCandyStart = QStringLiteral("HongBaoRainResult.HongBaoRainStartBroadcast");
const QString kCandyAward = QStringLiteral("HongBaoRainResult.HongBaoRainAwardBroadcast");
const QString kCandyOpen = QStringLiteral("HongBaoRainResult.HongBaoRainOpenResultBroadcast");
const QString kEnvelopeBox = QStringLiteral("RedPacketResult.RoomRedPacketInfo");
const QString kEnvelopeNotice = QStringLiteral("RedPacketResult.RedPacketNotice");
const QString kAnnualRain = QStringLiteral("RedPacketRainResult.RoomRedPacketRainInfo");
const QString kAnnualNotice = QStringLiteral("RedPacketRainResult.RoomRedPacketRainResultNotice");
const QString kAnnualResult = QStringLiteral("RedPacketRainResult.RoomRedPacketRainResult");
// Rain id of the extra push that settled() sends. No row uses it, so a chat line that carries it
// marks the end of a row's own output.
const QString kSentinel = QStringLiteral("哨兵");

// Read from the configuration on each call. holds() and the rows put a relative path straight
// behind it without adding a separator.
QString h5Server()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"));
}

// The first argument of the recorded signal is JSON text. Text that does not parse gives an empty
// object, which is not the sentinel, so pushes() still counts it as a line.
QJsonObject lineOf(const QList<QVariant>& call)
{
    return QJsonDocument::fromJson(call.at(0).toString().toUtf8()).object();
}

// The rain id of an envelope rain result comes back as the line's activityId, as the "envelope
// rain result" row shows with R9; the sentinel travels the same way.
bool isSentinel(const QJsonObject& line)
{
    return line.value(QStringLiteral("activityId")) == kSentinel;
}

// Turns the record into the keys the rows use for "activity" and "candy", so that one comparison,
// holds(), serves records, pages, chat lines and boxes alike.
QVariantMap rainFields(const ActivityInfo& info)
{
    return { { "roomId", info.roomId },
             { "boxNum", info.boxNum },
             { "leftTime", info.leftTime },
             { "level", info.level },
             { "pcRainIcon", info.pcRainIcon },
             { "animation", info.animation },
             { "currentRainH5Url", info.currentRainH5Url } };
}

// The values of expected under their keys; "H5:" stands for the H5 server's address.
bool holds(const QVariantMap& actual, const QVariantMap& expected, QString* why)
{
    // Only the expected keys are walked: a row may name just the values it cares about, further
    // actual values are ignored, and an empty map passes. The first difference ends the loop and
    // is the one reported in why.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QVariant want = it.value();
        // "H5:activity/rain/award.html" loses its three leading characters and gets the server's
        // address in front. It is resolved here rather than in the row, so the data functions need
        // not know the address.
        if (want.toString().startsWith(QLatin1String("H5:")))
            want = h5Server() + want.toString().mid(3);
        // QVariant compares numbers by value, so the 18 a row gives as an int matches the number
        // that was read back from a chat line's JSON.
        if (actual.value(it.key()) != want) {
            *why = QStringLiteral("%1: %2 != %3").arg(it.key(), actual.value(it.key()).toString(), want.toString());
            return false;
        }
    }
    return true;
}

// A page address as path and query items in order, every value decoded.
QVariantMap pageFields(const QString& address)
{
    // Splitting the address again, instead of comparing it as text, tests what the page will read
    // and not one particular way of escaping it.
    const QUrl url(address);
    QStringList items;
    // Proves that values were escaped: the icon "a&b=c#d" comes back as the single item
    // rainIcon=a&b=c#d. Unescaped, the "&" would start a second item and the "#" would cut off the
    // rest of the query.
    for (const auto& item : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        items << item.first + QLatin1Char('=') + item.second;
    // The fragment is not removed, so a stray "#..." in the address would stay in the origin and
    // fail the comparison with the server's.
    return { { "origin", url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString() },
             { "path", url.path() },
             { "items", items.join(QLatin1Char('|')) } };
}

// The base is taken by value, so the caller's map stays as it was and can serve the next row. Keys
// in both take the value of more: merged(rain, { roomId 880002 }) is the same push for another
// room.
QVariantMap merged(QVariantMap base, const QVariantMap& more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// The window's popup or page now when a new one came since before, else null.
template <typename T> T* madeSince(T* now, const QPointer<T>& before)
{
    // The QPointer turns null when the old object is destroyed, so a new one that happens to get
    // the same address still counts as new. An object that was merely shown again does not.
    return now && now != before.data() ? now : nullptr;
}

// Hides the widget when there is one.
void hideIfAny(QWidget* widget)
{
    if (widget)
        widget->hide();
}

// Load a public configuration of their own: it stays for their rows only.
bool loadsPublicConfig()
{
    // These are slot names as text: renaming one of the two functions needs the same change here,
    // or its configuration would stay loaded for the functions after it.
    return runningOneOf({ "envelopeNotice", "resultPopupsMoveWithTheRoom" });
}

// The thank-you of the award popup goes out as a room chat line through the
// IM: the login goes after it.
bool sendsRoomChat()
{
    return runningOneOf({ "awardPopupReplacedInItsOwnSignal" });
}

} // namespace

// Each row runs on a login and window kept from the row before, because bringing them up is slow
// enough to need waits. init() makes sure they are there, the test sends its push and then the
// sentinel, checks what happened in between, and cleanup() either resets the window for the next
// row or ends the session. State that outlives a row is the session itself, the growing chat
// record and the name of the function whose configuration is loaded.
class TstRainPushes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pushes_data();
    void pushes();
    // Same columns and same body as pushes(); only the rows differ, and they are reported under a
    // function of their own.
    void resultPushes_data();
    void resultPushes();
    void envelopeNotice_data();
    void envelopeNotice();
    void awardPopupReplacedInItsOwnSignal();
    void resultPopupsMoveWithTheRoom();

private:
    // Shared by both data functions, since pushes() fetches the columns by name for either of
    // them.
    static void pushColumns();
    // The kept login and window in the room, its public chat page ready and recorded.
    bool bringUp();
    // Works with nothing up as well: cleanupTestCase() calls it even when the last cleanup() has
    // already ended the session.
    void endSession();
    // Takes back what a push left in the window: boxes, popups, pages.
    void resetRoomWidgets();
    VLivePanel* panel() const { return m_kept.panel(); }
    VDevServer& server() { return m_kept.server(); }
    // QVERIFY returns from this helper alone: a push that cannot be sent marks the test as failed,
    // while the caller runs on to its next statement.
    void send(const QString& name, const QVariantMap& fields) { QVERIFY(server().sendPush(QString(), name, fields)); }
    // Sends the sentinel's line and waits for it: every push before it is handled.
    bool settled();
    // The follow-up of award and result pushes: the user-option query of the
    // anchor (other parts of the window ask the same command for other users
    // and options at any time).
    int anchorFollowQueries();
    // Makes skin the value of public configuration 386. As in send(), a failed check here returns
    // to the caller and does not leave the test function.
    void loadSkin(const QString& skin);

    KeptViewerWindow m_kept;
    // Lives from bringUp() to endSession() and is not emptied between rows. Readers therefore note
    // its size before a push and look only at what comes after that index.
    std::unique_ptr<QSignalSpy> m_chat;
    // Holds the configuration file written by loadSkin(); the folder is deleted along with the
    // test object.
    QTemporaryDir m_folder;
    // The function whose public configuration the kept session holds.
    QByteArray m_configOf;
};

void TstRainPushes::initTestCase()
{
    VLiveMgr::install();
    // QSignalSpy keeps signal arguments as QVariants, which needs the type registered before
    // pushes() creates its spies on the two rain signals.
    qRegisterMetaType<ActivityInfo>();
}

void TstRainPushes::init()
{
    // Rows of one function share its configuration, so the three rows of envelopeNotice() run in
    // one session. The first row of another function finds a different name here and starts from a
    // new session.
    if (!m_configOf.isEmpty() && m_configOf != QTest::currentTestFunction())
        endSession();
    QVERIFY(bringUp());
}

void TstRainPushes::cleanup()
{
    // The live manager is touched only while there is a login, here as in endSession().
    if (m_kept.hasLogin()) {
        VLiveMgr* live = VLiveMgr::getInstance();
        live->playback = false;
        // The hook set in pushes() refers to that function's local list, which is gone by now. It
        // must be taken out before events run again, or a page opened later would write to a dead
        // object.
        live->setActivityPageHook({});
    }
    // After a failure the state of the window is unknown, so it is dropped rather than reset, and
    // one failing row does not drag the next ones along.
    if (QTest::currentTestFailed() || sendsRoomChat() || !m_kept.hasWindow()) {
        endSession();
        return;
    }
    // Noted only when the session is kept; endSession() would clear the name again.
    if (loadsPublicConfig())
        m_configOf = QTest::currentTestFunction();
    // No reply of this row (results, follow states) reaches the next one.
    const bool answered = keptwindow::commandsAnswered(kWaitMs);
    // The session is ended before QFAIL, because QFAIL returns from the function at once and the
    // next row would otherwise start with replies still on their way.
    if (!answered) {
        endSession();
        QFAIL("the commands sent were not answered");
    }
    // Comes after the wait for replies, so that anything a reply brings up is put away too.
    resetRoomWidgets();
}

void TstRainPushes::cleanupTestCase()
{
    endSession();
}

bool TstRainPushes::bringUp()
{
    // The usual case from the second row on: the kept window already has its room, its chat spy
    // and its push connections, and connecting again is avoided.
    if (m_kept.hasWindow())
        return true;
    if (!m_kept.up(kWaitMs))
        return false;
    // The room is set on each new session, as endSession() clears it from the live manager.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->currentRoomId = kRoom;
    // The room's anchor, whose follow state the award and result pushes ask again.
    live->roomType = 2;
    // Must be the id that anchorFollowQueries() counts, or the rows with follow set would wait in
    // vain.
    live->liveUserId = kAnchor;
    vWebLobby* chat = panel()->findChild<VChatList*>(QStringLiteral("widget_liveRoomChat"))->publicChatWeb();
    // The spy is made only when the page is ready, so nothing the chat emitted while loading gets
    // into the record.
    if (!cvWaitFor([chat] { return chat->pageReady(); }, kWaitMs))
        return false;
    m_chat = std::make_unique<QSignalSpy>(chat->findChild<WebConnect*>(), &WebConnect::CppToJs);
    // Connected last, so that a push arriving through these connections finds the room, the anchor
    // and the spy in place.
    panel()->connectRoomPushes();
    return true;
}

void TstRainPushes::endSession()
{
    if (m_kept.hasLogin()) {
        VLiveMgr* live = VLiveMgr::getInstance();
        live->currentRoomId.clear();
        live->roomType = 0;
        live->liveUserId.clear();
    }
    // The spy watches an object inside the window's chat page, so it goes before the window does.
    m_chat.reset();
    m_kept.drop();
    // Without this the next init() would see an old name and end the session that had just been
    // brought up.
    m_configOf.clear();
}

void TstRainPushes::resetRoomWidgets()
{
    VLivePanel& window = *panel();
    // The boxes count down and ask the server again while they show.
    window.findChild<vRedEnveLopeBox*>()->closeBox();
    // pushes() expects an empty packet id in the rows that are not about this box; an id left from
    // the "envelope box" row would fail them all. The annual box below is reset for the same
    // reason, with its rain id.
    window.findChild<vBonusBox*>()->reset();
    window.findChild<vAnnualBox*>()->reset();
    VRoomActivities& part = window.roomActivities();
    if (vActivityWeb* page = part.activityWeb()) {
        // It shows once its page has loaded: not any more.
        disconnect(page, &vActivityWeb::sigLoadFinished, nullptr, nullptr);
        // Stopped only after the signal was disconnected from all receivers: a load that ends or
        // is broken off by stop() can then no longer show the page.
        page->webView()->stop();
        page->close();
    }
    // The popups are hidden and not deleted, so the same objects may still be there in the next
    // row. That is why tests remember the popup from before the push and ask madeSince().
    hideIfAny(part.annualBoxAward());
    hideIfAny(part.bonusResult());
    hideIfAny(part.bonusResultTigger());
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    // These belong to the manager, a single object for the whole process, and not to the window.
    // Those that were not made yet are null, which hideIfAny() accepts.
    for (QWidget* popup : std::initializer_list<QWidget*> { results->rainMissWidget(), results->rainObtainWidget(),
                                                            results->snowFaildWidget(), results->rankResultWidget(),
                                                            results->awardResultWidget(), results->textResultWidget(),
                                                            results->annualEventWidget() })
        hideIfAny(popup);
    results->closeBrowser();
}

// Counts since the last clearRequests(), so a result means something only in comparison with an
// earlier count.
int TstRainPushes::anchorFollowQueries()
{
    int count = 0;
    for (const VDevRequest& request : server().requests(QStringLiteral("MyCmd.getUserOptList"))) {
        // Both conditions must hold for a request to add 1. With the right type, a query for 10003
        // and 10010 counts, one for 10003 alone does not.
        count += request.message->intValue(QStringLiteral("type")) == vUserInfoManager::kUserOptType
            && request.message->getRepeatedString(QStringLiteral("userIds")).contains(kAnchor);
    }
    return count;
}

bool TstRainPushes::settled()
{
    // Taken before sending: the record still holds the sentinel lines of earlier rows, and a
    // search from 0 would find one of those and end the wait at once.
    const int from = m_chat->size();
    // This push suits every row because it carries no room id and still gives its line in
    // playback, as the "envelope rain result" row shows. It relies on pushes being handled in the
    // order they were sent.
    if (!server().sendPush(QString(), kAnnualResult, { { "rainId", kSentinel } }))
        return false;
    // Runs the event loop while it waits, which is what lets the pushes arrive; gives false when
    // the time is up.
    return QTest::qWaitFor(
        [&] {
            for (int i = from; i < m_chat->size(); ++i) {
                if (isSentinel(lineOf(m_chat->at(i))))
                    return true;
            }
            return false;
        },
        kWaitMs);
}

void TstRainPushes::loadSkin(const QString& skin)
{
    const QJsonObject row { { QStringLiteral("id"), QStringLiteral("386") }, { QStringLiteral("value"), skin } };
    // A table with a single row, so 386 is the only entry this file supplies.
    const QJsonObject table { { QStringLiteral("type"), 0 },
                              { QStringLiteral("name"), QStringLiteral("PublicConfig") },
                              { QStringLiteral("version"), 1 },
                              { QStringLiteral("rows"), QJsonArray { row } } };
    // The same file for each call: opening it with WriteOnly empties it, so nothing of the
    // previous skin remains.
    QFile file(QDir(m_folder.path()).filePath(QStringLiteral("PublicConfig.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(table).toJson());
    // Closed before loading, since the written text may still sit in the file's buffer and the
    // manager opens the file by name.
    file.close();
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(file.fileName()));
}

// outcome: "activity"/"candy" the hub signal's record, "start" the game page
// (its origin, path and items; "W"/"H" the video area's size), "award" the
// award page, "miss" the miss popup's skin, "result" the rain result asked
// of the server, "textResult" the result manager's text popup, "line" the chat line, "envelopeBox"/"annualBox" the box
// state, "annualAward" the popup, "" nothing at all.
void TstRainPushes::pushColumns()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<bool>("playback");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QVariantMap>("expected");
    // Whether the push must make the window ask the anchor's follow state again; false means that
    // the number of such queries must not change.
    QTest::addColumn<bool>("follow");
}

// The start pushes: rain states, corners and game pages.
void TstRainPushes::pushes_data()
{
    pushColumns();

    // The leftTime of 5000000000 is above 4294967295, the largest 32-bit value, so a narrowing to
    // 32 bits anywhere on the way to the record changes it and fails the row.
    const QVariantMap rain {
        { "roomId", kRoom },       { "rainNum", 3 },          { "leftTime", qint64(5000000000) },
        { "pcRainIcon", "r.png" }, { "animation", "rain01" }, { "currentRainH5Url", "activity/rain/index.html" }
    };
    // rainNum arrives as boxNum, and level is 0 because this push has no such field.
    const QVariantMap rainRecord { { "roomId", kRoom },
                                   { "boxNum", 3 },
                                   { "leftTime", qint64(5000000000) },
                                   { "level", 0 },
                                   { "pcRainIcon", "r.png" },
                                   { "animation", "rain01" },
                                   { "currentRainH5Url", "activity/rain/index.html" } };
    QTest::newRow("activity corner box") << kRoomRain << rain << false << "activity" << rainRecord << false;
    QTest::newRow("activity corner box in playback") << kRoomRain << rain << true << "activity" << rainRecord << false;
    // Without fields the room id is empty, which differs from 880001, so the push is dropped like
    // that of any other room.
    QTest::newRow("activity corner box, empty push: another room")
        << kRoomRain << QVariantMap {} << false << "" << QVariantMap {} << false;
    QTest::newRow("activity corner box of another room")
        << kRoomRain << merged(rain, { { "roomId", "880002" } }) << false << "" << QVariantMap {} << false;

    const QVariantMap corner { { "roomId", kRoom }, { "hongBaoNum", 2 }, { "level", 4 }, { "leftTime", qint64(9000) } };
    QTest::newRow("candy corner box") << kCorner << corner << false << "candy"
                                      << QVariantMap { { "roomId", kRoom },
                                                       { "boxNum", 2 },
                                                       { "level", 4 },
                                                       { "leftTime", qint64(9000) },
                                                       { "pcRainIcon", "" } }
                                      << false;
    // Here the two kinds differ: playback drops the candy corner, while the activity corner above
    // is still announced.
    QTest::newRow("candy corner box in playback") << kCorner << corner << true << "" << QVariantMap {} << false;
    QTest::newRow("candy corner box of another room")
        << kCorner << merged(corner, { { "roomId", "880002" } }) << false << "" << QVariantMap {} << false;

    // The icon holds the three characters that would break a query if they were added unescaped;
    // see pageFields().
    const QVariantMap start {
        { "roomId", kRoom }, { "rainId", "R1" }, { "h5Url", "activity/rain/index.html" }, { "rainIcon", "a&b=c#d" }
    };
    // W and H stand for the size of the camera container, which is known only when the row runs;
    // pushes() fills them in.
    QTest::newRow("activity rain start")
        << kRainStart << start << false << "start"
        << QVariantMap { { "path", "/h5/activity/rain/index.html" },
                         { "items", "activityId=R1|rainIcon=a&b=c#d|clientWidth=W|clientHeight=H" } }
        << false;
    QTest::newRow("activity rain start in playback")
        << kRainStart << start << true << "start"
        << QVariantMap { { "items", "activityId=R1|rainIcon=a&b=c#d|clientWidth=W|clientHeight=H" } } << false;
    QTest::newRow("activity rain start: the query kept, the items appended")
        << kRainStart << merged(start, { { "h5Url", "activity/rain/index.html?from=push&x=1" } }) << false << "start"
        << QVariantMap { { "path", "/h5/activity/rain/index.html" },
                         { "items", "from=push|x=1|activityId=R1|rainIcon=a&b=c#d|clientWidth=W|clientHeight=H" } }
        << false;
    QTest::newRow("activity rain start of another room")
        << kRainStart << merged(start, { { "roomId", "880002" } }) << false << "" << QVariantMap {} << false;
    // Resolved against the server, "@host" and ".host" stay paths of its folder.
    for (const char* inside : { "@other.host/", ".other.host/" }) {
        // Simply glued to a bare host name, "@other.host/" would turn the server into a user name
        // and ".other.host/" would lengthen its host name, and both would lead elsewhere. The
        // expected path /h5/@other.host/ together with the origin check shows that neither
        // happens.
        QTest::newRow(qPrintable(QStringLiteral("activity rain start at %1: on the H5 server").arg(inside)))
            << kRainStart << merged(start, { { "h5Url", inside } }) << false << "start"
            << QVariantMap { { "path", QStringLiteral("/h5/%1").arg(inside) } } << false;
    }
    // Four ways of leaving the H5 folder: a full address, a step up from /h5/ to /outside.html on
    // the same host, an address that keeps only the scheme, and one with a user name. None may
    // open a page.
    for (const char* away : { "http://other.host/h5/activity/rain/index.html", "../outside.html",
                              "//other.host/h5/x.html", "http://user@other.host/h5/x.html" }) {
        QTest::newRow(qPrintable(QStringLiteral("activity rain start at %1: not opened").arg(away)))
            << kRainStart << merged(start, { { "h5Url", away } }) << false << "" << QVariantMap {} << false;
    }

    // The page gets hongbaoId as activityId and level as CandyLv, after the push's own t=2.
    const QVariantMap candy {
        { "roomId", kRoom }, { "hongbaoId", "H1" }, { "h5Url", "activity/rain/index.html?t=2" }, { "level", 4 }
    };
    QTest::newRow("candy rain start") << kCandyStart << candy << false << "start"
                                      << QVariantMap { { "path", "/h5/activity/rain/index.html" },
                                                       { "items",
                                                         "t=2|activityId=H1|CandyLv=4|clientWidth=W|clientHeight=H" } }
                                      << false;
    QVariantMap noLevel = candy;
    noLevel.remove("level");
    QTest::newRow("candy rain start without a level: 0")
        << kCandyStart << noLevel << false << "start"
        << QVariantMap { { "items", "t=2|activityId=H1|CandyLv=0|clientWidth=W|clientHeight=H" } } << false;
    QTest::newRow("candy rain start in playback") << kCandyStart << candy << true << "" << QVariantMap {} << false;
    QTest::newRow("candy rain start of another room")
        << kCandyStart << merged(candy, { { "roomId", "880002" } }) << false << "" << QVariantMap {} << false;
    QTest::newRow("candy rain start at @other.host/: on the H5 server")
        << kCandyStart << merged(candy, { { "h5Url", "@other.host/" } }) << false << "start"
        << QVariantMap { { "path", "/h5/@other.host/" } } << false;
    QTest::newRow("candy rain start of another origin")
        << kCandyStart << merged(candy, { { "h5Url", "https://other.host/h5/x.html" } }) << false << ""
        << QVariantMap {} << false;
}

// The result pushes: award pages, the miss popup, results and ranks.
void TstRainPushes::resultPushes_data()
{
    pushColumns();
    const QVariantMap award { { "rainId", "R1" },
                              { "hadAward", true },
                              { "failBg", "a150_fail.png" },
                              { "awardedUserH5Url", "activity/rain/award.html?rainId=R1" } };
    QTest::newRow("activity rain award: its page")
        << kRainAward << award << false << "award"
        << QVariantMap { { "page", "H5:activity/rain/award.html?rainId=R1" }, { "centre", true } } << true;
    // The page address decides here, not hadAward: as long as there is one, the page opens even
    // for a miss.
    QTest::newRow("activity rain award missed with a page: the page")
        << kRainAward << merged(award, { { "hadAward", false } }) << false << "award"
        << QVariantMap { { "page", "H5:activity/rain/award.html?rainId=R1" } } << true;
    QTest::newRow("activity rain award in playback: still the page")
        << kRainAward << award << true << "award" << QVariantMap { { "page", "H5:activity/rain/award.html?rainId=R1" } }
        << true;
    // The popup needs both, no award and no page address. failBg names its picture.
    QTest::newRow("activity rain missed: the miss popup")
        << kRainAward << merged(award, { { "hadAward", false }, { "awardedUserH5Url", "" } }) << false << "miss"
        << QVariantMap { { "skin", "a150_fail.png" } } << true;
    for (const char* inside : { "@other.host/", ".other.host/" }) {
        QTest::newRow(qPrintable(QStringLiteral("activity rain award at %1: on the H5 server").arg(inside)))
            << kRainAward << merged(award, { { "awardedUserH5Url", inside } }) << false << "award"
            << QVariantMap { { "page", QStringLiteral("H5:%1").arg(inside) } } << true;
    }
    // The page is refused, but the push counts as handled: the anchor's follow state is still
    // asked, so follow stays true.
    for (const char* away : { "http://other.host/h5/activity/rain/award.html", "//other.host/h5/x.html" }) {
        QTest::newRow(qPrintable(QStringLiteral("activity rain award at %1: not opened").arg(away)))
            << kRainAward << merged(award, { { "awardedUserH5Url", away } }) << false << "" << QVariantMap {} << true;
    }

    const QVariantMap won { { "hongbaoId", "H1" }, { "hadAward", true } };
    QTest::newRow("candy rain won: its result asked")
        << kCandyAward << won << false << "result" << QVariantMap { { "hongbaoId", "H1" } } << false;
    // hadAward is left out of the push and reads as false, which makes this the missed case.
    QTest::newRow("candy rain missed: popup 3")
        << kCandyAward << QVariantMap { { "hongbaoId", "H1" } } << false << "textResult" << QVariantMap {} << false;
    QTest::newRow("candy rain award in playback") << kCandyAward << won << true << "" << QVariantMap {} << false;

    const QVariantMap open { { "hongbaoId", "H1" }, { "activityId", "A7" }, { "periodIndex", 3 } };
    QTest::newRow("candy rain open result")
        << kCandyOpen << open << false << "line"
        << QVariantMap { { "type", 18 }, { "activityId", "A7" }, { "periodIndex", 3 }, { "hongbaoId", "H1" } } << false;
    // Missing fields still appear in the line, as an empty text and 0.
    QTest::newRow("candy rain open result, defaults")
        << kCandyOpen << QVariantMap { { "hongbaoId", "H1" } } << false << "line"
        << QVariantMap { { "type", 18 }, { "activityId", "" }, { "periodIndex", 0 }, { "hongbaoId", "H1" } } << false;
    QTest::newRow("candy rain open result without a hongbao id")
        << kCandyOpen << merged(open, { { "hongbaoId", "" } }) << false << "" << QVariantMap {} << false;
    QTest::newRow("candy rain open result in playback") << kCandyOpen << open << true << "" << QVariantMap {} << false;
    QTest::newRow("envelope rain result") << kAnnualResult << QVariantMap { { "rainId", "R9" } } << true << "line"
                                          << QVariantMap { { "type", 19 }, { "activityId", "R9" } } << false;

    // The message contains markup on purpose. The chat is a web page, so the line must carry it
    // escaped: "<b>" becomes "&lt;b&gt;" and "&" becomes "&amp;", each escaped once.
    const QVariantMap publish { { "rainId", "R1" },
                                { "message", "<b>甲</b>&抢到了" },
                                { "awardedRankH5Url", "activity/rain/rank.html?rainId=R1" } };
    QTest::newRow("activity rain published, markup as text")
        << kRainPublish << publish << false << "line"
        << QVariantMap { { "type", 26 },
                         { "rainId", "R1" },
                         { "rainMessage", "&lt;b&gt;甲&lt;/b&gt;&amp;抢到了" },
                         { "awardedRankH5Url", "H5:activity/rain/rank.html?rainId=R1" },
                         { "half", true } }
        << true;
    QTest::newRow("activity rain published without a rank page")
        << kRainPublish << merged(publish, { { "awardedRankH5Url", "" } }) << true << "line"
        << QVariantMap { { "type", 26 }, { "awardedRankH5Url", "" }, { "half", true } } << true;
    for (const char* inside : { "@other.host/", ".other.host/" }) {
        QTest::newRow(
            qPrintable(QStringLiteral("activity rain published, rank page at %1 on the H5 server").arg(inside)))
            << kRainPublish << merged(publish, { { "awardedRankH5Url", inside } }) << false << "line"
            << QVariantMap { { "type", 26 }, { "awardedRankH5Url", QStringLiteral("H5:%1").arg(inside) } } << true;
    }
    // Unlike a start push, a refused address does not suppress the push: the line goes out with
    // its message and an empty rank address.
    for (const char* away : { "https://other.host/h5/activity/rain/rank.html", "//other.host/h5/rank.html" }) {
        QTest::newRow(qPrintable(QStringLiteral("activity rain published, rank page at %1 left out").arg(away)))
            << kRainPublish << merged(publish, { { "awardedRankH5Url", away } }) << false << "line"
            << QVariantMap { { "type", 26 }, { "rainId", "R1" }, { "awardedRankH5Url", "" } } << true;
    }

    QTest::newRow("envelope box") << kEnvelopeBox
                                  << QVariantMap { { "num", 2 }, { "redPacketId", "P1" }, { "endTime", 30 } } << true
                                  << "envelopeBox" << QVariantMap { { "num", 2 }, { "id", "P1" }, { "seconds", 30 } }
                                  << false;
    QTest::newRow("annual box") << kAnnualRain
                                << QVariantMap { { "num", 3 }, { "rainId", "AR1" }, { "type", 2 }, { "countdown", 45 } }
                                << true << "annualBox"
                                << QVariantMap { { "num", 3 }, { "id", "AR1" }, { "type", 2 }, { "countdown", 45 } }
                                << false;
    const QVariantList users { QVariantMap { { "userId", "10003" }, { "nickname", "<b>x</b>" }, { "num", 1 } },
                               QVariantMap { { "userId", "10010" }, { "num", 2 } } };
    // The award page asks for the room's user, whose id is the anchor's: the
    // query is sent at once but may reach the server after the check, so it
    // is waited for rather than left out.
    QTest::newRow("annual award") << kAnnualNotice << QVariantMap { { "noticeType", 1 },    { "type", 2 },
                                                                    { "num", 3 },           { "rainType", 1 },
                                                                    { "thanking", "谢谢" }, { "resultList", users } }
                                  << true << "annualAward"
                                  << QVariantMap { { "noticeType", 1 }, { "num", 3 },        { "rainType", 1 },
                                                   { "winners", 2 },    { "missed", false }, { "thanking", "谢谢" } }
                                  << true;
    // The same two users as above, yet the missed page: with noticeType 2 the list does not matter
    // for the choice, though its winners are still counted.
    QTest::newRow("annual award missed") << kAnnualNotice
                                         << QVariantMap { { "noticeType", 2 }, { "resultList", users } } << false
                                         << "annualAward"
                                         << QVariantMap { { "noticeType", 2 }, { "winners", 2 }, { "missed", true } }
                                         << false;
    // The other way to the missed page: noticeType 1 with an empty list.
    QTest::newRow("annual award naming nobody")
        << kAnnualNotice << QVariantMap { { "noticeType", 1 } } << false << "annualAward"
        << QVariantMap { { "winners", 0 }, { "missed", true } } << false;
}

void TstRainPushes::resultPushes()
{
    // QFETCH reads the row that is running now, so the shared body picks up the rows of
    // resultPushes_data() by itself.
    pushes();
}

void TstRainPushes::pushes()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(bool, playback);
    QFETCH(QString, outcome);
    QFETCH(QVariantMap, expected);
    QFETCH(bool, follow);
    VLiveMgr::getInstance()->playback = playback;
    QList<QVariantMap> opened;
    // Records each award page the window asks for. The list lives only as long as this function,
    // so cleanup() removes the hook.
    VLiveMgr::getInstance()->setActivityPageHook([&opened](const QString& url, bool centre) {
        opened << QVariantMap { { "page", url }, { "centre", centre } };
    });
    VRoomActivities& part = panel()->roomActivities();
    const QPointer<vActivityWeb> pageBefore = part.activityWeb();
    const QPointer<vAnnualBoxAward> awardBefore = part.annualBoxAward();
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    QSignalSpy activity(hub, &vSignalsMgr::sigRequestActivityRainInfoUpdate);
    QSignalSpy candy(hub, &vSignalsMgr::sigRequestHongBaoRainInfoUpdate);
    QSignalSpy starts(vActivityWebResultManager::getInstance(), &vActivityWebResultManager::sigOpenActivityWeb);
    // The row's own requests only.
    server().clearRequests();
    // Counted after the list was cleared, so that queries of earlier rows cannot stand in for the
    // one this row expects.
    const int follows = anchorFollowQueries();
    const int from = m_chat->size();
    QWidget* textResult = vActivityWebResultManager::getInstance()->textResultWidget();
    // A popup left visible would look like this row's "textResult", since that check asks only
    // whether it is visible.
    textResult->hide();
    send(push, fields);
    QVERIFY(settled());
    QString why;

    // Each effect is checked in both directions: the row's own outcome must occur exactly once,
    // and the others must not occur at all. A row with outcome "" thus proves that nothing
    // happened on any of these paths.
    QCOMPARE(activity.size(), outcome == "activity" ? 1 : 0);
    if (outcome == "activity")
        QVERIFY2(holds(rainFields(activity.first().first().value<ActivityInfo>()), expected, &why), qPrintable(why));
    QCOMPARE(candy.size(), outcome == "candy" ? 1 : 0);
    if (outcome == "candy")
        QVERIFY2(holds(rainFields(candy.first().first().value<ActivityInfo>()), expected, &why), qPrintable(why));

    QCOMPARE(starts.size(), outcome == "start" ? 1 : 0);
    if (outcome == "start") {
        const QSize camera = panel()->findChild<QWidget*>(QStringLiteral("widget_cameraContainer"))->size();
        if (expected.contains("items")) {
            QString items = expected.value("items").toString();
            // The replacement includes the signs around the letter, and the next one is tied to
            // the end, so a W or H inside another value is left alone. With a container of 960 by
            // 540 the items end in clientWidth=960|clientHeight=540.
            items.replace("=W|", QStringLiteral("=%1|").arg(camera.width()));
            items.replace(QRegularExpression("=H$"), QStringLiteral("=%1").arg(camera.height()));
            expected.insert("items", items);
        }
        // Added for each start row, so that rows naming only a path or only items still prove
        // which server the page comes from.
        expected.insert("origin", QUrl(h5Server()).adjusted(QUrl::RemovePath).toString());
        const QString page = starts.first().first().toString();
        QVERIFY2(holds(pageFields(page), expected, &why), qPrintable(why));
        // The window opens it in an activity page of its own.
        QTRY_VERIFY_WITH_TIMEOUT(madeSince(part.activityWeb(), pageBefore), kWaitMs);
    }

    QCOMPARE(opened.size(), outcome == "award" ? 1 : 0);
    if (outcome == "award")
        QVERIFY2(holds(opened.first(), expected, &why), qPrintable(why));

    vActivityRainMissWidget* miss = vActivityWebResultManager::getInstance()->rainMissWidget();
    // The widget may not have been made yet; a null pointer counts as not visible.
    QCOMPARE(miss && miss->isVisible(), outcome == "miss");
    if (outcome == "miss")
        QVERIFY2(miss->skinUrl().endsWith(expected.value("skin").toString()), qPrintable(miss->skinUrl()));

    // A function and not a stored list, because the waiting comparison below must ask the server
    // anew on each try.
    const auto resultsAsked
        = [this] { return server().requests(QStringLiteral("HongBaoRainCmd.getHongBaoRainResultInfo")); };
    if (outcome == "result") {
        // Waited for, as the chat sentinel only proves that the push was handled, not that the
        // request it caused has reached the server.
        QTRY_COMPARE_WITH_TIMEOUT(resultsAsked().size(), 1, kWaitMs);
        QCOMPARE(resultsAsked().last().message->stringValue(QStringLiteral("hongbaoId")),
                 expected.value("hongbaoId").toString());
    } else {
        QVERIFY(resultsAsked().isEmpty());
    }
    QCOMPARE(textResult->isVisible(), outcome == "textResult");

    QList<QJsonObject> lines;
    // Reads from the size noted before the push up to the sentinel, which is left out. With one
    // line at index from and the sentinel at from + 1, the list has one entry.
    for (int i = from; i < m_chat->size() && !isSentinel(lineOf(m_chat->at(i))); ++i)
        lines << lineOf(m_chat->at(i));
    QCOMPARE(lines.size(), outcome == "line" ? 1 : 0);
    if (outcome == "line")
        QVERIFY2(holds(lines.first().toVariantMap(), expected, &why), qPrintable(why));

    auto* envelope = panel()->findChild<vBonusBox*>();
    auto* annual = panel()->findChild<vAnnualBox*>();
    if (outcome == "envelopeBox") {
        QVERIFY2(holds({ { "num", envelope->bonusNum() },
                         { "id", envelope->redPacketId() },
                         { "seconds", envelope->secondsLeft() } },
                       expected, &why),
                 qPrintable(why));
    } else {
        // Holds only because resetRoomWidgets() emptied the box after the previous row.
        QCOMPARE(envelope->redPacketId(), QString());
    }
    if (outcome == "annualBox") {
        QVERIFY2(holds({ { "num", annual->boxNum() },
                         { "id", annual->rainId() },
                         { "type", annual->rainType() },
                         { "countdown", annual->countdown() } },
                       expected, &why),
                 qPrintable(why));
    } else {
        QCOMPARE(annual->rainId(), QString());
    }
    // Compared with the popup from before the push, since an earlier row's popup is only hidden
    // and may still be the current one.
    vAnnualBoxAward* popup = madeSince(part.annualBoxAward(), awardBefore);
    QCOMPARE(bool(popup), outcome == "annualAward");
    if (popup) {
        QVERIFY(popup->isVisible());
        QVERIFY2(holds({ { "noticeType", popup->noticeType() },
                         { "num", popup->ticketNum() },
                         { "rainType", popup->rainType() },
                         { "winners", popup->winnerCount() },
                         { "missed", popup->missedPage() },
                         { "thanking", popup->thanking() } },
                       expected, &why),
                 qPrintable(why));
    }

    if (follow) {
        // At least one more query is enough, and it may arrive after the sentinel's line, so this
        // waits. The other branch compares the count as it stands.
        QTRY_VERIFY_WITH_TIMEOUT(anchorFollowQueries() > follows, kWaitMs);
    } else {
        QCOMPARE(anchorFollowQueries(), follows);
    }
}

void TstRainPushes::envelopeNotice_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("shown"); // "" none
    QTest::newRow("skin 1") << "1"
                            << "vBonusResult";
    QTest::newRow("skin 2") << "2"
                            << "vBonusResultTigger";
    QTest::newRow("skin 3: nothing") << "3"
                                     << "";
}

// The built result popup behind the push: public configuration 386 picks the skin.
void TstRainPushes::envelopeNotice()
{
    QFETCH(QString, skin);
    QFETCH(QString, shown);
    VRoomActivities& part = panel()->roomActivities();
    const QPointer<vBonusResult> resultBefore = part.bonusResult();
    const QPointer<vBonusResultTigger> tiggerBefore = part.bonusResultTigger();
    // Loaded before the notice is sent, because the skin must be in place when the window handles
    // the notice and picks its popup.
    loadSkin(skin);
    send(kEnvelopeNotice, { { "type", 1 }, { "sender", "<b>甲</b>" }, { "totalNum", 2 }, { "totalValue", 10 } });
    QVERIFY(settled());
    vBonusResult* result = madeSince(part.bonusResult(), resultBefore);
    vBonusResultTigger* tigger = madeSince(part.bonusResultTigger(), tiggerBefore);
    // Both popups are checked in each row, so skin 1 must not bring up the second kind as well,
    // and skin 3 must bring up neither.
    QCOMPARE(bool(result), shown == "vBonusResult");
    QCOMPARE(bool(tigger), shown == "vBonusResultTigger");
    // The popup's record keeps the sender exactly as it was sent; the markup is not escaped at
    // this stage as it is in a chat line.
    if (result)
        QCOMPARE(result->notice().sender, QStringLiteral("<b>甲</b>"));
    if (tigger)
        QCOMPARE(tigger->notice().totalNum, 2);
}

// A notice that comes while the shown popup's own button signal runs
// replaces it; the old popup lives on to the end of its call and goes
// from the event loop.
void TstRainPushes::awardPopupReplacedInItsOwnSignal()
{
    const QPointer<vAnnualBoxAward> before = panel()->roomActivities().annualBoxAward();
    send(kAnnualNotice,
         { { "noticeType", 1 },
           { "num", 1 },
           { "resultList", QVariantList { QVariantMap { { "userId", "10003" } } } } });
    QTRY_VERIFY_WITH_TIMEOUT(madeSince(panel()->roomActivities().annualBoxAward(), before), kWaitMs);
    QPointer<vAnnualBoxAward> first = panel()->roomActivities().annualBoxAward();
    QPointer<QPushButton> button = first->sendButton();
    // Built by hand and given straight to the handler below: sent through the server, it would
    // arrive from the event loop and not in the middle of the button's signal.
    VProtoMsgPtr next = VProtoBufMessage::createByTypeName(kAnnualNotice);
    // Type 2 gives the missed page, which later tells the second popup from the first.
    next->setInt32(QStringLiteral("noticeType"), 2);
    bool replacedInside = false;
    // pressed comes before the click is complete, so the popup is replaced between press and
    // release, and the release must still find a living button.
    connect(button.data(), &QPushButton::pressed, this, [&] {
        panel()->roomActivities().onRoomRedPacketRainResultNotice(next);
        // Asks for both at this very moment: the window already has another popup, and the old one
        // still exists. Destroying it inside the handler would make first null and the result
        // false.
        replacedInside = first && panel()->roomActivities().annualBoxAward() != first.data();
    });
    QTest::mouseClick(button.data(), Qt::LeftButton);
    QVERIFY(replacedInside);
    // The old popup's click ran to its end: its thank-you closed it.
    QVERIFY(first);
    QVERIFY(!first->isVisible());
    vAnnualBoxAward* second = panel()->roomActivities().annualBoxAward();
    QVERIFY(second->isVisible());
    QVERIFY(second->missedPage());
    // The wait runs the event loop, where the deferred deletion takes place. The button, and with
    // it the connection to the locals captured above, is gone at the same time.
    QTRY_VERIFY_WITH_TIMEOUT(!first, kWaitMs);
    QVERIFY(!button);
    // The end of the old popup must not clear or change the window's pointer to the new one.
    QCOMPARE(panel()->roomActivities().annualBoxAward(), second);
}

// The envelope result and the annual award stand where they opened over the
// room: a move of the room takes them along, kept inside the screen.
void TstRainPushes::resultPopupsMoveWithTheRoom()
{
    VLivePanel* room = panel();
    // Position and visibility are put back at the end, as the window may be kept for further use.
    const QPoint roomAt = room->pos();
    const bool roomShown = room->isVisible();
    // A known place with room to the left and below, so that the later step of (-40, 30) does not
    // push the window against the screen's edge.
    room->move(200, 60);
    room->show();
    QVERIFY(QTest::qWaitForWindowExposed(room));
    loadSkin(QStringLiteral("1"));
    send(kEnvelopeNotice, { { "type", 1 }, { "sender", "甲" }, { "totalNum", 2 }, { "totalValue", 10 } });
    QVERIFY(settled());
    const QPointer<vAnnualBoxAward> awardBefore = room->roomActivities().annualBoxAward();
    send(kAnnualNotice, { { "noticeType", 1 }, { "num", 1 } });
    QTRY_VERIFY_WITH_TIMEOUT(madeSince(room->roomActivities().annualBoxAward(), awardBefore), kWaitMs);
    const QList<QWidget*> popups { room->roomActivities().bonusResult(), room->roomActivities().annualBoxAward() };
    QVERIFY(popups.first() && popups.last());
    // The envelope result opens where the window system puts it: here over
    // the room, as a user may drag it.
    popups.first()->move(room->pos() + QPoint(300, 200));
    QList<QPoint> opened;
    for (QWidget* popup : popups) {
        QVERIFY(popup->isVisible());
        // Waited for, because the window system may apply a move late. The positions noted next
        // are useful only once the popups have settled over the room.
        QTRY_VERIFY_WITH_TIMEOUT(room->frameGeometry().contains(popup->frameGeometry()), kWaitMs);
        opened << popup->frameGeometry().topLeft();
    }
    const QPoint step(-40, 30);
    room->move(room->pos() + step);
    // Each popup must move by exactly the room's step: one that opened at (500, 260) has to end at
    // (460, 290).
    for (int i = 0; i < popups.size(); ++i)
        QTRY_COMPARE_WITH_TIMEOUT(popups.at(i)->frameGeometry().topLeft(), opened.at(i) + step, kWaitMs);
    const QRect screen = room->screen()->availableGeometry();
    // Leaves about 100 pixels of the room on the screen. The envelope result, 300 pixels from the
    // room's left edge, would land some 200 pixels beyond the screen if it merely followed, so
    // this shows that it is held back.
    room->move(screen.right() - 100, room->y());
    for (QWidget* popup : popups)
        QTRY_VERIFY_WITH_TIMEOUT(screen.contains(popup->frameGeometry()), kWaitMs);
    for (QWidget* popup : popups)
        popup->close();
    room->move(roomAt);
    room->setVisible(roomShown);
}

CV_WEBENGINE_TEST_MAIN(TstRainPushes)
#include "tst_rainpushes.moc"
