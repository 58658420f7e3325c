/*
 * Sends room lines, private texts and group messages through VLiveMgr and checks what a second IM
 * client receives, which signals the own side emits and which chat reports reach the server. One
 * login and room group serve the functions in turn: init() starts the session if there is none and
 * takes base counts, and cleanup() waits for open traffic and puts changed state back. A failed
 * function or chat that does not settle ends the session, and the next init() builds a new one.
 * peer() logs the second client in on first use; cleanup() drops it.
 */
#include "BagCmd.h"
#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "PromiseOutcome.h"
#include "RoomImPeer.h"
#include "VCustomItem.h"
#include "VDevAccounts.h"
#include "VDevChatLog.h"
#include "VDevImServer.h"
#include "VDevReply.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VImClient.h"
#include "VImErrors.h"
#include "VImMgr.h"
#include "VImMsg.h"
#include "VImMsgModel.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "vSignalsMgr.h"
#include "VTextItem.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <algorithm>
#include <memory>
#include <optional>

// Room chat and the IM relay of the live manager between the logged-in viewer
// 10001 and the user 10002, an IM-level peer (its own IM client logged in
// through the in-process server; one live manager per process).
namespace {
// Upper limit for a single wait. The polls return as soon as their condition holds, so only a
// failing test uses it up.
constexpr int kWaitMs = 10000;
const QString kViewer = QStringLiteral("10001");
const QString kPeer = QStringLiteral("10002");
const QString kRoom = QStringLiteral("880001");
const QString kFilter = QStringLiteral("SensitiveWordCmd.sensitiveWordFilter");
const QString kOptList = QStringLiteral("MyCmd.getUserOptList");
// The send id of a record a test puts in the queue itself.
constexpr quint64 kPlantedSendId = 999999;

// Takes the message from a spy call whose first argument is the message pointer. Callers
// dereference it directly, so it fits only signals of that shape.
QSharedPointer<VImMsg> msgOf(const QList<QVariant>& args)
{
    return args.first().value<QSharedPointer<VImMsg>>();
}

// Parses the first custom element and ignores later ones. Without one, or when its data is no JSON
// object, the result is an empty object, whose values read as empty, 0 or false.
QJsonObject lineOf(const VImMsg& msg)
{
    for (VMsgItem* item : msg.getMsgList()) {
        if (auto* custom = qobject_cast<VCustomItem*>(item))
            return QJsonDocument::fromJson(custom->getData().toUtf8()).object();
    }
    return {};
}

// Builds the smallest line the relay accepts. For 10002 and "hi" the data is
// {"text":"hi","userId":"10002"}.
QString lineText(const QString& userId, const QString& text)
{
    QJsonObject line;
    line.insert(QStringLiteral("text"), text);
    line.insert(QStringLiteral("userId"), userId);
    return QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact));
}

// Decodes fully, so Chinese text compares as typed. A missing key gives an empty string, the same
// as an empty value.
QString formValue(const QUrlQuery& form, const char* key)
{
    return form.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

// No own IM send waits for its answer.
bool ownImSendsAnswered()
{
    const VImClient& im = VImMgr::getInstance();
    // Type 1 is a conversation with one user, type 2 a group.
    for (int convType : { 1, 2 }) {
        for (const QString& convId : im.getConvIds(convType)) {
            const QSharedPointer<VImMsgModel> model = im.getImMsgModelById(convId);
            if (!model)
                continue;
            for (const QSharedPointer<VImMsg>& msg : model->getMsgList()) {
                // Sent and failed messages both count as answered; only one still being sent holds
                // the caller up.
                if (msg->getStatus() == VImMsg::StatusSending)
                    return false;
            }
        }
    }
    return true;
}

// No chat report of the client is still on its way.
bool reportsPosted()
{
    // QNetworkAccessManager is the parent of its replies. A finished reply can stay among the
    // children until it is deleted, so isFinished() has to be checked as well.
    for (const QNetworkReply* reply : VHttpComm::getInstance()->getNetworkManager()->findChildren<QNetworkReply*>()) {
        if (!reply->isFinished() && reply->url().path() == QLatin1String(VDevChatLog::kRoute))
            return false;
    }
    return true;
}

// Gives an empty form when there is no report, so a comparison fails instead of reading past the
// list. Earlier functions' reports are in the list too, so callers wait on newReports() first.
QUrlQuery lastReport(VDevServer& server)
{
    const QList<QUrlQuery> reports = server.chatLog().reports();
    return reports.isEmpty() ? QUrlQuery() : reports.last();
}

// The conversation type is not limited to one user: groupSendsReported() passes 2, and
// sendRefusals() passes 3 to provoke a refusal.
QSharedPointer<VImMsg> friendText(const QString& to, int convType, const QString& text)
{
    QSharedPointer<VImMsg> msg(new VImMsg);
    msg->setConvId(to);
    msg->setConvType(convType);
    msg->addTextItem(text);
    return msg;
}
} // namespace

class TstRoomChat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void publicChatRoundTrip_data();
    void publicChatRoundTrip();
    void refusedLineStaysWithTheSender();
    void publicSendSettlesWithTheImOutcome();
    void peerLines_data();
    void peerLines();
    void roomLineElementsInOrder();
    void privateMessageRelayed();
    void userOptionsForEachConversation();
    void systemNotice_data();
    void systemNotice();
    void incomingMessagesTakeNoRecord();
    void failedOwnSendIsNotReported_data();
    void failedOwnSendIsNotReported();
    void friendSendFiltered_data();
    void friendSendFiltered();
    void refusedFriendTextStaysLocal();
    void prankMenuNamesTheSender();
    void sendRefusals_data();
    void sendRefusals();
    void groupSendsReported_data();
    void groupSendsReported();
    void customTextToAUser();
    void reportedChatText_data();
    void reportedChatText();
    void publicLineOfTheLoggedInUser_data();
    void publicLineOfTheLoggedInUser();

