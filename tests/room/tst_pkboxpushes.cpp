// The room window's PK box, prop and prank pushes, sent by the in-process
// local server: each push in, the page line, toast, box state, effect entry
// or standing out; the box's own requests against the server.

#include "AnnualPkInfo.h"
#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "LoginChainFixture.h"
#include "VChatList.h"
#include "VDevAccounts.h"
#include "VDevPkBoxCommands.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VFlashConfigMgr.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"
#include "ViewerPanelKeep.h"
#include "ViewerPanelStart.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VLiveSession.h"
#include "vPKBox.h"
#include "vPKGuardTips.h"
#include "VPkMoveItem.h"
#include "VRoomPk.h"
#include "vSignalsMgr.h"
#include "vWebLobby.h"
#include "WebConnect.h"
#include "WebEngineTestMain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Upper bound for each wait. The Qt wait helpers return as soon as their condition holds, so only
// a failing test spends all of it.
constexpr int kWaitMs = 30000;
const QString kRoom = QStringLiteral("880003");
// Goes into a push sent after the one under test: once it shows up, what was sent before it has
// been handled. Tested data must not contain this text, as it is searched for with contains.
const QString kSentinel = QStringLiteral("哨兵");
const QString kCloak = QStringLiteral("身披勇士斗篷的用户");
const QString kPrank = QStringLiteral("LiveResult.PrankCardBroadcast");
const QString kHeat = QStringLiteral("LiveResult.HeatCardBroadcast");
const QString kPeak = QStringLiteral("LiveResult.ChoosePeakedPkPrankBroadcast");
const QString kPropUse = QStringLiteral("VoiceRoomPkResult.PkPropUseBroadcast");
const QString kPropMessage = QStringLiteral("LiveResult.PkPropMessageBroadcast");
const QString kBoxInfo = QStringLiteral("LiveResult.LivePkBoxInfo");
const QString kBarrier = QStringLiteral("界标");

