// The audio/video room promises of the live manager against the local
// engine: the first answer settles, -1302 enters, a silent engine times out.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "kxTRTCController.h"
#include "LoginChainFixture.h"
#include "PromiseOutcome.h"
#include "VImMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VTrtcSimulator.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
constexpr int kWaitMs = 10000;
constexpr int kShortTimeoutMs = 300;
constexpr int kRoomA = 880001;
constexpr int kRoomB = 880003;
} // namespace

class TestMediaPromises : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void enterResolvesDespiteDeviceError_data();
    void enterResolvesDespiteDeviceError();
    void laterErrorsFindNoPromise();
    void roleSwitch_data();
    void roleSwitch();
    void oneErrorSettlesEveryWaitingPromise_data();
    void oneErrorSettlesEveryWaitingPromise();
    void silentEngineTimesOut_data();
    void silentEngineTimesOut();

private:
    static QtPromise::QPromise<void> enter(int sdkRoomId);
    static bool settle(const std::shared_ptr<VoidOutcome>& outcome);

    std::unique_ptr<LoginChainFixture> m_fixture;
};

QtPromise::QPromise<void> TestMediaPromises::enter(int sdkRoomId)
{
    return VLiveMgr::getInstance()->joinRoomGroupAndMedia(sdkRoomId, QString::number(sdkRoomId));
}

bool TestMediaPromises::settle(const std::shared_ptr<VoidOutcome>& outcome)
{
    return QTest::qWaitFor([outcome] { return outcome->settled; }, kWaitMs);
}

void TestMediaPromises::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    QTRY_VERIFY_WITH_TIMEOUT(VImMgr::getInstance().isLoggedIn(), kWaitMs);
    QVERIFY(kxTRTCController::getInstance()->hasLoginInfo());
}

void TestMediaPromises::cleanup()
{
    // Leave the engine's room, so that the next test starts outside.
    const auto left = trackVoid(VLiveMgr::getInstance()->quitRoomGroupAndMedia(QString()));
    settle(left);
    VTrtcSimulator::sync();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TestMediaPromises::enterResolvesDespiteDeviceError_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("resolves");
    QTest::newRow("-1302: only the microphone failed") << -1302 << true;
    QTest::newRow("-1301: the camera failed") << -1301 << false;
}

// The engine reports the device error first and enters all the same; only
// -1302 counts as entered.
void TestMediaPromises::enterResolvesDespiteDeviceError()
{
    QFETCH(int, code);
    QFETCH(bool, resolves);
    VTrtcSimulator::raiseErrorOnNextEnter(code, QStringLiteral("device failed"));
    const auto outcome = trackVoid(enter(kRoomA));
    QVERIFY(settle(outcome));
    QCOMPARE(!outcome->rejected, resolves);
    if (!resolves) {
        QCOMPARE(outcome->code, code);
        QCOMPARE(outcome->text, QStringLiteral("device failed"));
    }
}

// The first answer removes both connections: an error after the success is
// seen by no one.
void TestMediaPromises::laterErrorsFindNoPromise()
{
    CvLogCapture log;
    const auto entered = trackVoid(enter(kRoomA));
    QVERIFY(settle(entered));
    QVERIFY(!entered->rejected);
    QVERIFY(log.joined().contains(QStringLiteral("lambda:_joinLiveSdkRoom Success")));
    QSignalSpy errors(kxTRTCController::getInstance(), &kxTRTCController::sigSDKError);
    VTrtcSimulator::raiseError(-3301, QStringLiteral("late"));
    QVERIFY(errors.wait(kWaitMs));
    QCoreApplication::processEvents();
    QVERIFY(!log.joined().contains(QStringLiteral("lambda:_joinLiveSdkRoom failed")));
}

void TestMediaPromises::roleSwitch_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("resolves");
    QTest::addColumn<int>("anchorSignals");
    QTest::newRow("anchor") << 20 << true << 1;
    QTest::newRow("audience") << 21 << true << 0;
    QTest::newRow("no such role") << 5 << false << 0;
}