private:
    // Needs m_fixture, so it is valid only while a session exists.
    VDevServer& server() { return m_fixture->server(); }
    // The login and the room group, kept across the functions.
    void startSession();
    void endSession();
    // Every send, report and reply of the function has arrived; false when not in time.
    bool settleChat();
    // What the function changed goes back as the session started.
    void resetChat();
    // Chat reports and IM sends the server got since the function started.
    int newReports() { return server().chatLog().reports().size() - m_reportsBefore; }
    // The server's counter runs on through the session, so the value at the start of the function
    // is subtracted.
    int newImSends() { return server().im().receivedCount(QStringLiteral("send")) - m_imSendsBefore; }
    // The peer's IM client, logged in and in the room group.
    VImClient* peer();
    // Takes the raw data string, so tests can send broken JSON as well as good lines.
    void peerSendsLine(const QString& data);
    // Waits for the relay of a good line of the peer, after earlier ones.
    bool peerLineRelayed(QSignalSpy& roomLines, const QString& text);

    std::unique_ptr<LoginChainFixture> m_fixture;
    // Owned here for one function at a time; pointers from peer() become invalid in cleanup().
    std::unique_ptr<VImClient> m_peer;
    // True only when startSession() ran to its end. A check that fails in the middle returns early
    // and leaves it false.
    bool m_sessionUp = false;
    // The filter handler found at the start of the session, put back after functions that set
    // their own.
    VDevServer::CommandHandler m_filterRoute;
    // This and the next two members hold what the session started with; resetChat() removes or
    // restores what differs from it.
    QVector<QString> m_strangers;
    QSet<QString> m_convIds;
    QString m_topRankUserId;
    // Empty until the own user record has been seen, so that an unknown value is not written back
    // as false.
    std::optional<bool> m_ownCloak;
    int m_reportsBefore = 0;
    int m_imSendsBefore = 0;
};

// The session is made by the first function, or anew after a failed one.
void TstRoomChat::init()
{
    if (!m_sessionUp)
        startSession();
    // A failed QVERIFY in startSession() returns only from that method, so the failure has to be
    // noticed here before the session is used.
    if (QTest::currentTestFailed())
        return;
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // The own user record may arrive after the login. Each init() tries again until the value has
    // been taken once in this session.
    if (!m_ownCloak && users->hasUserInfo(kViewer))
        m_ownCloak = users->getUserInfo(kViewer)->isWarriorCloak();
    // Recorded requests are cleared, so requests() covers this function alone. Reports and IM
    // sends are not cleared; their counts are remembered instead.
    server().clearRequests();
    m_reportsBefore = server().chatLog().reports().size();
    m_imSendsBefore = server().im().receivedCount(QStringLiteral("send"));
}

void TstRoomChat::cleanup()
{
    // The peer goes first, so it sends nothing more while the chat settles.
    m_peer.reset();
    // The order of the conditions matters: a failed function does not wait for its chat, and
    // resetChat() runs only once nothing is on its way.
    if (m_sessionUp && !QTest::currentTestFailed() && settleChat()) {
        resetChat();
        return;
    }
    endSession();
}

void TstRoomChat::initTestCase()
{
    VLiveMgr::install();
}

void TstRoomChat::cleanupTestCase()
{
    // The cleanup() of a passing last function leaves the session open, so it is closed here.
    endSession();
}

void TstRoomChat::startSession()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    QTRY_VERIFY_WITH_TIMEOUT(VImMgr::getInstance().isLoggedIn(), kWaitMs);
    // The room is set in the configuration and in the manager; the two must agree with the group
    // joined below.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    VLiveMgr::getInstance()->currentRoomId = kRoom;
    // Created before joinGroup(), so an early answer is not missed.
    QSignalSpy joined(&VImMgr::getInstance(), &VImClient::sigJoinGroup);
    QVERIFY(VImMgr::getInstance().joinGroup(kRoom));
    QVERIFY(joined.wait(kWaitMs));
    // The client's join signal is not enough: the server must list the viewer as a member before a
    // test relies on group delivery.
    QTRY_VERIFY_WITH_TIMEOUT(server().im().groupMembers(kRoom).contains(kViewer), kWaitMs);
    // The handler is read through the server's thread, and resetChat() writes it back the same
    // way.
    m_filterRoute = server().serverThread().run([this] { return server().handler(kFilter); });
    // The start values are taken after login and join, so what those steps created belongs to the
    // session and survives resetChat().
    m_strangers = VLiveMgr::getInstance()->getStrangerListModel()->userIds();
    m_convIds = VImMgr::getInstance().getConvIds(1) + VImMgr::getInstance().getConvIds(2);
    m_topRankUserId = VLiveMgr::getInstance()->topRankUserId;
    m_ownCloak.reset();
    // Set last, so that a start which failed part way is not taken for a usable session.
    m_sessionUp = true;
}

void TstRoomChat::endSession()
{
    m_sessionUp = false;
    m_peer.reset();
    // Lets the method be called with nothing to end, as cleanupTestCase() does after a failed last
    // function.
    if (!m_fixture)
        return;
    // The server stops while the fixture still exists, the instances are reset next, and the
    // fixture is released last.
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

bool TstRoomChat::settleChat()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // A record planted by a test belongs to no send and would stay in the queue for good, so it is
    // left out; otherwise the wait could only time out.
    const auto waiting = [live] {
        return std::any_of(live->pendingChatReports.cbegin(), live->pendingChatReports.cend(),
                           [](const ChatReportRecord& record) { return record.sendId != kPlantedSendId; });
    };
    // First stage: the client's queue holds no record of a real send, and no own message is still
    // being sent.
    bool settled = QTest::qWaitFor([&] { return !waiting() && ownImSendsAnswered(); }, kWaitMs);
    // A command's answer comes after those asked before it (the stranger lookups).
    const auto probe = trackPromise(BagCmd_getWeekStarGiftList());
    // The later stages run only if the earlier ones succeeded. Reports are checked last, because a
    // send that has just been answered may only now have posted its own.
    settled = settled && QTest::qWaitFor([probe] { return probe->settled; }, kWaitMs)
        && QTest::qWaitFor(reportsPosted, kWaitMs);
    // Running out of time is not a test failure. The false result makes cleanup() end the session,
    // so late traffic cannot reach the next function.
    if (!settled)
        qWarning() << "chat not settled; the next function starts a new session";
    return settled;
}

void TstRoomChat::resetChat()
{
    VDevImServer& im = server().im();
    im.setMuted(kRoom, kViewer, false);
    im.setSilentOp(QString());
    server().serverThread().run([this] { server().setHandler(kFilter, m_filterRoute); });
    // failedOwnSendIsNotReported() leaves kWaitMs as the timeout, so the configured value is put
    // back here.
    VImMgr::getInstance().setRequestTimeoutMs(
        VGlobalConfig::getInstance()->getConfig(QStringLiteral("RequestTimeoutMs")).toInt());
    VLiveMgr* live = VLiveMgr::getInstance();
    // Drops the planted record that settleChat() passes over.
    live->pendingChatReports.clear();
    live->topRankUserId = m_topRankUserId;
    // The function's conversations go, and so do the strangers it met: a new
    // session would look them up again.
    for (int convType : { 1, 2 }) {
        for (const QString& convId : VImMgr::getInstance().getConvIds(convType)) {
            // Conversations that existed when the session started, the room's among them, are
            // kept.
            if (!m_convIds.contains(convId))
                VImMgr::getInstance().removeConv(convId);
        }
    }
    vUserListModel* strangers = live->getStrangerListModel();
    // The ids are copied first, because removeUser() changes the model while the loop runs.
    const QVector<QString> known = strangers->userIds();
    for (const QString& userId : known) {
        if (!m_strangers.contains(userId))
            strangers->removeUser(userId);
    }
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // Writes only when the start value is known and differs, so an unchanged record is left alone.
    if (m_ownCloak && users->hasUserInfo(kViewer) && users->getUserInfo(kViewer)->isWarriorCloak() != *m_ownCloak)
        users->getUserInfo(kViewer)->setWarriorCloak(*m_ownCloak);
}

