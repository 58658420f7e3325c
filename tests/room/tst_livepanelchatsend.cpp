/*
 * Drives the room window's chat controls against a server in the same process and checks what each
 * typed line leads to: the server's requests, the peer's messages or pushes, the chat log, and the
 * edit, boxes and toasts on screen. A session (login, group, window) is costly, so it is kept from
 * one function to the next: init takes the kept one or builds a new one and resets the room state,
 * and cleanup undoes the changes or tears the session down. Tests type into the edit, click or
 * emit, then wait for signals or recorded requests, because sends and replies are asynchronous.
 * Singletons such as the live manager and the configuration are shared by the tests and the
 * window, so whatever a test changes there must be put back.
 */
#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "DevPushLink.h"
#include "KeptPanelSession.h"
#include "kxMessageParser.h"
#include "LoginChainFixture.h"
#include "MyMessageBox.h"
#include "PanelTestScope.h"
#include "RoomImPeer.h"
#include "UrlCodec.h"
#include "VChatList.h"
#include "VCustomItem.h"
#include "VDevAccounts.h"
#include "VDevChatLog.h"
#include "VDevImServer.h"
#include "VDevPushBuilder.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VImClient.h"
#include "VImErrors.h"
#include "VImMgr.h"
#include "VImMsg.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "VRoomChat.h"
#include "vSignalsMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"
#include "vWebLobby.h"
#include "WebEngineTestMain.h"
#include "WebPageScript.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextImageFormat>

#include <memory>

