/*
 * Drives the TRTC controller through its public calls and checks the signals it sends and the
 * values it reports back, with one check of the ban manager beside it. Entering and leaving a room
 * are answered later by the cloud and awaited with signal spies, while login, encoder and
 * resolution values are read back at once. The controller and the cloud are shared instances, so
 * cleanup() drops both after each test. Saved settings come from the working folder, which has to
 * be changed before the controller is first asked for.
 */
#include "CvTestMain.h"
#include "ITRTCCloud.h"
#include "kxTRTCController.h"
#include "vBanManager.h"
#include "VInstanceOwner.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// cleanup() also runs after each data row, so an encoder value set by one row does not reach the
// next.
class TstTrtc : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void loginInfoCompleteness_data();
    void loginInfoCompleteness();
    void entersAndLeavesRoom();
    void cloudFreedElsewhereIsNotUsed();
    void maskBanNeedsUser();

    void resolutionTable_data();
    void resolutionTable();
    void defaultEncParams();
    void encoderBounds_data();
    void encoderBounds();
    void unknownResolutionIsStored();
    void encParamKeepsAdjustFlag();
    void savedVideoSettings_data();
    void savedVideoSettings();
    void otherRoomParam_data();
    void otherRoomParam();
    void cameraNeedsSelection();
    void unknownCameraIsNotSelected();
};

void TstTrtc::cleanup()
{
    // The instances go first, while the cloud they may still call exists; the cloud itself is
    // freed last.
    VInstanceOwner::resetAll();
    destroyTRTCShareInstance();
}

// Each incomplete row blanks a single field, so each of the three is shown to be required. An app
// id of 0 counts as missing.
void TstTrtc::loginInfoCompleteness_data()
{
    QTest::addColumn<int>("appId");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("userSig");
    QTest::addColumn<bool>("complete");
    QTest::newRow("complete") << 1400 << "u1"
                              << "sig" << true;
    QTest::newRow("no app id") << 0 << "u1"
                               << "sig" << false;
    QTest::newRow("no user") << 1400 << ""
                             << "sig" << false;
    QTest::newRow("no signature") << 1400 << "u1"
                                  << "" << false;
}

void TstTrtc::loginInfoCompleteness()
{
    QFETCH(int, appId);
    QFETCH(QString, userId);
    QFETCH(QString, userSig);
    QFETCH(bool, complete);
    stTRTCLoginInfo info;
    info.sdkAppId = appId;
    info.userId = userId;
    info.userSig = userSig;
    kxTRTCController* trtc = kxTRTCController::getInstance();
    trtc->setLoginInfo(info);
    QCOMPARE(trtc->hasLoginInfo(), complete);
    // Empty info must replace the old values, so a controller that was complete is no longer so.
    trtc->setLoginInfo(stTRTCLoginInfo());
    QVERIFY(!trtc->hasLoginInfo());
}

void TstTrtc::entersAndLeavesRoom()
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    stTRTCLoginInfo info;
    info.sdkAppId = 1400;
    info.userId = QStringLiteral("u1");
    info.userSig = QStringLiteral("sig");
    trtc->setLoginInfo(info);

    // The spies are connected before the call, so no signal of the entry can slip past them.
    QSignalSpy entered(trtc, &kxTRTCController::sigEnterSDKRoomSuc);
    QSignalSpy errors(trtc, &kxTRTCController::sigSDKError);
    trtc->enterSDKRoom(4242);
    QVERIFY(entered.wait(10000));
    QCOMPARE(errors.count(), 0);
    QVERIFY(trtc->isInRoom());
    QCOMPARE(trtc->currentRoomId(), 4242);

    // Entering the room one is already in reports success again within the call itself, hence the
    // count of 2 without another wait.
    trtc->enterSDKRoom(4242);
    QCOMPARE(entered.count(), 2);

    QSignalSpy left(trtc, &kxTRTCController::sigExitSDKRoomSuc);
    trtc->exitSDKRoom();
    QVERIFY(left.wait(10000));
    QVERIFY(!trtc->isInRoom());
    // Leaving while outside any room is likewise answered at once with the same signal.
    trtc->exitSDKRoom();
    QCOMPARE(left.count(), 2);
}