// Logs in on the first call and gives the same client afterwards. Tests put QVERIFY(peer()) first,
// so a login that yields no client ends them. While m_peer is null, the next call tries again.
VImClient* TstRoomChat::peer()
{
    if (!m_peer)
        m_peer = loginRoomPeer(server(), kPeer, kRoom, kWaitMs);
    return m_peer.get();
}

void TstRoomChat::peerSendsLine(const QString& data)
{
    QSharedPointer<VImMsg> msg(new VImMsg);
    msg->setConvId(kRoom);
    msg->setConvType(2);
    // Whatever the peer's client claims, the server names the logged-in user.
    msg->setSenderId(QStringLiteral("10003"));
    // The JSON travels as the data of a custom element; "type:text" is the extension the tests
    // give to room lines.
    msg->addCustomItem(data, QStringLiteral("line"), QStringLiteral("type:text"));
    peer()->sendImMsg(msg);
}

bool TstRoomChat::peerLineRelayed(QSignalSpy& roomLines, const QString& text)
{
    // Counted from the current size, so the check works after earlier lines in the same function.
    const int before = roomLines.size();
    peerSendsLine(lineText(kPeer, text));
    if (!QTest::qWaitFor([&] { return roomLines.size() > before; }, kWaitMs))
        return false;
    const QSharedPointer<VImMsg> msg = msgOf(roomLines.last());
    // Exactly one new line with this very text is accepted. If an earlier line that should have
    // been dropped came through late, the count or the text would be wrong.
    return roomLines.size() == before + 1 && lineOf(*msg).value(QStringLiteral("text")).toString() == text;
}

void TstRoomChat::publicChatRoundTrip_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("delivered");
    QTest::addColumn<QString>("filterStatus");
    QTest::newRow("plain line") << "大家好"
                                << "大家好"
                                << "0";
    // Here the filter changes the text, so the peer, the own chat and the report must all show the
    // masked form, and the report carries filter status 1 instead of 0.
    QTest::newRow("a masked word") << "这是违禁内容"
                                   << "这是**内容"
                                   << "1";
}

// Typed, filtered, sent to the room group, received by the peer with the
// server's sender, shown in the own room chat and reported once it went out.
void TstRoomChat::publicChatRoundTrip()
{
    QFETCH(QString, typed);
    QFETCH(QString, delivered);
    QFETCH(QString, filterStatus);
    QVERIFY(peer());
    // The spy needs the peer's client, so peer() has to succeed before this line.
    QSignalSpy peerGot(peer(), &VImClient::sigRecvNewMsg);
    QSignalSpy ownLines(VLiveMgr::getInstance(), &VLiveMgr::sigRecvLiveRoomMsg);
    const auto sent = trackVoid(VLiveMgr::getInstance()->sendRoomChatText(typed, {}, {}));
    QTRY_VERIFY_WITH_TIMEOUT(sent->settled, kWaitMs);
    QVERIFY(!sent->rejected);

    // The send's promise says nothing about the peer, whose copy arrives on its own connection and
    // is polled for.
    QTRY_COMPARE_WITH_TIMEOUT(peerGot.size(), 1, kWaitMs);
    const QSharedPointer<VImMsg> got = msgOf(peerGot.first());
    QCOMPARE(got->getSenderId(), kViewer);
    QCOMPARE(got->getConvId(), kRoom);
    QCOMPARE(lineOf(*got).value(QStringLiteral("text")).toString(), delivered);
    QCOMPARE(lineOf(*got).value(QStringLiteral("userId")).toString(), kViewer);
    // The text must come out the same from the JSON data and from getPureText().
    QCOMPARE(got->getPureText(), delivered);

    QTRY_COMPARE_WITH_TIMEOUT(ownLines.size(), 1, kWaitMs);
    QCOMPARE(msgOf(ownLines.first())->getPureText(), delivered);

    // The report is a separate post after the send, so it is polled for. The count starts at this
    // function's base.
    QTRY_COMPARE_WITH_TIMEOUT(newReports(), 1, kWaitMs);
    const QUrlQuery report = lastReport(server());
    QCOMPARE(formValue(report, "chatInfo"), delivered);
    QCOMPARE(formValue(report, "chatType"), QStringLiteral("2"));
    QCOMPARE(formValue(report, "roomId"), kRoom);
    QCOMPARE(formValue(report, "filterStatus"), filterStatus);
    // The record that waited for the send must have left the queue together with its report.
    QVERIFY(VLiveMgr::getInstance()->pendingChatReports.isEmpty());
    const QList<VDevRequest> filters = server().requests(kFilter);
    QCOMPARE(filters.size(), 1);
    QCOMPARE(filters.first().message->stringValue(QStringLiteral("receiverId")), kRoom);
    // The source type names the kind of chat: 1001 for a room line here, and 1002 to 1004 for
    // friend, union and brothers sends in the later tests.
    QCOMPARE(filters.first().message->intValue(QStringLiteral("sourceType")), 1001);
}

// 4008: the server's starred text shows in the sender's room chat only.
void TstRoomChat::refusedLineStaysWithTheSender()
{
    QVERIFY(peer());
    QSignalSpy peerGot(peer(), &VImClient::sigRecvNewMsg);
    QSignalSpy ownLines(VLiveMgr::getInstance(), &VLiveMgr::sigRecvLiveRoomMsg);
    const auto sent = trackVoid(VLiveMgr::getInstance()->sendRoomChatText(QStringLiteral("快来加微信"), {}, {}));
    QTRY_VERIFY_WITH_TIMEOUT(sent->settled, kWaitMs);
    QVERIFY(!sent->rejected);
    // Compared without waiting: the line has to be shown by the time the promise settles.
    QCOMPARE(ownLines.size(), 1);
    // Only the refused part is starred: "快来加微信" is shown as "快来***".
    QCOMPARE(msgOf(ownLines.first())->getPureText(), QStringLiteral("快来***"));
    QCOMPARE(msgOf(ownLines.first())->getStatus(), int(VImMsg::StatusSent));
    // No record may be left behind, or a later send could find it in the queue.
    QVERIFY(VLiveMgr::getInstance()->pendingChatReports.isEmpty());

    // The next line is the first the peer gets.
    const auto next = trackVoid(VLiveMgr::getInstance()->sendRoomChatText(QStringLiteral("next"), {}, {}));
    QTRY_COMPARE_WITH_TIMEOUT(peerGot.size(), 1, kWaitMs);
    QCOMPARE(msgOf(peerGot.first())->getPureText(), QStringLiteral("next"));
    // Two lines were typed and one IM send reached the server, so the refused one did not leave
    // the client.
    QCOMPARE(newImSends(), 1);
}

