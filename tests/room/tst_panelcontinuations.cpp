// The continuations of the room window's members against the local server:
// room base and title, the pretty number, the follow state, the public
// chat's join failure, the angel refresh, the head stamp, the summon line
// and the big-spender figure. Each table row: the server's answer in, the
// window's state or line out.

#include "ActivityCmd.h"
#include "BroGroupCmd.h"
#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "KxServerResponse.h"
#include "LoginChainFixture.h"
#include "PanelHeaderParts.h"
#include "PanelTestScope.h"
#include "PromiseOutcome.h"
#include "vBannerTitleMgr.h"
#include "VChatList.h"
#include "VDevAccounts.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VHeadStampDataMgr.h"
#include "ViewerWindowKeep.h"
#include "VImMgr.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VProtoBufMessage.h"
#include "VRoomActivities.h"
#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "VRoomVisit.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vWebLobby.h"
#include "WebConnect.h"
#include "WebEngineTestMain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// Upper bound in milliseconds for one wait. The waits return as soon as their condition holds, so
// the full 30 seconds pass only when something fails to arrive.
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kRich = QStringLiteral("10010");
const QString kRoom = QStringLiteral("880001");
const QString kUnion = QStringLiteral("7001");

// The stamp label: the window's own plain label over the logo that shows a
// round 60 x 60 picture (the head-frame label scales its contents).
bool stampShown(VLivePanel& panel)
{
    // Only direct children of the panel are looked at, so a picture label nested in another widget
    // cannot match. A label without a picture returns a null pixmap of size 0 x 0 and drops out on
    // the size check.
    for (QLabel* l : panel.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!l->hasScaledContents() && l->pixmap(Qt::ReturnByValue).size() == QSize(60, 60))
            return true;
    }
    return false;
}

void setHeadStamp(const QString& userId, const QString& stampId)
{
    // The entry carries nothing but the stamp id. An empty id is stored the same way and stands
    // for a user without a stamp.
    const VProtoMsgPtr entry = VProtoBufMessage::createByTypeName(QStringLiteral("UserBase.UserEntry"));
    QVERIFY(entry);
    entry->setString(QStringLiteral("headStampId"), stampId);
    VHeadStampDataMgr::getInstance()->readHeadStamp(userId, entry.data());
}

// Settles after every reply to an earlier "RoomCmd.getRoomBase": the server
// answers in order.
bool roomBaseRepliesIn(const QString& roomId)
{
    // Sends one more request of the same command and waits for its reply, whose content is
    // ignored. Call it after the action under test: once it returns true, the reply to the
    // window's own earlier request has arrived too.
    return waitSettled(trackVoid(VLiveMgr::getInstance()->getRoomBase(roomId).then([](const KxServerResponse&) {})));
}

// The lines a page view receives once it is ready.
class PageLines
{
public:
    // Waits for the page before it starts recording, so lines sent earlier are not in the spy.
    // Attach before the action under test, and go on only when this returned true: without a view
    // or a ready page m_spy stays null and ofType() would dereference it.
    bool attach(vWebLobby* view)
    {
        if (!view || !QTest::qWaitFor([view] { return view->pageReady(); }, kWaitMs))
            return false;
        m_spy = std::make_unique<QSignalSpy>(view->findChild<WebConnect*>(), &WebConnect::CppToJs);
        return m_spy->isValid();
    }

    // Rereads the whole recording on each call, so it can be polled inside a QTRY macro. The first
    // signal argument is the JSON text of one line; text that is no JSON object parses to an empty
    // object, whose type reads as 0.
    QList<QJsonObject> ofType(int type) const
    {
        QList<QJsonObject> lines;
        for (const QList<QVariant>& call : *m_spy) {
            const QJsonObject line = QJsonDocument::fromJson(call.at(0).toString().toUtf8()).object();
            if (line.value(QStringLiteral("type")).toInt() == type)
                lines.append(line);
        }
        return lines;
    }

    // One entry for each line of the type. A line without a text field gives an empty string, so
    // the count still equals that of ofType().
    QStringList texts(int type) const
    {
        QStringList texts;
        for (const QJsonObject& line : ofType(type))
            texts.append(line.value(QStringLiteral("text")).toString());
        return texts;
    }

private:
    std::unique_ptr<QSignalSpy> m_spy;
};

// How RoomCmd.getRoomBase is answered. Server leaves the command to the local server, NoMessage
// sends a reply whose message is taken out, and NoName sends a message that lacks the roomName
// field.
enum class RoomBaseAnswer
{
    Server,
    NoMessage,
    NoName
};
} // namespace

// Lets the enum travel through QVariant, which addColumn() and QFETCH rely on. The macro
// specializes a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(RoomBaseAnswer)

class TstPanelContinuations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void roomBase_data();
    void roomBase();
    void roomTitle_data();
    void roomTitle();
    void prettyNumber_data();
    void prettyNumber();
    void followState_data();
    void followState();
    void joinFailureLine_data();
    void joinFailureLine();
    void angelRefresh_data();
    void angelRefresh();
    void stampLogo_data();
    void stampLogo();
    void summonLine_data();
    void summonLine();
    void tyrantFigure_data();
    void tyrantFigure();