QString config(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// The first argument of a CppToJs call is JSON text. Text that is no JSON object gives an empty
// object, whose type then reads as 0.
QJsonObject lineOf(const QList<QVariant>& call)
{
    return QJsonDocument::fromJson(call.at(0).toString().toUtf8()).object();
}

// The lines sent before the first one that names the sentinel; false when
// that did not come.
bool linesBefore(const QSignalSpy& sent, QList<QJsonObject>* lines)
{
    // Searches the raw JSON text, so the sentinel is found whichever field holds the nickname:
    // userName for a peak prank, the middle of text for a heat card.
    const auto isSentinel = [](const QList<QVariant>& call) { return call.at(0).toString().contains(kSentinel); };
    const auto seen = [&] {
        for (const QList<QVariant>& call : sent) {
            if (isSentinel(call))
                return true;
        }
        return false;
    };
    // The wait runs the event loop, which lets the pushes arrive meanwhile. On a timeout the
    // caller's list stays as it was.
    if (!QTest::qWaitFor(seen, kWaitMs))
        return false;
    lines->clear();
    for (int i = 0; i < sent.size() && !isSentinel(sent.at(i)); ++i)
        *lines << lineOf(sent.at(i));
    return true;
}

// Values in more replace those of the same key in base. base is a copy, so a row can change one
// field, such as userId to "", without touching the map the other rows share.
QVariantMap merged(QVariantMap base, const QVariantMap& more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// Both arguments must come in already escaped. The two-argument arg fills both places in one pass,
// so a %1 or %2 inside a name would stay as it is.
QString heatText(const QString& name, const QString& room)
{
    return QStringLiteral("忠实铁粉！感谢%1在%2使用了热度卡，热度爆棚！").arg(name, room);
}

QString prankText(const QString& name, const QString& prank)
{
    return QStringLiteral("%1：使用整蛊卡 选择<span style=\"color:##b34040;\">%2<span style=\"color:#FFFFFF;\">项目")
        .arg(name, prank);
}

// One entry of a box list, in the form used both for the "box" field of a kBoxInfo push and for
// the boxes handed to the server by setBoxes.
QVariantMap box(const QString& logId, int countDown, int level)
{
    return {
        { "pkId", "pk1" }, { "boxLogId", logId }, { "roomId", kRoom }, { "countDown", countDown }, { "boxLevel", level }
    };
}

} // namespace

// Runs the pushes against one logged-in viewer window. Logging in and loading the pages is shared:
// init starts a session only when none is up, and cleanup either resets the state a function may
// have changed or ends the session, so that the next init starts anew. A function that changes
// more state needs a matching step in resetSession. The checks mostly send the push under test and
// then a marker push, and look at the state once the marker has come through.
class TstPkBoxPushes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void lines_data();
    void lines();
    void propEffects_data();
    void propEffects();
    void boxPushes_data();
    void boxPushes();
    void openResultShownAsText();
    void boxRequests();
    void boxOpenedByAClick();
    void annualStanding_data();
    void annualStanding();
    void propMessageShownOnce();
    void guardTipsOneLineAGiftId();
    void animationsServed_data();
    void animationsServed();

private:
    // Needs a running session: m_fixture is null before the first startSession.
    VDevServer& server() { return m_fixture->server(); }
    // QVERIFY leaves only this helper. A push that cannot be sent marks the test as failed, but
    // the calling function goes on to its next step.
    void send(const QString& name, const QVariantMap& fields) { QVERIFY(server().sendPush(QString(), name, fields)); }
    vWebLobby* publicChat() const { return publicChatPage(*m_panel); }
    // Looked up by object name at each call; null when the panel has no such child, which
    // startSession checks once for the other functions.
    vWebLobby* webPublic() const { return m_panel->findChild<vWebLobby*>(QStringLiteral("web_public")); }
    VRoomPk& pk() const { return m_panel->roomPk(); }
    static QString viewer() { return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")); }
    // The viewer logged in with a window of its own, its pages ready and its
    // room pushes connected; kept across the functions while they pass.
    void startSession();
    // Also called before the first start and after one that stopped halfway, so any of the members
    // may be null here.
    void endSession();
    // Puts back what the last function changed; false when that failed.
    bool resetSession();
    // Every push sent before has been handled.
    bool pushesHandled();

    // Members are destroyed in reverse order: the spies first, then the panel they watch, then the
    // fixture with the server.
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
    // The spies are made anew by init for each function and data row, so their counts start at 0
    // and hold nothing from the reset before.
    std::unique_ptr<QSignalSpy> m_web;
    std::unique_ptr<QSignalSpy> m_chat;
    std::unique_ptr<QSignalSpy> m_toasts;
    // Set by the last line of startSession. A check that fails earlier leaves it false, and the
    // next init starts over.
    bool m_up = false;
    // The viewer's room on the server right after login, kept because boxOpenedByAClick moves the
    // viewer to another one.
    QString m_freshViewerRoom;
};

void TstPkBoxPushes::init()
{
    // False on the first run, after a failed start, and after a cleanup that ended the session.
    // endSession first clears what a partial start left behind.
    if (!m_up) {
        endSession();
        startSession();
        // A QVERIFY that fails in startSession returns from there only. Without this check the
        // code below would go on with a panel that may be null.
        if (QTest::currentTestFailed())
            return;
    }
    // Set for each function, since boxRequests and annualStanding change the room id and
    // resetSession does not put it back.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    VLiveMgr::getInstance()->currentRoomId = kRoom;
    // Records the lines handed to the window's own page; the next spy does the same for the public
    // chat view. The two lists are separate, so a sentinel has to go to the view under test.
    m_web = std::make_unique<QSignalSpy>(webPublic()->findChild<WebConnect*>(), &WebConnect::CppToJs);
    m_chat = std::make_unique<QSignalSpy>(publicChat()->findChild<WebConnect*>(), &WebConnect::CppToJs);
    m_toasts = std::make_unique<QSignalSpy>(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    QVERIFY(m_web->isValid() && m_chat->isValid() && m_toasts->isValid());
    // Makes the request counts those of this function alone, as where boxOpenedByAClick expects
    // exactly one open request.
    server().clearRequests();
}

void TstPkBoxPushes::cleanup()
{
    // propMessageShownOnce leaves its tips queued, each on show for seconds.
    const bool kept = !QTest::currentTestFailed() && !runningOneOf({ "propMessageShownOnce" }) && resetSession();
    m_web.reset();
    m_chat.reset();
    m_toasts.reset();
    // Ending the session clears m_up, so the next init logs in again instead of working on a state
    // nobody has put back.
    if (!kept)
        endSession();
}

void TstPkBoxPushes::initTestCase()
{
    VLiveMgr::install();
}

void TstPkBoxPushes::cleanupTestCase()
{
    // The last function that passed leaves its session up, so it is taken down here and not left
    // to the destructor of the test object.
    endSession();
}

void TstPkBoxPushes::startSession()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(startViewerPanel(*m_fixture, m_panel, kWaitMs));
    // CV_SOURCE_DIR has to be set in the environment. Without it the path would begin at
    // /config/dataTable/.
    const QString tables = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/");
    QVERIFY(VFlashConfigMgr::getInstance()->loadListTable(tables + QStringLiteral("FlashConfig.json")));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    VLiveMgr::getInstance()->currentRoomId = kRoom;
    QVERIFY(webPublic());
    // Both views have to be ready before the room pushes are connected below, so that a test's
    // first push meets loaded pages.
    QTRY_VERIFY_WITH_TIMEOUT(webPublic()->pageReady() && publicChat()->pageReady(), kWaitMs);
    m_panel->connectRoomPushes();
    // Read before any function has moved the viewer, so it is the value resetSession can return
    // to.
    m_freshViewerRoom = server().accounts().roomOfUser(viewer());
    m_up = true;
}

void TstPkBoxPushes::endSession()
{
    m_up = false;
    // The spies watch objects that belong to the panel, so they go before the panel does.
    m_web.reset();
    m_chat.reset();
    m_toasts.reset();
    // No shared instance is made before the next login sets the client up.
    if (m_fixture)
        VLiveMgr::getInstance()->currentRoomId.clear();
    endViewerPanel(m_fixture, m_panel);
}

// The sentinel of the window's own page comes after every push sent before.
bool TstPkBoxPushes::pushesHandled()
{
    // The count makes the name new within this spy: with 3 lines so far it ends in 3, and its own
    // line raises the count, so a later call gets 4 or more. An old barrier line is thus not taken
    // for the new one.
    const QString barrier = kBarrier + QString::number(m_web->size());
    // A peak prank is used because its line goes to the window's own page, the one m_web records.
    if (!server().sendPush(QString(), kPeak, { { "nickName", barrier } }))
        return false;
    return QTest::qWaitFor(
        [this, barrier] {
            for (const QList<QVariant>& call : *m_web) {
                if (call.at(0).toString().contains(barrier))
                    return true;
            }
            return false;
        },
        kWaitMs);
}

bool TstPkBoxPushes::resetSession()
{
    // An opened box's result and list come by push after the function ended.
    if (!pushesHandled() || !settleCommands(kWaitMs)) {
        // Only a warning: the function's own result stands, and returning false makes cleanup end
        // the session.
        qWarning() << "pushes or commands not settled at cleanup";
        return false;
    }
    vPKBox* pkBox = pk().pkBox();
    // openResultShownAsText waits for the result window to become visible and expects the box
    // hidden. A window left open would end that wait before its push had arrived.
    pkBox->hideBox();
    pkBox->resultWindow()->hide();
    // The badge out of a PK, its standing text no longer a lead.
    AnnualPkInfo tied;
    // The order of the two standings matters: the item has to end on the plain default one, not on
    // the one that says it is in a PK. annualStanding also checks at its start that the PK timer
    // is stopped, so a row must not leave it running for the next.
    tied.isInPK = true;
    pk().pkMoveItem()->setPkInfo(tied);
    pk().pkMoveItem()->setPkInfo(AnnualPkInfo());
    pk().resetPkMoveItem();
    // Effects queued by one function would otherwise still be waiting when the next one runs.
    // findChildren also finds queues deeper in the widget tree.
    for (vFlashManager* queue : m_panel->findChildren<vFlashManager*>())
        queue->clearFlash();
    VDevPkBoxCommands::setFailing(server(), kRoom, false);
    // boxRequests and boxOpenedByAClick both replace the server's list and both begin by expecting
    // the two demo boxes.
    VDevPkBoxCommands::setBoxes(server(), kRoom, VDevPkBoxCommands::demoBoxes(kRoom));
    server().accounts().setUserRoom(viewer(), m_freshViewerRoom);
    return true;
}

// A row's line names just the fields to compare, so later rows can leave out the type that an
// earlier row has checked.
void TstPkBoxPushes::lines_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<bool>("toChat"); // the public chat view, else the window's own page
    QTest::addColumn<QVariantMap>("line"); // empty: no line
    QTest::addColumn<QString>("toast"); // empty: none

    // Type 29 carries the two names in fields of their own, with their markup untouched. Types 32
    // and 1 put them into one HTML text, so in the rows for those the same names have to come out
    // escaped.
    QTest::newRow("peak prank: name and prank as the page's text fields")
        << kPeak << QVariantMap { { "userId", "20001" }, { "nickName", "<b>阿明</b>" }, { "prank", "<i>学猫叫</i>" } }
        << false
        << QVariantMap { { "type", 29 },
                         { "userName", "<b>阿明</b>" },
                         { "userId", "20001" },
                         { "talentName", "<i>学猫叫</i>" } }
        << QString();

    // Holds neither flag, so the last prank row can send it as it is to check what missing flags
    // mean.
    const QVariantMap prank { { "userId", "20001" }, { "nickName", "<b>阿明</b>" }, { "prankName", "<img src=x>" } };
    // In these rows the nickname shows only with both flags sent as false.
    const QVariantMap named { { "isAnonymous", false }, { "isWarriorCloak", false } };
    QTest::newRow("prank card: name and prank escaped")
        << kPrank << merged(prank, named) << false
        << QVariantMap { { "type", 32 }, { "text", prankText("&lt;b&gt;阿明&lt;/b&gt;", "&lt;img src=x&gt;") } }
        << QString();
    QTest::newRow("prank card, anonymous")
        << kPrank << merged(prank, { { "isAnonymous", true }, { "isWarriorCloak", false } }) << false
        << QVariantMap { { "text", prankText("神秘人", "&lt;img src=x&gt;") } } << QString();
    QTest::newRow("prank card, anonymous and cloaked: the cloak wins")
        << kPrank << merged(prank, { { "isAnonymous", true }, { "isWarriorCloak", true } }) << false
        << QVariantMap { { "text", prankText(kCloak, "&lt;img src=x&gt;") } } << QString();
    // A missing flag hides the name: the result is the same as with isWarriorCloak sent as true.
    QTest::newRow("prank card without flags: cloaked")
        << kPrank << prank << false << QVariantMap { { "text", prankText(kCloak, "&lt;img src=x&gt;") } } << QString();

    // value is part of the push, but neither the expected line nor the toast contains it.
    const QVariantMap heat {
        { "userId", "20001" }, { "nickName", "<b>阿明</b>" }, { "roomName", "<a href=x>房</a>" }, { "value", 12.5 }
    };
    QTest::newRow("heat card used: toast and escaped line")
        << kHeat << merged(heat, { { "isWarriorCloak", false }, { "isUse", true } }) << true
        << QVariantMap { { "type", 1 },
                         { "text", heatText("&lt;b&gt;阿明&lt;/b&gt;", "&lt;a href=x&gt;房&lt;/a&gt;") } }
        << QStringLiteral("热度卡使用成功！");
    QTest::newRow("heat card without isUse counts as used, without the cloak flag cloaked")
        << kHeat << heat << true << QVariantMap { { "text", heatText(kCloak, "&lt;a href=x&gt;房&lt;/a&gt;") } }
        << QStringLiteral("热度卡使用成功！");
    QTest::newRow("heat card expired: only the toast")
        << kHeat << merged(heat, { { "isWarriorCloak", false }, { "isUse", false } }) << true << QVariantMap()
        << QStringLiteral("热度卡已过期！");
    // The same as the expired row but for the empty userId, and the outcome turns round: that row
    // gives a toast and no line, this one the line and no toast.
    QTest::newRow("heat card without a user: no toast, still the line")
        << kHeat << merged(heat, { { "userId", "" }, { "isWarriorCloak", false }, { "isUse", false } }) << true
        << QVariantMap { { "text", heatText("&lt;b&gt;阿明&lt;/b&gt;", "&lt;a href=x&gt;房&lt;/a&gt;") } } << QString();
}