// The send is over when the group answered: a muted sender's line rejects
// with the group's code and is never reported.
void TstRoomChat::publicSendSettlesWithTheImOutcome()
{
    server().im().setMuted(kRoom, kViewer, true);
    QSignalSpy ownLines(VLiveMgr::getInstance(), &VLiveMgr::sigRecvLiveRoomMsg);
    const auto sent = trackVoid(VLiveMgr::getInstance()->sendRoomChatText(QStringLiteral("有人吗"), {}, {}));
    QTRY_VERIFY_WITH_TIMEOUT(sent->settled, kWaitMs);
    QVERIFY(sent->rejected);
    QCOMPARE(sent->code, VImErrors::kMuted);
    QCOMPARE(ownLines.size(), 1);
    // The line is shown to its sender although the group refused it, and is marked as failed.
    QCOMPARE(msgOf(ownLines.first())->getStatus(), int(VImMsg::StatusFailed));
    QVERIFY(VLiveMgr::getInstance()->pendingChatReports.isEmpty());
    QCOMPARE(newReports(), 0);

    // The same text goes through once the mute is lifted, which shows that the mute and not the
    // filter caused the rejection.
    server().im().setMuted(kRoom, kViewer, false);
    const auto next = trackVoid(VLiveMgr::getInstance()->sendRoomChatText(QStringLiteral("有人吗"), {}, {}));
    QTRY_VERIFY_WITH_TIMEOUT(next->settled, kWaitMs);
    QVERIFY(!next->rejected);
    // The failed line stays counted; the second entry is the new one.
    QCOMPARE(ownLines.size(), 2);
    QCOMPARE(msgOf(ownLines.last())->getStatus(), int(VImMsg::StatusSent));
}

void TstRoomChat::peerLines_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("relayed");
    // A prank menu line is this prefix followed by a user id, and that id is checked against the
    // sender too.
    const QString menu = QStringLiteral("[/////整蛊菜单/////]===");
    QTest::newRow("the peer's own line") << lineText(kPeer, "hi") << true;
    QTest::newRow("claims another user") << lineText("10003", "hi") << false;
    QTest::newRow("claims nobody") << "{\"text\":\"hi\"}" << false;
    // The right id as a number is still refused: the claim has to be a string.
    QTest::newRow("numeric user id") << "{\"text\":\"hi\",\"userId\":10002}" << false;
    // The userId field is right here, but the id behind the menu prefix is another user's.
    QTest::newRow("prank menu of another user") << lineText(kPeer, menu + "10003") << false;
    QTest::newRow("bad JSON") << "{\"text\":" << false;
    QTest::newRow("JSON array") << "[1,2]" << false;
}

// The sender is the one the server stamped; a line claiming another one, or
// one that does not parse, is dropped without a line, and the next line is handled.
void TstRoomChat::peerLines()
{
    QFETCH(QString, data);
    QFETCH(bool, relayed);
    QVERIFY(peer());
    CvLogCapture capture;
    QSignalSpy roomLines(VLiveMgr::getInstance(), &VLiveMgr::sigRecvLiveRoomMsg);
    QSignalSpy friendLines(VLiveMgr::getInstance(), &VLiveMgr::sigRecvFriendMsg);
    peerSendsLine(data);
    // sigRecvFriendMsg comes for dropped lines too, so it marks the point where the message has
    // been handled and the room signal can be checked without a further wait.
    QTRY_COMPARE_WITH_TIMEOUT(friendLines.size(), 1, kWaitMs);
    // peerSendsLine() claims 10003 as the sender, yet the id that arrives is the logged-in peer's.
    QCOMPARE(msgOf(friendLines.first())->getSenderId(), kPeer);
    QCOMPARE(roomLines.size(), relayed ? 1 : 0);
    const QStringList groupLines = capture.takeLines().filter(QStringLiteral("kTIMConv_Group"));
    // A relayed line writes one log entry with the conversation type and the group id; a dropped
    // one must write none.
    QCOMPARE(groupLines, relayed ? QStringList { QStringLiteral("IM kTIMConv_Group 880001") } : QStringList());
    QVERIFY(peerLineRelayed(roomLines, QStringLiteral("next")));
    QCOMPARE(msgOf(roomLines.last())->getSenderId(), kPeer);
}

// The elements are handled in order: a menu line is announced before a later
// element that is no JSON object ends the message without a line.
void TstRoomChat::roomLineElementsInOrder()
{
    QVERIFY(peer());
    CvLogCapture capture;
    QSignalSpy roomLines(VLiveMgr::getInstance(), &VLiveMgr::sigRecvLiveRoomMsg);
    QSignalSpy friendLines(VLiveMgr::getInstance(), &VLiveMgr::sigRecvFriendMsg);
    QSignalSpy menus(VLiveMgr::getInstance(), &VLiveMgr::sigSendOrRecvPrankMenu);
    QSharedPointer<VImMsg> msg(new VImMsg);
    msg->setConvId(kRoom);
    msg->setConvType(2);
    // The prefix is followed by the peer's own id, so this element is a valid menu line.
    msg->addCustomItem(lineText(kPeer, QStringLiteral("[/////整蛊菜单/////]===") + kPeer), QStringLiteral("line"),
                       QStringLiteral("type:text"));
    msg->addCustomItem(QStringLiteral("plain words"), QStringLiteral("line"), QStringLiteral("type:text"));
    peer()->sendImMsg(msg);
    // Comes although the message yields no room line, so it serves as the end mark here as well.
    QTRY_COMPARE_WITH_TIMEOUT(friendLines.size(), 1, kWaitMs);
    // The menu of the first element has been announced and is not taken back when the second one
    // fails.
    QCOMPARE(menus.size(), 1);
    QCOMPARE(roomLines.size(), 0);
    QCOMPARE(capture.takeLines().filter(QStringLiteral("kTIMConv_Group")), QStringList());
    QVERIFY(peerLineRelayed(roomLines, QStringLiteral("next")));
}