// Sending room chat from the room window to the in-process server: the
// viewer 10001 in room 880001, the user 10002 an IM peer in the same group
// and, for private lines, a push connection of its own.
namespace {
constexpr int kWaitMs = 10000;
const QString kViewer = QStringLiteral("10001");
const QString kPeer = QStringLiteral("10002");
const QString kRoom = QStringLiteral("880001");
const QString kPrivatePush = QStringLiteral("MessageResult.ChatMsgBroadcast");

// Counts only boxes on screen. A closed box can stay a child of the window for a while, and
// findChildren would still return it.
QStringList boxTexts(QWidget& parent)
{
    QStringList texts;
    for (MyMessageBox* box : parent.findChildren<MyMessageBox*>()) {
        if (box->isVisible())
            texts << box->text();
    }
    return texts;
}

// Gives null both when no message type has the frame's name and when the body does not parse, so
// callers check the pointer before reading fields.
VProtoMsgPtr parsedPush(const VCommFrame& frame)
{
    const VProtoMsgPtr push = VProtoBufMessage::createByTypeName(frame.name);
    return push && push->parse(frame.body) ? push : VProtoMsgPtr();
}

// The speaking intervals of public configuration 449, as the only entry of the table.
void loadIntervals(const QString& folder, const QJsonObject& intervals)
{
    // The "value" column carries the intervals as JSON text inside the outer JSON, not as a nested
    // object, so they are serialized twice.
    const QJsonObject table {
        { QStringLiteral("type"), 0 },
        { QStringLiteral("name"), QStringLiteral("PublicConfig") },
        { QStringLiteral("version"), 1 },
        { QStringLiteral("rows"),
          QJsonArray {
              QJsonObject { { QStringLiteral("id"), QStringLiteral("449") },
                            { QStringLiteral("value"), QString::fromUtf8(QJsonDocument(intervals).toJson()) } } } }
    };
    QFile file(QDir(folder).filePath(QStringLiteral("PublicConfig.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(table).toJson());
    // Closing flushes the buffered text. The table is read again by file name on the next line, so
    // it must be complete on disk by then.
    file.close();
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(file.fileName()));
}

// The logged-in user becomes userId, a user of these levels that no request touches.
void setMyLevels(const QString& userId, int nobleId, int funLevel)
{
    QString error;
    const VProtoMsgPtr entry = VDevPushBuilder::build(
        QStringLiteral("UserBase.UserEntry"),
        { { QStringLiteral("nobleId"), nobleId }, { QStringLiteral("funLevel"), funLevel } }, &error);
    QVERIFY2(entry, qPrintable(error));
    QSharedPointer<vUserInfo> me(new vUserInfo(userId));
    QVERIFY(me->updateUserInfo(entry));
    // Registered while another user is logged in.
    vUserInfoManager::getInstance()->addUserInfo(me);
    // The switch comes last, so the record with its levels is already registered when the user
    // becomes the current one.
    PanelTestScope::setUser(userId);
}
} // namespace

// Qt Test runs init and cleanup around each data row, not just around each function, so a row can
// rely on a reset room but not on anything an earlier row left behind. Setup helpers use QVERIFY,
// which returns only from the helper itself; the caller has to look at currentTestFailed before it
// goes on.
class TstLivePanelChatSend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void publicLine_data();
    void publicLine();
    void unfilteredLineRefusedByTheServer();
    void peerLineShownAsText();
    void roomShownByTheWindow_data();
    void roomShownByTheWindow();
    void publicRefusals_data();
    void publicRefusals();
    void speakingInterval();
    void speakingIntervalByTheClock_data();
    void speakingIntervalByTheClock();
    void forbidTimeRefusesTypedLines_data();
    void forbidTimeRefusesTypedLines();
    void unknownForbidTimeSendsNothing();
    void privateLine_data();
    void privateLine();
    void privateLineWithoutTarget();

private:
    // The live manager's room fields a function may change.
    struct RoomFields
    {
        bool channelSpeakSwitch = false;
        int roleType = 0;
        bool playback = false;
    };

    // Needs a started session: the fixture is null before the first init and after endSession.
    VDevServer& server() { return m_fixture->server(); }
    // Looked up by object name on each call, so renaming the widget breaks these tests. The panel
    // must exist.
    VChatList* chat() { return m_panel->findChild<VChatList*>(QStringLiteral("widget_liveRoomChat")); }
    // The peer's client for this function, logged in at the first call. Tests wrap the first call
    // in QVERIFY before they use the pointer.
    VImClient* peer();
    // Clicks the public send button and waits until the send is over.
    bool sendPublic(const QString& typed, QSignalSpy& ownLines);
    // The viewer logged in, in the room's group, and the room window.
    void startSession();
    // May be called with no session running; it then returns after the pointer resets.
    void endSession();
    // The room as a new session has it.
    void enterRoomState();
    // Undoes what a function changed; false when a send did not end.
    bool undoFunctionChanges();
    // The IM sends the server got since the function started.
    int sendsSinceStart() { return server().im().receivedCount(QStringLiteral("send")) - m_sendsAtStart; }

    // Members are destroyed in reverse order, so the panel and the peer go before the fixture that
    // holds their server. Keep the scope and the fixture declared first.
    PanelTestScope m_scope;
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<VImClient> m_peer;
    std::unique_ptr<VLivePanel> m_panel;
    QTemporaryDir m_tables;
    KeptPanelSession m_session;
    KeptCommandRoutes m_routes;
    // The room fields as they were right after the panel was built; enterRoomState writes them
    // back before each function.
    RoomFields m_freshFields;
    // The kept server goes on counting across functions, so sends are measured as a difference
    // from this baseline.
    int m_sendsAtStart = 0;
};

void TstLivePanelChatSend::init()
{
    // Without a session to take over, what is left of the old one is torn down before a new one
    // starts, so two servers or windows never overlap.
    if (!m_session.take()) {
        endSession();
        startSession();
        // A failed check inside startSession only returned from there. Going on would reach for a
        // panel that may not have been built.
        if (QTest::currentTestFailed())
            return;
    }
    enterRoomState();
    // Commands still under way from the session start or the last function must finish before the
    // requests are cleared. One arriving later would be counted as this function's, and publicLine
    // expects exactly one forbid-time request.
    QVERIFY(settleCommands(kWaitMs));
    server().clearRequests();
    m_sendsAtStart = server().im().receivedCount(QStringLiteral("send"));
}

void TstLivePanelChatSend::cleanup()
{
    // The test clock captures a local variable by reference. If a check fails before the test
    // removes the clock itself, this keeps it from outliving that variable.
    VRoomChat::setSpeakClock({});
    // The peer is dropped even when the session is kept, so its spies and its login belong to one
    // function.
    m_peer.reset();
    // A failed function leaves an unknown state, so its session is ended without trying to undo
    // anything. The undo itself can also fail, with the same result.
    if (!QTest::currentTestFailed() && undoFunctionChanges())
        m_session.keep();
    else
        endSession();
}

void TstLivePanelChatSend::initTestCase()
{
    VLiveMgr::install();
}

void TstLivePanelChatSend::cleanupTestCase()
{
    // The last cleanup may have kept its session; nobody will take it over any more.
    endSession();
}

void TstLivePanelChatSend::startSession()
{
    // The scope is entered before the fixture starts and left after the server has stopped, so the
    // whole life of the server lies inside it.
    QVERIFY(m_scope.enter(kViewer));
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    // The IM login is finished separately from the fixture's login, and joining the group below
    // needs it.
    QTRY_VERIFY_WITH_TIMEOUT(VImMgr::getInstance().isLoggedIn(), kWaitMs);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->currentRoomId = kRoom;
    live->roomEntered = true;
    live->inRoom = true;
    // A live room: the private send button follows the talk-to choice.
    live->roomType = 1;
    // Created before the join is asked for, so the answer cannot slip past it.
    QSignalSpy joined(&VImMgr::getInstance(), &VImClient::sigJoinGroup);
    QVERIFY(VImMgr::getInstance().joinGroup(kRoom));
    QVERIFY(joined.wait(kWaitMs));
    // Lines may follow each other at once.
    loadIntervals(m_tables.path(),
                  QJsonObject { { QStringLiteral("fun"), QJsonArray { QJsonObject { { "level", 0 } } } } });
    m_panel = std::make_unique<VLivePanel>();
    // Read after the panel's constructor has run, so anything it sets counts as part of the fresh
    // state.
    m_freshFields = { live->channelSpeakSwitch, live->roleType, live->playback };
    // Two tests replace the handler of this command. The one saved here is put back by
    // undoFunctionChanges.
    m_routes.save(server(), { QStringLiteral("LiveRoomCmd.getLiveUserInfo") });
}

void TstLivePanelChatSend::endSession()
{
    // Window and peer go while the server still runs, since both talk to it.
    m_panel.reset();
    m_peer.reset();
    // True before the first session and when an earlier call has already ended it, for example in
    // cleanup after a failed test.
    if (!m_fixture)
        return;
    m_fixture->stopServer();
    m_scope.leave();
    m_fixture.reset();
}

void TstLivePanelChatSend::enterRoomState()
{
    // Written in full for new and kept sessions alike, so a test may change any of these fields
    // without restoring them. A test that changes another field has to add it here or in
    // undoFunctionChanges.
    PanelTestScope::setUser(kViewer);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->currentRoomId = kRoom;
    live->roomEntered = true;
    live->inRoom = true;
    live->roomType = 1;
    live->channelSpeakSwitch = m_freshFields.channelSpeakSwitch;
    live->roleType = m_freshFields.roleType;
    live->playback = m_freshFields.playback;
    loadIntervals(m_tables.path(),
                  QJsonObject { { QStringLiteral("fun"), QJsonArray { QJsonObject { { "level", 0 } } } } });
    // Sending disables a button until the send is over; a function has to start with both usable.
    chat()->sendButtonPublic()->setEnabled(true);
    chat()->sendButtonPrivate()->setEnabled(true);
}

// Runs only after a function that passed. Its counterpart is enterRoomState, which resets the live
// manager's fields and the intervals at the next init.
bool TstLivePanelChatSend::undoFunctionChanges()
{
    if (!m_panel)
        return false;
    // A public send gives its button back when it is over.
    QPushButton* publicSend = chat()->sendButtonPublic();
    // With a send still running, its late result could write into the edit or raise a toast in the
    // next function, so the session is given up instead.
    if (!QTest::qWaitFor([publicSend] { return publicSend->isEnabled(); }, kWaitMs)) {
        qWarning() << "public send not over at cleanup";
        return false;
    }
    m_routes.restore(server());
    server().im().setMuted(kRoom, kViewer, false);
    // An open box would be found by boxTexts in the next function and taken for its own.
    for (MyMessageBox* box : m_panel->findChildren<MyMessageBox*>())
        box->close();
    // Tests that need a target add the peer and pick index 0, which is the peer only when the list
    // starts empty.
    VLiveMgr::getInstance()->getOnlineUserModel()->clear();
    // privateLineWithoutTarget depends on nothing being chosen here.
    chat()->talkToComboPrivate()->setCurrentIndex(-1);
    chat()->findChild<QRadioButton*>(QStringLiteral("radioButton_public"))->setChecked(true);
    chat()->sendTextEdit()->clear();
    PanelTestScope::setUser(kViewer);
    return true;
}

VImClient* TstLivePanelChatSend::peer()
{
    if (!m_peer)
        m_peer = loginRoomPeer(server(), kPeer, kRoom, kWaitMs);
    return m_peer.get();
}

bool TstLivePanelChatSend::sendPublic(const QString& typed, QSignalSpy& ownLines)
{
    QPushButton* button = chat()->sendButtonPublic();
    chat()->sendTextEdit()->setPlainText(typed);
    // Counted before the click, so a spy that already holds lines can be used again.
    const int before = ownLines.size();
    button->click();
    // Both conditions are needed: the button alone may still look enabled just after the click,
    // and the own line alone does not show that the send's result is in. Gives false after kWaitMs
    // when either is missing.
    return QTest::qWaitFor([&] { return ownLines.size() > before && button->isEnabled(); }, kWaitMs);
}

void TstLivePanelChatSend::publicLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("muted");
    // An empty value means that the peer must get nothing.
    QTest::addColumn<QString>("delivered");
    QTest::addColumn<QString>("ownLine");
    QTest::addColumn<QString>("editAfter");
    QTest::addColumn<QString>("toast");
    QTest::newRow("plain line") << "大家好" << false << "大家好"
                                << "大家好"
                                << ""
                                << "";
    // The two characters of the masked word become two stars, and the line still goes to the group
    // in that form.
    QTest::newRow("masked word") << "这是违禁内容" << false << "这是**内容"
                                 << "这是**内容"
                                 << ""
                                 << "";
    // Three characters become three stars. The edit is emptied and no toast is shown, so the
    // sender sees the line as if it had gone out.
    QTest::newRow("refused word: shown to the sender only") << "快来加微信" << false << ""
                                                            << "快来***"
                                                            << ""
                                                            << "";
    QTest::newRow("muted in the room's group: text back in the edit") << "大家好呀" << true << ""
                                                                      << "大家好呀"
                                                                      << "大家好呀"
                                                                      << "您已被禁言";
}