void TstPkBoxPushes::lines()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(bool, toChat);
    QFETCH(QVariantMap, line);
    QFETCH(QString, toast);
    // The heat card sentinel below has to send isWarriorCloak as false, or the cloak text would
    // replace the nickname and the sentinel would not be found. It has no userId, so by the row
    // "without a user" it adds no toast to those compared at the end.
    send(push, fields);
    // The sentinel's line follows on the same view.
    if (toChat)
        send(kHeat, { { "nickName", kSentinel }, { "isWarriorCloak", false } });
    else
        send(kPeak, { { "nickName", kSentinel } });
    QList<QJsonObject> lines;
    QVERIFY(linesBefore(toChat ? *m_chat : *m_web, &lines));
    QList<QJsonObject> ours;
    // The views may get other lines as well, so only the three types these pushes produce are
    // kept: 1 for heat cards, 29 for peak pranks and 32 for prank cards.
    for (const QJsonObject& shown : lines) {
        const int type = shown.value(QStringLiteral("type")).toInt();
        if (type == 1 || type == 29 || type == 32)
            ours << shown;
    }
    if (line.isEmpty()) {
        QVERIFY2(ours.isEmpty(), qPrintable(QJsonDocument(ours.value(0)).toJson()));
    } else {
        // Exactly one, so a push handled twice fails here too.
        QCOMPARE(ours.size(), 1);
        for (auto it = line.cbegin(); it != line.cend(); ++it)
            QCOMPARE(ours.first().value(it.key()).toVariant(), it.value());
    }
    QStringList toasts;
    for (const QList<QVariant>& call : *m_toasts)
        toasts << call.at(0).toString();
    // Compares the whole list, so an extra toast fails as much as a missing one. The toasts can be
    // read now because the sentinel's line has already come.
    QCOMPARE(toasts, toast.isEmpty() ? QStringList() : QStringList { toast });
}