void TstRoomChat::privateMessageRelayed()
{
    QSignalSpy friendLines(VLiveMgr::getInstance(), &VLiveMgr::sigRecvFriendMsg);
    QSignalSpy roomLines(VLiveMgr::getInstance(), &VLiveMgr::sigRecvLiveRoomMsg);
    QVERIFY(peer());
    peer()->sendImMsg(friendText(kViewer, 1, QStringLiteral("你好")));
    QTRY_COMPARE_WITH_TIMEOUT(friendLines.size(), 1, kWaitMs);
    const QSharedPointer<VImMsg> got = msgOf(friendLines.first());
    QCOMPARE(got->getSenderId(), kPeer);
    // The peer addressed the message to the viewer, but on the receiving side the conversation is
    // named after the other user, here 10002.
    QCOMPARE(got->getConvId(), kPeer);
    QCOMPARE(got->getPureText(), QStringLiteral("你好"));
    // A private text must not show up in the room chat.
    QCOMPARE(roomLines.size(), 0);
}

// Every relayed message asks for the user options of its conversation id:
// a room line for its group id, a private message for its sender.
void TstRoomChat::userOptionsForEachConversation()
{
    QSignalSpy roomLines(VLiveMgr::getInstance(), &VLiveMgr::sigRecvLiveRoomMsg);
    QSignalSpy friendLines(VLiveMgr::getInstance(), &VLiveMgr::sigRecvFriendMsg);
    QVERIFY(peer());
    QVERIFY(peerLineRelayed(roomLines, QStringLiteral("room line")));
    peer()->sendImMsg(friendText(kViewer, 1, QStringLiteral("private")));
    // Two, because the room line and the private text both pass through sigRecvFriendMsg.
    QTRY_COMPARE_WITH_TIMEOUT(friendLines.size(), 2, kWaitMs);
    // Gathers the ids from all lookups since init(), as the two conversations may be asked for in
    // separate requests.
    const auto asked = [this] {
        QStringList ids;
        for (const VDevRequest& request : server().requests(kOptList))
            ids += request.message->getRepeatedString(QStringLiteral("userIds"));
        return ids;
    };
    QTRY_VERIFY_WITH_TIMEOUT(asked().contains(kPeer) && asked().contains(kRoom), kWaitMs);
}

void TstRoomChat::systemNotice_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<int>("convType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("notice");
    // The text is split at commas: the second part, "tab2", names the tab and the parts after it
    // form the list. The last one keeps its "#newMsg" marker, giving "first" and "second
    // 5#newMsg".
    const QString notice = QStringLiteral("x,tab2,first,second 5#newMsg");
    QTest::newRow("the system account") << "10004" << 1 << notice << true;
    // Has the marker but nothing after the tab name, so it is treated as an ordinary message.
    QTest::newRow("the system account, two parts") << "10004" << 1 << "x,tab2 5#newMsg" << false;
    QTest::newRow("the system account, no marker") << "10004" << 1 << "x,tab2,first" << false;
    // The text is a valid notice and the conversation id matches, but it comes from a group and
    // another sender.
    QTest::newRow("another user in a group named 10004") << kPeer << 2 << notice << false;
}

// Only the system account's own one-to-one text is a message-centre notice.
void TstRoomChat::systemNotice()
{
    QFETCH(QString, sender);
    QFETCH(int, convType);
    QFETCH(QString, text);
    QFETCH(bool, notice);
    QSignalSpy redPoints(VLiveMgr::getInstance(), &VLiveMgr::sigSysMessageRedPoint);
    QSignalSpy friendLines(VLiveMgr::getInstance(), &VLiveMgr::sigRecvFriendMsg);
    const QString noticeAccount = QStringLiteral("10004");
    if (convType == 1) {
        // The server sends in the account's name, so no third client has to log in. A result of 0
        // would mean that nothing was sent.
        QVERIFY(server().im().sendToUser(sender, kViewer, VDevImServer::textElems(text)) != 0);
    } else {
        // The group takes the system account's id as its own, so a check of the conversation id
        // alone would be fooled.
        server().im().addGroup(noticeAccount, { kViewer, kPeer });
        QVERIFY(server().im().sendToGroup(sender, noticeAccount, VDevImServer::textElems(text)) != 0);
    }
    // A message goes to one of the two signals. Waiting for the sum works for either outcome, and
    // the next line tells which it was.
    QTRY_COMPARE_WITH_TIMEOUT(redPoints.size() + friendLines.size(), 1, kWaitMs);
    QCOMPARE(redPoints.size(), notice ? 1 : 0);
    if (notice) {
        QCOMPARE(redPoints.first().at(0).toString(), QStringLiteral("tab2"));
        QCOMPARE(redPoints.first().at(1).toStringList(),
                 (QStringList { QStringLiteral("first"), QStringLiteral("second 5#newMsg") }));
        return;
    }
    QCOMPARE(msgOf(friendLines.first())->getSenderId(), sender);
    // The id is 10004 in both cases: the sender's for a one-to-one text, the group's for a group
    // message.
    QCOMPARE(msgOf(friendLines.first())->getConvId(), noticeAccount);
}

// Records wait for their own sends: another user's message takes none.
void TstRoomChat::incomingMessagesTakeNoRecord()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    ChatReportRecord waiting;
    waiting.chatInfo = QStringLiteral("a record of an earlier send");
    // The same kind as a friend message, so a match by kind instead of by send id would wrongly
    // take this record.
    waiting.chatType = 5;
    waiting.sendId = kPlantedSendId;
    // Put straight into the queue; no real send carries this id, so nothing should remove it
    // before resetChat().
    live->pendingChatReports.append(waiting);
    QSignalSpy friendLines(live, &VLiveMgr::sigRecvFriendMsg);
    QVERIFY(peer());
    peer()->sendImMsg(friendText(kViewer, 1, QStringLiteral("from the peer")));
    QTRY_COMPARE_WITH_TIMEOUT(friendLines.size(), 1, kWaitMs);
    QCOMPARE(live->pendingChatReports.size(), 1);

    // The own friend send reports its own record, not the waiting one.
    const auto sent = trackVoid(live->sendFriendImMsg(friendText(kPeer, 1, QStringLiteral("from me"))));
    QTRY_COMPARE_WITH_TIMEOUT(newReports(), 1, kWaitMs);
    QVERIFY(sent->settled && !sent->rejected);
    QCOMPARE(formValue(lastReport(server()), "chatInfo"), QStringLiteral("from me"));
    QCOMPARE(formValue(lastReport(server()), "chatType"), QStringLiteral("5"));
    QCOMPARE(formValue(lastReport(server()), "receiverId"), kPeer);
    // The own send added its record and took it out again, which leaves the planted one alone in
    // the queue.
    QCOMPARE(live->pendingChatReports.size(), 1);
    QCOMPARE(live->pendingChatReports.first().chatInfo, waiting.chatInfo);
}

