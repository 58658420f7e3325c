/*
 * Checks how room bans travel from a server reply to the screen, against an in-process test
 * server. The manager asks for the bans of the configured room and emits one signal per banned
 * user; the mask and the countdown tips are driven directly, without the manager. Room, viewer id
 * and timeouts come from the shared configuration, which init() fills before each test and single
 * tests override before they ask. Requests recorded by the server show whether, and how often, the
 * manager asked.
 */
#include "BuilderCheck.h"
#include "CvTestMain.h"
#include "ITRTCCloud.h"
#include "KxServerResponse.h"
#include "kxTRTCController.h"
#include "vBanManager.h"
#include "vBanMask.h"
#include "vBanTips.h"
#include "VDevBanCommands.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString kBanRoom = QStringLiteral("880001");
const QString kBanCommand = QStringLiteral("RoomCmd.getBanStatus");
// A 64-bit type, so that day counts multiplied by 1000 further down do not overflow an int.
constexpr qint64 kDay = 24 * 60 * 60;

void setBanConfig(const char* key, const QString& value)
{
    VGlobalConfig::getInstance()->setConfig(QLatin1String(key), value);
}

} // namespace

// Q_OBJECT in a .cpp file needs the .moc include at the end. QTest runs each private slot as a
// test and feeds slot X from X_data; init() and cleanup() run around every data row, not just
// around every slot.
class TstBanManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void maskNeedsUserAndTime_data();
    void maskNeedsUserAndTime();
    void maskHidesAfterItsTime();
    void banLongerThan25DaysKeepsTheMask();
    void hideMaskClearsUser();
    void tipsCountDownForTheViewerOnly();
    void tipsForAnEmptyViewerId();
    void tipsWithZeroHide();

    void banStatusFromTheServer();
    void banStatusWithoutRoomAsksNothing();
    void refusedReplyIsDroppedWithoutRetry();
    void failedRequestIsRetried();
    void remoteVideoAsksAgain_data();
    void remoteVideoAsksAgain();
    void repliesWithoutUserAreSkipped();

private:
    // Lives for one test or data row, so the request counts start from zero each time.
    std::unique_ptr<VDevServer> m_server;
};

void TstBanManager::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    // The tests do not log in, so this command has to be answered without a session.
    m_server->setSessionRequired(kBanCommand, false);
    setBanConfig("roomId", kBanRoom);
    // The viewer is 10001 in every test that does not override it; the tips tests depend on that.
    setBanConfig("userId", QStringLiteral("10001"));
}

void TstBanManager::cleanup()
{
    // The server goes before the shared instances and the TRTC instance. Tests keep raw pointers
    // to the manager, which must not be used beyond this point.
    m_server.reset();
    VInstanceOwner::resetAll();
    destroyTRTCShareInstance();
}

void TstBanManager::maskNeedsUserAndTime_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("shown");
    QTest::newRow("user and time") << "10002" << 5 << true;
    QTest::newRow("no user") << "" << 5 << false;
    QTest::newRow("zero seconds") << "10002" << 0 << false;
    QTest::newRow("negative seconds") << "10002" << -3 << false;
}

void TstBanManager::maskNeedsUserAndTime()
{
    QFETCH(QString, userId);
    QFETCH(int, seconds);
    QFETCH(bool, shown);
    vBanMask mask;
    mask.showMask(userId, seconds);
    QCOMPARE(mask.isVisible(), shown);
    // A refused call must leave no user behind either, so the expected id is empty in the three
    // rows that show nothing.
    QCOMPARE(mask.maskUserId(), shown ? userId : QString());
}

void TstBanManager::maskHidesAfterItsTime()
{
    vBanMask mask;
    mask.showMask(QStringLiteral("10002"), 1);
    QVERIFY(mask.isVisible());
    // The mask lasts one second; the five-second limit leaves room for a slow machine and costs
    // nothing when the mask hides in time.
    QTRY_VERIFY_WITH_TIMEOUT(!mask.isVisible(), 5000);
    QVERIFY(mask.maskUserId().isEmpty());
}

// 30 days do not fit an int of milliseconds: the mask waits in capped steps.
void TstBanManager::banLongerThan25DaysKeepsTheMask()
{
    vBanMask mask;
    // The small cap makes several timer steps pass quickly while the ban itself still has 30 days
    // to run. It has to be set before showMask() starts the timer.
    mask.setTimerCap(20);
    auto* timer = mask.findChild<QTimer*>();
    QVERIFY(timer);
    QSignalSpy ticks(timer, &QTimer::timeout);
    // As seconds the value is 2,592,000 and fits an int; as milliseconds it is 2,592,000,000,
    // above the int limit of 2,147,483,647.
    mask.showMask(QStringLiteral("10002"), int(30 * kDay));
    QTRY_VERIFY(ticks.count() >= 3);
    QVERIFY(mask.isVisible());
    QVERIFY(timer->isActive());
    // The lower bound, 2,160,000,000 ms, is itself above the int limit, so a remaining time that
    // was cut to an int on the way cannot pass.
    QVERIFY(mask.remainingMs() > 25 * kDay * 1000);
    QVERIFY(mask.remainingMs() <= 30 * kDay * 1000);
}