void TstPkBoxPushes::propEffects_data()
{
    QTest::addColumn<QString>("propId");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("effect"); // empty: none
    QTest::newRow("blood 10") << "pkProp_blood_60_10" << kRoom << "jcdjlwdx10";
    QTest::newRow("blood 20") << "pkProp_blood_60_20" << kRoom << "jcdjlwdx20";
    // The room id decides only about the log line; the effect is queued for a foreign room too.
    QTest::newRow("another room: logged, still played") << "pkProp_guard_0_0"
                                                        << "880001"
                                                        << "pkdjshfdx";
    QTest::newRow("unknown prop: nothing") << "pkProp_other" << kRoom << "";
}

// An effect may play and leave the queue at once: the queue's log line tells
// what was queued.
void TstPkBoxPushes::propEffects()
{
    QFETCH(QString, propId);
    QFETCH(QString, roomId);
    QFETCH(QString, effect);
    // Created before the first push, as its text is all that queued below has to read.
    CvLogCapture log;
    send(kPropUse, { { "roomId", roomId }, { "propId", propId }, { "propName", "道具" } });
    // The next prop's effect comes after it.
    send(kPropUse, { { "roomId", kRoom }, { "propId", "pkProp_guard_0_0" }, { "propName", kSentinel } });
    // Reads the log anew at each call, so the wait below sees lines added since its last try.
    const auto queued = [&log] {
        QStringList lines;
        for (const QString& line : log.joined().split(QLatin1Char('\n'))) {
            if (line.contains(QStringLiteral("添加flash:")))
                lines << line;
        }
        return lines;
    };
    // A known prop and the guard prop sent after it make two entries; an unknown prop adds none,
    // which leaves the guard's one.
    QTRY_COMPARE_WITH_TIMEOUT(queued().size(), effect.isEmpty() ? 1 : 2, kWaitMs);
    const QString first = queued().first();
    // For the unknown prop the first entry has to be the guard's own effect. Had the unknown prop
    // queued something, that would stand first and the name would not match.
    const QString name = effect.isEmpty() ? QStringLiteral("pkdjshfdx") : effect;
    // The quotes tie the match to the effect's name field; without them the zip name in the
    // address would match as well.
    QVERIFY2(first.contains(QLatin1Char('"') + name + QLatin1Char('"')), qPrintable(first));
    const QString url = config("ImageResServer") + QStringLiteral("app/flash/%1.zip").arg(name);
    QVERIFY2(first.contains(url), qPrintable(first));
    // The second push names kRoom, so this message can only come from the first one.
    QCOMPARE(log.joined().contains(QStringLiteral("非本房间pk守护符特效")), roomId != kRoom);
}