void TstRoomChat::failedOwnSendIsNotReported_data()
{
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<bool>("unanswered");
    QTest::addColumn<int>("errorCode");
    QTest::newRow("refused by the IM server") << "99999" << false << VImErrors::kRefused;
    QTest::newRow("no IM answer in time") << kPeer << true << VImErrors::kTimeout;
}

// A send the IM server refuses or leaves unanswered leaves the queue without a report.
void TstRoomChat::failedOwnSendIsNotReported()
{
    QFETCH(QString, receiver);
    QFETCH(bool, unanswered);
    QFETCH(int, errorCode);
    VLiveMgr* live = VLiveMgr::getInstance();
    if (unanswered) {
        // The server now gives no answer to "send". The client's timeout is cut to 200 ms, so the
        // row does not have to wait for the usual limit.
        server().im().setSilentOp(QStringLiteral("send"));
        VImMgr::getInstance().setRequestTimeoutMs(200);
    }
    QSignalSpy finished(&VImMgr::getInstance(), &VImClient::sigSendMsgFinished);
    const auto sent = trackVoid(live->sendFriendImMsg(friendText(receiver, 1, QStringLiteral("lost"))));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWaitMs);
    QCOMPARE(msgOf(finished.first())->getErrorCode(), errorCode);
    // Unlike a public line, a friend send resolves even when the IM send fails; the failure shows
    // only on the message itself.
    QVERIFY(sent->settled && !sent->rejected);
    QVERIFY(live->pendingChatReports.isEmpty());
    // Both settings go back before the next send, which would otherwise run into the same timeout.
    server().im().setSilentOp(QString());
    VImMgr::getInstance().setRequestTimeoutMs(kWaitMs);

    // The report of the next send that went out is the only one.
    live->sendFriendImMsg(friendText(kPeer, 1, QStringLiteral("arrives")));
    // If the lost message had been reported as well, the count would be 2 or the last text would
    // be a different one.
    QTRY_COMPARE_WITH_TIMEOUT(newReports(), 1, kWaitMs);
    QCOMPARE(formValue(lastReport(server()), "chatInfo"), QStringLiteral("arrives"));
}

void TstRoomChat::friendSendFiltered_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QVariant>("data"); // invalid: a reply without "data"
    QTest::addColumn<QString>("delivered"); // empty: the send rejects
    QTest::addColumn<int>("rejectCode");
    QTest::addColumn<int>("safeMode");
    QTest::addColumn<int>("toasts");
    // Code 1 brings a text to send. Whether it counts as filtered depends on its difference from
    // the typed one, not on the code.
    QTest::newRow("code 1, the same text") << 1 << QVariant("hello") << "hello" << 0 << 0 << 0;
    QTest::newRow("code 1, replaced") << 1 << QVariant("he**o") << "he**o" << 0 << 0 << 0;
    // Without a replacement each character becomes a star: "hello" has five, so "*****" is
    // delivered.
    QTest::newRow("code 1 without data: stars") << 1 << QVariant() << "*****" << 0 << 0 << 0;
    // This code raises the safe mode signal and no toast, while other refusals such as 1234 raise
    // a toast only.
    QTest::newRow("safe chat mode") << 4013 << QVariant() << "" << 4013 << 1 << 0;
    QTest::newRow("another refusal") << 1234 << QVariant() << "" << 1234 << 0 << 1;
}

// The filter reply decides what the peer gets, and what the sender sees.
void TstRoomChat::friendSendFiltered()
{
    QFETCH(int, code);
    QFETCH(QVariant, data);
    QFETCH(QString, delivered);
    QFETCH(int, rejectCode);
    QFETCH(int, safeMode);
    QFETCH(int, toasts);
    server().setHandler(kFilter, [code, data](const VDevRequest& request) {
        // An invalid variant leaves the "data" key out altogether, which is different from sending
        // it empty.
        VDevReply reply = replyOf(request, data.isValid() ? QVariantMap { { "data", data } } : QVariantMap());
        reply.code = code;
        reply.text = QStringLiteral("过滤失败");
        return reply;
    });
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy safe(vSignalsMgr::getInstance(), &vSignalsMgr::sigSafeChatMode);
    QSignalSpy toast(live, &VLiveMgr::sigShowToast);
    QVERIFY(peer());
    QSignalSpy peerGot(peer(), &VImClient::sigRecvNewMsg);
    const auto sent = trackVoid(live->sendFriendImMsg(friendText(kPeer, 1, QStringLiteral("hello"))));
    QTRY_VERIFY_WITH_TIMEOUT(sent->settled, kWaitMs);
    // A reject code of 0 in the table means that the send resolves.
    QCOMPARE(sent->rejected, rejectCode != 0);
    QCOMPARE(sent->code, rejectCode);
    QCOMPARE(safe.size(), safeMode);
    QCOMPARE(toast.size(), toasts);
    // Rejected rows end here: no record may be waiting, and there is no delivery or report to wait
    // for.
    if (delivered.isEmpty()) {
        QVERIFY(live->pendingChatReports.isEmpty());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(peerGot.size(), 1, kWaitMs);
    QCOMPARE(msgOf(peerGot.first())->getPureText(), delivered);
    QTRY_COMPARE_WITH_TIMEOUT(newReports(), 1, kWaitMs);
    // Status 0 means that the text went out as typed; "he**o" and "*****" both give 1.
    QCOMPARE(formValue(lastReport(server()), "filterStatus"),
             QString::fromLatin1(delivered == QLatin1String("hello") ? "0" : "1"));
    const VDevRequest filter = server().requests(kFilter).first();
    QCOMPARE(filter.message->stringValue(QStringLiteral("senderId")), kViewer);
    QCOMPARE(filter.message->stringValue(QStringLiteral("receiverId")), kPeer);
    QCOMPARE(filter.message->intValue(QStringLiteral("sensitiveType")), 1);
    QCOMPARE(filter.message->intValue(QStringLiteral("sourceType")), 1002);
}

// 4008 on a friend text: shown in the own conversation only, the send resolves.
void TstRoomChat::refusedFriendTextStaysLocal()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy friendLines(live, &VLiveMgr::sigRecvFriendMsg);
    const auto sent = trackVoid(live->sendFriendImMsg(friendText(kPeer, 1, QStringLiteral("加微信吧"))));
    QTRY_VERIFY_WITH_TIMEOUT(sent->settled, kWaitMs);
    QVERIFY(!sent->rejected);
    QCOMPARE(friendLines.size(), 1);
    QCOMPARE(msgOf(friendLines.first())->getPureText(), QStringLiteral("***吧"));
    // sigRecvFriendMsg also carries own messages that stay local, so isOwn() is what tells this
    // line from a received one.
    QVERIFY(msgOf(friendLines.first())->isOwn());
    // The promise resolved, yet the server got no IM send.
    QCOMPARE(newImSends(), 0);
    QVERIFY(live->pendingChatReports.isEmpty());
}