private:
    // Logged in (the viewer unless the function names another account) with
    // a window of its own, kept across functions while they pass; settled:
    // what the window asks while it is built is answered first.
    void startSession(const QString& account, const QString& password, bool settled);
    void endSession();
    // Puts back what the last function changed; false when it cannot.
    bool resetSession();
    // Watching the anchor's live room kRoom.
    static void watchRoom();
    VDevServer& server() { return m_fixture->server(); }

    PanelTestScope m_scope;
    // True from just before m_scope.enter() until endSession() has left the scope, so leave() runs
    // once for each enter(), even for one that failed.
    bool m_inScope = false;
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VLivePanel> m_panel;
    // True only after an init() that ran to its end. While it is false the next init() builds a
    // new session and cleanup() does not try to reset the old one.
    bool m_up = false;
    // The account the current session is logged in with. A function that needs the other account
    // cannot take the session over.
    QString m_account;
    // Handlers the functions put on the server. resetSession() restores them on a server that goes
    // on running; endSession() merely forgets them, since that server goes away.
    viewerkeep::ServerOverrides m_overrides;
    // This and the next three fields are the state right after the window was built, read in
    // startSession() and written back by resetSession() between functions.
    viewerkeep::RoomFields m_freshFields;
    viewerkeep::Settings m_freshConfig;
    viewerkeep::HeaderLook m_freshHeader;
    bool m_freshFollowing = false;
    // Groups that were really joined, so that resetSession() can quit them before the next
    // function uses the session.
    QStringList m_joinedGroups;
};

// Runs before each data row, not just once for each function. It takes over the session of the
// last row when that one passed and belongs to the same account, and builds a new one otherwise.
void TstPanelContinuations::init()
{
    // The summon lines are the rich user's; every other function is the viewer's.
    const bool rich = qstrcmp(QTest::currentTestFunction(), "summonLine") == 0;
    const QString account = rich ? kRich : kViewer;
    // It waits for the figure a window asks for while it is built: a new
    // window whose requests are left to it.
    const bool seesConstruction = qstrcmp(QTest::currentTestFunction(), "tyrantFigure") == 0;
    // Must be read before m_up is cleared on the next line. Clearing it early means that a failure
    // further down leaves the session marked as unusable.
    const bool kept = m_up && m_account == account && !seesConstruction;
    m_up = false;
    if (!kept) {
        endSession();
        // The password is left empty for the viewer, because startSession() then uses
        // loginViewer() and ignores it.
        startSession(account, rich ? QStringLiteral("demo5678") : QString(), !seesConstruction);
        // A failed QVERIFY inside startSession() returns from that method only, so the failure has
        // to be asked for here. m_up is still false at this point, and the next init() clears away
        // whatever was half built.
        if (QTest::currentTestFailed())
            return;
    }
    watchRoom();
    // Drops what was recorded while the session was built or reset, so a function counts only
    // requests made from here on.
    server().clearRequests();
    m_up = true;
}

void TstPanelContinuations::cleanup()
{
    // The open-live status changes most of the window: the next function gets a new one.
    const bool statusOpened = qstrcmp(QTest::currentTestFunction(), "angelRefresh") == 0;
    // The order of the checks matters: resetSession() uses the panel and the server, so it is
    // reached only with a complete session and a passed function. If the reset itself fails, the
    // session is ended as well.
    if (!m_up || statusOpened || QTest::currentTestFailed() || !resetSession())
        endSession();
}

void TstPanelContinuations::initTestCase()
{
    VLiveMgr::install();
}

void TstPanelContinuations::cleanupTestCase()
{
    endSession();
}

// The order is fixed: the scope first, then the server, the login, the room state and at last the
// window, which finds the room already set while it is built. Each QVERIFY leaves the method at
// the first failure, so later members may still be null; endSession() copes with that.
void TstPanelContinuations::startSession(const QString& account, const QString& password, bool settled)
{
    // Set before enter() is checked, so that endSession() leaves the scope even when entering it
    // failed.
    m_inScope = true;
    QVERIFY(m_scope.enter());
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(account == kViewer ? m_fixture->loginViewer() : m_fixture->login(account, password));
    m_account = account;
    watchRoom();
    m_panel = std::make_unique<VLivePanel>();
    // Without this wait a late reply could change the window after its fresh state was read below,
    // and a reset would then put back a state the window never settled in.
    if (settled)
        QVERIFY(viewerkeep::clientRequestsSettled(kWaitMs));
    m_freshFields = viewerkeep::RoomFields::read();
    m_freshConfig = viewerkeep::Settings::read({ QStringLiteral("roomId"), QStringLiteral("KxResServer") });
    m_freshHeader = viewerkeep::HeaderLook::read(*m_panel);
    m_freshFollowing = server().accounts().isFollowing(kViewer, kAnchor);
}

