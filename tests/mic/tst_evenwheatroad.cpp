// The joined rooms' widgets against the in-process local server through the
// live manager: the check-room question and the visit of the peer's room,
// the server's refusal over the bar, the cancel that closes the bar also
// when the server is gone, the mystery prompt's agreement and the anchor's
// new random invitation with the server's verdicts.
#include "CvLogCapture.h"
#include "CvMessageBoxes.h"
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "MyMessageBox.h"
#include "VDevAccounts.h"
#include "VDevConnectMicCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "vEvenWheatActionBar.h"
#include "vEvenWheatRandomNoResponding.h"
#include "vEvenWheatsteryInvitedWidget.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VProtoBufMessage.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kPeer = QStringLiteral("10006");

// The anchors' presence: each live in its own room.
void bothLive(VDevServer& server)
{
    server.serverThread().run([&server] {
        server.accounts().setUserRoom(kAnchor, QStringLiteral("LP10002"));
        server.accounts().setUserRoom(kPeer, QStringLiteral("LP10006"));
    });
}

// A command of another user's client, straight on the server's thread; its code.
int commandAs(VDevServer& server, const QString& userId, const QString& command, const QString& field = QString(),
              const QString& value = QString())
{
    VDevRequest request;
    request.command = QStringLiteral("LiveRoomCmd.") + command;
    request.userId = userId;
    request.message = VProtoBufMessage::createByTypeName(request.command);
    if (!field.isEmpty())
        request.message->setString(field, value);
    return server.serverThread().run([&server, &request] { return server.handler(request.command)(request).code; });
}

QStringList sentRoomIds(const VDevServer& server)
{
    QStringList ids;
    for (const VDevRequest& request : server.requests(QStringLiteral("LiveRoomCmd.checkConnectMicRoom")))
        ids << request.message->stringValue(QStringLiteral("roomId"));
    return ids;
}
} // namespace

class TstEvenWheatRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void visitThePeersRoom();
    void refusedVisitKeepsTheBar();
    void cancelClosesTheBar_data();
    void cancelClosesTheBar();
    void mysteryAgreementConnects();
    void keepWaitingVerdicts_data();
    void keepWaitingVerdicts();

private:
    VDevServer& server() { return m_fixture->server(); }
    // A viewer's bar of the connection of the anchor's room with the peer's.
    void viewerBar(vEvenWheatActionBar& bar);
    std::unique_ptr<LoginChainFixture> m_fixture;
};

void TstEvenWheatRoad::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
}

void TstEvenWheatRoad::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TstEvenWheatRoad::viewerBar(vEvenWheatActionBar& bar)
{
    VLiveMgr::getInstance()->inRoom = true;
    bar.setPeer(QStringLiteral("LP10002"), QStringLiteral("LP10006"), kPeer, QStringLiteral("对战主播"));
    bar.sltShowFight(false);
    bar.show();
}

// The question first; "查房" asks the server with the peer's live group and
// enters the peer anchor's room with the fight-room check, entry kind 0.
void TstEvenWheatRoad::visitThePeersRoom()
{
    QVERIFY(m_fixture->loginViewer());
    vEvenWheatActionBar bar;
    viewerBar(bar);
    QSignalSpy enter(VLiveMgr::getInstance(),
                     qOverload<QString, bool, E_IntoRoomType>(&VLiveMgr::sigEnterRoomByPanelExt));
    bar.findChild<QPushButton*>(QStringLiteral("pushButton_chafang"))->click();
    QWidget* prompt = bar.prompt();
    QVERIFY(prompt && prompt->isVisible());
    QVERIFY(sentRoomIds(server()).isEmpty());
    prompt->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
    QVERIFY(prompt->isHidden());
    // The peer changes while the answer is on its way: the click's peer is entered.
    bar.setPeer(QString(), QString(), QStringLiteral("10010"), QString());
    QVERIFY(enter.wait(kWaitMs));
    QCOMPARE(enter.first().at(0).toString(), kPeer);
    QCOMPARE(enter.first().at(1).toBool(), true);
    QCOMPARE(enter.first().at(2).value<E_IntoRoomType>(), E_IntoRoom_None);
    QCOMPARE(sentRoomIds(server()), QStringList { QStringLiteral("LP10006") });
}

// Once the anchors parted the server refuses; its text shows over the bar
// in a modal box, which the reply's handler waits for; the bar stays for
// another try.
void TstEvenWheatRoad::refusedVisitKeepsTheBar()
{
    QVERIFY(m_fixture->loginViewer());
    QCOMPARE(commandAs(server(), kPeer, QStringLiteral("exitConnectMic")), 1);
    vEvenWheatActionBar bar;
    viewerBar(bar);
    QSignalSpy enter(VLiveMgr::getInstance(),
                     qOverload<QString, bool, E_IntoRoomType>(&VLiveMgr::sigEnterRoomByPanelExt));
    QStringList seen;
    CvBoxWatch watch([&](MyMessageBox* box, bool waiting) {
        seen << QStringLiteral("%1 %2 over the bar:%3 waiting:%4 entered:%5 bar shown:%6 peer:%7")
                    .arg(box->windowTitle(), box->text())
                    .arg(box->parentWidget() == &bar)
                    .arg(waiting)
                    .arg(enter.count())
                    .arg(bar.isVisible())
                    .arg(bar.peerAnchorId());
    });
    bar.findChild<QPushButton*>(QStringLiteral("pushButton_chafang"))->click();
    bar.prompt()->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(watch.boxes, 1, kWaitMs);
    QCOMPARE(seen,
             QStringList { QStringLiteral("提示 对方主播已结束连麦 over the bar:1 waiting:1 entered:0 "
                                          "bar shown:1 peer:%1")
                               .arg(kPeer) });
    QVERIFY(enter.isEmpty());
    QVERIFY(bar.isVisible());
}