// The exit routine (or any caller) may free the shared cloud before the
// controller goes: it then neither calls nor frees it again.
void TstTrtc::cloudFreedElsewhereIsNotUsed()
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    // A version text is the sign that the controller has a cloud; once the cloud is freed the text
    // becomes empty.
    QVERIFY(!trtc->sdkVersion().isEmpty());
    destroyTRTCShareInstance();
    QVERIFY(trtc->sdkVersion().isEmpty());
    QSignalSpy entered(trtc, &kxTRTCController::sigEnterSDKRoomSuc);
    // With the cloud gone, both calls have to return without touching it, and no entry may be
    // reported.
    trtc->enterSDKRoom(4243);
    trtc->exitSDKRoom();
    QCOMPARE(entered.count(), 0);
    // This destroys the controller while its cloud is already gone, the reverse of the order in
    // cleanup().
    VInstanceOwner::resetAll();
    // A later controller gets a cloud of its own.
    QVERIFY(!kxTRTCController::getInstance()->sdkVersion().isEmpty());
}

void TstTrtc::maskBanNeedsUser()
{
    // Only the call with a user may signal, so the single entry recorded belongs to "u", and its
    // second argument is the value passed in.
    QSignalSpy banned(vBanManager::getInstance(), &vBanManager::sigMaskBanInfo);
    vBanManager::getInstance()->setMaskBan(QString(), 5);
    vBanManager::getInstance()->setMaskBan(QStringLiteral("u"), 5);
    QCOMPARE(banned.count(), 1);
    QCOMPARE(banned.first().at(1).toInt(), 5);
}

// The aspect is 1 for 4:3 and 2 for 16:9. An id outside the table, such as 7, falls back to 640 by
// 480 at 4:3, and its name is the bare size without a quality word or ratio.
void TstTrtc::resolutionTable_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("aspect");
    QTest::addColumn<QString>("name");
    QTest::newRow("62") << 62 << 640 << 480 << 1 << QStringLiteral("标清640*480(4:3)");
    QTest::newRow("64") << 64 << 960 << 720 << 1 << QStringLiteral("高清960*720(4:3)");
    QTest::newRow("108") << 108 << 640 << 360 << 2 << QStringLiteral("标清640*360(16:9)");
    QTest::newRow("110") << 110 << 960 << 540 << 2 << QStringLiteral("标清960*540(16:9)");
    QTest::newRow("112") << 112 << 1280 << 720 << 2 << QStringLiteral("高清1280*720(16:9)");
    QTest::newRow("114") << 114 << 1920 << 1080 << 2 << QStringLiteral("超清1920*1080(16:9)");
    QTest::newRow("unknown") << 7 << 640 << 480 << 1 << QStringLiteral("640*480");
}

void TstTrtc::resolutionTable()
{
    QFETCH(int, id);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, aspect);
    QFETCH(QString, name);
    QCOMPARE(kxTRTCController::resolutionWidth(id), width);
    QCOMPARE(kxTRTCController::resolutionHeight(id), height);
    QCOMPARE(kxTRTCController::resolutionAspects(id), aspect);
    QCOMPARE(kxTRTCController::resolutionName(id), name);
}

// These are the defaults for a given resolution, with the adjust flag off. A controller's own
// parameters start with that flag on, as savedVideoSettings() checks.
void TstTrtc::defaultEncParams()
{
    const liteav::TRTCVideoEncParam param = kxTRTCController::defaultEncParams(112);
    QCOMPARE(int(param.videoResolution), 112);
    QCOMPARE(int(param.resMode), 0);
    QCOMPARE(param.videoFps, 20u);
    QCOMPARE(param.videoBitrate, 1600u);
    QCOMPARE(param.minVideoBitrate, 0u);
    QVERIFY(!param.enableAdjustRes);
}