// Typed, checked, filtered by the server, sent to the room's group and shown
// to the sender; a line the group refuses comes back into the edit.
void TstLivePanelChatSend::publicLine()
{
    QFETCH(QString, typed);
    QFETCH(bool, muted);
    QFETCH(QString, delivered);
    QFETCH(QString, ownLine);
    QFETCH(QString, editAfter);
    QFETCH(QString, toast);
    // The peer has to be in the group before the line is sent, or there would be nobody to receive
    // it.
    QVERIFY(peer());
    if (muted)
        server().im().setMuted(kRoom, kViewer, true);
    QSignalSpy peerGot(peer(), &VImClient::sigRecvNewMsg);
    QSignalSpy ownLines(VLiveMgr::getInstance(), &VLiveMgr::sigRecvLiveRoomMsg);
    QSignalSpy toasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    CvLogCapture log;
    QVERIFY(sendPublic(typed, ownLines));
    const QSharedPointer<VImMsg> own = ownLines.last().first().value<QSharedPointer<VImMsg>>();
    QCOMPARE(descOf(*own), ownLine);
    // Read only after sendPublic has waited for the button, when the shown message also carries
    // the outcome of its send.
    QCOMPARE(own->getErrorCode(), muted ? VImErrors::kMuted : 0);
    QCOMPARE(chat()->sendTextEdit()->toPlainText(), editAfter);
    // The text comes back without a line of the window's own.
    for (const QString& line : log.takeLines())
        QVERIFY2(!line.contains(QStringLiteral("VLivePanel")), qPrintable(line));
    QCOMPARE(toasts.isEmpty() ? QString() : toasts.last().first().toString(), toast);
    int forbidChecks = 0; // the own user's mute time in the room; figures of other rooms are asked apart
    for (const VDevRequest& request : server().requests(QStringLiteral("LiveRoomCmd.getLiveUserInfo"))) {
        const VProtoBufMessage& fields = *request.message;
        if (fields.stringValue(QStringLiteral("userId")) == kViewer
            && fields.stringValue(QStringLiteral("roomId")) == kRoom)
            ++forbidChecks;
    }
    QCOMPARE(forbidChecks, 1);
    if (delivered.isEmpty()) {
        // A muted user's line does reach the IM server and is refused there, which makes one send.
        // A line with a refused word is stopped after the filter and makes none.
        QCOMPARE(sendsSinceStart(), muted ? 1 : 0);
        QCOMPARE(peerGot.size(), 0);
        return;
    }
    // The sender's side being finished does not mean the peer has its copy yet, so this is waited
    // for.
    QTRY_COMPARE_WITH_TIMEOUT(peerGot.size(), 1, kWaitMs);
    const QSharedPointer<VImMsg> got = peerGot.first().first().value<QSharedPointer<VImMsg>>();
    QCOMPARE(got->getSenderId(), kViewer);
    QCOMPARE(descOf(*got), delivered);
}