void TstPkBoxPushes::boxPushes_data()
{
    QTest::addColumn<QVariantList>("boxes");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("badgeShown");
    QTest::addColumn<int>("countDown");
    // The countdowns differ, 40 and 90, so the result tells which box the icon counts for.
    QTest::newRow("two boxes: badge, the first one's countdown")
        << QVariantList { box("b1", 40, 1), box("b2", 90, 2) } << true << true << 40;
    QTest::newRow("one box: no badge") << QVariantList { box("b1", 25, 3) } << true << false << 25;
    QTest::newRow("no box: hidden") << QVariantList() << false << false << 0;
}

void TstPkBoxPushes::boxPushes()
{
    QFETCH(QVariantList, boxes);
    QFETCH(bool, shown);
    QFETCH(bool, badgeShown);
    QFETCH(int, countDown);
    vPKBox* pkBox = pk().pkBox();
    // A box shown first, so that the push's list replaces it.
    send(kBoxInfo, { { "box", QVariantList { box("b0", 600, 1) } } });
    // The box has to be on show before the row's push, or the "no box" row would find it hidden
    // without the push having done anything.
    QTRY_COMPARE_WITH_TIMEOUT(pkBox->boxes().size(), 1, kWaitMs);
    send(kBoxInfo, { { "box", boxes } });
    // The size alone would not tell that the new list has come: in the one-box row it is 1 before
    // and after. The id b0 leaves the list only when the push has replaced it.
    QTRY_VERIFY_WITH_TIMEOUT(pkBox->boxes().isEmpty() || pkBox->boxes().first().boxLogId != QLatin1String("b0"),
                             kWaitMs);
    QCOMPARE(pkBox->boxes().size(), boxes.size());
    for (int i = 0; i < boxes.size(); ++i) {
        const QVariantMap expected = boxes.at(i).toMap();
        const PkBoxInfo& got = pkBox->boxes().at(i);
        QCOMPARE(got.boxLogId, expected.value("boxLogId").toString());
        QCOMPARE(got.pkId, expected.value("pkId").toString());
        QCOMPARE(got.roomId, expected.value("roomId").toString());
        QCOMPARE(got.boxLevel, expected.value("boxLevel").toInt());
    }
    // isHidden tells whether the widget itself was hidden, whatever the state of its parents, so
    // the check does not depend on the room window being on screen.
    QCOMPARE(!pkBox->isHidden(), shown);
    // The timer runs just as long as there is a box to count down.
    QCOMPARE(pkBox->countDownTimer().isActive(), shown);
    QCOMPARE(!pkBox->findChild<QLabel*>(QStringLiteral("label_num"))->isHidden(), badgeShown);
    // The countdown may have ticked since.
    QVERIFY2(pkBox->countDown() <= countDown && pkBox->countDown() >= countDown - 5,
             qPrintable(QString::number(pkBox->countDown())));
}

