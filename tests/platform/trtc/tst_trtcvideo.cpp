/*
 * Drives the video side of ITRTCCloud against VTrtcSimulator and checks which pictures reach a
 * render callback, in what size and format, and when they stop. The tests share one engine, so
 * init() puts the encoder setting back and cleanup() undoes views, callbacks and the simulated
 * user. enterWithAnchor() has to come before watchAnchor(), which needs the user in the room.
 * Pictures arrive off the GUI thread, so tests wait with the QTRY macros for what should come.
 * Where nothing should come, m_clock watches a second picture source to show that time has passed.
 */
#include "CvTestMain.h"
#include "ITRTCCloud.h"
#include "TrtcRecorder.h"
#include "VTrtcSimulator.h"
#include "VTrtcVideoSource.h"

#include <QTest>

#include <cstring>

using namespace liteav;

namespace {

const QByteArray kUser = "viewer-1";
const QByteArray kSig = "sig-abc";
const QByteArray kAnchor = "anchor-1";

// Ways to end a remote picture stream. The first four are calls on the engine; VideoOff happens on
// the remote user's side, through the simulator.
enum class StopBy
{
    StopRemoteView,
    StopAllRemoteView,
    ExitRoom,
    RemoveCallback,
    VideoOff
};

} // namespace

// Lets StopBy travel through addColumn() and QFETCH. The macro must stand at global scope, so it
// follows the unnamed namespace instead of sitting next to the enum.
Q_DECLARE_METATYPE(StopBy)

class TstTrtcVideo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void remoteFramesAtEncoderSize_data();
    void remoteFramesAtEncoderSize();
    void framesMove();
    void remotePictureNamesItsUser();
    void framesNeedViewAndCallback();
    void framesStop_data();
    void framesStop();
    void renderCallbackFormats_data();
    void renderCallbackFormats();
    void localPreview();
    void failedCameraStartReportsError();
    void destroyWhileFramesFlow();

private:
    void enterWithAnchor();
    void watchAnchor();
    static int framesFor(const FrameRecorder& recorder, const QString& userId);

    // Shared instance, released with destroyTRTCShareInstance() and not with delete.
    // destroyWhileFramesFlow() replaces it, so don't keep copies of this pointer across tests.
    ITRTCCloud* m_cloud = nullptr;
    // Registered once in initTestCase() and not removed, so it has to live until the engine is
    // destroyed in cleanupTestCase().
    TrtcRecorder m_events;
    // Target of the callbacks under test, local and remote alike; framesFor() tells the two apart
    // by user id.
    FrameRecorder m_frames;
    // Runs on the side that is not under test: local pictures while remote ones must stop, remote
    // pictures while the camera must stay silent.
    FrameClock m_clock;
};

void TstTrtcVideo::initTestCase()
{
    m_cloud = getTRTCShareInstance();
    QVERIFY(m_cloud);
    m_cloud->addCallback(&m_events);
    VTrtcSimulator::setLatency(10);
}

void TstTrtcVideo::init()
{
    // Encoder settings outlive a test on the shared engine. Without this reset the "default
    // 640x360" row and the first size check in localPreview() would depend on which test ran
    // before.
    if (m_cloud)
        m_cloud->setVideoEncoderParam(TRTCVideoEncParam());
}

void TstTrtcVideo::cleanup()
{
    // m_cloud is null if destroyWhileFramesFlow() got no new engine.
    if (!m_cloud)
        return;
    m_cloud->exitRoom();
    m_cloud->stopLocalPreview();
    m_cloud->setLocalVideoRenderCallback(TRTCVideoPixelFormat_Unknown, TRTCVideoBufferType_Unknown, nullptr);
    m_cloud->setRemoteVideoRenderCallback(kAnchor.constData(), TRTCVideoPixelFormat_Unknown,
                                          TRTCVideoBufferType_Unknown, nullptr);
    VTrtcSimulator::removeRemoteUser(kAnchor);
    // Wait for the engine before clearing the recorders, so that events and pictures caused by the
    // teardown above are wiped too and don't count in the next test.
    QVERIFY(VTrtcSimulator::sync());
    m_events.clear();
    m_frames.clear();
    m_clock.clear();
}