// Works from any stage of startSession() and may run twice in a row, as it does when cleanup() has
// already ended the session before cleanupTestCase(). The window goes first, while the server and
// the fixture it talks to still exist; the scope is left last.
void TstPanelContinuations::endSession()
{
    m_up = false;
    m_overrides.forget();
    m_joinedGroups.clear();
    m_panel.reset();
    if (m_fixture)
        m_fixture->stopServer();
    m_fixture.reset();
    if (m_inScope)
        m_scope.leave();
    m_inScope = false;
}

// Undoes in a fixed order: the server's own handlers first, then the wait for open requests, then
// the generation step that cuts off late replies, and only then the saved state. Writing the state
// back earlier would let a late reply overwrite it.
bool TstPanelContinuations::resetSession()
{
    m_overrides.restore(server());
    if (!viewerkeep::clientRequestsSettled(kWaitMs)) {
        qWarning() << "requests still open after the function";
        // cleanup() takes false as the sign to end the session, so the next function starts with a
        // new window instead of one with requests in flight.
        return false;
    }
    // Pictures and replies still on their way land nowhere.
    m_panel->advanceRoomGeneration();
    m_freshHeader.restore();
    m_freshFields.write();
    m_freshConfig.write();
    if (server().accounts().isFollowing(kViewer, kAnchor) != m_freshFollowing)
        server().accounts().setFollowing(kViewer, kAnchor, m_freshFollowing);
    for (const QString& group : qAsConst(m_joinedGroups))
        VImMgr::getInstance().quitGroup(group);
    m_joinedGroups.clear();
    return true;
}

// Touches only the shared managers, no member of this class, so startSession() can call it before
// the window exists. liveRoomId holds the anchor's user id here, while currentRoomId and the
// roomId setting hold the room's number.
void TstPanelContinuations::watchRoom()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomType = 1;
    live->inRoom = true;
    live->liveRoomId = kAnchor;
    live->currentRoomId = kRoom;
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
}

void TstPanelContinuations::roomBase_data()
{
    // An empty logged list marks the row as a success. Otherwise each string must turn up
    // somewhere in the log, in no particular order, and the name must stay "before".
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<RoomBaseAnswer>("answer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("logged");
    const QString kept = QStringLiteral("before");
    QTest::newRow("channel name, sent percent-encoded")
        << "880101" << RoomBaseAnswer::Server << "频道一" << QStringList();
    QTest::newRow("refused: fail1 with code and room")
        << "999999" << RoomBaseAnswer::Server << kept << QStringList { "getRoomBase fail1", "1201", "999999" };
    QTest::newRow("no message: fail2") << "880101" << RoomBaseAnswer::NoMessage << kept
                                       << QStringList { "getRoomBase fail2", "ProtoMessage is null, state = 1",
                                                        "880101" };
    QTest::newRow("no roomName: fail2") << "880101" << RoomBaseAnswer::NoName << kept
                                        << QStringList { "getRoomBase fail2", "getRoomBase no roomName" };
}

// A channel room's header names the channel from its room base; failures
// only reach the log and leave the name.
void TstPanelContinuations::roomBase()
{
    QFETCH(QString, roomId);
    QFETCH(RoomBaseAnswer, answer);
    QFETCH(QString, name);
    QFETCH(QStringList, logged);
    if (answer != RoomBaseAnswer::Server) {
        // The reply carries unionId alone, so it has no roomName, which is all the NoName row
        // needs. For NoMessage the message is then removed as well. In Server rows no handler is
        // set.
        m_overrides.setHandler(server(), QStringLiteral("RoomCmd.getRoomBase"), [answer](const VDevRequest& r) {
            VDevReply reply = replyOf(r, { { QStringLiteral("unionId"), kUnion } });
            reply.withoutMessage = answer == RoomBaseAnswer::NoMessage;
            if (reply.withoutMessage)
                reply.message.reset();
            return reply;
        });
    }
    VLiveMgr* live = VLiveMgr::getInstance();
    // Moves from the room type 1 that watchRoom() set to type 2, the channel case. init() calls
    // watchRoom() again before the next row.
    live->roomType = 2;
    live->currentRoomId = roomId;
    live->currentUnionId = kUnion;
    addHeaderUser(kAnchor, QStringLiteral("主播"), false);
    VLivePanel& panel = *m_panel;
    QLabel* title = panelLabel(panel, "label_liveRoomName");
    // A marker no server answer contains: if it is still there at the end, the window did not
    // touch the title.
    title->setText(QStringLiteral("before"));
    // Created before the call under test, so that the lines of a quick failure are captured too.
    CvLogCapture log;
    panel.sltShowUserInfoEx(kAnchor, false);
    QVERIFY(roomBaseRepliesIn(roomId));
    QTRY_COMPARE_WITH_TIMEOUT(title->text(), name, kWaitMs);
    // A name that came from the server has to be shown literally, so the label must not interpret
    // it as rich text.
    if (logged.isEmpty())
        QCOMPARE(title->textFormat(), Qt::PlainText);
    // A kept name shows at once: wait for the failure's log lines.
    for (const QString& text : logged)
        QTRY_VERIFY2_WITH_TIMEOUT(log.joined().contains(text), qPrintable(text), kWaitMs);
    const QString lines = log.joined();
    if (logged.isEmpty())
        QVERIFY(!lines.contains(QStringLiteral("getRoomBase fail")));
}

void TstPanelContinuations::roomTitle_data()
{
    // Unlike in roomBase(), only the refused request is expected in the log here. Replies without
    // a name or without a message keep the name silently, which the logged column states for each
    // row.
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<RoomBaseAnswer>("answer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("logged");
    QTest::newRow("channel title decoded") << "880101" << RoomBaseAnswer::Server << "频道一" << false;
    QTest::newRow("anchor's room: the anchor's name") << "LP10002" << RoomBaseAnswer::Server << "演示主播" << false;
    QTest::newRow("refused: logged, name kept") << "999999" << RoomBaseAnswer::Server << "before" << true;
    QTest::newRow("no roomName: name kept") << "880101" << RoomBaseAnswer::NoName << "before" << false;
    QTest::newRow("no message: name kept") << "880101" << RoomBaseAnswer::NoMessage << "before" << false;
}

// The title refresh stores the decoded room name in the room cache.
void TstPanelContinuations::roomTitle()
{
    QFETCH(QString, roomId);
    QFETCH(RoomBaseAnswer, answer);
    QFETCH(QString, name);
    QFETCH(bool, logged);
    if (answer != RoomBaseAnswer::Server) {
        m_overrides.setHandler(server(), QStringLiteral("RoomCmd.getRoomBase"), [answer](const VDevRequest& r) {
            VDevReply reply = replyOf(r, {});
            reply.withoutMessage = answer == RoomBaseAnswer::NoMessage;
            if (reply.withoutMessage)
                reply.message.reset();
            return reply;
        });
    }
    VLivePanel& panel = *m_panel;
    // The test holds the cache's own entry for the room, so the name the refresh stores can be
    // read from this pointer afterwards.
    const QSharedPointer<vRoomInfo> room = vRoomInfoManager::getInstance()->getRoomInfo(roomId);
    QVERIFY(room);
    room->setRoomName(QStringLiteral("before"));
    CvLogCapture log;
    panel.visitPart().refreshRoomBase(roomId);
    QVERIFY(roomBaseRepliesIn(roomId));
    // In the rows that keep "before" this passes at once, so it proves something only because
    // roomBaseRepliesIn() has already waited for the replies.
    QTRY_COMPARE_WITH_TIMEOUT(room->getRoomName(), name, kWaitMs);
    if (logged)
        QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("请求房间标题失败")), kWaitMs);
    const QString lines = log.joined();
    // Checked in both directions: the line must be there for the refusal and must be absent in the
    // other rows, such as the one without a roomName.
    QCOMPARE(lines.contains(QStringLiteral("请求房间标题失败")), logged);
    if (logged)
        QVERIFY(lines.contains(QStringLiteral("1201")) && lines.contains(roomId));
}

