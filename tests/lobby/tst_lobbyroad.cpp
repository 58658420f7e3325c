// The main road as a person walks it, with input events only, against the
// in-process local server: the typed login, the lobby with its header and hall
// page and a push sent after the login, a room click that enters the anchor's
// room with its video, a second user entering that room, a chat line typed and
// sent with Enter that the second user receives from this user, closing the
// room back to the lobby and the tray's "退出" that ends the program.
#include "HallPageScript.h"
#include "LoginChainFixture.h"
#include "RoomImPeer.h"
#include "VAccountKeyring.h"
#include "VChatList.h"
#include "VCommFrame.h"
#include "VDevAccounts.h"
#include "VDevSdkInit.h"
#include "VDevServer.h"
#include "VideoRender.h"
#include "VInstanceOwner.h"
#include "VLauncher.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VLoginHooks.h"
#include "VLoginWidget.h"
#include "VMemoryKeyring.h"
#include "VProtoBufMessage.h"
#include "vRoomInfoManager.h"
#include "VStateRadioMessage.h"
#include "VTrtcSimulator.h"
#include "vWebLobby.h"
#include "WebEngineTestMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QWebSocket>

#include <memory>

namespace {
constexpr int kWaitMs = 30000;
const QString kAnchor = QStringLiteral("10002");
const QString kRoom = QStringLiteral("LP10002");
const QString kSecondUser = QStringLiteral("10010");

// Enough different colours that the picture is no blank window.
int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

// The shown windows that the room window owns (its floating layers, frames
// and pop-ups): none may stay on the screen while the room window is hidden.
QStringList shownWindowsOf(const QWidget& room)
{
    QStringList shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != &room && window->isVisible() && window->parentWidget()
            && window->parentWidget()->window() == &room)
            shown << QString::fromLatin1(window->metaObject()->className());
    return shown;
}

bool reminderShown(QWidget& room)
{
    for (QWidget* child : room.findChildren<QWidget*>())
        if (child->inherits("vBlindBoxTaskPopup") && child->isVisible())
            return true;
    return false;
}

// Another user's own command connection: enters a room as that user's client
// would ("RoomCmd.enter" with its session).
class SecondClient
{
public:
    bool enter(VDevServer& server, const QString& userId, const QString& roomId)
    {
        const VDevAccounts::Session* session = server.accounts().openSession(userId);
        if (!session)
            return false;
        const QString sessionId = session->id;
        QSignalSpy connected(&m_socket, &QWebSocket::connected);
        m_socket.open(QUrl(server.wsBase() + QStringLiteral("/cmd")));
        if (!connected.wait(kWaitMs))
            return false;
        const VProtoMsgPtr body = VProtoBufMessage::createByTypeName(QStringLiteral("RoomCmd.enter"));
        if (!body)
            return false;
        body->setString(QStringLiteral("roomId"), roomId);
        VCommFrame frame;
        frame.kind = VCommFrame::Request;
        frame.seq = 1;
        frame.name = QStringLiteral("RoomCmd.enter");
        frame.session = sessionId;
        frame.body = body->serialize();
        QSignalSpy answered(&m_socket, &QWebSocket::binaryMessageReceived);
        m_socket.sendBinaryMessage(frame.encode());
        if (!answered.wait(kWaitMs))
            return false;
        VCommFrame reply;
        return VCommFrame::decode(answered.first().first().toByteArray(), reply) && reply.kind == VCommFrame::Reply
            && reply.code == 1;
    }

private:
    QWebSocket m_socket;
};

// Screenshots of the run go to CV_SHOT_DIR (default: the temporary folder).
QString shotPath(const QString& name)
{
    QString folder = qEnvironmentVariable("CV_SHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QStringLiteral("cvaudience-shots"));
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}
} // namespace

class TestLobbyRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void loginLobbyRoomAndExit();

private:
    std::unique_ptr<LoginChainFixture> m_fixture;
};

void TestLobbyRoad::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    VDevSdkInit::setMode(m_fixture->server(), VDevSdkInit::NoUpdate);
    VAccountKeyring::getInstance()->setBackend(std::make_unique<VMemoryKeyring>());
    VLoginHooks* hooks = VLoginHooks::getInstance();
    hooks->startDetached = [](const QString&, const QStringList&) { return true; };
}