// A client that skips the word filter gets its room line refused.
void TstLivePanelChatSend::unfilteredLineRefusedByTheServer()
{
    QVERIFY(peer());
    // Built by hand and sent through the peer's own client, so no filter request comes before it
    // and the server's check is the only one left.
    QSharedPointer<VImMsg> msg(new VImMsg);
    msg->setConvId(kRoom);
    msg->setConvType(2);
    msg->addCustomItem(QStringLiteral("{\"userId\":\"10002\"}"), QStringLiteral("这是违禁内容"),
                       QStringLiteral("type:text"));
    QSignalSpy finished(peer(), &VImClient::sigSendMsgFinished);
    peer()->sendImMsg(msg);
    QVERIFY(finished.wait(kWaitMs));
    // The message object that was passed in is updated by the send, so its status and error are
    // read from it once the finished signal has come.
    QCOMPARE(msg->getStatus(), int(VImMsg::StatusFailed));
    QCOMPARE(msg->getErrorCode(), VImErrors::kRefused);
}

// Another client's room line reaches this client's chat page as text: its
// markup is shown, its script never runs.
void TstLivePanelChatSend::peerLineShownAsText()
{
    QVERIFY(peer());
    vWebLobby* page = chat()->publicChatWeb();
    // The page may be ready from before: the one loaded now is waited for.
    QSignalSpy ready(page, &vWebLobby::sigPageReady);
    m_panel->loadChatWeb();
    QTRY_VERIFY_WITH_TIMEOUT(!ready.isEmpty() && page->pageReady(), kWaitMs);
    // The script leaves a mark on window if it ever runs, and the bold tag would become an element
    // if the text were inserted as HTML. The mention and the bracketed name must come through
    // unchanged.
    const QString typed = QStringLiteral("<script>window.cvRan = 1</script><b>hi</b> @小明 [微笑]");
    QSharedPointer<VImMsg> msg(new VImMsg);
    msg->setConvId(kRoom);
    msg->setConvType(2);
    msg->addCustomItem(QStringLiteral("{\"userId\":\"%1\"}").arg(kPeer), typed, QStringLiteral("type:text"));
    peer()->sendImMsg(msg);
    // The line travels through the server, the viewer's client and the page's script, so the page
    // is asked again until the text is there.
    QTRY_VERIFY_WITH_TIMEOUT(
        evaluateInPage(page->page(), QStringLiteral("document.getElementById('lines').textContent"))
            .toString()
            .contains(QStringLiteral("<b>hi</b> @小明 [微笑]")),
        kWaitMs);
    QVERIFY(evaluateInPage(page->page(), QStringLiteral("document.getElementById('lines').textContent"))
                .toString()
                .contains(QStringLiteral("<script>")));
    QCOMPARE(evaluateInPage(page->page(), QStringLiteral("typeof window.cvRan")).toString(),
             QStringLiteral("undefined"));
    // The text could look right even with real elements around it; no b or script element below
    // the list shows that the markup was put in as characters.
    QCOMPARE(evaluateInPage(page->page(), QStringLiteral("document.querySelectorAll('#lines b, #lines script').length"))
                 .toInt(),
             0);
}

void TstLivePanelChatSend::roomShownByTheWindow_data()
{
    QTest::addColumn<bool>("roomEntered");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<bool>("sent");
    QTest::newRow("viewer in the room") << true << true << true;
    // The row that tells the two flags apart: with inRoom false the line still goes, so
    // roomEntered is what decides.
    QTest::newRow("anchor or host in the own room") << true << false << true;
    QTest::newRow("no room shown") << false << false << false;
}