void TstPkBoxPushes::openResultShownAsText()
{
    vPKBox* pkBox = pk().pkBox();
    send(QStringLiteral("LiveResult.LiveOpenPkBoxResult"),
         { { "boxLevel", 2 },
           { "boxName", "<b>勇士宝箱</b>" },
           { "giftId", "1001" },
           { "giftName", "玫瑰" },
           { "nickname", "<i>x</i>" } });
    QTRY_VERIFY_WITH_TIMEOUT(pkBox->resultWindow()->isVisible(), kWaitMs);
    QCOMPARE(pkBox->openResult().boxLevel, 2);
    // The result keeps the nickname as it was sent; escaping is done when openResultText builds
    // the text, as checked below.
    QCOMPARE(pkBox->openResult().nickname, QStringLiteral("<i>x</i>"));
    QCOMPARE(pkBox->openResult().giftId, QStringLiteral("1001"));
    const QString text = pkBox->openResultText();
    QVERIFY2(text.contains(QStringLiteral("&lt;i&gt;x&lt;/i&gt;")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("&lt;b&gt;勇士宝箱&lt;/b&gt;")), qPrintable(text));
    // Finding the escaped form does not rule out a second, raw copy, so that is checked apart.
    QVERIFY(!text.contains(QStringLiteral("<i>")));
    // The icon is not shown by an opening.
    QVERIFY(pkBox->isHidden());
}

// The box asks the server: the demo boxes, a failure's toast, a reply for a
// room no longer shown dropped.
void TstPkBoxPushes::boxRequests()
{
    vPKBox* pkBox = pk().pkBox();
    // The box reports its failures through this signal and not through the sigShowToast that
    // m_toasts records.
    QSignalSpy liveToasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    pkBox->requestBoxInfo(kRoom);
    QTRY_COMPARE_WITH_TIMEOUT(pkBox->boxes().size(), 2, kWaitMs);
    QCOMPARE(pkBox->boxes().first().boxLogId, QStringLiteral("box-880003-1"));
    // The first demo box starts at 30 seconds; up to five may have passed.
    QVERIFY(pkBox->countDown() <= 30 && pkBox->countDown() >= 25);
    QVERIFY(!pkBox->isHidden());

    VDevPkBoxCommands::setFailing(server(), kRoom, true);
    pkBox->requestBoxInfo(kRoom);
    QTRY_COMPARE_WITH_TIMEOUT(liveToasts.size(), 1, kWaitMs);
    QCOMPARE(liveToasts.at(0).at(0).toString(), QStringLiteral("宝箱获取失败"));
    // A failed request leaves the boxes already shown in place.
    QCOMPARE(pkBox->boxes().size(), 2);

    VDevPkBoxCommands::setFailing(server(), kRoom, false);
    // One box instead of two, so a reply wrongly taken over would show as a size of 1 in the last
    // check.
    VDevPkBoxCommands::setBoxes(server(), kRoom, { box("late", 9, 1) });
    pkBox->requestBoxInfo(kRoom);
    // Changed after the request went out and before the event loop runs again, so the reply for
    // kRoom arrives when another room is current.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("880001"));
    // An unknown room's refusal comes after the first reply.
    pkBox->requestBoxInfo(QStringLiteral("880099"));
    QTRY_COMPARE_WITH_TIMEOUT(liveToasts.size(), 2, kWaitMs);
    QCOMPARE(liveToasts.at(1).at(0).toString(), QStringLiteral("房间不存在"));
    // Looked at only after the second toast: by then the late reply has come, and the two earlier
    // boxes are still there.
    QCOMPARE(pkBox->boxes().size(), 2);
    QVERIFY(!server().requests(QStringLiteral("LiveRoomCmd.getLivePkBox")).isEmpty());
}