void TestMediaPromises::roleSwitch()
{
    QFETCH(int, role);
    QFETCH(bool, resolves);
    QFETCH(int, anchorSignals);
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy anchor(live, &VLiveMgr::sigChangeAnchorRole);
    const auto outcome = trackVoid(live->switchSdkRole(role));
    QVERIFY(settle(outcome));
    QCOMPARE(!outcome->rejected, resolves);
    QCOMPARE(anchor.size(), anchorSignals);
    if (!resolves)
        QVERIFY(outcome->kxError && outcome->code != 0);
}

void TestMediaPromises::oneErrorSettlesEveryWaitingPromise_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("enterResolves");
    QTest::newRow("-1302") << -1302 << true;
    QTest::newRow("-3301") << -3301 << false;
}

// An enter and a leave both wait; one SDK error settles both, each by its rule.
void TestMediaPromises::oneErrorSettlesEveryWaitingPromise()
{
    QFETCH(int, code);
    QFETCH(bool, enterResolves);
    VLiveMgr* live = VLiveMgr::getInstance();
    const auto first = trackVoid(enter(kRoomA));
    QVERIFY(settle(first));
    QVERIFY(!first->rejected);

    VTrtcSimulator::dropNextAnswer(VTrtcSimulator::Answer::ExitRoom);
    const auto leaving = trackVoid(live->quitRoomGroupAndMedia(QString::number(kRoomA)));
    VTrtcSimulator::dropNextAnswer(VTrtcSimulator::Answer::EnterRoom);
    const auto entering = trackVoid(enter(kRoomB));
    QVERIFY(VTrtcSimulator::sync());
    QCoreApplication::processEvents();
    QVERIFY(!leaving->settled && !entering->settled);

    VTrtcSimulator::raiseError(code, QStringLiteral("shared failure"));
    QVERIFY(settle(leaving));
    QVERIFY(settle(entering));
    QVERIFY(leaving->rejected);
    QCOMPARE(leaving->code, code);
    QCOMPARE(!entering->rejected, enterResolves);
}

void TestMediaPromises::silentEngineTimesOut_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("failLog");
    QTest::newRow("enter") << int(VTrtcSimulator::Answer::EnterRoom) << "lambda:_joinLiveSdkRoom failed";
    QTest::newRow("leave") << int(VTrtcSimulator::Answer::ExitRoom) << "lambda:_quitLiveSdkRoom failed";
    QTest::newRow("role switch") << int(VTrtcSimulator::Answer::SwitchRole) << "switchSdkRole failed";
}

// An engine that never answers: the promise settles by the media time-out,
// which logs the operation's failure line as any failure does.
void TestMediaPromises::silentEngineTimesOut()
{
    QFETCH(int, operation);
    QFETCH(QString, failLog);
    VLiveMgr* live = VLiveMgr::getInstance();
    const auto answer = VTrtcSimulator::Answer(operation);
    if (answer == VTrtcSimulator::Answer::ExitRoom) {
        const auto entered = trackVoid(enter(kRoomA));
        QVERIFY(settle(entered));
    }
    live->setMediaTimeoutMs(kShortTimeoutMs);
    CvLogCapture log;
    QSignalSpy anchor(live, &VLiveMgr::sigChangeAnchorRole);
    VTrtcSimulator::dropNextAnswer(answer);
    QtPromise::QPromise<void> promise = answer == VTrtcSimulator::Answer::EnterRoom ? enter(kRoomB)
        : answer == VTrtcSimulator::Answer::ExitRoom ? live->quitRoomGroupAndMedia(QString::number(kRoomA))
                                                     : live->switchSdkRole(20);
    const auto outcome = trackVoid(promise);
    QVERIFY(settle(outcome));
    QVERIFY(outcome->rejected && outcome->kxError);
    QCOMPARE(outcome->code, 0);
    QCOMPARE(outcome->text, QStringLiteral("音视频服务无响应"));
    QCOMPARE(anchor.size(), 0);
    QCOMPARE(log.takeLines().filter(failLog), QStringList { failLog });
}

CV_TEST_MAIN(TestMediaPromises)
#include "tst_mediapromises.moc"
