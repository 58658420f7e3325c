// The main road as a person walks it, against the in-process local server:
// the login window, the lobby with its header and hall page, a room click
// that enters the anchor's room with its video, closing the room back to
// the lobby and the tray's "退出" that ends the program.
#include "HallPageScript.h"
#include "LoginChainFixture.h"
#include "VAccountKeyring.h"
#include "VDevSdkInit.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VLauncher.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VLoginHooks.h"
#include "VLoginWidget.h"
#include "VMemoryKeyring.h"
#include "VTrtcSimulator.h"
#include "VideoRender.h"
#include "WebEngineTestMain.h"
#include "vWebLobby.h"

#include <QAction>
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
#include <QTest>

#include <memory>

namespace {
constexpr int kWaitMs = 30000;
const QString kAnchor = QStringLiteral("10002");


// Enough different colours that the picture is no blank window.
int colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

bool reminderShown(QWidget& room)
{
    for (QWidget* child : room.findChildren<QWidget*>())
        if (child->inherits("vBlindBoxTaskPopup") && child->isVisible())
            return true;
    return false;
}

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
    for (QObject* window : {static_cast<QObject*>(live->audiencePanel.data()), live->roomPanel.data()})
        delete window;
    delete VLauncher::instance()->loginWidget();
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
    const QImage roomShot = room->grab().toImage();
    QVERIFY(roomShot.save(shotPath(QStringLiteral("room.png"))));
    QVERIFY2(colourCount(roomShot) > 20, "the room picture is blank");

    // Closing the room returns to the lobby.
    // The first close shows the room's task reminder; the second one closes.
    auto* close = room->findChild<QPushButton*>(QStringLiteral("pushButton_close"));
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!room->isVisible() || reminderShown(*room), kWaitMs);
    if (room->isVisible())
        QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!room->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(live->panelClosed, kWaitMs);
    QVERIFY(lobby->isVisible());

    // The tray's "退出" logs out and ends the program through the event loop
    // (tst_selftest runs the program itself to its exit code and settings).
    live->getTrayMenu()->actions().at(1)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->exits, QList<int>{0}, kWaitMs);
    QCOMPARE(m_fixture->server().requests(QStringLiteral("UserCmd.offline")).size(), 1);
}

CV_WEBENGINE_TEST_MAIN(TestLobbyRoad)
#include "tst_lobbyroad.moc"