// The anchor of a live room is no viewer of it: the window's room counts.
void TstLivePanelChatSend::roomShownByTheWindow()
{
    QFETCH(bool, roomEntered);
    QFETCH(bool, inRoom);
    QFETCH(bool, sent);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomEntered = roomEntered;
    live->inRoom = inRoom;
    QSignalSpy ownLines(live, &VLiveMgr::sigRecvLiveRoomMsg);
    CvLogCapture capture;
    chat()->sendTextEdit()->setPlainText(QStringLiteral("主播说"));
    // The signal is emitted directly, so the test covers the window's handler and not the button's
    // own checks.
    emit m_panel->sigSendGroupMsg();
    if (sent) {
        QTRY_COMPARE_WITH_TIMEOUT(ownLines.size(), 1, kWaitMs);
        QCOMPARE(descOf(*ownLines.first().first().value<QSharedPointer<VImMsg>>()), QStringLiteral("主播说"));
    } else {
        // Neither line goes, and neither stage writes a line of its own.
        server().clearRequests();
        // The private stage is called by hand. With no room shown it has to return before it asks
        // for the forbid time and before it clears the edit.
        m_panel->sltSendPrivateGroupMsg_Judge();
        QCOMPARE(chat()->sendTextEdit()->toPlainText(), QStringLiteral("主播说"));
        QVERIFY(ownLines.isEmpty());
        QVERIFY(server().requests(QStringLiteral("LiveRoomCmd.getLiveUserInfo")).isEmpty());
        const QString lines = capture.joined();
        QVERIFY2(!lines.contains(QStringLiteral("sltSendGroupMsg")), qPrintable(lines));
        QVERIFY2(!lines.contains(QStringLiteral("sltSendPrivateGroupMsg_Judge")), qPrintable(lines));
    }
}

void TstLivePanelChatSend::publicRefusals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("roomType");
    QTest::addColumn<int>("roleType");
    QTest::addColumn<bool>("playback");
    // An empty refusal means that the line is expected to go out.
    QTest::addColumn<QString>("refusal");
    QTest::newRow("blanks only") << " \t\n " << 1 << 0 << false << "发送内容不能为空";
    QTest::newRow("locked channel room") << "hi" << 2 << 0 << false << "当前公屏已锁定，无法公聊";
    // The speak switch is on in each row. Role 1 is exempt from it here, and room type 1 ignores
    // it in the next row.
    QTest::newRow("locked channel room, host") << "hi" << 2 << 1 << false << "";
    QTest::newRow("speak switch in a live room") << "hi" << 1 << 0 << false << "";
    QTest::newRow("anchor not live") << "hi" << 1 << 0 << true << "主播暂未开播，换一个主播试试吧";
}

// What is refused is not sent and stays in the edit.
void TstLivePanelChatSend::publicRefusals()
{
    QFETCH(QString, typed);
    QFETCH(int, roomType);
    QFETCH(int, roleType);
    QFETCH(bool, playback);
    QFETCH(QString, refusal);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->channelSpeakSwitch = true;
    live->roomType = roomType;
    live->roleType = roleType;
    live->playback = playback;
    if (typed == QLatin1String("hi"))
        typed += QString::fromLatin1(QTest::currentDataTag());
    QSignalSpy toasts(live, &VLiveMgr::sigShowToast);
    QSignalSpy ownLines(live, &VLiveMgr::sigRecvLiveRoomMsg);
    chat()->sendTextEdit()->setPlainText(typed);
    chat()->sendButtonPublic()->click();
    if (refusal.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(ownLines.size(), 1, kWaitMs);
        return;
    }
    // Some refusals come as a toast and others as a box, so either one ends the wait.
    QTRY_VERIFY_WITH_TIMEOUT(toasts.size() + boxTexts(*m_panel).size() > 0, kWaitMs);
    QStringList shown = boxTexts(*m_panel);
    for (const QList<QVariant>& toast : qAsConst(toasts))
        shown << toast.first().toString();
    // Toasts and boxes are compared together: one refusal in all, not the same text shown twice.
    QCOMPARE(shown, QStringList { refusal });
    QCOMPARE(chat()->sendTextEdit()->toPlainText(), typed);
    QCOMPARE(sendsSinceStart(), 0);
}