void TstTrtcVideo::cleanupTestCase()
{
    destroyTRTCShareInstance();
}

// Counts the pictures of one user. An empty id counts local pictures, because the engine reports
// the local user with an empty userId.
int TstTrtcVideo::framesFor(const FrameRecorder& recorder, const QString& userId)
{
    int count = 0;
    for (const FrameRecorder::Frame& frame : recorder.frames())
        count += frame.userId == userId ? 1 : 0;
    return count;
}

// Adds the simulated user first, so it is there when the room is entered, then waits until the
// engine announces its video. A timeout ends only this helper; the test is already marked as
// failed by then.
void TstTrtcVideo::enterWithAnchor()
{
    VTrtcSimulator::addRemoteUser(kAnchor);
    m_cloud->enterRoom(roomParams(kUser, kSig), TRTCAppSceneLIVE);
    QTRY_VERIFY(m_events.names(kAnchor).contains("onUserVideoAvailable"));
}

// Both halves are needed for pictures: a render callback and a started view. The view gets a null
// window, so the pictures go to m_frames alone. framesNeedViewAndCallback() tests each half by
// itself.
void TstTrtcVideo::watchAnchor()
{
    QCOMPARE(m_cloud->setRemoteVideoRenderCallback(kAnchor.constData(), TRTCVideoPixelFormat_BGRA32,
                                                   TRTCVideoBufferType_Buffer, &m_frames),
             0);
    m_cloud->startRemoteView(kAnchor.constData(), TRTCVideoStreamTypeBig, nullptr);
}

void TstTrtcVideo::remoteFramesAtEncoderSize_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("mode");
    QTest::addColumn<uint>("fps");
    QTest::addColumn<uint>("width");
    QTest::addColumn<uint>("height");
    // A resolution of -1 leaves the encoder as init() set it, so this row pins the defaults.
    QTest::newRow("default 640x360") << -1 << 0 << 15u << 640u << 360u;
    QTest::newRow("960x540 at 25") << int(TRTCVideoResolution_960_540) << 0 << 25u << 960u << 540u;
    // Portrait mode swaps the sides: 640x480 is delivered as 480 wide and 640 high.
    QTest::newRow("640x480 portrait") << int(TRTCVideoResolution_640_480) << int(TRTCVideoResolutionModePortrait) << 15u
                                      << 480u << 640u;
}

void TstTrtcVideo::remoteFramesAtEncoderSize()
{
    QFETCH(int, resolution);
    QFETCH(int, mode);
    QFETCH(uint, fps);
    QFETCH(uint, width);
    QFETCH(uint, height);

    if (resolution >= 0) {
        TRTCVideoEncParam param;
        param.videoResolution = TRTCVideoResolution(resolution);
        param.resMode = TRTCVideoResolutionMode(mode);
        param.videoFps = fps;
        m_cloud->setVideoEncoderParam(param);
    }
    enterWithAnchor();
    watchAnchor();
    QTRY_VERIFY(m_frames.count() >= 8);
    QTRY_COMPARE(m_events.count("onFirstVideoFrame"), 1);
    QCOMPARE(m_events.last("onFirstVideoFrame").userId, QString::fromLatin1(kAnchor));
    // For this event the recorder's count field holds the picture width, not a number of events.
    QCOMPARE(uint(m_events.last("onFirstVideoFrame").count), width);

    // Work on a copy, as new pictures keep arriving while the loop checks these.
    const QVector<FrameRecorder::Frame> frames = m_frames.frames();
    for (const FrameRecorder::Frame& frame : frames) {
        QCOMPARE(frame.userId, QString::fromLatin1(kAnchor));
        QCOMPARE(frame.streamType, int(TRTCVideoStreamTypeBig));
        QCOMPARE(frame.bufferType, int(TRTCVideoBufferType_Buffer));
        QCOMPARE(frame.videoFormat, int(TRTCVideoPixelFormat_BGRA32));
        QCOMPARE(frame.width, width);
        QCOMPARE(frame.height, height);
        // BGRA32 takes four bytes a pixel with no row padding: 640 x 360 x 4 = 921600.
        QCOMPARE(frame.length, width * height * 4);
        QVERIFY(frame.hasData);
        QVERIFY(frame.offGuiThread);
    }
    // paced by the frame rate: judged on the latest eight pictures, until a
    // run of them came in time (a busy machine only delays pictures)
    const double expected = 1000.0 / fps;
    // Assigned inside the condition, so the failure message shows the last value measured. At 15
    // fps a picture is due every 66.7 ms and a mean between 40 and 167 ms passes; at 25 fps the
    // range is 24 to 100 ms.
    double spacing = 0;
    QTRY_VERIFY2_WITH_TIMEOUT((spacing = meanSpacing(m_frames.timestamps(), 8)) > expected * 0.6
                                  && spacing < expected * 2.5,
                              qPrintable(QString::number(spacing)), 10000);
}