void TstPanelContinuations::prettyNumber_data()
{
    // The outcome column picks the branch of checks: "picture" for a loaded icon, "square" for one
    // that is gone when it is to be shown, "untouched" for a failed download.
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("iconChanged");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("picture: its width at the label's height") << "/res/union/cute_7001.png" << false << "picture";
    QTest::newRow("file missing after the load: square and empty") << "/res/union/cute_7001.png" << true << "square";
    QTest::newRow("failed load: label untouched") << "test/missing.png" << false << "untouched";
}

// The union's pretty number beside the room id, its icon after the download.
void TstPanelContinuations::prettyNumber()
{
    QFETCH(QString, icon);
    QFETCH(bool, iconChanged);
    QFETCH(QString, outcome);
    // Answers with the row's icon path; number and type are the same in all rows, so the room id
    // label reads "ID:6666" whatever becomes of the icon.
    m_overrides.setHandler(server(), QStringLiteral("UnionCmd.getUnionCuteInfo"), [icon](const VDevRequest& r) {
        return replyOf(r,
                       { { QStringLiteral("cuteNumber"), QStringLiteral("6666") },
                         { QStringLiteral("type"), "2" },
                         { QStringLiteral("icon"), icon } });
    });
    VLiveMgr::getInstance()->currentUnionId = kUnion;
    VLivePanel& panel = *m_panel;
    QLabel* cute = panelLabel(panel, "label_cuteIcon");
    QPixmap marker(8, 8);
    marker.fill(Qt::blue);
    // Width 77 and the blue 8 x 8 picture are markers. A label that was left alone still has both,
    // and either of the other outcomes replaces them.
    cute->setFixedWidth(77);
    cute->setPixmap(marker);
    vRoomInfoManager* rooms = vRoomInfoManager::getInstance();
    // Runs after the window's own connection, which asked for the picture:
    // the union's icon changes while it downloads.
    QMetaObject::Connection changed;
    if (iconChanged) {
        // The new path makes the picture that was downloaded for the old one no longer the union's
        // icon, which leads to the "square" row: an empty picture and a width equal to the label's
        // height.
        changed = connect(rooms, &vRoomInfoManager::sigUnionCuteInfoUpdate, this, [](const QString& unionId) {
            vUserImageInfoManager::getInstance()->setImageUrl(unionId, QStringLiteral("/res/union/other.png"),
                                                              E_LoadImage_CuteIcon);
        });
    }
    CvLogCapture log;
    // Set up before the request, so that the signal cannot be missed. It is emitted when the
    // union's data is stored; the icon may still be downloading then.
    QSignalSpy stored(rooms, &vRoomInfoManager::sigUnionCuteInfoUpdate);
    rooms->requestUnionCuteInfo(kUnion);
    QVERIFY(stored.wait(kWaitMs));
    QCOMPARE(panelLabel(panel, "label_liveRoomId")->text(), QStringLiteral("ID:6666"));
    if (outcome == QLatin1String("picture")) {
        QTRY_VERIFY_WITH_TIMEOUT(cute->pixmap(Qt::ReturnByValue).height() == cute->height(), kWaitMs);
        // The width follows the picture once that has been scaled to the label's height, so the 77
        // from above must be gone.
        QCOMPARE(cute->minimumWidth(), cute->pixmap(Qt::ReturnByValue).width());
    } else if (outcome == QLatin1String("square")) {
        QTRY_VERIFY_WITH_TIMEOUT(cute->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
        QCOMPARE(cute->minimumWidth(), cute->height());
        QCOMPARE(cute->maximumWidth(), cute->height());
    } else {
        // Asked after the window's, this shares its download and settles after it.
        const auto load
            = trackVoid(vUserImageInfoManager::getInstance()->requestLoadImage(kUnion, E_LoadImage_CuteIcon));
        QVERIFY(waitSettled(load));
        QVERIFY(load->rejected);
        // Logged as every failed picture of the header, once.
        QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("VLivePanel::sltShowUserInfoEx getLogo fail")),
                                 kWaitMs);
        // Takes the captured lines once and checks them twice: exactly one failure line in the
        // header's usual wording, and no separate line for the icon.
        const QStringList lines = log.takeLines();
        QCOMPARE(lines.filter(QStringLiteral("getLogo fail")).size(), 1);
        QCOMPARE(lines.filter(QStringLiteral("cute icon")), QStringList());
        QCOMPARE(cute->minimumWidth(), 77);
        QCOMPARE(cute->pixmap(Qt::ReturnByValue).size(), QSize(8, 8));
    }
    // The lambda is bound to the test object, which outlives this row, so it would go on changing
    // icons in later ones. In rows without iconChanged the handle is empty and the call does
    // nothing.
    disconnect(changed);
}