// The own prank menu line names the sender and reaches the prank menu of both sides.
void TstRoomChat::prankMenuNamesTheSender()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy menus(live, &VLiveMgr::sigSendOrRecvPrankMenu);
    QSignalSpy items(live, &VLiveMgr::sigSelectedPrankItem);
    QVERIFY(peer());
    QSignalSpy peerGot(peer(), &VImClient::sigRecvNewMsg);
    // Adds the viewer's own id behind the menu prefix, so the peer can check the line against its
    // sender.
    live->sendPrankMenuMsg();
    QTRY_COMPARE_WITH_TIMEOUT(peerGot.size(), 1, kWaitMs);
    const QJsonObject line = lineOf(*msgOf(peerGot.first()));
    QCOMPARE(line.value(QStringLiteral("text")).toString(), QStringLiteral("[/////整蛊菜单/////]===") + kViewer);
    QCOMPARE(line.value(QStringLiteral("type")).toInt(), 99);
    // The sender's side announces its own menu as well, once.
    QTRY_COMPARE_WITH_TIMEOUT(menus.size(), 1, kWaitMs);

    live->sendPrankMsg(QStringLiteral("abc"));
    QTRY_COMPARE_WITH_TIMEOUT(items.size(), 1, kWaitMs);
    QCOMPARE(items.first().at(1).toString(), QStringLiteral("abc"));
    // The chosen item is announced by its own signal and must not count as a second menu.
    QCOMPARE(menus.size(), 1);
}

using SendMember = QtPromise::QPromise<void> (VLiveMgr::*)(QSharedPointer<VImMsg>);
// Lets a pointer to a VLiveMgr member be a table cell, so that one test body can run the friend,
// union and brothers sends.
Q_DECLARE_METATYPE(SendMember)

void TstRoomChat::sendRefusals_data()
{
    QTest::addColumn<SendMember>("send");
    QTest::addColumn<int>("convType"); // 0: a null message
    QTest::addColumn<QString>("text");
    // Variables of the exact column type, so that every row stores a SendMember.
    const SendMember friendSend = &VLiveMgr::sendFriendImMsg;
    const SendMember unionSend = &VLiveMgr::sendUnionGroupImMsg;
    const SendMember broSend = &VLiveMgr::sendBroGroupImMsg;
    QTest::newRow("friend, null") << friendSend << 0 << "好友消息为空";
    // The friend send takes types 1 and 2, so 3 is the wrong one here. The two group sends take
    // only 2, and their rows use 1.
    QTest::newRow("friend, type 3") << friendSend << 3 << "好友发送消息失败，类型必须为C2C/Groun";
    QTest::newRow("union group, null") << unionSend << 0 << "公会消息为空";
    QTest::newRow("union group, type 1") << unionSend << 1 << "发送消息失败，类型必须为Group";
    QTest::newRow("brothers group, null") << broSend << 0 << "兄弟团消息为空";
    QTest::newRow("brothers group, type 1") << broSend << 1 << "发送消息失败，类型必须为Group";
}

// Refused before the filter: nothing is asked, queued or sent.
void TstRoomChat::sendRefusals()
{
    QFETCH(SendMember, send);
    QFETCH(int, convType);
    QFETCH(QString, text);
    CvLogCapture capture;
    VLiveMgr* live = VLiveMgr::getInstance();
    const QSharedPointer<VImMsg> msg = convType == 0 ? QSharedPointer<VImMsg>() : friendText(kPeer, convType, "x");
    // Calls the member held in the row on the live manager.
    const auto sent = trackVoid((live->*send)(msg));
    QTRY_VERIFY_WITH_TIMEOUT(sent->settled, kWaitMs);
    QVERIFY(sent->rejected);
    // A plain text, for the callers' text handlers.
    QVERIFY(!sent->kxError);
    QCOMPARE(sent->text, text);
    // A wrong type is logged with its number, for example "发送消息失败，类型必须为Group 1". For a null
    // message there is no type to log, so no such line may appear.
    QCOMPARE(capture.joined().contains(text + QStringLiteral(" ") + QString::number(convType)), convType != 0);
    QVERIFY(server().requests(kFilter).isEmpty());
    QVERIFY(live->pendingChatReports.isEmpty());
}

void TstRoomChat::groupSendsReported_data()
{
    QTest::addColumn<SendMember>("send");
    QTest::addColumn<QString>("groupId");
    QTest::addColumn<int>("sourceType");
    QTest::addColumn<QString>("chatType");
    QTest::newRow("union group") << SendMember(&VLiveMgr::sendUnionGroupImMsg) << "G3001" << 1003 << "6";
    QTest::newRow("brothers group") << SendMember(&VLiveMgr::sendBroGroupImMsg) << "B4001" << 1004 << "7";
    // The same group as in the first row, but sent as the friend kind: the source type and chat
    // type follow the method used, not the receiver.
    QTest::newRow("friend send to a group") << SendMember(&VLiveMgr::sendFriendImMsg) << "G3001" << 1002 << "5";
}

// The group gets the filtered text; the report names the group as its room
// (as its receiver for the friend kind).
void TstRoomChat::groupSendsReported()
{
    QFETCH(SendMember, send);
    QFETCH(QString, groupId);
    QFETCH(int, sourceType);
    QFETCH(QString, chatType);
    QVERIFY(peer());
    QSignalSpy peerGot(peer(), &VImClient::sigRecvNewMsg);
    // Counts the group messages relayed on the own side, since each of them causes a lookup that
    // the last check has to allow for.
    QSignalSpy relayed(VLiveMgr::getInstance(), &VLiveMgr::sigRecvFriendMsg);
    const auto sent = trackVoid((VLiveMgr::getInstance()->*send)(friendText(groupId, 2, QStringLiteral("敏感词们"))));
    QTRY_COMPARE_WITH_TIMEOUT(peerGot.size(), 1, kWaitMs);
    QVERIFY(sent->settled && !sent->rejected);
    QCOMPARE(msgOf(peerGot.first())->getConvId(), groupId);
    // Three of the four characters are starred: "敏感词们" arrives as "***们".
    QCOMPARE(msgOf(peerGot.first())->getPureText(), QStringLiteral("***们"));
    QTRY_COMPARE_WITH_TIMEOUT(newReports(), 1, kWaitMs);
    const QUrlQuery report = lastReport(server());
    QCOMPARE(formValue(report, "chatType"), chatType);
    // Chat type 5 decides which of the two report fields holds the group id; the other one must be
    // empty.
    const bool friendKind = chatType == QLatin1String("5");
    QCOMPARE(formValue(report, "roomId"), friendKind ? QString() : groupId);
    QCOMPARE(formValue(report, "receiverId"), friendKind ? groupId : QString());
    QCOMPARE(formValue(report, "filterStatus"), QStringLiteral("1"));
    QCOMPARE(server().requests(kFilter).first().message->intValue(QStringLiteral("sourceType")), sourceType);
    // The friend kind looks its conversation up, a group as well; every
    // relayed message of the group does too.
    QVERIFY(settleChat());
    QCOMPARE(server().requests(kOptList).size(), relayed.size() + (friendKind ? 1 : 0));
    // The count alone would not show a lookup for the wrong conversation, so each request must
    // name this group and nothing else.
    for (const VDevRequest& request : server().requests(kOptList))
        QCOMPARE(request.message->getRepeatedString(QStringLiteral("userIds")), QStringList { groupId });
}