// A left click opens the first box; a box no longer pending gives a toast.
void TstPkBoxPushes::boxOpenedByAClick()
{
    vPKBox* pkBox = pk().pkBox();
    // The server opens boxes of the user's own room only.
    server().accounts().setUserRoom(VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")), kRoom);
    QSignalSpy liveToasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    pkBox->requestBoxInfo(kRoom);
    QTRY_COMPARE_WITH_TIMEOUT(pkBox->boxes().size(), 2, kWaitMs);
    // Sends the release straight to the widget, without a press before it and without the mouse or
    // window focus of the machine taking part.
    const auto release = [pkBox](Qt::MouseButton button) {
        QMouseEvent event(QEvent::MouseButtonRelease, QPointF(10, 10), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(pkBox, &event);
    };
    // The right button goes first. Had it opened a box too, the server would have recorded two
    // requests instead of the one expected below.
    release(Qt::RightButton);
    release(Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(pkBox->boxes().size(), 1, kWaitMs);
    // Box 1 was opened and has left the list, so the second one has moved to the front.
    QCOMPARE(pkBox->boxes().first().boxLogId, QStringLiteral("box-880003-2"));
    const QList<VDevRequest> opened = server().requests(QStringLiteral("LiveRoomCmd.openLivePkBox"));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(requestText(opened.first(), "boxLogId"), QStringLiteral("box-880003-1"));
    QCOMPARE(requestText(opened.first(), "roomId"), kRoom);

    // Empties the server's list while the widget still holds box 2, so the next click asks for a
    // box the server no longer has.
    VDevPkBoxCommands::setBoxes(server(), kRoom, {});
    release(Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(liveToasts.size(), 1, kWaitMs);
    QCOMPARE(liveToasts.at(0).at(0).toString(), QStringLiteral("宝箱已被开启"));
    // The refusal gives the toast but does not take the box out of the widget's list.
    QCOMPARE(pkBox->boxes().size(), 1);
}

void TstPkBoxPushes::annualStanding_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<int>("interval"); // 0: timer stopped
    QTest::addColumn<QString>("memberIcon");
    QTest::addColumn<QString>("targetIcon");
    // The two icons take different ways: "/pk/m.png" is put below the image server's address
    // without its leading slash, while the javascript: address is dropped and leaves an empty
    // icon.
    const QVariantMap inPk { { "isInPK", true },
                             { "memberIcon", "/pk/m.png" },
                             { "targetIcon", "javascript:alert(1)" },
                             { "memberScore", 30000 },
                             { "targetScore", 10000 },
                             { "scoreGap", 20000 },
                             { "jumpUrl", "/pages/annualpk" } };
    QTest::newRow("union PK: every 5 s, icons below the image server")
        << kRoom << merged(inPk, { { "isUnionPK", true } }) << 5000 << "ImageResServer:pk/m.png"
        << "";
    QTest::newRow("PK: every minute") << kRoom << merged(inPk, { { "isUnionPK", false } }) << 60000
                                      << "ImageResServer:pk/m.png"
                                      << "";
    QTest::newRow("not in a PK: timer stays stopped") << kRoom << QVariantMap { { "isInPK", false } } << 0 << ""
                                                      << "";
    // The same fields as in the union row, yet without a room neither the timer nor the item may
    // change.
    QTest::newRow("no room: nothing") << "" << merged(inPk, { { "isUnionPK", true } }) << 0 << ""
                                      << "";
}

void TstPkBoxPushes::annualStanding()
{
    QFETCH(QString, roomId);
    QFETCH(QVariantMap, fields);
    QFETCH(int, interval);
    QFETCH(QString, memberIcon);
    QFETCH(QString, targetIcon);
    // The rows carry a placeholder for the image server's address, which is filled in here from
    // the configuration of the running session.
    memberIcon.replace(QStringLiteral("ImageResServer:"), config("ImageResServer"));
    // Replaces the room id that init has set; it has to happen before the push, which is judged by
    // the current room.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), roomId);
    QTimer* timer = pk().pkMoveTimer();
    VPkMoveItem* item = pk().pkMoveItem();
    QVERIFY(!timer->isActive());
    // A standing no push gives: it stays unless the push sets the item's.
    AnnualPkInfo unset;
    // A marker is needed because a push out of a PK could leave a standing that looks like the
    // default one. No row sends highScoreRate, so the marker goes only when the whole standing is
    // replaced.
    unset.highScoreRate = QStringLiteral("unset");
    item->setPkInfo(unset);
    send(QStringLiteral("ActivityResult.AnnualPKInfos"), fields);
    // The sentinel push comes after it on the same connection.
    send(kPeak, { { "nickName", kSentinel } });
    QList<QJsonObject> lines;
    QVERIFY(linesBefore(*m_web, &lines));
    // With the sentinel's line in, the standing push has been handled, so a stopped timer means it
    // was not started and not that the push is still on its way.
    QCOMPARE(timer->isActive(), interval != 0);
    if (interval)
        QCOMPARE(timer->interval(), interval);
    // Expected in each row with a room, the one out of a PK included: there the standing is
    // replaced although the timer stays stopped.
    QCOMPARE(item->pkInfo().highScoreRate != unset.highScoreRate, !roomId.isEmpty());
    QCOMPARE(item->pkInfo().memberIcon, memberIcon);
    QCOMPARE(item->pkInfo().targetIcon, targetIcon);
    // The lead is 30000 - 10000 = 20000, shown in units of ten thousand with two decimals: 2.00w.
    if (interval)
        QCOMPARE(item->standingText(), QStringLiteral("领先2.00w"));
}

// The push comes by the websocket and by the live manager: its tips once.
void TstPkBoxPushes::propMessageShownOnce()
{
    // Counts the deliveries by way of the live manager, one for each push and not for each entry:
    // three pushes with four entries give 3.
    QSignalSpy passedOn(VLiveMgr::getInstance(), &VLiveMgr::sigLivePkBonusResult);
    const auto entry = [](const QString& giftId) {
        return QVariantMap { { "giftId", giftId }, { "message", "护盾生效" } };
    };
    send(kPropMessage, { { "message", QVariantList { entry("9001"), entry("9002") } } });
    send(kPropMessage, { { "message", QVariantList { entry(kSentinel) } } });
    QTRY_VERIFY_WITH_TIMEOUT(pk().guardTips()->queuedGiftIds().contains(kSentinel), kWaitMs);
    // A second delivery of the pushes before would come before the last one's first.
    const QString last = kSentinel + QStringLiteral("2");
    send(kPropMessage, { { "message", QVariantList { entry(last) } } });
    QTRY_VERIFY_WITH_TIMEOUT(pk().guardTips()->queuedGiftIds().contains(last), kWaitMs);
    // Both ways delivered it; the strip holds each gift id once.
    QTRY_COMPARE_WITH_TIMEOUT(passedOn.count(), 3, kWaitMs);
    // Four ids in the order sent, each once. The id on show still counts as queued, so "9001"
    // stands first while its text is displayed.
    QCOMPARE(pk().guardTips()->queuedGiftIds(), (QStringList { "9001", "9002", kSentinel, last }));
    QCOMPARE(pk().guardTips()->shownText(), QStringLiteral("护盾生效"));
}

// Each line a second, a gift id shown or waiting not again; then hidden.
void TstPkBoxPushes::guardTipsOneLineAGiftId()
{
    vPKGuardTips* tips = pk().guardTips();
    QSignalSpy hidden(tips, &vPKGuardTips::sigPkGuardTipsHide);
    tips->showTips(QStringLiteral("a"), QStringLiteral("<b>一</b>"));
    tips->showTips(QStringLiteral("b"), QStringLiteral("二"));
    // The id alone decides: this line has a new text but is dropped, because "a" is still on show.
    tips->showTips(QStringLiteral("a"), QStringLiteral("again"));
    QCOMPARE(tips->queuedGiftIds(), (QStringList { "a", "b" }));
    QCOMPARE(tips->shownText(), QStringLiteral("<b>一</b>"));
    // With PlainText the label shows the tags of the message as characters instead of taking them
    // as markup.
    QCOMPARE(tips->findChild<QLabel*>(QStringLiteral("label_2"))->textFormat(), Qt::PlainText);
    QVERIFY(!tips->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(tips->shownText(), QStringLiteral("二"), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(tips->isHidden(), kWaitMs);
    // The signal comes once when the queue has run out, not after each of the two lines.
    QCOMPARE(hidden.size(), 1);
    QCOMPARE(hidden.at(0).at(0).toBool(), true);
    QVERIFY(tips->queuedGiftIds().isEmpty());
}

void TstPkBoxPushes::animationsServed_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("prop effect jcdjlwdx10") << "app/flash/jcdjlwdx10.zip" << 200;
    QTest::newRow("prop effect jcdjlwdx20") << "app/flash/jcdjlwdx20.zip" << 200;
    QTest::newRow("prop effect pkdjshfdx") << "app/flash/pkdjshfdx.zip" << 200;
    QTest::newRow("gift animation zip") << "app/logo/giftanimation/ptjz11.zip" << 200;
    // The leading slash follows the slash that ends the server's address, and the request with
    // both still has to find the file.
    QTest::newRow("gift animation, double slash") << "/app/logo/giftanimation/ptjz11.zip" << 200;
    QTest::newRow("gift animation, name not plain") << "app/logo/giftanimation/a%20b.zip" << 404;
}

// The effects' animations: zips of frames from the image server.
void TstPkBoxPushes::animationsServed()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QNetworkAccessManager net;
    // The address is put together by plain joining, so ImageResServer has to end in a slash for
    // the paths without a leading one.
    QNetworkReply* reply = net.get(QNetworkRequest(QUrl(config("ImageResServer") + path)));
    // The reply finishes through the event loop, which does not run before the wait, so the signal
    // cannot be missed.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(kWaitMs));
    // finished is emitted for an error reply as well, so the 404 row gets here like the others.
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    // A zip with entries begins with these four bytes, the signature of a local file header. This
    // tells a real archive from an error page sent with status 200.
    if (status == 200)
        QVERIFY(reply->readAll().startsWith("PK\x03\x04"));
    reply->deleteLater();
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included below it.
CV_WEBENGINE_TEST_MAIN(TstPkBoxPushes)
#include "tst_pkboxpushes.moc"