void TstTrtcVideo::framesMove()
{
    enterWithAnchor();
    watchAnchor();
    QTRY_VERIFY(m_frames.count() >= 5);
    const QVector<FrameRecorder::Frame> frames = m_frames.frames();
    // Neighbours must differ in content and their counters must step by exactly one, so a
    // repeated, dropped or reordered picture fails. Equal timestamps are allowed.
    for (int i = 1; i < frames.size(); ++i) {
        QVERIFY(frames[i].checksum != frames[i - 1].checksum);
        // the counter stripe numbers every delivered picture
        QCOMPARE(frames[i].counter, frames[i - 1].counter + 1);
        QVERIFY(frames[i].timestamp >= frames[i - 1].timestamp);
    }
}

// The user's label stands in the picture's upper half, in the same place on
// every frame; the rest is the plain pattern.
void TstTrtcVideo::remotePictureNamesItsUser()
{
    const uint32_t width = 640;
    const uint32_t height = 360;
    const size_t rowBytes = size_t(width) * 4;
    // Two sources that differ only in the label. They are advanced in step, so every row that
    // differs between their pictures belongs to the label.
    VTrtcVideoSource labelled("10002", "10002");
    VTrtcVideoSource plain("10002");
    QByteArray firstLabel;
    for (int frame = 0; frame < 3; ++frame) {
        const TRTCVideoFrame* withLabel = labelled.nextFrame(width, height, 0);
        const TRTCVideoFrame* without = plain.nextFrame(width, height, 0);
        QVERIFY(withLabel && without);
        int firstRow = -1;
        int lastRow = -1;
        for (uint32_t y = 0; y < height; ++y) {
            if (std::memcmp(withLabel->data + y * rowBytes, without->data + y * rowBytes, rowBytes) != 0) {
                firstRow = firstRow < 0 ? int(y) : firstRow;
                lastRow = int(y);
            }
        }
        // Still -1 when no row differed, so this also fails if the label is missing altogether.
        QVERIFY(firstRow > 0);
        QVERIFY(lastRow < int(height / 2));
        // Whole rows from the first to the last differing one, so the background beside the label
        // has to stand still as well.
        const QByteArray band(withLabel->data + firstRow * rowBytes, int((lastRow - firstRow + 1) * rowBytes));
        if (frame == 0)
            firstLabel = band;
        QCOMPARE(band, firstLabel);
        QCOMPARE(VTrtcSimulator::frameCounterOf(*withLabel), qint64(frame));
    }
}

// Tries the callback without a view, then the view without a callback, and expects no picture from
// either. Only both together let pictures through.
void TstTrtcVideo::framesNeedViewAndCallback()
{
    enterWithAnchor();
    m_clock.startLocal(m_cloud);
    QCOMPARE(m_cloud->setRemoteVideoRenderCallback(kAnchor.constData(), TRTCVideoPixelFormat_BGRA32,
                                                   TRTCVideoBufferType_Buffer, &m_frames),
             0);
    QVERIFY(m_clock.pass(2));
    QCOMPARE(m_frames.count(), 0);

    m_cloud->setRemoteVideoRenderCallback(kAnchor.constData(), TRTCVideoPixelFormat_Unknown,
                                          TRTCVideoBufferType_Unknown, nullptr);
    m_cloud->startRemoteView(kAnchor.constData(), TRTCVideoStreamTypeBig, nullptr);
    QVERIFY(m_clock.pass(2));
    QCOMPARE(m_frames.count(), 0);

    watchAnchor();
    QTRY_VERIFY(m_frames.count() > 0);
}