// Unfiltered and unreported: one custom element with the own sender description.
void TstRoomChat::customTextToAUser()
{
    QVERIFY(peer());
    // The element describes the sender from the own user record, which may arrive after the login.
    QTRY_VERIFY_WITH_TIMEOUT(vUserInfoManager::getInstance()->hasUserInfo(kViewer), kWaitMs);
    QSignalSpy peerGot(peer(), &VImClient::sigRecvNewMsg);
    VLiveMgr::getInstance()->sendImCustomText(kPeer, QStringLiteral("card"));
    QTRY_COMPARE_WITH_TIMEOUT(peerGot.size(), 1, kWaitMs);
    const QVector<VMsgItem*> items = msgOf(peerGot.first())->getMsgList();
    QCOMPARE(items.size(), 1);
    auto* custom = qobject_cast<VCustomItem*>(items.first());
    QVERIFY(custom);
    // The given text travels in the description, while the data holds the sender as JSON.
    QCOMPARE(custom->getDesc(), QStringLiteral("card"));
    QCOMPARE(custom->getExt(), QStringLiteral("type:text"));
    const QJsonObject sender = QJsonDocument::fromJson(custom->getData().toUtf8()).object();
    QCOMPARE(sender.value(QStringLiteral("_id")).toString(), kViewer);
    // toBool() is also false when the key is missing, so this checks the value and not the
    // presence of the key.
    QCOMPARE(sender.value(QStringLiteral("isAnimtedFace")).toBool(), false);
    QVERIFY(server().requests(kFilter).isEmpty());
    QVERIFY(VLiveMgr::getInstance()->pendingChatReports.isEmpty());
}

void TstRoomChat::reportedChatText_data()
{
    QTest::addColumn<QString>("text"); // empty: no text element
    QTest::addColumn<QList<int>>("faces");
    QTest::addColumn<QString>("reported"); // empty: no report
    // Face 0 is reported as [微笑] and 66 as [666]. 500 has no name and is left out, so the text
    // becomes "hi[微笑][666]".
    QTest::newRow("text and faces") << "hi" << QList<int> { 0, 500, 66 } << "hi[微笑][666]";
    // The message is still sent, but it has nothing that could be reported.
    QTest::newRow("only a face outside the table") << "" << QList<int> { 500 } << "";
}

// Texts and the names of known faces make the reported text; a send without
// any leaves no record.
void TstRoomChat::reportedChatText()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, faces);
    QFETCH(QString, reported);
    QSharedPointer<VImMsg> msg(new VImMsg);
    msg->setConvId(kPeer);
    msg->setConvType(1);
    if (!text.isEmpty())
        msg->addTextItem(text);
    for (int face : faces)
        msg->addFaceItem(face);
    QSignalSpy finished(&VImMgr::getInstance(), &VImClient::sigSendMsgFinished);
    VLiveMgr* live = VLiveMgr::getInstance();
    const auto sent = trackVoid(live->sendFriendImMsg(msg));
    // The IM send is finished in both rows; only the report differs.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWaitMs);
    QVERIFY(sent->settled && !sent->rejected);
    if (reported.isEmpty()) {
        QVERIFY(live->pendingChatReports.isEmpty());
        // The next send's report is the first.
        live->sendFriendImMsg(friendText(kPeer, 1, QStringLiteral("next")));
        // The expected text is replaced, so the check below serves both rows. One report with
        // "next" shows that the face-only message made none.
        reported = QStringLiteral("next");
    }
    QTRY_COMPARE_WITH_TIMEOUT(newReports(), 1, kWaitMs);
    QCOMPARE(formValue(lastReport(server()), "chatInfo"), reported);
}

void TstRoomChat::publicLineOfTheLoggedInUser_data()
{
    QTest::addColumn<bool>("cloak");
    QTest::addColumn<bool>("topRanked");
    QTest::newRow("plain") << false << false;
    QTest::newRow("warrior cloak, first of the rank") << true << true;
}

// The decorations come from the own user record of the login.
void TstRoomChat::publicLineOfTheLoggedInUser()
{
    QFETCH(bool, cloak);
    QFETCH(bool, topRanked);
    VLiveMgr* live = VLiveMgr::getInstance();
    QTRY_VERIFY_WITH_TIMEOUT(vUserInfoManager::getInstance()->hasUserInfo(kViewer), kWaitMs);
    const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getMyUserInfo();
    // Changes the shared user record, not a copy; resetChat() puts the value back for the next
    // function.
    me->setWarriorCloak(cloak);
    // The plain row names the peer as first of the rank, so the viewer is clearly not the one.
    live->topRankUserId = topRanked ? kViewer : kPeer;
    // sendPublicChatMsg() returns the message it built, so the line can be read without a peer or
    // a wait.
    const QJsonObject line = lineOf(*live->sendPublicChatMsg(QStringLiteral("hi"), {}, {}));
    QCOMPARE(line.value(QStringLiteral("author")).toString(), me->getNickName());
    // The cloak replaces only the shown user name; the author field and the user id still name the
    // real user.
    QCOMPARE(line.value(QStringLiteral("userName")).toString(),
             cloak ? QStringLiteral("身披勇士斗篷的用户") : me->getNickName());
    QCOMPARE(line.value(QStringLiteral("isWarriorCloak")).toBool(), cloak);
    // Set when the first of the rank is the sender.
    QCOMPARE(line.value(QStringLiteral("isTyrant")).toBool(), topRanked);
    QCOMPARE(line.value(QStringLiteral("viplv")).toInt(), me->getVipLevel());
    QCOMPARE(line.value(QStringLiteral("anchorLevel")).toInt(), me->getCappedLevel());
    QVERIFY(line.value(QStringLiteral("activityMedalIdList")).isArray());
    QCOMPARE(line.value(QStringLiteral("userId")).toString(), kViewer);
}

// The class is defined in this .cpp, so its moc file has to be included after it.
CV_TEST_MAIN(TstRoomChat)
#include "tst_roomchat.moc"
