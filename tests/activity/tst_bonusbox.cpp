// The room's red-envelope box against the local server: the badge and
// countdown of a state, the request when the countdown runs out and every
// ten ticks after, a reply of a left room dropped, clicks, reset and the
// skins' animations.

#include "BuilderCheck.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "KxServerResponse.h"
#include "RedPacketCmd.h"
#include "vBonusBox.h"
#include "VDevGiftSendRules.h"
#include "VDevRedPacketCommands.h"
#include "VDevServer.h"
#include "VFlashConfigMgr.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VProtoBufMessage.h"
#include "WidgetFlash.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString kRoom = QStringLiteral("880001");
const QString kOtherRoom = QStringLiteral("880002");
const QString kInfo = QStringLiteral("RedPacketCmd.getRoomRedPacketInfo");
// Upper bound only: the polling checks go on as soon as their condition holds, so a passing run
// seldom gets near it.
constexpr int kWaitMs = 15000;

// Builds a room state as the server would send it. endTime is the number of seconds until the
// envelope opens; zero or less means it is open already, so -9 is nine seconds open.
VProtoMsgPtr roomInfo(int num, const QString& id, int endTime)
{
    VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(QStringLiteral("RedPacketResult.RoomRedPacketInfo"));
    msg->setInt32(QStringLiteral("num"), num);
    msg->setString(QStringLiteral("redPacketId"), id);
    msg->setInt32(QStringLiteral("endTime"), endTime);
    return msg;
}

// The envelope's red shows in the widget's picture.
bool drawsTheEnvelope(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Strong red with little green and blue. The host's background #3A3F58 has a red of
            // 58, far below 180, so it can't pass for the envelope.
            if (qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90)
                return true;
        }
    return false;
}

} // namespace

class TstBonusBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheState_data();
    void showsTheState();
    void asksWhenTheCountdownRunsOut_data();
    void asksWhenTheCountdownRunsOut();
    void requestFillsFromTheServer();
    void replyOfALeftRoomDropped();
    void refusalShowsToast();
    void clicksAndReset();
    void skinAnimations_data();
    void skinAnimations();

private:
    // Gives null for a name the box lacks, and the callers use the result unchecked, so the name
    // must match a label of the box.
    QLabel* label(const char* name) const { return m_box->findChild<QLabel*>(QLatin1String(name)); }
    // One countdown tick, the box's own timer held still.
    void tick();

    QTemporaryDir m_dir;
    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<QWidget> m_host;
    // The host widget owns the box and deletes it with itself; this pointer then turns null
    // instead of dangling.
    QPointer<vBonusBox> m_box;
};

// Moves the working directory into a temporary one, so files written under relative paths land
// there and go away with m_dir.
void TstBonusBox::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TstBonusBox::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    // No test here opens a session, so the command has to be answered without one.
    m_server->setSessionRequired(kInfo, false);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"),
                                            m_server->httpBase() + QStringLiteral("/res/"));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    m_host = std::make_unique<QWidget>();
    m_host->setWindowTitle(QStringLiteral("red-envelope box"));
    m_host->resize(200, 120);
    m_host->setStyleSheet(QStringLiteral("background: #3A3F58;"));
    m_box = new vBonusBox(m_host.get());
    m_box->move(75, 35);
    // Hidden before the host is shown, because showing a parent also shows its children that were
    // not hidden explicitly. The tests read the box's visibility as its state and need it to start
    // hidden.
    m_box->hide();
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

// The host goes first, taking the box with it while the server and the singletons still exist. The
// room id is emptied before the instances are reset, so no room carries over to the next row.
void TstBonusBox::cleanup()
{
    m_host.reset();
    closeShownWindows();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
    m_server.reset();
    VInstanceOwner::resetAll();
}

// Calls the timeout slot by name on the same thread, so its work is done when invokeMethod
// returns. Stopping the timer first keeps a real timeout from adding a second decrement.
void TstBonusBox::tick()
{
    m_box->findChild<QTimer*>()->stop();
    QVERIFY(QMetaObject::invokeMethod(m_box.data(), "sltTimeOut"));
}

// The text column counts only for shown rows. The badge is empty up to one envelope, the number
// from two on, and "99+" for a hundred; a negative endTime reads "0s".
void TstBonusBox::showsTheState_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("endTime");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("badge"); // "" hidden
    QTest::addColumn<QString>("text");
    QTest::newRow("none waiting") << 0 << 30 << false << ""
                                  << "30s";
    QTest::newRow("one, no badge") << 1 << 30 << true << ""
                                   << "30s";
    QTest::newRow("two") << 2 << 5 << true << "2"
                         << "5s";
    QTest::newRow("a hundred") << 100 << 60 << true << "99+"
                               << "60s";
    QTest::newRow("open for a while") << 3 << -9 << true << "3"
                                      << "0s";
}