void TstPanelContinuations::followState_data()
{
    // The size differs with the text: 59 x 20 for the longer unfollow text, 51 x 20 for the follow
    // text. Empty text and size mean that the button must stay hidden, and refusal 0 means the
    // server answers normally.
    QTest::addColumn<bool>("followed");
    QTest::addColumn<bool>("roomChanged");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("refusal");
    QTest::newRow("followed on the server") << true << false << "取消关注" << QSize(59, 20) << 0;
    QTest::newRow("not followed on the server") << false << false << "关注" << QSize(51, 20) << 0;
    QTest::newRow("reply after a room change dropped") << true << true << "" << QSize() << 0;
    QTest::newRow("refused: button untouched, no line") << true << false << "" << QSize() << 1302;
}

// The follow state read again from the user data the server keeps.
void TstPanelContinuations::followState()
{
    QFETCH(bool, followed);
    QFETCH(bool, roomChanged);
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(int, refusal);
    // Changes the server's data, not the window's. resetSession() puts the relation back when it
    // differs from the one read at the start.
    server().accounts().setFollowing(kViewer, kAnchor, followed);
    const QString command = QStringLiteral("MyCmd.getUserOptList");
    if (refusal != 0)
        m_overrides.setHandler(server(), command, [refusal](const VDevRequest&) {
            return refusalOf(refusal, QStringLiteral("用户不存在"));
        });
    VLivePanel& panel = *m_panel;
    QPushButton* follow = panelFollowButton(panel);
    // The button has to start hidden, since the checks below take its appearing as the sign that
    // the reply was used.
    QVERIFY(follow && follow->isHidden());
    CvLogCapture log;
    panel.refreshFollowButton();
    if (refusal != 0) {
        // Asked after the window's request, this settles after it.
        QVERIFY(waitSettled(trackVoid(vUserInfoManager::getInstance()->requestUserInfo(kAnchor, false, false, true))));
        QVERIFY(follow->isHidden());
        for (const QString& line : log.takeLines())
            QVERIFY2(!line.contains(QStringLiteral("refreshFollowButton")), qPrintable(line));
        return;
    }
    if (roomChanged) {
        // Follows the request directly, with no event loop in between, so the reply cannot have
        // been handled yet and belongs to the earlier generation when it comes.
        panel.advanceRoomGeneration();
        // Asked after the window's request, this settles after it.
        QVERIFY(waitSettled(trackVoid(vUserInfoManager::getInstance()->requestUserInfo(kAnchor, false, false, true))));
        QVERIFY(follow->isHidden());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!follow->isHidden(), kWaitMs);
    QCOMPARE(follow->text(), text);
    QCOMPARE(follow->size(), size);
    // Only the follow state has an icon: the icon is null exactly when the anchor is already
    // followed.
    QCOMPARE(follow->icon().isNull(), followed);
    QVERIFY(follow->isEnabled());
}