// The interval of the user's noble level first, its wealth level second; a
// refused text is not remembered.
void TstLivePanelChatSend::speakingInterval()
{
    // "eq" is the wait in milliseconds for repeating the last text, "neq" the wait for a different
    // one. The entry used is the one with the highest level not above the user's: wealth level 5
    // takes the entry of level 0, 25 takes that of level 20.
    const QJsonObject intervals { { QStringLiteral("fun"),
                                    QJsonArray { QJsonObject { { "level", 0 }, { "eq", 60000 }, { "neq", 0 } },
                                                 QJsonObject { { "level", 20 }, { "eq", 0 }, { "neq", 0 } } } },
                                  { QStringLiteral("noble"),
                                    QJsonArray { QJsonObject { { "level", 3 }, { "eq", 0 }, { "neq", 0 } } } } };
    loadIntervals(m_tables.path(), intervals);

    // Wealth level 5 without a noble level gives eq 60000 and neq 0: "first" passes, its repeat is
    // refused for a minute, "second" passes at once as another text, and its repeat is refused
    // again.
    setMyLevels(QStringLiteral("20001"), 0, 5);
    QVERIFY(VLivePanel::isSpeakAllowed(QStringLiteral("first")));
    QVERIFY(!VLivePanel::isSpeakAllowed(QStringLiteral("first")));
    QVERIFY(VLivePanel::isSpeakAllowed(QStringLiteral("second")));
    QVERIFY(!VLivePanel::isSpeakAllowed(QStringLiteral("second")));
    // A noble entry without interval lets a noble repeat at once.
    setMyLevels(QStringLiteral("20002"), 3, 5);
    // The text stays the same on purpose, so the entry chosen for the user decides and not a
    // change of text.
    QVERIFY(VLivePanel::isSpeakAllowed(QStringLiteral("second")));
    // A high wealth level has its own entry.
    setMyLevels(QStringLiteral("20003"), 0, 25);
    QVERIFY(VLivePanel::isSpeakAllowed(QStringLiteral("second")));
    // The typed line is refused with its toast and stays in the edit.
    setMyLevels(QStringLiteral("20001"), 0, 5);
    QSignalSpy toasts(VLiveMgr::getInstance(), &VLiveMgr::sigShowToast);
    chat()->sendTextEdit()->setPlainText(QStringLiteral("second"));
    emit m_panel->sigSendGroupMsg();
    // No waiting here: the interval is checked within the emit, before anything is asked of the
    // server.
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first().first().toString(), QStringLiteral("说话太快啦~"));
    QCOMPARE(chat()->sendTextEdit()->toPlainText(), QStringLiteral("second"));
    // Below every level the interval is none.
    loadIntervals(
        m_tables.path(),
        QJsonObject { { QStringLiteral("fun"), QJsonArray { QJsonObject { { "level", 30 }, { "eq", 60000 } } } } });
    // The only entry starts at level 30 and the user has 5, so its 60000 ms do not apply and the
    // repeat passes.
    QVERIFY(VLivePanel::isSpeakAllowed(QStringLiteral("second")));
    // Without the user's record every line may go.
    PanelTestScope::setUser(QStringLiteral("99999"));
    CvLogCapture capture;
    // No record exists for this user, so no level and no interval can be found. The same text
    // passes twice, and the log notes the missing record.
    QVERIFY(VLivePanel::isSpeakAllowed(QStringLiteral("third")));
    QVERIFY(VLivePanel::isSpeakAllowed(QStringLiteral("third")));
    PanelTestScope::setUser(kViewer);
    QVERIFY(capture.joined().contains(QStringLiteral("登陆用户信息异常(公聊限制)")));
}

void TstLivePanelChatSend::speakingIntervalByTheClock_data()
{
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<bool>("allowed");
    // The repeated text waits "eq" (5000 ms), another text "neq" (2000 ms).
    QTest::newRow("same text, 1 ms early") << "first" << 4999 << false;
    // The limit itself is enough: 5000 of 5000 ms passes, 4999 does not.
    QTest::newRow("same text, on time") << "first" << 5000 << true;
    QTest::newRow("other text, 1 ms early") << "other" << 1999 << false;
    QTest::newRow("other text, on time") << "other" << 2000 << true;
    // A negative elapsed time must not lock the user out until the clock catches up; the line
    // passes and the log notes it.
    QTest::newRow("clock set back") << "first" << -10 << true;
}

// A refused line leaves the last line's time as it was.
void TstLivePanelChatSend::speakingIntervalByTheClock()
{
    QFETCH(QString, second);
    QFETCH(int, waitMs);
    QFETCH(bool, allowed);
    loadIntervals(m_tables.path(),
                  QJsonObject { { QStringLiteral("fun"),
                                  QJsonArray { QJsonObject { { "level", 0 }, { "eq", 5000 }, { "neq", 2000 } } } } });
    setMyLevels(QStringLiteral("20001"), 0, 5);
    // Each row starts a day after the last line of any earlier one.
    static int rows = 0;
    // The last line's time outlives a row. The rows start one, two, three days ahead and so on,
    // far beyond the 5000 ms, so the opening "first" is never refused as a repeat.
    QDateTime now = QDateTime::currentDateTime().addDays(++rows);
    // Captured by reference: changing now below moves the clock that the window reads.
    VRoomChat::setSpeakClock([&now] { return now; });
    QVERIFY(VLivePanel::isSpeakAllowed(QStringLiteral("first")));
    now = now.addMSecs(waitMs);
    CvLogCapture log;
    QCOMPARE(VLivePanel::isSpeakAllowed(second), allowed);
    QCOMPARE(log.joined().contains(QStringLiteral("时间相差异常(公聊限制)")), waitMs < 0);
    // Reading the table writes no line.
    QVERIFY2(!log.joined().contains(QStringLiteral("公聊间隔配置")), qPrintable(log.joined()));
    if (!allowed) {
        // At 4999 ms the line was refused; one more millisecond makes 5000 since the first line.
        // It passes only if the refusal did not start the wait anew.
        now = now.addMSecs(1);
        QVERIFY(VLivePanel::isSpeakAllowed(second));
    }
    // Removed while now still exists, since the function object refers to it.
    VRoomChat::setSpeakClock({});
}

void TstLivePanelChatSend::forbidTimeRefusesTypedLines_data()
{
    QTest::addColumn<int>("forbidTime");
    QTest::newRow("muted for a minute") << 60;
    // Mute times are not just positive numbers: a test for greater than zero would let this user
    // speak.
    QTest::newRow("muted without end") << -1;
}