void TstTrtcVideo::framesStop_data()
{
    QTest::addColumn<StopBy>("stopBy");
    QTest::newRow("stopRemoteView") << StopBy::StopRemoteView;
    QTest::newRow("stopAllRemoteView") << StopBy::StopAllRemoteView;
    QTest::newRow("exitRoom") << StopBy::ExitRoom;
    QTest::newRow("callback removed") << StopBy::RemoveCallback;
    QTest::newRow("video off") << StopBy::VideoOff;
}

void TstTrtcVideo::framesStop()
{
    QFETCH(StopBy, stopBy);
    enterWithAnchor();
    watchAnchor();
    // The clock uses local pictures because every case below cuts off the remote ones, and a
    // remote clock would stop with them.
    m_clock.startLocal(m_cloud);
    QTRY_VERIFY(m_frames.count() >= 3);

    switch (stopBy) {
    case StopBy::StopRemoteView:
        m_cloud->stopRemoteView(kAnchor.constData(), TRTCVideoStreamTypeBig);
        break;
    case StopBy::StopAllRemoteView:
        m_cloud->stopAllRemoteView();
        break;
    case StopBy::ExitRoom:
        m_cloud->exitRoom();
        break;
    case StopBy::RemoveCallback:
        m_cloud->setRemoteVideoRenderCallback(kAnchor.constData(), TRTCVideoPixelFormat_Unknown,
                                              TRTCVideoBufferType_Unknown, nullptr);
        break;
    case StopBy::VideoOff:
        VTrtcSimulator::setRemoteVideo(kAnchor, false);
        // The simulator call gives no promise for the moment it returns, unlike the engine calls
        // above, so the count is read only after the engine has caught up.
        QVERIFY(VTrtcSimulator::sync());
        break;
    }
    // no frame after the call has returned (or the engine handled it)
    const int stopped = m_frames.count();
    QVERIFY(m_clock.pass(2));
    QCOMPARE(m_frames.count(), stopped);
}

void TstTrtcVideo::renderCallbackFormats_data()
{
    QTest::addColumn<QByteArray>("userId");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("buffer");
    QTest::addColumn<bool>("withCallback");
    QTest::addColumn<int>("result");
    QTest::newRow("BGRA buffer") << kAnchor << 3 << 1 << true << 0;
    QTest::newRow("removal") << kAnchor << 0 << 0 << false << 0;
    QTest::newRow("I420") << kAnchor << int(TRTCVideoPixelFormat_I420) << 1 << true
                          << int(ERR_RENDER_FORMAT_UNSUPPORTED);
    QTest::newRow("texture") << kAnchor << 3 << int(TRTCVideoBufferType_Texture) << true
                             << int(ERR_RENDER_FORMAT_UNSUPPORTED);
    // An empty user id makes the test use the local setter.
    QTest::newRow("local BGRA") << QByteArray() << 3 << 1 << true << 0;
    QTest::newRow("local texture") << QByteArray() << 2 << 2 << true << int(ERR_RENDER_FORMAT_UNSUPPORTED);
}

void TstTrtcVideo::renderCallbackFormats()
{
    QFETCH(QByteArray, userId);
    QFETCH(int, format);
    QFETCH(int, buffer);
    QFETCH(bool, withCallback);
    QFETCH(int, result);
    ITRTCVideoRenderCallback* callback = withCallback ? &m_frames : nullptr;
    const TRTCVideoPixelFormat pixelFormat = TRTCVideoPixelFormat(format);
    const TRTCVideoBufferType bufferType = TRTCVideoBufferType(buffer);
    if (userId.isEmpty()) {
        QCOMPARE(m_cloud->setLocalVideoRenderCallback(pixelFormat, bufferType, callback), result);
    } else {
        QCOMPARE(m_cloud->setRemoteVideoRenderCallback(userId.constData(), pixelFormat, bufferType, callback), result);
        // a remote callback needs a user
        QCOMPARE(m_cloud->setRemoteVideoRenderCallback("", pixelFormat, bufferType, callback),
                 int(ERR_RENDER_INVALID_USER));
        // The user is judged before the format: in the I420 row a null or empty user gives
        // ERR_RENDER_INVALID_USER, not the format error. Even removal needs a user.
        QCOMPARE(m_cloud->setRemoteVideoRenderCallback(nullptr, pixelFormat, bufferType, callback),
                 int(ERR_RENDER_INVALID_USER));
    }
}