void TstPanelContinuations::joinFailureLine_data()
{
    QTest::addColumn<QString>("groupId");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("unknown group") << "990099" << QStringList { "加入公聊失败:9603" };
    QTest::newRow("the room's group") << "LP10002" << QStringList();
}

// A failed join of the public chat's group writes its code as a system line.
void TstPanelContinuations::joinFailureLine()
{
    QFETCH(QString, groupId);
    QFETCH(QStringList, lines);
    // The chat login may end after the window is built, and the join below needs it.
    QTRY_VERIFY_WITH_TIMEOUT(VImMgr::getInstance().isLoggedIn(), kWaitMs);
    VLivePanel& panel = *m_panel;
    PageLines chat;
    QVERIFY(chat.attach(panel.findChild<VChatList*>(QStringLiteral("widget_liveRoomChat"))->publicChatWeb()));
    QSignalSpy joined(&VImMgr::getInstance(), &VImClient::sigJoinGroup);
    QVERIFY(VImMgr::getInstance().joinGroup(groupId));
    QVERIFY(joined.wait(kWaitMs));
    // Code 0 is a successful join. The group is noted at once, before the checks that could leave
    // the function, so that the reset can quit it.
    if (joined.first().first().toInt() == 0)
        m_joinedGroups << groupId;
    // Ties the code to the row: a code other than 0 must come exactly when the row expects a line.
    QCOMPARE(joined.first().first().toInt() != 0, !lines.isEmpty());
    if (!lines.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(!chat.texts(1).isEmpty(), kWaitMs);
    // System lines of other kinds may share type 1, so only those with the failure text are
    // compared. For the joined group the result must be empty.
    QCOMPARE(chat.texts(1).filter(QStringLiteral("加入公聊失败")), lines);
}

void TstPanelContinuations::angelRefresh_data()
{
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<bool>("failed");
    QTest::newRow("the room's angels") << kRoom << false;
    QTest::newRow("refused: nothing shown") << "999999" << true;
}

// Opening the room's status asks for the angels of the current room; only
// code 1 goes on.
void TstPanelContinuations::angelRefresh()
{
    QFETCH(QString, roomId);
    QFETCH(bool, failed);
    VLiveMgr::getInstance()->currentRoomId = roomId;
    VLivePanel& panel = *m_panel;
    // Anything asked up to here must not count, since exactly one angel request is expected from
    // the call below.
    server().clearRequests();
    CvLogCapture log;
    panel.sltSetPanelStatusInOpenLive(true, false);
    const QString command = QStringLiteral("ActivityCmd.getRoomAngelInfo");
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(command).size(), 1, kWaitMs);
    QCOMPARE(server().requests(command).first().message->stringValue(QStringLiteral("roomId")), roomId);
    if (failed) {
        // Asked after the window's request, this settles after it.
        QVERIFY(waitSettled(trackVoid(ActivityCmd_getRoomAngelInfo(roomId).then([](const KxServerResponse&) {}))));
        QVERIFY(!log.joined().contains(QStringLiteral("getRoomAngelInfo fail")));
        // The title manager may not exist when no title was ever shown, and that counts as nothing
        // shown too. If it exists, its current title must not be the angel one.
        QVERIFY(!panel.roomActivities().bannerTitleMgr()
                || panel.roomActivities().bannerTitleMgr()->currentKey() != QLatin1String("vBannerTitleAngelArrive"));
        return;
    }
    // The angel reply of the room shows the angel title; the title writes no line of its own.
    const auto angelShown = [&panel] {
        const vBannerTitleMgr* titles = panel.roomActivities().bannerTitleMgr();
        return titles && titles->currentKey() == QLatin1String("vBannerTitleAngelArrive");
    };
    QTRY_VERIFY_WITH_TIMEOUT(angelShown(), kWaitMs);
    QVERIFY(!log.joined().contains(QStringLiteral("getRoomAngelInfo fail")));
    QVERIFY2(!log.joined().contains(QStringLiteral("handleRoomAngelInfo")), qPrintable(log.joined()));
}

void TstPanelContinuations::stampLogo_data()
{
    QTest::addColumn<QString>("stampId");
    QTest::addColumn<bool>("anchorSwitched");
    QTest::addColumn<bool>("shown");
    QTest::newRow("anchor still on air") << "12" << false << true;
    QTest::newRow("anchor switched before the picture came") << "12" << true << false;
    QTest::newRow("no stamp") << "" << false << false;
}