void TstBanManager::hideMaskClearsUser()
{
    vBanMask mask;
    mask.showMask(QStringLiteral("10002"), 60);
    mask.hideMask();
    QVERIFY(!mask.isVisible());
    QVERIFY(mask.maskUserId().isEmpty());
    QCOMPARE(mask.remainingMs(), qint64(0));
}

void TstBanManager::tipsCountDownForTheViewerOnly()
{
    vBanTips tips;
    // 10002 is not the viewer set in init(), so this ban must show nothing.
    tips.setBanSeconds(QStringLiteral("10002"), 3);
    QVERIFY(!tips.isVisible());
    tips.setBanSeconds(QStringLiteral("10001"), 3);
    QVERIFY(tips.isVisible());
    QCOMPARE(tips.timeText(), QStringLiteral("3s"));
    auto* timer = tips.findChild<QTimer*>();
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    // the ticks, one by one
    for (const char* text : { "2s", "1s" }) {
        // The slot is called by hand and no event loop runs in between, so the real one-second
        // timer cannot add a tick. From 3 the texts are 2s and 1s; the third call reaches zero,
        // which hides the tips and stops the timer instead of showing 0s.
        tips.updateCountdown();
        QCOMPARE(tips.timeText(), QLatin1String(text));
        QVERIFY(tips.isVisible());
    }
    tips.updateCountdown();
    QVERIFY(!tips.isVisible());
    QVERIFY(!timer->isActive());
}

void TstBanManager::tipsForAnEmptyViewerId()
{
    // Without a logged-in user the empty id is the viewer's own.
    setBanConfig("userId", QString());
    vBanTips tips;
    // 10001 was the viewer until the line above emptied the id; now it counts as somebody else.
    tips.setBanSeconds(QStringLiteral("10001"), 3);
    QVERIFY(!tips.isVisible());
    tips.setBanSeconds(QString(), 3);
    QVERIFY(tips.isVisible());
    QCOMPARE(tips.timeText(), QStringLiteral("3s"));
}

void TstBanManager::tipsWithZeroHide()
{
    vBanTips tips;
    tips.setTickInterval(10);
    tips.setBanSeconds(QStringLiteral("10001"), 50);
    QVERIFY(tips.isVisible());
    // Zero seconds must hide the tips at once: no tick can run between the two calls, so the
    // hiding is not the countdown's work.
    tips.setBanSeconds(QStringLiteral("10001"), 0);
    QVERIFY(!tips.isVisible());
}

void TstBanManager::banStatusFromTheServer()
{
    // Forty days is 3,456,000 seconds, again too long for an int of milliseconds.
    VDevBanCommands::banUser(*m_server, kBanRoom, QStringLiteral("10002"), 40 * kDay);
    VDevBanCommands::banUser(*m_server, kBanRoom, QStringLiteral("10003"), 5);
    VDevBanCommands::banUser(*m_server, kBanRoom, QStringLiteral("10010"), 5);
    // A second call with 0 lifts the ban of 10010, and 10005 is banned in another room. Of the
    // four users two remain to be reported.
    VDevBanCommands::banUser(*m_server, kBanRoom, QStringLiteral("10010"), 0);
    VDevBanCommands::banUser(*m_server, QStringLiteral("880002"), QStringLiteral("10005"), 5);
    vBanManager* bans = vBanManager::getInstance();
    QSignalSpy banned(bans, &vBanManager::sigMaskBanInfo);
    bans->requestBanMask();
    QTRY_COMPARE_WITH_TIMEOUT(banned.count(), 2, 5000);
    QMap<QString, int> times;
    for (const QList<QVariant>& args : qAsConst(banned))
        times.insert(args.at(0).toString(), args.at(1).toInt());
    // QMap returns its keys sorted, so the comparison does not depend on the order of the signals.
    QCOMPARE(times.keys(), (QStringList { QStringLiteral("10002"), QStringLiteral("10003") }));
    // The reported time is what is left of the ban, so it may be slightly below the 40 days or 5
    // seconds given above; hence ranges, not exact values.
    QVERIFY(times.value(QStringLiteral("10002")) > 39 * kDay);
    QVERIFY(times.value(QStringLiteral("10003")) > 0 && times.value(QStringLiteral("10003")) <= 5);
    QCOMPARE(m_server->requests(kBanCommand).size(), 1);
    QCOMPARE(m_server->requests(kBanCommand).first().message->stringValue(QStringLiteral("roomId")), kBanRoom);
}