void TstBonusBox::showsTheState()
{
    QFETCH(int, num);
    QFETCH(int, endTime);
    QFETCH(bool, shown);
    QFETCH(QString, badge);
    QFETCH(QString, text);
    m_box->updateFromBroadcast(roomInfo(num, QStringLiteral("RP7"), endTime));
    QCOMPARE(m_box->isVisible(), shown);
    QCOMPARE(m_box->findChild<QTimer*>()->isActive(), shown);
    // Asks for visibility relative to the box, so the badge's own state is tested even in the row
    // where the box itself is hidden.
    QCOMPARE(label("label_num")->isVisibleTo(m_box), !badge.isEmpty());
    if (!badge.isEmpty())
        QCOMPARE(label("label_num")->text(), badge);
    if (shown) {
        QCOMPARE(label("label_text")->text(), text);
        QCOMPARE(m_box->redPacketId(), QStringLiteral("RP7"));
    } else {
        // With no envelope waiting, the id RP7 and the 30 seconds of the message are not kept.
        QCOMPARE(m_box->redPacketId(), QString());
        QCOMPARE(m_box->secondsLeft(), 0);
    }
}

// A tick asks when the seconds after its decrement are zero or a negative multiple of ten. From 1
// the first tick reaches 0; from 0 the tenth reaches -10; from -9 the first reaches -10; from -10
// the tenth reaches -20.
void TstBonusBox::asksWhenTheCountdownRunsOut_data()
{
    QTest::addColumn<int>("endTime");
    QTest::addColumn<int>("ticks"); // the tick that asks
    QTest::addColumn<QString>("textThen");
    QTest::newRow("one second left") << 1 << 1 << "1s";
    QTest::newRow("just open") << 0 << 10 << "0s";
    QTest::newRow("nine seconds open") << -9 << 1 << "0s";
    QTest::newRow("ten seconds open") << -10 << 10 << "0s";
}

// The asking tick leaves the text; no tick before it asks.
void TstBonusBox::asksWhenTheCountdownRunsOut()
{
    QFETCH(int, endTime);
    QFETCH(int, ticks);
    QFETCH(QString, textThen);
    // The request is still recorded, but no answer may replace the pushed state, since the seconds
    // and the text are compared after it.
    m_server->setSilent(kInfo, true);
    m_box->updateFromBroadcast(roomInfo(2, QStringLiteral("RP7"), endTime));
    for (int i = 1; i < ticks; ++i) {
        tick();
        QCOMPARE(m_server->requests(kInfo).size(), 0);
    }
    tick();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kInfo).size(), 1, kWaitMs);
    QCOMPARE(m_server->requests(kInfo).first().message->stringValue(QStringLiteral("roomId")), kRoom);
    QCOMPARE(label("label_text")->text(), textThen);
    // The count goes on below zero, one per tick: 0 - 10 leaves -10, though the label stays at
    // "0s".
    QCOMPARE(m_box->secondsLeft(), endTime - ticks);
}

// The server's state replaces the pushed one; an empty room hides the box.
void TstBonusBox::requestFillsFromTheServer()
{
    // The box must end up with the first of the two seeded envelopes, so the ids are kept for
    // comparison.
    const QStringList ids = VDevRedPacketCommands::seedRoom(*m_server, kRoom, 2, 30);
    m_box->requestRoomRedPackets(kRoom);
    QTRY_VERIFY_WITH_TIMEOUT(m_box->isVisible(), kWaitMs);
    QCOMPARE(m_box->bonusNum(), 2);
    QCOMPARE(m_box->redPacketId(), ids.first());
    QCOMPARE(label("label_num")->text(), QStringLiteral("2"));
    VDevRedPacketCommands::seedRoom(*m_server, kRoom, 0, 0);
    m_box->requestRoomRedPackets(kRoom);
    QTRY_VERIFY_WITH_TIMEOUT(!m_box->isVisible(), kWaitMs);
    QVERIFY(!m_box->findChild<QTimer*>()->isActive());
    // An empty room id sends nothing: the next request is the first one seen.
    m_server->clearRequests();
    m_box->requestRoomRedPackets(QString());
    m_box->requestRoomRedPackets(kRoom);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kInfo).size(), 1, kWaitMs);
    QCOMPARE(m_server->requests(kInfo).first().message->stringValue(QStringLiteral("roomId")), kRoom);
}