// The head stamp over the logo, for the anchor on air only.
void TstPanelContinuations::stampLogo()
{
    QFETCH(QString, stampId);
    QFETCH(bool, anchorSwitched);
    QFETCH(bool, shown);
    addHeaderUser(kAnchor, QStringLiteral("主播"), false);
    VLivePanel& panel = *m_panel;
    // Has to come before the window is told to show the user, because that call starts the loading
    // of the stamp.
    setHeadStamp(kAnchor, stampId);
    panel.sltShowUserInfoEx(kAnchor, false);
    // Done before the event loop runs again, so the picture arrives when another user is already
    // on air.
    if (anchorSwitched)
        VLiveMgr::getInstance()->liveRoomId = QStringLiteral("10003");
    // Asked after the window's, this settles after it.
    const auto stamp = trackPromise(VHeadStampDataMgr::getInstance()->loadUserStamp(kAnchor, QString(), true));
    QTRY_VERIFY_WITH_TIMEOUT(stamp->settled, kWaitMs);
    QVERIFY(!stamp->rejected);
    // The value is empty only in the row without a stamp id. In the switched row the picture does
    // load, so its absence from the window comes from the change of anchor and not from a failed
    // load.
    QCOMPARE(stamp->value.isEmpty(), stampId.isEmpty());
    if (shown) {
        QTRY_VERIFY_WITH_TIMEOUT(stampShown(panel), kWaitMs);
        return;
    }
    QVERIFY(!stampShown(panel));
}

void TstPanelContinuations::summonLine_data()
{
    // An empty group map leaves the answer to the server. The expected columns show the defaults
    // too: a reply without level counts as 0, one without medalStatus shows the medal, and one
    // without an icon gives an empty address.
    QTest::addColumn<QVariantMap>("group");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<bool>("roomChanged");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("medal");
    QTest::addColumn<QString>("icon");
    const QVariantMap full { { "broGroupName", "兄弟会" },
                             { "level", 2 },
                             { "medalStatus", true },
                             { "medalIcon", "/app/images/bro/medal_2.png" } };
    QTest::newRow("the server's group") << QVariantMap() << 0 << false << 2 << true << "app/images/bro/medal_2.png";
    QTest::newRow("without medalStatus and level")
        << QVariantMap { { "broGroupName", "兄弟会" } } << 0 << false << 0 << true << "";
    QTest::newRow("refused: no line") << QVariantMap() << 1302 << false << 0 << false << "";
    QTest::newRow("reply after a room change dropped") << full << 0 << true << 0 << true << "";
}