void TstBanManager::banStatusWithoutRoomAsksNothing()
{
    setBanConfig("roomId", QString());
    vBanManager::getInstance()->requestBanMask();
    QVERIFY(m_server->requests(kBanCommand).isEmpty());
}

// A refusal would leave the (long) retry timer running; the next good answer
// shows the refusal was handled before it.
void TstBanManager::refusedReplyIsDroppedWithoutRetry()
{
    m_server->setHandler(kBanCommand, [](const VDevRequest&) { return refusalOf(1201, QStringLiteral("refused")); });
    vBanManager* bans = vBanManager::getInstance();
    // A minute is longer than the waits below, so a second request can come only from the explicit
    // call.
    bans->setRetryInterval(60000);
    auto* retry = bans->findChild<QTimer*>();
    QVERIFY(retry);
    QSignalSpy banned(bans, &vBanManager::sigMaskBanInfo);
    bans->requestBanMask();
    QTRY_COMPARE(m_server->requests(kBanCommand).size(), 1);
    // Puts the normal ban answers back in place of the refusing handler, before the second request
    // is made.
    m_server->install(&VDevBanCommands::rows);
    VDevBanCommands::banUser(*m_server, kBanRoom, QStringLiteral("10002"), 60);
    bans->requestBanMask();
    QVERIFY(banned.wait(5000));
    QCOMPARE(banned.count(), 1);
    QVERIFY(!retry->isActive());
    // One refused request and one answered request; a retry would have made a third.
    QCOMPARE(m_server->requests(kBanCommand).size(), 2);
}

void TstBanManager::failedRequestIsRetried()
{
    // A silent server gives no reply, so the request fails by this timeout. Together with the
    // short retry interval the second request comes soon.
    setBanConfig("RequestTimeoutMs", QStringLiteral("100"));
    m_server->setSilent(kBanCommand, true);
    vBanManager* bans = vBanManager::getInstance();
    bans->setRetryInterval(10);
    bans->requestBanMask();
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requests(kBanCommand).size() >= 2, 5000);
    m_server->setSilent(kBanCommand, false);
    VDevBanCommands::banUser(*m_server, kBanRoom, QStringLiteral("10002"), 60);
    QSignalSpy banned(bans, &vBanManager::sigMaskBanInfo);
    // The test makes no new request here: the answer has to come from the manager's own retry,
    // which must therefore go on after several failures.
    QVERIFY(banned.wait(5000));
    QCOMPARE(banned.first().at(0).toString(), QStringLiteral("10002"));
}

void TstBanManager::remoteVideoAsksAgain_data()
{
    QTest::addColumn<bool>("available");
    QTest::newRow("video came") << true;
    QTest::newRow("video went") << false;
}

void TstBanManager::remoteVideoAsksAgain()
{
    QFETCH(bool, available);
    VDevBanCommands::banUser(*m_server, kBanRoom, QStringLiteral("10002"), 60);
    // The manager must exist before the signal below is emitted, since Qt does not keep signals
    // for receivers that connect later.
    vBanManager* bans = vBanManager::getInstance();
    QSignalSpy banned(bans, &vBanManager::sigMaskBanInfo);
    // 10009 is not the banned user: video from anyone makes the manager ask for the whole room,
    // and the reply then names 10002.
    emit kxTRTCController::getInstance()->sigRemoteVideoAvailable(QStringLiteral("10009"), available);
    if (available) {
        QVERIFY(banned.wait(5000));
        QCOMPARE(m_server->requests(kBanCommand).size(), 1);
    } else {
        QCOMPARE(m_server->requests(kBanCommand).size(), 0);
        QCOMPARE(banned.count(), 0);
    }
}

void TstBanManager::repliesWithoutUserAreSkipped()
{
    KxServerResponse reply;
    reply.code = 1;
    reply.pbMsg = VProtoBufMessage::createByTypeName(QStringLiteral("RoomCmd.getBanStatusReply"));
    QVERIFY(reply.pbMsg);
    // The first entry has a time but no user and must be skipped; the second has a user but no
    // time and must still be reported.
    reply.pbMsg->addRepeatedMessage(QStringLiteral("maskInfos"))->setInt32(QStringLiteral("maskTime"), 9);
    VProtoMsgPtr named = reply.pbMsg->addRepeatedMessage(QStringLiteral("maskInfos"));
    named->setString(QStringLiteral("userId"), QStringLiteral("10002"));
    QSignalSpy banned(vBanManager::getInstance(), &vBanManager::sigMaskBanInfo);
    vBanManager::getInstance()->onBanStatus(reply);
    QCOMPARE(banned.count(), 1);
    QCOMPARE(banned.first().at(0).toString(), QStringLiteral("10002"));
    // An int32 that was not set reads as 0, and the manager passes it on as it is.
    QCOMPARE(banned.first().at(1).toInt(), 0);
}

CV_TEST_MAIN(TstBanManager)
#include "tst_banmanager.moc"