void TstBonusBox::replyOfALeftRoomDropped()
{
    VDevRedPacketCommands::seedRoom(*m_server, kRoom, 2, 30);
    // The delay holds the reply back long enough for the room to change below before it arrives.
    m_server->setReplyDelay(kInfo, 300);
    m_box->requestRoomRedPackets(kRoom);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kOtherRoom);
    // A later request of the same command answers after the box's reply.
    bool probeSettled = false;
    // The probe counts as settled on success and on failure alike, as only its arrival matters: it
    // marks the point by which the box's own reply has come.
    RedPacketCmd_getRoomRedPacketInfo(kOtherRoom)
        .then(m_host.get(), [&probeSettled](const KxServerResponse&) { probeSettled = true; })
        .fail(m_host.get(), [&probeSettled] { probeSettled = true; });
    QTRY_VERIFY_WITH_TIMEOUT(probeSettled, kWaitMs);
    // Both requests reached the server, so the hidden box means a dropped reply and not a request
    // that was never sent.
    QCOMPARE(m_server->requests(kInfo).size(), 2);
    QVERIFY(!m_box->isVisible());
    QCOMPARE(m_box->redPacketId(), QString());
}

// A refusal is told and the box keeps its state and countdown.
void TstBonusBox::refusalShowsToast()
{
    // Gives the box a state first; without one there would be nothing for the refusal to leave in
    // place.
    m_box->updateFromBroadcast(roomInfo(2, QStringLiteral("RP7"), 12));
    VDevGiftSendRules::setAnswer(*m_server, kInfo, 4001, QStringLiteral("红包信息暂不可用"));
    QSignalSpy toasts(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    m_box->requestRoomRedPackets(kRoom);
    QVERIFY(toasts.wait(kWaitMs));
    QCOMPARE(toasts.first().first().toString(), QStringLiteral("红包信息暂不可用"));
    QVERIFY(m_box->isVisible());
    QCOMPARE(m_box->redPacketId(), QStringLiteral("RP7"));
    QVERIFY(m_box->findChild<QTimer*>()->isActive());
}

void TstBonusBox::clicksAndReset()
{
    QSignalSpy opened(m_box.data(), &vBonusBox::sigOpenBonusBox);
    // Shown by hand without any state, so the click finds no envelope and the signal carries an
    // empty id.
    m_box->show();
    QTest::mouseClick(m_box.data(), Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    // Taking the entry out empties the spy, so the counts after the next clicks start from zero.
    QCOMPARE(opened.takeFirst().first().toString(), QString());
    m_box->updateFromBroadcast(roomInfo(2, QStringLiteral("RP7"), 12));
    QTest::mouseClick(m_box.data(), Qt::RightButton);
    QCOMPARE(opened.size(), 0);
    QTest::mouseClick(m_box.data(), Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().first().toString(), QStringLiteral("RP7"));
    m_box->reset();
    QVERIFY(!m_box->isVisible());
    QVERIFY(!m_box->findChild<QTimer*>()->isActive());
    QCOMPARE(m_box->bonusNum(), 0);
    QCOMPARE(m_box->redPacketId(), QString());
    // Reset clears the number and the id but leaves the last text, here the "12s" of the state
    // pushed above.
    QCOMPARE(label("label_text")->text(), QStringLiteral("12s"));
}

void TstBonusBox::skinAnimations_data()
{
    QTest::addColumn<int>("skin");
    QTest::addColumn<QString>("flash");
    QTest::newRow("first skin") << 1 << "app_icon_hbdd01";
    QTest::newRow("second skin") << 2 << "hb_cj";
}

// Each skin plays its own animation; another value keeps it.
void TstBonusBox::skinAnimations()
{
    QFETCH(int, skin);
    QFETCH(QString, flash);
    VFlashConfigMgr* table = VFlashConfigMgr::getInstance();
    // The real table is read from the source tree, so CV_SOURCE_DIR must be set for this test.
    QVERIFY(table->loadListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                 + QStringLiteral("/config/dataTable/FlashConfig.json")));
    const QString path = table->getFlashPath(flash);
    QVERIFY(!path.isEmpty());
    auto* player = m_box->findChild<WidgetFlash*>(QStringLiteral("widget_flash"));
    m_box->setAnimationType(skin);
    QTRY_COMPARE_WITH_TIMEOUT(player->currentPath(), path, kWaitMs);
    // The animation is fetched as a zip from the resource address set in init(), and just once.
    QCOMPARE(m_server->httpRequests(QStringLiteral("/res/app/flash/%1.zip").arg(flash)).size(), 1);
    // 3 is no known skin: the type and the playing path both stay as they were.
    m_box->setAnimationType(3);
    QCOMPARE(m_box->animationType(), skin);
    QCOMPARE(player->currentPath(), path);
    // The box has been hidden since init(); one pushed state with envelopes shows it, so that the
    // player can draw.
    m_box->updateFromBroadcast(roomInfo(2, QStringLiteral("RP7"), 25));
    // The shown box draws its first frame.
    QTRY_VERIFY_WITH_TIMEOUT(drawsTheEnvelope(player), kWaitMs);
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(shots);
    QVERIFY(m_host->grab().save(QDir(shots).filePath(QStringLiteral("vBonusBox.png"))));
}

CV_TEST_MAIN(TstBonusBox)
#include "tst_bonusbox.moc"