// Both ranges include their ends: 100 to 3000 for the bitrate and 5 to 25 for the frame rate. Each
// end is paired with the value just outside it.
void TstTrtc::encoderBounds_data()
{
    QTest::addColumn<bool>("bitrate"); // else the frame rate
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("bitrate 100") << true << 100 << true;
    QTest::newRow("bitrate 3000") << true << 3000 << true;
    QTest::newRow("bitrate 99") << true << 99 << false;
    QTest::newRow("bitrate 3001") << true << 3001 << false;
    QTest::newRow("fps 5") << false << 5 << true;
    QTest::newRow("fps 25") << false << 25 << true;
    QTest::newRow("fps 4") << false << 4 << false;
    QTest::newRow("fps 26") << false << 26 << false;
}

void TstTrtc::encoderBounds()
{
    QFETCH(bool, bitrate);
    QFETCH(int, value);
    QFETCH(bool, accepted);
    kxTRTCController* trtc = kxTRTCController::getInstance();
    const auto current
        = [trtc, bitrate] { return bitrate ? trtc->encParamsOf().videoBitrate : trtc->encParamsOf().videoFps; };
    // A refused value must leave the setting as it was, so the old value is kept for comparison.
    // It is not clamped: 3001 does not become 3000, and no update is signalled.
    const uint32_t before = current();
    QSignalSpy updated(trtc, &kxTRTCController::sigVideoParamUpdate);
    if (bitrate)
        trtc->setVideoBitrate(value);
    else
        trtc->setVideoFps(value);
    QCOMPARE(updated.count(), accepted ? 1 : 0);
    QCOMPARE(current(), accepted ? uint32_t(value) : before);
}

// The setter does not check the id against the table. The 7 is kept as given, although the size
// lookups answer for it with their fallback.
void TstTrtc::unknownResolutionIsStored()
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    trtc->setVideoResolution(7);
    QCOMPARE(int(trtc->encParamsOf().videoResolution), 7);
}

void TstTrtc::encParamKeepsAdjustFlag()
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    const bool adjust = trtc->encParamsOf().enableAdjustRes;
    liteav::TRTCVideoEncParam param = kxTRTCController::defaultEncParams(114);
    // The flag is set to the opposite of the controller's own, so copying it by mistake would
    // show. The minimum bitrate of 300 differs from the default 0 and proves that the other fields
    // are taken over.
    param.enableAdjustRes = !adjust;
    param.minVideoBitrate = 300;
    trtc->setVideoEncParam(param);
    QCOMPARE(int(trtc->encParamsOf().videoResolution), 114);
    QCOMPARE(trtc->encParamsOf().minVideoBitrate, 300u);
    QCOMPARE(trtc->encParamsOf().enableAdjustRes, adjust);
}

// The saved resolution is an index, not an id: 1 stands for id 110, while 6 and -1 both give 108.
// Without a file the result is 62. Missing keys fall back to 15 frames and a bitrate of 600. A
// saved frame rate of 99 is taken as it is, although setVideoFps() refuses anything above 25.
void TstTrtc::savedVideoSettings_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("bitrate");
    QTest::newRow("no file") << QByteArray() << 62 << 15 << 600;
    QTest::newRow("index 1") << QByteArray("[VideoParams]\nResolution=1\nFPS=20\nBitrate=900\n") << 110 << 20 << 900;
    QTest::newRow("index 6") << QByteArray("[VideoParams]\nResolution=6\n") << 108 << 15 << 600;
    QTest::newRow("index -1") << QByteArray("[VideoParams]\nResolution=-1\nFPS=99\n") << 108 << 99 << 600;
}