void TstTrtcVideo::localPreview()
{
    QCOMPARE(m_cloud->setLocalVideoRenderCallback(TRTCVideoPixelFormat_BGRA32, TRTCVideoBufferType_Buffer, &m_frames),
             0);
    // Started outside any room: the preview must work without one. The room is entered further
    // down only because the remote clock needs it.
    m_cloud->startLocalPreview(nullptr);
    QTRY_COMPARE(m_events.count("onCameraDidReady"), 1);
    QVERIFY(m_events.last("onCameraDidReady").offGuiThread);
    QTRY_VERIFY(m_frames.count() >= 2);
    FrameRecorder::Frame first = m_frames.frames().first();
    QCOMPARE(first.userId, QString()); // the local user
    QCOMPARE(first.width, 640u);
    QCOMPARE(first.height, 360u);
    QVERIFY(first.offGuiThread);

    // a new encoder setting changes the picture size
    TRTCVideoEncParam param;
    param.videoResolution = TRTCVideoResolution_1280_720;
    param.videoFps = 20;
    m_cloud->setVideoEncoderParam(param);
    // Pictures of the old size may still arrive after the change, so wait for the first wide one.
    QTRY_VERIFY(m_frames.frames().last().width == 1280);
    QCOMPARE(m_frames.frames().last().length, 1280u * 720u * 4u);

    enterWithAnchor();
    m_clock.startRemote(m_cloud, kAnchor.constData());
    m_cloud->stopLocalPreview();
    // Lets the engine handle the stop before the count is taken.
    QVERIFY(VTrtcSimulator::sync());
    const int stopped = m_frames.count();
    QVERIFY(m_clock.pass(2));
    QCOMPARE(m_frames.count(), stopped);
}

void TstTrtcVideo::failedCameraStartReportsError()
{
    enterWithAnchor();
    m_clock.startRemote(m_cloud, kAnchor.constData());
    m_cloud->setLocalVideoRenderCallback(TRTCVideoPixelFormat_BGRA32, TRTCVideoBufferType_Buffer, &m_frames);
    // Has to be armed before the start it should spoil.
    VTrtcSimulator::failNextCameraStart(ERR_CAMERA_START_FAIL);
    m_cloud->startLocalPreview(nullptr);
    QTRY_COMPARE(m_events.count("onError"), 1);
    QCOMPARE(m_events.last("onError").code, int(ERR_CAMERA_START_FAIL));
    QVERIFY(m_clock.pass(2));
    QCOMPARE(m_frames.count(), 0);
    QCOMPARE(m_events.count("onCameraDidReady"), 0);

    // only the next start fails
    m_cloud->startLocalPreview(nullptr);
    // The render callback was not set again, so it must have survived the failed start.
    QTRY_VERIFY(m_frames.count() > 0);
}

// Destroys the engine while local and remote pictures are both flowing. Keep this test last: the
// new engine does not get m_events registered, and tests that wait for events rely on it.
void TstTrtcVideo::destroyWhileFramesFlow()
{
    enterWithAnchor();
    watchAnchor();
    m_cloud->setLocalVideoRenderCallback(TRTCVideoPixelFormat_BGRA32, TRTCVideoBufferType_Buffer, &m_frames);
    m_cloud->startLocalPreview(nullptr);
    QTRY_VERIFY(framesFor(m_frames, QString()) > 0 && framesFor(m_frames, kAnchor) > 0);

    destroyTRTCShareInstance();
    // A second destroy with no instance left must do no harm.
    destroyTRTCShareInstance();
    const int stopped = m_frames.count();

    // the pictures of a new engine show time passing; the old one sends none
    m_cloud = getTRTCShareInstance();
    QVERIFY(m_cloud);
    // m_frames is not registered with the new engine, so any picture it still receives would come
    // from the destroyed one.
    m_clock.startLocal(m_cloud);
    QVERIFY(m_clock.pass(4));
    QCOMPARE(m_frames.count(), stopped);
}

CV_TEST_GUILESS_MAIN(TstTrtcVideo)
#include "tst_trtcvideo.moc"