// A user the room muted gets "你已被禁言" for a typed line, public (the edit
// keeps it) or private (the edit is cleared); a quick phrase still goes.
void TstLivePanelChatSend::forbidTimeRefusesTypedLines()
{
    QFETCH(int, forbidTime);
    // Replaces the answer for the rest of the function; undoFunctionChanges puts the saved handler
    // back.
    server().setHandler(QStringLiteral("LiveRoomCmd.getLiveUserInfo"), [forbidTime](const VDevRequest& r) {
        return replyOf(r, { { QStringLiteral("forbidTime"), forbidTime } });
    });
    QTextEdit* edit = chat()->sendTextEdit();
    edit->setPlainText(QStringLiteral("公开的话"));
    chat()->sendButtonPublic()->click();
    QTRY_COMPARE_WITH_TIMEOUT(boxTexts(*m_panel), QStringList { QStringLiteral("你已被禁言") }, kWaitMs);
    QCOMPARE(edit->toPlainText(), QStringLiteral("公开的话"));
    // The private line below gives the same text. With this box left open, the next wait would be
    // satisfied at once by the old one.
    for (MyMessageBox* box : m_panel->findChildren<MyMessageBox*>())
        box->close();

    // Adding the user fills the talk-to list, and as the only entry the peer is at index 0.
    VLiveMgr::getInstance()->getOnlineUserModel()->addUser(kPeer);
    chat()->talkToComboPrivate()->setCurrentIndex(0);
    chat()->sendButtonPrivate()->click();
    QTRY_COMPARE_WITH_TIMEOUT(boxTexts(*m_panel), QStringList { QStringLiteral("你已被禁言") }, kWaitMs);
    QCOMPARE(edit->toPlainText(), QString());
    QVERIFY(server().requests(QStringLiteral("MyCmd.sendPrivateMsg")).isEmpty());

    QSignalSpy ownLines(VLiveMgr::getInstance(), &VLiveMgr::sigRecvLiveRoomMsg);
    // The number makes the phrase differ between the rows, "快捷短语60" and "快捷短语-1".
    m_panel->sltQuickInputClick(QStringLiteral("快捷短语%1").arg(forbidTime));
    QTRY_COMPARE_WITH_TIMEOUT(ownLines.size(), 1, kWaitMs);
    QCOMPARE(descOf(*ownLines.first().first().value<QSharedPointer<VImMsg>>()),
             QStringLiteral("快捷短语%1").arg(forbidTime));
}

// A forbid time the server does not give: the typed line stays unsent in
// the edit, nothing is shown and the window writes no line of its own.
void TstLivePanelChatSend::unknownForbidTimeSendsNothing()
{
    const QString command = QStringLiteral("LiveRoomCmd.getLiveUserInfo");
    server().setHandler(command, [](const VDevRequest&) { return refusalOf(3010, QStringLiteral("测试拒绝")); });
    QSignalSpy toasts(VLiveMgr::getInstance(), &VLiveMgr::sigShowToast);
    QTextEdit* edit = chat()->sendTextEdit();
    edit->setPlainText(QStringLiteral("无人知晓"));
    // From here on the first such request can only be the window's own, which the wait after the
    // click relies on.
    server().clearRequests();
    CvLogCapture log;
    chat()->sendButtonPublic()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!server().requests(command).isEmpty(), kWaitMs);
    // The server answers in order: a later ask settled means the window's was handled.
    bool settled = false;
    VLiveMgr::getInstance()
        ->getUserForbidTime(kViewer, VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")))
        .finally([&settled] { settled = true; });
    QTRY_VERIFY_WITH_TIMEOUT(settled, kWaitMs);
    // Lets work that is already queued for the window run, so the checks that nothing happened are
    // not made too early.
    QCoreApplication::processEvents();
    QCOMPARE(edit->toPlainText(), QStringLiteral("无人知晓"));
    QCOMPARE(boxTexts(*m_panel), QStringList());
    QVERIFY(toasts.isEmpty());
    QCOMPARE(sendsSinceStart(), 0);
    for (const QString& line : log.takeLines())
        QVERIFY2(!line.contains(QStringLiteral("VLivePanel")), qPrintable(line));
}

void TstLivePanelChatSend::privateLine_data()
{
    QTest::addColumn<QString>("typed");
    // -1 stands for no emoticon, here and in faceDelivered.
    QTest::addColumn<int>("face");
    QTest::addColumn<QString>("delivered");
    QTest::addColumn<int>("faceDelivered");
    // The chat log's record of the line: the message's description (faces
    // by name) and whether the filter changed the text; none when no line.
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<QString>("filterStatus");
    QTest::newRow("text") << "悄悄话" << -1 << "悄悄话" << -1 << true << "0";
    QTest::newRow("masked word") << "悄悄话违禁" << -1 << "悄悄话**" << -1 << true << "1";
    // An empty text is not an empty line: the picture alone is enough to send.
    QTest::newRow("an emoticon alone") << "" << 3 << "" << 3 << true << "0";
    QTest::newRow("refused word: nothing sent") << "加微信" << -1 << "" << -1 << false << "";
}