void TstEvenWheatRoad::cancelClosesTheBar_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("serverDown");
    QTest::addColumn<QString>("peerAfter");
    QTest::newRow("a party ends it") << kAnchor << false << QString();
    QTest::newRow("not a party: refused, still closed") << kViewer << false << kPeer;
    QTest::newRow("server gone: still closed") << kAnchor << true << kPeer;
}

// Whatever the answer, the bar closes and the window leaves the joined
// layout; only a party's request ends the connection on the server.
void TstEvenWheatRoad::cancelClosesTheBar()
{
    QFETCH(QString, account);
    QFETCH(bool, serverDown);
    QFETCH(QString, peerAfter);
    QVERIFY(m_fixture->login(account, account == kViewer ? QStringLiteral("demo1234") : QStringLiteral("anchor1234")));
    VLiveMgr* live = VLiveMgr::getInstance();
    live->inRoom = false;
    vEvenWheatActionBar bar;
    bar.sltShowFight(false);
    bar.show();
    QSignalSpy closed(live, &VLiveMgr::sigSetPanelStatusInCloseEvenWheat);
    if (serverDown)
        server().stop();
    bar.findChild<QPushButton*>(QStringLiteral("pushButton_taopao"))->click();
    QVERIFY(closed.wait(kWaitMs));
    QVERIFY(bar.isHidden());
    QCOMPARE(closed.count(), 1);
    if (!serverDown)
        QCOMPARE(VDevConnectMicCommands::peerOf(server(), kAnchor), peerAfter);
}

// The invited anchor agrees to a mystery invitation: the server connects the
// two, and the prompt stays for its seconds.
void TstEvenWheatRoad::mysteryAgreementConnects()
{
    QVERIFY(m_fixture->login(kPeer, QStringLiteral("anchor1234")));
    bothLive(server());
    QCOMPARE(commandAs(server(), kAnchor, QStringLiteral("exitConnectMic")), 1);
    QCOMPARE(commandAs(server(), kAnchor, QStringLiteral("randomInviteConnectMic")), 1);
    vEvenWheatsteryInvitedWidget prompt;
    prompt.setInviter(kAnchor);
    prompt.show();
    prompt.startCountdown(15);
    prompt.findChild<QPushButton*>(QStringLiteral("pushButton_sure"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(VDevConnectMicCommands::peerOf(server(), kPeer), kAnchor, kWaitMs);
    QVERIFY(prompt.isVisible());
    // The same again: the invitation is used up.
    prompt.setInviter(kAnchor);
    prompt.findChild<QPushButton*>(QStringLiteral("pushButton_sure"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("LiveRoomCmd.agreeConnectMic")).size(), 2, kWaitMs);
    QCOMPARE(VDevConnectMicCommands::peerOf(server(), kPeer), kAnchor);
}

void TstEvenWheatRoad::keepWaitingVerdicts_data()
{
    QTest::addColumn<bool>("ended");
    QTest::addColumn<bool>("peerLive");
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<QString>("log");
    QTest::newRow("still connected: the server's text")
        << false << true << QStringList { QStringLiteral("您正在连麦中") } << "randomInviteConnectMic fail1";
    QTest::newRow("free, the peer live: invited") << true << true << QStringList() << "randomInviteConnectMic success";
    QTest::newRow("free, nobody live: silent")
        << true << false << QStringList() << "randomInviteConnectMic fail1 NotFoundFightObject";
}

// The anchor keeps waiting: a new random invitation; only a general refusal
// reaches the room window's notice.
void TstEvenWheatRoad::keepWaitingVerdicts()
{
    QFETCH(bool, ended);
    QFETCH(bool, peerLive);
    QFETCH(QStringList, notices);
    QFETCH(QString, log);
    QVERIFY(m_fixture->login(kAnchor, QStringLiteral("anchor1234")));
    bothLive(server());
    if (!peerLive)
        server().serverThread().run([this] { server().accounts().setUserRoom(kPeer, QStringLiteral("880001")); });
    if (ended)
        QCOMPARE(commandAs(server(), kAnchor, QStringLiteral("exitConnectMic")), 1);
    QStringList told;
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigAskMsgToConnetMic, this,
            [&told](const QString& text) { told << text; });
    CvLogCapture lines;
    vEvenWheatRandomNoResponding dialog;
    dialog.show();
    dialog.findChild<QPushButton*>(QStringLiteral("pushButton_sure"))->click();
    QVERIFY(dialog.isHidden());
    QTRY_VERIFY_WITH_TIMEOUT(lines.joined().contains(log), kWaitMs);
    QCOMPARE(told, notices);
    QCOMPARE(server().requests(QStringLiteral("LiveRoomCmd.randomInviteConnectMic")).size(), 1);
    const bool invited = ended && peerLive;
    // An open invitation keeps both anchors busy.
    QCOMPARE(commandAs(server(), kPeer, QStringLiteral("agreeConnectMic"), QStringLiteral("inviterId"), kAnchor),
             invited ? 1 : VDevConnectMicCommands::kNoInvitation);
}

CV_TEST_MAIN(TstEvenWheatRoad)
#include "tst_evenwheatroad.moc"