// A summon card used in the room: the summoner's name escaped, the group read
// field by field from the server's reply.
void TstPanelContinuations::summonLine()
{
    QFETCH(QVariantMap, group);
    QFETCH(int, refusal);
    QFETCH(bool, roomChanged);
    QFETCH(int, level);
    QFETCH(bool, medal);
    QFETCH(QString, icon);
    const QString command = QStringLiteral("BroGroupCmd.getBroGroupBaseData");
    if (refusal != 0) {
        m_overrides.setHandler(server(), command, [refusal](const VDevRequest&) {
            return refusalOf(refusal, QStringLiteral("你还没有加入兄弟团"));
        });
    } else if (!group.isEmpty()) {
        m_overrides.setHandler(server(), command, [group](const VDevRequest& r) { return replyOf(r, group); });
    }
    // The name contains markup on purpose: it has to reach the page as &lt;b&gt; and not as a bold
    // tag.
    addHeaderUser(QStringLiteral("20001"), QStringLiteral("<b>阿强</b>"), false);
    VLivePanel& panel = *m_panel;
    PageLines lines;
    QVERIFY(lines.attach(panel.findChild<vWebLobby*>(QStringLiteral("web_public"))));
    CvLogCapture log;
    // A summon without a user id must do nothing. The check for exactly one line further down
    // would fail if it wrote a line of its own.
    panel.sltUseSummonCardHandle(QString());
    panel.sltUseSummonCardHandle(QStringLiteral("20001"));
    if (refusal != 0) {
        // Asked after the window's requests, this settles after them.
        QVERIFY(waitSettled(trackVoid(BroGroupCmd_getBroGroupBaseData().then([](const KxServerResponse&) {}))));
        for (const QString& line : log.takeLines())
            QVERIFY2(!line.contains(QStringLiteral("sltUseSummonCardHandle")), qPrintable(line));
        QVERIFY(lines.ofType(27).isEmpty());
        return;
    }
    if (roomChanged) {
        // Makes the first summon's reply outdated before it can be handled. The second summon
        // belongs to the new generation, so its line is the one allowed through.
        panel.advanceRoomGeneration();
        // The next summon's line is the only one: the answers come in order.
        m_overrides.setHandler(server(), command, [](const VDevRequest& r) {
            return replyOf(r, { { "broGroupName", "下一场" } });
        });
        panel.sltUseSummonCardHandle(QStringLiteral("20001"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(lines.ofType(27).size(), 1, kWaitMs);
    const QJsonObject line = lines.ofType(27).first();
    QCOMPARE(line.value(QStringLiteral("text")).toString(),
             QStringLiteral("<font color=#FCEB8C>&lt;b&gt;阿强&lt;/b&gt;</font>刚刚使用召唤卡召唤兄弟们集合 !"));
    QCOMPARE(line.value(QStringLiteral("broGroupName")).toString(),
             roomChanged ? QStringLiteral("下一场") : QStringLiteral("兄弟会"));
    QCOMPARE(line.value(QStringLiteral("broGroupLevel")).toInt(), level);
    QCOMPARE(line.value(QStringLiteral("showBroMedal")).toBool(), medal);
    const QString kxRes = VGlobalConfig::getInstance()->getConfig(QStringLiteral("KxResServer"));
    // The resource address is put in front only of an icon that exists. Without one the field
    // stays empty instead of holding the bare address.
    QCOMPARE(line.value(QStringLiteral("icon")).toString(), icon.isEmpty() ? QString() : kxRes + icon);
    QCOMPARE(line.value(QStringLiteral("bubbleUrl")).toString(),
             kxRes + QStringLiteral("app/images/nineImage/pc_brother_call_bg@3x.png"));
}

void TstPanelContinuations::tyrantFigure_data()
{
    QTest::addColumn<int>("flag");
    // The figure the server is made to send. From 1000 on the text groups the digits by thousands:
    // 999 stays "999", 1000 becomes "1,000" and 1234567 becomes "1,234,567".
    QTest::addColumn<int>("contribute"); // -1: the server's demo figures
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("text");
    const QString onAir = QStringLiteral("10003");
    QTest::newRow("flag 1: the room's owner") << 1 << -1 << kAnchor << "豪客榜:1,234,567";
    QTest::newRow("flag 0: the anchor on air, without figures") << 0 << -1 << onAir << "豪客榜:0";
    QTest::newRow("0") << 0 << 0 << onAir << "豪客榜:0";
    QTest::newRow("999") << 0 << 999 << onAir << "豪客榜:999";
    QTest::newRow("1000") << 0 << 1000 << onAir << "豪客榜:1,000";
    QTest::newRow("1234567") << 1 << 1234567 << kAnchor << "豪客榜:1,234,567";
}

// The big-spender figure of the anchor the flag names, after the live list.
void TstPanelContinuations::tyrantFigure()
{
    QFETCH(int, flag);
    QFETCH(int, contribute);
    QFETCH(QString, asked);
    QFETCH(QString, text);
    // Names 10003 as the user on air, who is not the room's owner 10002. The asked user id can
    // therefore tell flag 0 from flag 1.
    m_overrides.setHandler(server(), QStringLiteral("LiveRoomCmd.getLiveRoomLiveList"), [](const VDevRequest& r) {
        return replyOf(r, { { QStringLiteral("liveUserId"), QStringLiteral("10003") } });
    });
    const QString command = QStringLiteral("LiveRoomCmd.getLiveUserInfo");
    VLivePanel& panel = *m_panel;
    QLabel* today = panelLabel(panel, "label_todayPop");
    // The own room's figure, asked once the window is built, comes first.
    QSignalSpy ownFigure(&panel, &VLivePanel::sigChangeTodayPop);
    // This relies on the new, unsettled window that init() builds for this function: the signal is
    // still to come when the spy is created. Waiting for it keeps the first figure from landing in
    // the middle of the check below.
    QVERIFY(ownFigure.wait(kWaitMs));
    QCOMPARE(today->text(), QStringLiteral("豪客榜:0"));
    if (contribute >= 0) {
        // Set only after the window's first figure has come, so that one is not affected. With -1
        // no handler is set and the server's own figures apply.
        m_overrides.setHandler(server(), command, [contribute](const VDevRequest& r) {
            return replyOf(r, { { QStringLiteral("contribute"), contribute } });
        });
    }
    // Removes the window's first request for a figure from the record, so the count of 1 below
    // covers the refresh alone.
    server().clearRequests();
    // The label already reads "豪客榜:0" here. Without the marker the rows that expect 0 would pass
    // before any reply had come.
    today->setText(QStringLiteral("before"));
    CvLogCapture log;
    panel.sltClearTyrantData(flag);
    QTRY_COMPARE_WITH_TIMEOUT(today->text(), text, kWaitMs);
    // The refresh writes no line of its own.
    for (const QString& line : log.takeLines())
        QVERIFY2(!line.contains(QStringLiteral("sltClearTyrantData")), qPrintable(line));
    const QList<VDevRequest> requests = server().requests(command);
    QCOMPARE(requests.size(), 1);
    // The user id shows which anchor the flag chose; the room id must be the current room in both
    // cases.
    QCOMPARE(requests.first().message->stringValue(QStringLiteral("userId")), asked);
    QCOMPARE(requests.first().message->stringValue(QStringLiteral("roomId")), kRoom);
}

// The test class is declared in this source file, so the moc output has to be included below it
// for its signals and slots to link.
CV_WEBENGINE_TEST_MAIN(TstPanelContinuations)
#include "tst_panelcontinuations.moc"