void TestLobbyRoad::cleanup()
{
    VTrtcSimulator::removeRemoteUser(kAnchor);
    VLiveMgr* live = VLiveMgr::getInstance();
    for (QObject* window : { static_cast<QObject*>(live->audiencePanel.data()), live->roomPanel.data() })
        delete window;
    delete VLauncher::instance()->loginWidget();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TestLobbyRoad::loginLobbyRoomAndExit()
{
    // Log in through the login window.
    VLauncher* launcher = VLauncher::instance();
    launcher->sltStart();
    const QPointer<VLoginWidget> login = launcher->loginWidget();
    QVERIFY(QTest::qWaitForWindowExposed(login.data()));
    QTest::keyClicks(login->findChild<QComboBox*>(QStringLiteral("comboBox_userName"))->lineEdit(),
                     QStringLiteral("10001"));
    QTest::keyClicks(login->findChild<QLineEdit*>(QStringLiteral("lineEdit_password")), QStringLiteral("demo1234"));
    QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("pushButton_login")), Qt::LeftButton);

    // The lobby with the user's header and the hall page's rooms.
    VLiveMgr* live = VLiveMgr::getInstance();
    QTRY_VERIFY_WITH_TIMEOUT(live->audiencePanel, kWaitMs);
    QWidget* lobby = live->audiencePanel;
    QVERIFY(QTest::qWaitForWindowExposed(lobby));
    QTRY_COMPARE_WITH_TIMEOUT(lobby->findChild<QLabel*>(QStringLiteral("label_audiencename"))->text(),
                              QStringLiteral("演示观众"), kWaitMs);
    QCOMPARE(lobby->findChild<QLabel*>(QStringLiteral("label_audienceid"))->text(), QStringLiteral("ID:10001"));
    auto* hall = lobby->findChild<vWebLobby*>(QStringLiteral("webEngineView"));
    QVERIFY(hall);
    QVERIFY(hallReady(hall, kWaitMs));
    const QImage lobbyShot = lobby->grab().toImage();
    QVERIFY(lobbyShot.save(shotPath(QStringLiteral("lobby.png"))));
    QVERIFY2(colourCount(lobbyShot) > 20, "the lobby picture is blank");

    // A push the server sends after the typed login: the official broadcast
    // runs in the lobby's bar. It reaches the client once its push channel is
    // bound to the new session.
    VDevServer& server = m_fixture->server();
    auto* bar = lobby->findChild<VStateRadioMessage*>();
    QVERIFY(bar);
    QVERIFY(!bar->isShowingMessage());
    const QVariantMap broadcast { { QStringLiteral("content"), QStringLiteral("今晚八点，演示主播开播") },
                                  { QStringLiteral("playCount"), 1 } };
    QTRY_VERIFY_WITH_TIMEOUT(
        server.sendUserPush(QStringLiteral("10001"), QStringLiteral("BroadcastResult.OfficialBroadcast"), broadcast),
        kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(bar->isShowingMessage(), kWaitMs);

    // The room window, built hidden after the login, shows none of its windows.
    auto* hiddenRoom = qobject_cast<QWidget*>(live->roomPanel.data());
    QVERIFY(hiddenRoom);
    QVERIFY(!hiddenRoom->isVisible());
    QCOMPARE(shownWindowsOf(*hiddenRoom), QStringList());

    // A click on the anchor's room enters it in the room window.
    VTrtcSimulator::addRemoteUser(kAnchor);
    clickInHall(hall, QStringLiteral(".room[data-anchor=\"10002\"]"));
    auto* room = qobject_cast<VLivePanel*>(live->roomPanel.data());
    QVERIFY(room);
    QTRY_VERIFY_WITH_TIMEOUT(room->isVisible(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(live->currentRoomId, QStringLiteral("LP10002"), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!live->enteringRoom, kWaitMs);
    QVERIFY(!m_fixture->server().requests(QStringLiteral("RoomCmd.enter")).isEmpty());
    auto* video = room->findChild<VideoRender*>(QStringLiteral("widget_camera"));
    QVERIFY(video);
    QTRY_VERIFY_WITH_TIMEOUT(video->receivedFrames() > 0, kWaitMs);

    // A second user enters the room: the server's entry push reaches this
    // client's room.
    SecondClient second;
    QVERIFY(second.enter(server, kSecondUser, kRoom));
    QTRY_VERIFY_WITH_TIMEOUT(vRoomInfoManager::getInstance()->isUserInRoom(kRoom, kSecondUser), kWaitMs);
    const QImage roomShot = room->grab().toImage();
    QVERIFY(roomShot.save(shotPath(QStringLiteral("room.png"))));
    QVERIFY2(colourCount(roomShot) > 20, "the room picture is blank");

    // A chat line typed into the room and sent with Enter reaches the second
    // user's client with this user as the sender the server stamped.
    const std::unique_ptr<VImClient> peer = loginRoomPeer(server, kSecondUser, kRoom, kWaitMs);
    QVERIFY(peer);
    QSignalSpy peerGot(peer.get(), &VImClient::sigRecvNewMsg);
    auto* chat = room->findChild<VChatList*>(QStringLiteral("widget_liveRoomChat"));
    QVERIFY(chat);
    QTextEdit* input = chat->sendTextEdit();
    QTRY_VERIFY_WITH_TIMEOUT(chat->sendButtonPublic()->isEnabled(), kWaitMs);
    const QString line = QStringLiteral("good evening, anchor");
    QTest::keyClicks(input, line);
    QTest::keyClick(input, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(peerGot.size(), 1, kWaitMs);
    const QSharedPointer<VImMsg> got = peerGot.first().first().value<QSharedPointer<VImMsg>>();
    QCOMPARE(got->getSenderId(), QStringLiteral("10001"));
    QCOMPARE(descOf(*got), line);
    QVERIFY(input->toPlainText().isEmpty());

    // Closing the room returns to the lobby.
    // The first close shows the room's task reminder; the second one closes.
    // The room's own close button: the hidden guard windows inside the room
    // have buttons of the same name.
    QPushButton* close = nullptr;
    for (QPushButton* button : room->findChildren<QPushButton*>(QStringLiteral("pushButton_close")))
        if (!close && button->isVisible())
            close = button;
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!room->isVisible() || reminderShown(*room), kWaitMs);
    if (room->isVisible())
        QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!room->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(live->panelClosed, kWaitMs);
    QVERIFY(lobby->isVisible());
    QCOMPARE(shownWindowsOf(*room), QStringList());

    // The tray's "退出" logs out and ends the program through the event loop
    // (tst_selftest runs the program itself to its exit code and settings).
    live->getTrayMenu()->actions().at(1)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->exits, QList<int> { 0 }, kWaitMs);
    QCOMPARE(m_fixture->server().requests(QStringLiteral("UserCmd.offline")).size(), 1);
}

CV_WEBENGINE_TEST_MAIN(TestLobbyRoad)
#include "tst_lobbyroad.moc"