void TstTrtc::savedVideoSettings()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, resolution);
    QFETCH(int, fps);
    QFETCH(int, bitrate);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString before = QDir::currentPath();
    // The folder must change before the first getInstance() of this test, because the controller
    // looks for its settings file and makes its log folder relative to it.
    QVERIFY(QDir::setCurrent(dir.path()));
    if (!ini.isEmpty()) {
        // The file object ends with this block, which flushes and closes it before the controller
        // reads the settings.
        QFile file(QStringLiteral("Cvsetting.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
    const liteav::TRTCVideoEncParam param = kxTRTCController::getInstance()->encParamsOf();
    // Checked while the temporary folder is still current, since the path is relative.
    const bool logDirMade = QDir(QStringLiteral("log/TRTCSDK")).exists();
    // Controller and cloud are dropped before the folder is left and deleted, as their log folder
    // lies inside it. The comparisons wait until the old folder is restored, because a failing one
    // returns from the function at once.
    VInstanceOwner::resetAll();
    destroyTRTCShareInstance();
    QDir::setCurrent(before);
    QCOMPARE(int(param.videoResolution), resolution);
    QCOMPARE(int(param.videoFps), fps);
    QCOMPARE(int(param.videoBitrate), bitrate);
    QVERIFY(param.enableAdjustRes);
    QVERIFY(logDirMade);
}

// The user id may hold any text, as quotes get escaped, but the room id has to be a number that is
// not negative. Text pasted into it could otherwise add a second "userId" key to the JSON.
void TstTrtc::otherRoomParam_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "10002"
                           << "536881026" << true;
    QTest::newRow("quote in user id") << "a\"b"
                                      << "12" << true;
    QTest::newRow("room id text") << "10002"
                                  << "LP10002" << false;
    QTest::newRow("injected room id") << "10002"
                                      << "1,\"userId\":\"x\"" << false;
    QTest::newRow("empty room id") << "10002"
                                   << "" << false;
    QTest::newRow("negative room id") << "10002"
                                      << "-5" << false;
}

void TstTrtc::otherRoomParam()
{
    QFETCH(QString, userId);
    QFETCH(QString, roomId);
    QFETCH(bool, valid);
    const QByteArray text = kxTRTCController::otherRoomParam(userId, roomId);
    // An empty result is how a refused room id is reported.
    QCOMPARE(!text.isEmpty(), valid);
    if (!valid)
        return;
    const QJsonObject object = QJsonDocument::fromJson(text).object();
    QCOMPARE(object.size(), 2);
    QCOMPARE(object.value(QStringLiteral("userId")).toString(), userId);
    // The room id must be written as a JSON number, not as a string. A double holds ids of this
    // size exactly, so converting back loses nothing.
    QVERIFY(object.value(QStringLiteral("roomId")).isDouble());
    QCOMPARE(qint64(object.value(QStringLiteral("roomId")).toDouble()), roomId.toLongLong());
    // QJsonObject keeps its keys sorted, so "roomId" comes before "userId" and the compact text
    // can be compared byte for byte.
    if (userId == QStringLiteral("10002"))
        QCOMPARE(text, QByteArray("{\"roomId\":536881026,\"userId\":\"10002\"}"));
}

// Opening without a chosen camera must not report one as ready; a null view is passed since
// nothing gets shown.
void TstTrtc::cameraNeedsSelection()
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    QSignalSpy ready(trtc, &kxTRTCController::sigCameraReady);
    trtc->openLocalCamera(nullptr);
    QCOMPARE(ready.count(), 0);
}

void TstTrtc::unknownCameraIsNotSelected()
{
    kxTRTCController* trtc = kxTRTCController::getInstance();
    // The list is fetched first, so the id is refused for not being in it rather than for want of
    // a list.
    trtc->getCameraList();
    trtc->setCurrentCamera(QStringLiteral("no-such-camera"));
    QSignalSpy ready(trtc, &kxTRTCController::sigCameraReady);
    trtc->openLocalCamera(nullptr); // still no camera chosen
    QCOMPARE(ready.count(), 0);
}

CV_TEST_MAIN(TstTrtc)
#include "tst_trtc.moc"