// Filtered, sent with the server's private command and pushed to the
// receiver with the session's user as sender.
void TstLivePanelChatSend::privateLine()
{
    QFETCH(QString, typed);
    QFETCH(int, face);
    QFETCH(QString, delivered);
    QFETCH(int, faceDelivered);
    QFETCH(bool, recorded);
    QFETCH(QString, filterStatus);
    // The kept server's log still holds reports from earlier rows, so only the growth is checked.
    const int reportsBefore = server().chatLog().reports().size();
    // The peer gets a session straight from the account store; its id is what the push connection
    // signs in with.
    const VDevAccounts::Session* session = server().accounts().openSession(kPeer);
    QVERIFY(session);
    PushLink receiver;
    // Connections are numbered from zero, so the present count is the index the new one will have.
    // It must be read before opening.
    receiver.setIndex(server().pushConnectionCount());
    QVERIFY(receiver.open(server(), session->id));
    VLiveMgr::getInstance()->getOnlineUserModel()->addUser(kPeer);
    chat()->talkToComboPrivate()->setCurrentIndex(0);
    // Emoticons are typed on the private tab (the public one drops pictures).
    chat()->findChild<QRadioButton*>(QStringLiteral("radioButton_private"))->setChecked(true);
    QTextEdit* edit = chat()->sendTextEdit();
    edit->setPlainText(typed);
    if (face >= 0) {
        QTextImageFormat image;
        image.setName(QStringLiteral(":/images/emoji/%1@3x.png").arg(face));
        edit->textCursor().insertImage(image);
    }
    QPushButton* button = chat()->sendButtonPrivate();
    CvLogCapture log;
    button->click();
    // Seen first, because just after the click the button's state alone could pass for a finished
    // send. The filter is asked in each row, the emoticon's included.
    QTRY_VERIFY_WITH_TIMEOUT(!server().requests(QStringLiteral("SensitiveWordCmd.sensitiveWordFilter")).isEmpty(),
                             kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), kWaitMs);
    QCOMPARE(edit->toPlainText(), QString());
    // A refused line is not logged by the window.
    QVERIFY2(!log.joined().contains(QStringLiteral("private line not sent")), qPrintable(log.joined()));
    const QList<VDevRequest> sends = server().requests(QStringLiteral("MyCmd.sendPrivateMsg"));
    if (!recorded) {
        QCOMPARE(server().chatLog().reports().size(), reportsBefore);
    } else {
        // The expected description is built with the application's own parser, text first and then
        // the face, so the emoticon's name need not be repeated here.
        kxMessageParser line;
        line.addTextElem(delivered);
        if (faceDelivered >= 0)
            line.addFaceElem(faceDelivered);
        const QString desc = line.toJson().value(QStringLiteral("message_desc")).toString();
        QVERIFY(!desc.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(server().chatLog().reports().size(), reportsBefore + 1, kWaitMs);
        const QUrlQuery report = server().chatLog().reports().last();
        // Full decoding is asked for, since the default form can leave some characters
        // percent-encoded.
        QCOMPARE(report.queryItemValue(QStringLiteral("chatInfo"), QUrl::FullyDecoded), desc);
        QCOMPARE(report.queryItemValue(QStringLiteral("chatType"), QUrl::FullyDecoded), QStringLiteral("3"));
        QCOMPARE(report.queryItemValue(QStringLiteral("receiverId"), QUrl::FullyDecoded), kPeer);
        QCOMPARE(report.queryItemValue(QStringLiteral("filterStatus"), QUrl::FullyDecoded), filterStatus);
    }
    // Both are tested because the emoticon row has an empty text too, yet it must be sent and
    // checked further.
    if (delivered.isEmpty() && faceDelivered < 0) {
        QCOMPARE(sends.size(), 0);
        return;
    }
    QCOMPARE(sends.size(), 1);
    // The connection may carry other pushes as well, so they are counted by name; the push is
    // delivered apart from the sender's reply and has to be waited for.
    QTRY_COMPARE_WITH_TIMEOUT(receiver.pushNames().count(kPrivatePush), 1, kWaitMs);
    // Names and pushes are kept in the same order, so the position of the name finds the frame.
    const VProtoMsgPtr push = parsedPush(receiver.pushes().at(receiver.pushNames().indexOf(kPrivatePush)));
    QVERIFY(push);
    QCOMPARE(push->stringValue(QStringLiteral("userId")), kViewer);
    QCOMPARE(push->stringValue(QStringLiteral("receiveId")), kPeer);
    // The push carries the message as JSON text in a string field, which has to be parsed a second
    // time.
    const QJsonArray elems = QJsonDocument::fromJson(push->stringValue(QStringLiteral("msg")).toUtf8())
                                 .object()
                                 .value(QStringLiteral("message_elem_array"))
                                 .toArray();
    QString text;
    // Stays -1 when no face element comes, which equals faceDelivered in the text rows.
    int sentFace = -1;
    for (const QJsonValue& elem : elems) {
        // Texts travel percent-encoded.
        text += urlDecode(elem.toObject().value(QStringLiteral("text_elem_content")).toString());
        if (elem.toObject().value(QStringLiteral("elem_type")).toInt() == 1)
            sentFace = elem.toObject().value(QStringLiteral("face_elem_index")).toInt();
    }
    QCOMPARE(text, delivered);
    QCOMPARE(sentFace, faceDelivered);
}

void TstLivePanelChatSend::privateLineWithoutTarget()
{
    // No target is chosen, because enterRoomState and the undo leave the talk-to list empty and
    // unselected.
    chat()->sendTextEdit()->setPlainText(QStringLiteral("悄悄话"));
    emit m_panel->sigSendGroupMsg_Private();
    // Checked without waiting: the missing target is found within the emit, before the filter is
    // asked, and the text stays for another try.
    QCOMPARE(boxTexts(*m_panel), QStringList { QStringLiteral("发送目标不能为空") });
    QCOMPARE(chat()->sendTextEdit()->toPlainText(), QStringLiteral("悄悄话"));
    QVERIFY(server().requests(QStringLiteral("SensitiveWordCmd.sensitiveWordFilter")).isEmpty());
}

CV_WEBENGINE_TEST_MAIN(TstLivePanelChatSend)
#include "tst_livepanelchatsend.moc"
