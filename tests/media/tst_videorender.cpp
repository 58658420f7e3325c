/*
 * Checks the video widget from frame intake to pixels on the screen, together with its triple
 * buffer, its ban mask and the seat overlays laid over it. Most picture tests hand solid-colour
 * frames straight to onRenderFrame() and then look at the result: receivedFrames() for what was
 * taken, centreOf() for a fresh paint, onScreen() for what the last paints left, and
 * CvPaintCounter for how often it painted. Two tests take frames from the simulated engine in a
 * room entered by enterWithTheAnchorsVideo(). init() registers the overlay factory before each
 * test, and cleanup() resets the shared instances after it.
 */
#include "CvLogCapture.h"
#include "CvPaintCounter.h"
#include "CvSolidFrame.h"
#include "CvTestMain.h"
#include "FrameTripleBuffer.h"
#include "ITRTCCloud.h"
#include "ITRTCVideoRenderCallback.h"
#include "kxTRTCController.h"
#include "SeatPendantInfo.h"
#include "stTRTCLoginInfo.h"
#include "TRTCTypeDef.h"
#include "vBanManager.h"
#include "vBanMask.h"
#include "VGlobalConfig.h"
#include "VideoRender.h"
#include "VInstanceOwner.h"
#include "vMicSeatOverlays.h"
#include "vMultiAnchorConnectMicCornerPendantWidget.h"
#include "vMultiMicBeatFlowersResultIconWidget.h"
#include "vMultiMicWaitingWidget.h"
#include "VSeatOverlayFactory.h"
#include "VTrtcSimulator.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

namespace {

constexpr int kVideoWaitMs = 10000;
const QString kAnchor = QStringLiteral("10002");
const QString kGuest = QStringLiteral("10003");

// The room window's part: every frame of the engine goes to the render.
class RenderForwarder : public liteav::ITRTCVideoRenderCallback
{
public:
    explicit RenderForwarder(VideoRender* render)
        : m_render(render)
    {
    }
    // Called by the engine, so the camera must be closed and the simulator synced before either
    // this object or the render goes.
    void onRenderVideoFrame(const char* userId, liteav::TRTCVideoStreamType, liteav::TRTCVideoFrame* frame) override
    {
        m_render->onRenderFrame(QString::fromUtf8(userId), frame);
    }

private:
    VideoRender* m_render;
};

// A render thread of its own that hands the render both users' frames
// until it is destroyed.
class FrameFeeder
{
public:
    // The frames are built inside the thread and live as long as its loop. The loop has no pause,
    // so a user switch in the GUI thread falls between, or right into, deliveries for both users.
    FrameFeeder(VideoRender* render, QRgb anchorColour, QRgb guestColour)
        : m_thread(QThread::create([this, render, anchorColour, guestColour] {
            CvSolidFrame anchor(64, 36, anchorColour);
            CvSolidFrame guest(64, 36, guestColour);
            while (!m_stop) {
                render->onRenderFrame(kAnchor, &anchor.frame);
                render->onRenderFrame(kGuest, &guest.frame);
            }
        }))
    {
        // Started only in the constructor's body, when m_stop and m_thread are both set up; the
        // thread's loop reads m_stop through this.
        m_thread->start();
    }
    ~FrameFeeder()
    {
        m_stop = true;
        // The thread still reads m_stop and calls the render until its loop ends, so wait for it
        // before the members go. A feeder must be declared after its render, to be destroyed
        // first.
        m_thread->wait();
    }

private:
    std::atomic<bool> m_stop { false };
    std::unique_ptr<QThread> m_thread;
};

// Direct children only, so that the list counts the overlays the render itself holds and not
// widgets nested inside them.
template <typename T> QList<T*> overlays(VideoRender& render)
{
    return render.findChildren<T*>(QString(), Qt::FindDirectChildrenOnly);
}

QString pendantText(vMultiAnchorConnectMicCornerPendantWidget* pendant, const char* label)
{
    return pendant->findChild<QLabel*>(QLatin1String(label))->text();
}

// isVisibleTo() asks whether the part would show if the pendant did, so the answer does not depend
// on the window being on screen.
bool pendantPartShown(vMultiAnchorConnectMicCornerPendantWidget* pendant, const char* part)
{
    return pendant->findChild<QWidget*>(QLatin1String(part))->isVisibleTo(pendant);
}

// grab() makes the widget paint again off screen, so this works without waiting for the repaint
// timer. The mask drops the alpha byte: qRgb(255, 0, 0) is 0xffff0000 and compares as 0xff0000.
// Expected colours are masked the same way.
QRgb centreOf(VideoRender& render)
{
    const QImage image = render.grab().toImage();
    return image.pixel(image.width() / 2, image.height() / 2) & 0xffffff;
}

// What the screen shows at a point of a widget: its last paints, not a new one.
QRgb onScreen(const QWidget* widget, const QPoint& point)
{
    // Reads the desktop at global coordinates, so another window lying over the widget would be
    // seen instead.
    const QPoint global = widget->mapToGlobal(point);
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage();
    return image.pixel(0, 0) & 0xffffff;
}

// A plain window holding one render of 320 x 180, on screen.
struct RenderWindow
{
    // The window owns the render as its child, so nothing deletes it here.
    QWidget window;
    VideoRender* render = new VideoRender(&window);

    bool show(int repaintMs)
    {
        // The window is 80 pixels wider than the render, room that
        // resizedRenderFramesThePictureAnew() grows into.
        window.resize(400, 180);
        render->resize(320, 180);
        render->setRepaintInterval(repaintMs);
        render->startRender(kAnchor);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

} // namespace

class TstVideoRender : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bufferKeepsArrivalOrder_data();
    void bufferKeepsArrivalOrder();
    void showsTheRemoteUsersMovingPattern();
    void switchedUserShowsNoFrameOfThePrevious();
    void refusesFramesThatDoNotFit_data();
    void refusesFramesThatDoNotFit();
    void lateFrameAfterClearIsRefused();
    void hiddenWidgetDoesNoFrameWork();
    void minimisedWindowPaintsNoPictureAndShowsItOnRestore();
    void pausedViewsMakeNoFramesAndGoOnWhereTheyStopped();
    void newFrameShowsAroundAnOverlay();
    void sameFrameIsNotRepaintedAndTheNextShows();
    void resizedRenderFramesThePictureAnew();
    void backgroundBeforeTheFirstFrame();
    void banMaskSparesTheOwnPicture();
    void seatWaitingState_data();
    void seatWaitingState();
    void seatInfoFillsThePendant_data();
    void seatInfoFillsThePendant();
    void seatTextsKeepWhatIsEmpty();
    void seatOverlaysHideAndShow();
    void waitingOverlayFollowsTheSize();
    void flowerResult_data();
    void flowerResult();
    void hiddenFlowerResultCreatesNothing();
    void noFactoryMakesNoOverlay();

private:
    std::unique_ptr<VideoRender> shownRender(const QString& userId);
    bool enterWithTheAnchorsVideo();
};

void TstVideoRender::init()
{
    VTrtcSimulator::setLatency(5);
    // The own user's id. banMaskSparesTheOwnPicture() depends on it being 10001, different from
    // kAnchor and kGuest.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    // Repeated for every test because noFactoryMakesNoOverlay() leaves the factory null.
    registerMicSeatOverlays();
}

void TstVideoRender::cleanup()
{
    VInstanceOwner::resetAll();
    destroyTRTCShareInstance();
}

// In an engine room where the anchor's video is available.
bool TstVideoRender::enterWithTheAnchorsVideo()
{
    stTRTCLoginInfo info;
    info.sdkAppId = 1400;
    info.userId = QStringLiteral("10001");
    info.userSig = QStringLiteral("sig");
    kxTRTCController* trtc = kxTRTCController::getInstance();
    trtc->setLoginInfo(info);
    QSignalSpy entered(trtc, &kxTRTCController::sigEnterSDKRoomSuc);
    trtc->enterSDKRoom(880001);
    if (!entered.wait(kVideoWaitMs))
        return false;
    QSignalSpy video(trtc, &kxTRTCController::sigRemoteVideoAvailable);
    VTrtcSimulator::addRemoteUser(kAnchor, true, false);
    return video.wait(kVideoWaitMs);
}

std::unique_ptr<VideoRender> TstVideoRender::shownRender(const QString& userId)
{
    auto render = std::make_unique<VideoRender>();
    render->resize(320, 180);
    render->setRepaintInterval(10);
    render->startRender(userId);
    render->show();
    // A render refuses frames while it is hidden, so one whose window never appears is of no use
    // to a test; callers check for nullptr.
    if (!QTest::qWaitForWindowExposed(render.get()))
        return nullptr;
    return render;
}

void TstVideoRender::bufferKeepsArrivalOrder_data()
{
    // wN: write a frame of byte N; rN: the painter's next slot holds N (r0:
    // the blank frame); k: the slot the painter holds is still intact; x: reset;
    // y / n: a new slot is / is not there to read.
    QTest::addColumn<QString>("script");
    QTest::newRow("nothing written") << QStringLiteral("r0 r0");
    QTest::newRow("one frame, read again") << QStringLiteral("r0 w1 r1 r1");
    // The oldest unread frame wins: while the painter holds 1, the writes 2, 3 and 4 all succeed,
    // yet the next read gives 2. After 5 and 6 it gives 5, and 5 again, so 6 is never shown. The
    // two k steps check that no write touched the slot in the painter's hands.
    QTest::newRow("writer faster than the painter") << QStringLiteral("w1 r1 w2 w3 w4 k r2 w5 w6 k r5 r5 w7 r7 r7");
    // Frame 2 is still unread at the reset, and the painter holds 1; afterwards neither comes back
    // and the blank frame is read.
    QTest::newRow("reset forgets every frame") << QStringLiteral("w1 w2 r1 x r0 w3 r3");
    // A write makes a slot new, the first read uses that up, and reading the same frame again
    // changes nothing. After a reset there is nothing new, though r0 still gives the blank frame.
    QTest::newRow("new slots to read") << QStringLiteral("n w1 y r1 n r1 n w2 y r2 n x n r0 w4 y r4 n");
}

void TstVideoRender::bufferKeepsArrivalOrder()
{
    QFETCH(QString, script);
    FrameTripleBuffer buffer;
    const FrameTripleBuffer::Frame* held = nullptr;
    char heldValue = 0;
    for (const QString& step : script.split(QLatin1Char(' '))) {
        const char value = char(step.mid(1).toInt());
        const QByteArray where = step.toLatin1();
        switch (step.at(0).toLatin1()) {
        case 'w': {
            // One row of 8 pixels at 4 bytes, all 32 bytes equal, so comparing the first and last
            // byte shows whether the frame is whole.
            const QByteArray bytes(8 * 4, value);
            QVERIFY2(buffer.write(bytes.constData(), unsigned(bytes.size()), 8, 1), where.constData());
            break;
        }
        case 'r':
            // The slot stays the painter's until the next nextReadable(); a k step reads through
            // this pointer and compares with the value noted now.
            held = buffer.nextReadable();
            heldValue = value;
            // The blank frame is known by its length 0, and its data is not looked at.
            QCOMPARE(held->length, value == 0 ? 0 : 8 * 4);
            if (value != 0)
                QVERIFY2(held->data[0] == value && held->data[8 * 4 - 1] == value, where.constData());
            break;
        case 'y':
        case 'n':
            QVERIFY2(buffer.hasFresh() == (step == QLatin1String("y")), where.constData());
            break;
        case 'k':
            QVERIFY(held);
            QVERIFY2(held->data[0] == heldValue && held->data[8 * 4 - 1] == heldValue, where.constData());
            break;
        default:
            buffer.reset();
            break;
        }
    }
}

void TstVideoRender::showsTheRemoteUsersMovingPattern()
{
    QVERIFY(enterWithTheAnchorsVideo());
    kxTRTCController* trtc = kxTRTCController::getInstance();

    const auto render = shownRender(kAnchor);
    QVERIFY(render);
    // Declared after the render, and the guard after both, so on every way out the camera is
    // closed first, then the forwarder goes, then the render.
    RenderForwarder forwarder(render.get());
    trtc->openRemoteCamera(kAnchor, &forwarder, true);
    // Also on a failed check: no callback may reach the forwarder once it is gone.
    auto closeCamera = qScopeGuard([trtc] {
        trtc->closeRemoteCamera(kAnchor);
        VTrtcSimulator::sync();
    });
    QTRY_VERIFY_WITH_TIMEOUT(render->receivedFrames() > 0, kVideoWaitMs);
    const QImage first = render->grab().toImage();
    // Each grab paints what the buffer then holds; two different pictures show that frames keep
    // coming through and not just the first.
    QTRY_VERIFY_WITH_TIMEOUT(render->grab().toImage() != first, kVideoWaitMs);
    // On the normal way out the camera is closed by hand, because here the result of sync() can be
    // checked, which the guard does not do.
    closeCamera.dismiss();
    trtc->closeRemoteCamera(kAnchor);
    QVERIFY(VTrtcSimulator::sync());
}

void TstVideoRender::switchedUserShowsNoFrameOfThePrevious()
{
    const auto render = shownRender(kAnchor);
    QVERIFY(render);
    const QRgb red = qRgb(255, 0, 0) & 0xffffff;
    const QRgb blue = qRgb(0, 0, 255) & 0xffffff;
    // The render thread keeps delivering both users' frames while the GUI
    // thread switches back and forth.
    FrameFeeder feeder(render.get(), red, blue);
    // Red must be up before the first switch, or round 0 would have no previous picture to leak.
    QTRY_COMPARE_WITH_TIMEOUT(centreOf(*render), red, kVideoWaitMs);
    for (int round = 0; round < 8; ++round) {
        const bool toGuest = round % 2 == 0;
        const QRgb previous = toGuest ? red : blue;
        const QRgb next = toGuest ? blue : red;
        // Round 0 goes from red to blue, round 1 back. Between the two calls the render has no
        // user, so both users' frames are refused.
        render->clearRender();
        render->startRender(toGuest ? kGuest : kAnchor);
        bool sawPrevious = false;
        int nextSeen = 0;
        // Every poll grabs once. One sight of the previous colour is remembered for the round, and
        // the background before the first new frame counts as neither. Ten sights of the next
        // colour end the round, so a late stale frame has time to show.
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     const QRgb colour = centreOf(*render);
                                     sawPrevious = sawPrevious || colour == previous;
                                     nextSeen += colour == next ? 1 : 0;
                                     return nextSeen >= 10;
                                 }()),
                                 kVideoWaitMs);
        QVERIFY2(!sawPrevious, QByteArray::number(round).constData());
    }
}

void TstVideoRender::refusesFramesThatDoNotFit_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("bufferType");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<bool>("taken");

    const int bgra = liteav::TRTCVideoPixelFormat_BGRA32;
    const int memory = liteav::TRTCVideoBufferType_Buffer;
    // 1920 x 1080 x 4 is 8294400 bytes, below the slot size of 8780800.
    QTest::newRow("1080p fits a slot") << kAnchor << bgra << memory << 1920 << 1080 << qint64(8294400) << true;
    // The length is what is held against the slot, and it must be smaller: 8780799 is taken,
    // 8780800 in the next row is not. The picture itself needs only 2195199 x 4 = 8780796, and a
    // length above that is accepted.
    QTest::newRow("one byte below the slot") << kAnchor << bgra << memory << 1 << 2195199 << qint64(8780799) << true;
    QTest::newRow("exactly the slot size") << kAnchor << bgra << memory << 1 << 2195200 << qint64(8780800) << false;
    QTest::newRow("empty") << kAnchor << bgra << memory << 4 << 4 << qint64(0) << false;
    QTest::newRow("size needs more than length")
        << kAnchor << bgra << memory << 1920 << 1080 << qint64(640 * 360 * 4) << false;
    // 64 x 36 pixels need 9216 bytes, and 35 rows bring 8960.
    QTest::newRow("one row short") << kAnchor << bgra << memory << 64 << 36 << qint64(64 * 35 * 4) << false;
    // A zero side needs 0 bytes, so comparing size with length would let it pass; it has to be
    // refused on its own.
    QTest::newRow("zero width") << kAnchor << bgra << memory << 0 << 36 << qint64(64 * 36 * 4) << false;
    QTest::newRow("zero height") << kAnchor << bgra << memory << 64 << 0 << qint64(64 * 36 * 4) << false;
    // Becomes 4294967232 in the frame's unsigned field, so it reaches the render as a far too wide
    // picture and not as a negative one.
    QTest::newRow("negative width") << kAnchor << bgra << memory << -64 << 36 << qint64(64 * 36 * 4) << false;
    QTest::newRow("another user") << kGuest << bgra << memory << 64 << 36 << qint64(64 * 36 * 4) << false;
    QTest::newRow("no user") << QString() << bgra << memory << 64 << 36 << qint64(64 * 36 * 4) << false;
    QTest::newRow("I420") << kAnchor << int(liteav::TRTCVideoPixelFormat_I420) << memory << 64 << 36
                          << qint64(64 * 36 * 4) << false;
    QTest::newRow("texture") << kAnchor << bgra << int(liteav::TRTCVideoBufferType_Texture) << 64 << 36
                             << qint64(64 * 36 * 4) << false;
}

void TstVideoRender::refusesFramesThatDoNotFit()
{
    QFETCH(QString, userId);
    QFETCH(int, format);
    QFETCH(int, bufferType);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(qint64, length);
    QFETCH(bool, taken);

    const auto render = shownRender(kAnchor);
    QVERIFY(render);
    // One byte more than asked, so that data() is a real pointer in the empty row too, and that
    // row tests the zero length alone.
    std::vector<char> bytes(size_t(length) + 1, char(0x40));
    liteav::TRTCVideoFrame frame;
    frame.videoFormat = liteav::TRTCVideoPixelFormat(format);
    frame.bufferType = liteav::TRTCVideoBufferType(bufferType);
    frame.data = bytes.data();
    frame.length = uint32_t(length);
    frame.width = uint32_t(width);
    frame.height = uint32_t(height);
    render->onRenderFrame(userId, &frame);
    // Read right after the call: a frame is counted inside onRenderFrame(), not at the next paint.
    QCOMPARE(render->receivedFrames(), taken ? 1 : 0);
    render->grab(); // paints whatever the buffer holds, within its bytes
}

void TstVideoRender::lateFrameAfterClearIsRefused()
{
    const auto render = shownRender(kAnchor);
    QVERIFY(render);
    CvSolidFrame frame(64, 36, qRgb(0, 255, 0));
    render->onRenderFrame(kAnchor, &frame.frame);
    QCOMPARE(render->receivedFrames(), 1);
    render->clearRender();
    QVERIFY(render->isIdle());
    QVERIFY(render->userId().isEmpty());
    // A frame of the old user can still be on its way when the GUI thread clears. It must not be
    // taken, and the count, set back by the clear, stays 0.
    render->onRenderFrame(kAnchor, &frame.frame);
    QCOMPARE(render->receivedFrames(), 0);
}

void TstVideoRender::hiddenWidgetDoesNoFrameWork()
{
    const auto render = shownRender(kAnchor);
    QVERIFY(render);
    CvSolidFrame frame(64, 36, qRgb(0, 255, 0));
    render->hide();
    render->onRenderFrame(kAnchor, &frame.frame);
    QCOMPARE(render->receivedFrames(), 0);

    QWidget window;
    auto* inside = new VideoRender(&window);
    inside->startRender(kAnchor);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    inside->onRenderFrame(kAnchor, &frame.frame);
    QCOMPARE(inside->receivedFrames(), 1);
    // Only the parent is hidden here, so it is the render's actual visibility that decides, not
    // whether hide() was called on it.
    window.hide(); // the room window goes away: its pictures stop working too
    inside->onRenderFrame(kAnchor, &frame.frame);
    QCOMPARE(inside->receivedFrames(), 1);
    window.show();
    inside->onRenderFrame(kAnchor, &frame.frame);
    QCOMPARE(inside->receivedFrames(), 2);
}

void TstVideoRender::minimisedWindowPaintsNoPictureAndShowsItOnRestore()
{
    QWidget window;
    window.resize(320, 180);
    auto* inside = new VideoRender(&window);
    inside->resize(320, 180);
    inside->setRepaintInterval(10);
    inside->startRender(kAnchor);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRgb green = qRgb(0, 255, 0) & 0xffffff;
    CvSolidFrame frame(64, 36, green);
    // Each check hands the render a new frame, as the engine does.
    const auto paintsAfterAFrame = [&frame](VideoRender* render, const QString& userId, const CvPaintCounter& counter) {
        render->onRenderFrame(userId, &frame.frame);
        return counter.count;
    };
    CvPaintCounter paints(inside);
    QTRY_VERIFY(paintsAfterAFrame(inside, kAnchor, paints) >= 2); // repainting on its timer

    window.showMinimized();
    // Lets the state change reach the widgets before the paint count is noted as the base.
    QCoreApplication::processEvents();
    const int minimisedPaints = paints.count;
    inside->onRenderFrame(kAnchor, &frame.frame); // dropped, asks for no paint
    // While a render of another window repaints five times, this one paints nothing.
    const auto control = shownRender(kGuest);
    QVERIFY(control);
    CvPaintCounter controlPaints(control.get());
    // The other render serves as the clock: five paints on the same 10 ms period show that enough
    // time has passed, without a fixed sleep.
    QTRY_VERIFY(paintsAfterAFrame(control.get(), kGuest, controlPaints) >= 5);
    QCOMPARE(paints.count, minimisedPaints);

    window.showNormal();
    // No frame has been sent since the restore, so the paint and the green picture must come from
    // the frame held since before.
    QTRY_VERIFY(paints.count > minimisedPaints);
    QCOMPARE(centreOf(*inside), green);
    const int restoredPaints = paints.count;
    QTRY_VERIFY(paintsAfterAFrame(inside, kAnchor, paints) >= restoredPaints + 2); // on its timer again
}

// The room's remote pictures while nothing of them shows: the engine draws no
// frame, so the first one after resuming carries the next counter.
void TstVideoRender::pausedViewsMakeNoFramesAndGoOnWhereTheyStopped()
{
    QVERIFY(enterWithTheAnchorsVideo());
    kxTRTCController* trtc = kxTRTCController::getInstance();

    struct Counters : liteav::ITRTCVideoRenderCallback
    {
        // Atomic, so that the test can read them while callbacks come in on another thread.
        std::atomic<qint64> last { -1 };
        std::atomic<qint64> firstResumed { -1 };
        std::atomic<bool> resumed { false };
        std::atomic<int> frames { 0 };
        void onRenderVideoFrame(const char*, liteav::TRTCVideoStreamType, liteav::TRTCVideoFrame* frame) override
        {
            last = VTrtcSimulator::frameCounterOf(*frame);
            if (resumed && firstResumed < 0)
                firstResumed = last.load();
            ++frames;
        }
    } counters;
    trtc->openRemoteCamera(kAnchor, &counters, true);
    // Runs before counters goes, so no callback can reach it afterwards. Resuming first leaves the
    // controller unpaused if a check failed in between.
    auto closeCamera = qScopeGuard([trtc] {
        trtc->setRemoteViewsPaused(false);
        trtc->closeRemoteCamera(kAnchor);
        VTrtcSimulator::sync();
    });
    QTRY_VERIFY_WITH_TIMEOUT(counters.frames >= 2, kVideoWaitMs);

    trtc->setRemoteViewsPaused(true);
    // After sync() no frame from before the pause is still on its way, so the two values read
    // below hold still.
    QVERIFY(VTrtcSimulator::sync());
    const qint64 lastShown = counters.last;
    const int framesBefore = counters.frames;
    // A view opened while paused waits as well.
    trtc->closeRemoteCamera(kAnchor);
    trtc->openRemoteCamera(kAnchor, &counters, true);
    // While the own camera's preview, not paused, makes five frames, no remote one comes.
    VTrtcSimulator::addDevice(liteav::TXMediaDeviceTypeCamera, QStringLiteral("Cam"), QStringLiteral("cam"));
    trtc->getCameraList();
    trtc->setCurrentCamera(QStringLiteral("cam"));
    Counters local;
    trtc->openLocalCamera(&local);
    auto closeLocal = qScopeGuard([trtc] {
        trtc->closeLocalCamera();
        VTrtcSimulator::sync();
    });
    QTRY_VERIFY_WITH_TIMEOUT(local.frames >= 5, kVideoWaitMs);
    QCOMPARE(counters.frames.load(), framesBefore);

    // Set before the views resume; the other way round the first frame could slip past unrecorded.
    counters.resumed = true;
    trtc->setRemoteViewsPaused(false);
    QTRY_VERIFY_WITH_TIMEOUT(counters.firstResumed >= 0, kVideoWaitMs);
    QVERIFY(lastShown >= 0);
    // If 7 was the last counter before the pause, the first after it must be 8: frames were not
    // made and dropped meanwhile.
    QCOMPARE(counters.firstResumed.load(), lastShown + 1);
}

// An overlay that repaints over the picture: it stays over the frames, and
// every new frame shows around it.
void TstVideoRender::newFrameShowsAroundAnOverlay()
{
    RenderWindow rig;
    auto* overlay = new QLabel(rig.render);
    overlay->setStyleSheet(QStringLiteral("background: rgb(0, 0, 255);"));
    overlay->setGeometry(100, 60, 40, 40);
    QVERIFY(rig.show(10));
    const QRgb blue = qRgb(0, 0, 255) & 0xffffff;
    // The 64 x 36 frame has the same 16:9 shape as the 320 x 180 render and fills it, so the
    // corner shows picture and no border. The second point lies inside the overlay, which covers x
    // 100 to 139 and y 60 to 99.
    const QPoint corner(10, 10);
    const QPoint underOverlay(120, 80);
    for (const QRgb colour : { qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 0) }) {
        CvSolidFrame frame(64, 36, colour);
        rig.render->onRenderFrame(kAnchor, &frame.frame);
        overlay->update();
        QTRY_COMPARE(onScreen(rig.render, corner), colour & 0xffffff);
        QCOMPARE(onScreen(rig.render, underOverlay), blue);
        // Paints of the overlay alone keep the frame around it.
        for (int i = 0; i < 5; ++i) {
            // repaint() paints before it returns, so no timer tick or new frame gets in between to
            // mend the surroundings.
            overlay->repaint();
            QCOMPARE(onScreen(rig.render, corner), colour & 0xffffff);
            QCOMPARE(onScreen(rig.render, underOverlay), blue);
        }
    }
}

// A frame that stays the same is not painted again on every tick, and the
// first new one after a pause shows.
void TstVideoRender::sameFrameIsNotRepaintedAndTheNextShows()
{
    RenderWindow rig;
    QVERIFY(rig.show(10));
    CvSolidFrame red(64, 36, qRgb(255, 0, 0));
    rig.render->onRenderFrame(kAnchor, &red.frame);
    QTRY_COMPARE(onScreen(rig.render, QPoint(160, 90)), qRgb(255, 0, 0) & 0xffffff);
    // Attached only once red is on screen, so the paint that brought it there is not counted.
    CvPaintCounter paints(rig.render);
    // While a render fed new frames repaints five times on the same period,
    // this one paints nothing.
    auto control = shownRender(kGuest);
    QVERIFY(control);
    CvPaintCounter controlPaints(control.get());
    CvSolidFrame guest(64, 36, qRgb(0, 0, 255));
    QTRY_VERIFY(([&] {
        control->onRenderFrame(kGuest, &guest.frame);
        return controlPaints.count >= 5;
    }()));
    QCOMPARE(paints.count, 0);
    control.reset(); // it lay over the window

    CvSolidFrame green(64, 36, qRgb(0, 255, 0));
    rig.render->onRenderFrame(kAnchor, &green.frame);
    QTRY_COMPARE(onScreen(rig.render, QPoint(160, 90)), qRgb(0, 255, 0) & 0xffffff);
}

// The picture follows the size, also while no new frame comes.
void TstVideoRender::resizedRenderFramesThePictureAnew()
{
    RenderWindow rig;
    QVERIFY(rig.show(10));
    const QRgb red = qRgb(255, 0, 0) & 0xffffff;
    const QRgb black = 0;
    CvSolidFrame frame(64, 36, red);
    rig.render->onRenderFrame(kAnchor, &frame.frame);
    QTRY_COMPARE(onScreen(rig.render, QPoint(10, 90)), red);
    rig.render->resize(400, 180); // the 16:9 frame fills 320 of the 400 in the middle
    // At 180 high the frame is 320 wide, which leaves (400 - 320) / 2 = 40 on each side. Points 10
    // and 390 fall into the black bars; 200 and 350 are inside 40 to 359.
    QTRY_COMPARE(onScreen(rig.render, QPoint(10, 90)), black);
    QCOMPARE(onScreen(rig.render, QPoint(200, 90)), red);
    QCOMPARE(onScreen(rig.render, QPoint(350, 90)), red);
    QCOMPARE(onScreen(rig.render, QPoint(390, 90)), black);
}

void TstVideoRender::backgroundBeforeTheFirstFrame()
{
    const auto render = shownRender(kAnchor);
    QVERIFY(render);
    render->setStyleSheet(QStringLiteral("background: rgb(0, 128, 0);"));
    QCOMPARE(centreOf(*render), qRgb(0, 128, 0) & 0xffffff);

    QImage still(16, 9, QImage::Format_RGB32);
    still.fill(qRgb(200, 0, 200));
    render->setPicture(still);
    render->clearRender(); // drops the still picture too
    QCOMPARE(centreOf(*render), qRgb(0, 128, 0) & 0xffffff);
    // A still picture shows without a user: clearRender() has just ended the last one.
    render->setPicture(still);
    QCOMPARE(centreOf(*render), qRgb(200, 0, 200) & 0xffffff);
}

void TstVideoRender::banMaskSparesTheOwnPicture()
{
    // Neither render is shown; the mask follows the ban without a window on screen.
    VideoRender anchor;
    anchor.startRender(kAnchor);
    VideoRender self;
    self.startRender(QStringLiteral("10001"));
    vBanManager::getInstance()->setMaskBan(kAnchor, 60);
    vBanManager::getInstance()->setMaskBan(QStringLiteral("10001"), 60);
    QTRY_COMPARE(anchor.findChild<vBanMask*>()->maskUserId(), kAnchor);
    QVERIFY(self.findChild<vBanMask*>()->maskUserId().isEmpty());
}

void TstVideoRender::seatWaitingState_data()
{
    // -1 stands for no earlier state; the other values are set first to test the change from one
    // state to the next.
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("coverShown");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("pendantShown");
    const QString waiting = QStringLiteral(":/pk/pk/multiAnchorConnectMic/ic_haoyouduizhang.png");
    const QString sofa = QStringLiteral(":/pk/pk/multiAnchorConnectMic/ic_sofa.png");
    QTest::newRow("waiting for a link") << -1 << 0 << true << waiting << true;
    QTest::newRow("empty seat") << -1 << 1 << true << sofa << false;
    // A closed cover keeps its form's start picture.
    QTest::newRow("taken seat") << -1 << 3 << false << waiting << true;
    // A seat that empties loses the pendant it showed.
    QTest::newRow("taken seat, then empty") << 2 << 1 << true << sofa << false;
    QTest::newRow("waiting, then empty") << 0 << 1 << true << sofa << false;
}

void TstVideoRender::seatWaitingState()
{
    QFETCH(int, before);
    QFETCH(int, state);
    QFETCH(bool, coverShown);
    QFETCH(QString, picture);
    QFETCH(bool, pendantShown);

    const auto render = shownRender(kAnchor);
    QVERIFY(render);
    if (before >= 0)
        render->setSeatWaiting(before);
    render->setSeatWaiting(state);
    const auto covers = overlays<vMultiMicWaitingWidget>(*render);
    const auto pendants = overlays<vMultiAnchorConnectMicCornerPendantWidget>(*render);
    QCOMPARE(covers.size(), 1);
    QCOMPARE(pendants.size(), 1);
    QCOMPARE(covers.first()->isVisible(), coverShown);
    QCOMPARE(covers.first()->iconPath(), picture);
    QCOMPARE(covers.first()->geometry(), render->rect());
    QCOMPARE(pendants.first()->isVisible(), pendantShown);
    // The pendant lies above the cover.
    QVERIFY(render->children().indexOf(pendants.first()) > render->children().indexOf(covers.first()));

    // Created once, then only shown and hidden.
    render->setSeatWaiting(0);
    QCOMPARE(overlays<vMultiMicWaitingWidget>(*render), covers);
    QCOMPARE(overlays<vMultiAnchorConnectMicCornerPendantWidget>(*render), pendants);
    QVERIFY(covers.first()->isVisible());
    QVERIFY(pendants.first()->isVisible());
}

void TstVideoRender::seatInfoFillsThePendant_data()
{
    QTest::addColumn<bool>("isSelf");
    QTest::addColumn<bool>("isDrumFlower");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("badge");
    QTest::newRow("own seat, flower bomb, second style") << true << true << 2 << QStringLiteral("two.png");
    QTest::newRow("other seat, third style") << false << false << 3 << QStringLiteral("three.png");
    QTest::newRow("unknown style is the first") << false << true << 7 << QStringLiteral("one.png");
}

void TstVideoRender::seatInfoFillsThePendant()
{
    QFETCH(bool, isSelf);
    QFETCH(bool, isDrumFlower);
    QFETCH(int, style);
    QFETCH(QString, badge);

    const auto render = shownRender(kAnchor);
    QVERIFY(render);
    SeatPendantInfo seat;
    seat.isSelf = isSelf;
    seat.isDrumFlower = isDrumFlower;
    // titleText() must give the tags back unchanged.
    seat.title = QStringLiteral("<b>A</b>nchor");
    seat.value = QStringLiteral("1200");
    seat.bombValue = QStringLiteral("30");
    // The seat number picks the badge: 2 gives two.png, 3 three.png, and 7, which has no badge of
    // its own, one.png.
    seat.seatNo = style;
    // Not the render's user, which is kAnchor: the pendant's id has to come from the seat info and
    // not from startRender().
    seat.userId = kGuest;
    render->setSeatInfo(seat);
    render->setSeatPendantVisible(true);

    const auto pendants = overlays<vMultiAnchorConnectMicCornerPendantWidget>(*render);
    QCOMPARE(pendants.size(), 1);
    auto* pendant = pendants.first();
    QVERIFY(pendant->isVisible());
    QCOMPARE(pendant->userId(), kGuest);
    QCOMPARE(pendant->titleText(), seat.title);
    QVERIFY2(pendant->titleStyleSheet().contains(badge), qPrintable(pendant->titleStyleSheet()));
    QCOMPARE(pendantText(pendant, "label_value"), seat.value);
    QCOMPARE(pendantText(pendant, "label_bombValue"), seat.bombValue);
    QCOMPARE(pendantPartShown(pendant, "widget_bombValue"), isDrumFlower);
    QCOMPARE(pendantPartShown(pendant, "pushButton_exit"), isSelf);
    QVERIFY(overlays<vMultiMicWaitingWidget>(*render).isEmpty());
}

void TstVideoRender::seatTextsKeepWhatIsEmpty()
{
    const auto render = shownRender(kAnchor);
    QVERIFY(render);
    render->setSeatTexts(QStringLiteral("10"), QStringLiteral("2"));
    auto* pendant = overlays<vMultiAnchorConnectMicCornerPendantWidget>(*render).value(0);
    QVERIFY(pendant);
    // An empty text leaves its label alone. From 10 and 2 the labels go to 10 and 5 here, then to
    // 11 and 5.
    render->setSeatTexts(QString(), QStringLiteral("5"));
    QCOMPARE(pendantText(pendant, "label_value"), QStringLiteral("10"));
    QCOMPARE(pendantText(pendant, "label_bombValue"), QStringLiteral("5"));
    render->setSeatTexts(QStringLiteral("11"), QString());
    QCOMPARE(pendantText(pendant, "label_value"), QStringLiteral("11"));
    QCOMPARE(pendantText(pendant, "label_bombValue"), QStringLiteral("5"));
}

void TstVideoRender::seatOverlaysHideAndShow()
{
    const auto render = shownRender(kAnchor);
    QVERIFY(render);
    render->hideSeatOverlays(); // creates the cover and the pendant, hidden
    const auto covers = overlays<vMultiMicWaitingWidget>(*render);
    const auto pendants = overlays<vMultiAnchorConnectMicCornerPendantWidget>(*render);
    QCOMPARE(covers.size(), 1);
    QCOMPARE(pendants.size(), 1);
    QVERIFY(!covers.first()->isVisible());
    QVERIFY(!pendants.first()->isVisible());
    QVERIFY(overlays<vMultiMicBeatFlowersResultIconWidget>(*render).isEmpty());

    render->setSeatWaiting(0);
    render->setFlowerResult(1);
    auto* icon = overlays<vMultiMicBeatFlowersResultIconWidget>(*render).value(0);
    QVERIFY(icon && icon->isVisible());
    render->hideSeatOverlays();
    QVERIFY(!covers.first()->isVisible());
    QVERIFY(!pendants.first()->isVisible());
    QVERIFY(!icon->isVisible());

    render->setSeatPendantVisible(true);
    QVERIFY(pendants.first()->isVisible());
    render->setSeatPendantVisible(false);
    QVERIFY(!pendants.first()->isVisible());
}

void TstVideoRender::waitingOverlayFollowsTheSize()
{
    const auto render = shownRender(kAnchor);
    QVERIFY(render);
    render->setSeatWaiting(0);
    auto* cover = overlays<vMultiMicWaitingWidget>(*render).value(0);
    QVERIFY(cover);
    render->resize(400, 240);
    // The render's resize has to carry the cover along, as nothing here calls the cover itself.
    QTRY_COMPARE(cover->size(), QSize(400, 240));
}

void TstVideoRender::flowerResult_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("picture");
    // State 2 has no row, since it hides the icon; flowerResult() uses it for that.
    QTest::newRow("bomb avoided") << 1 << QStringLiteral("ic_blw.png");
    QTest::newRow("bomb went off") << 0 << QStringLiteral("ic_clw.png");
    QTest::newRow("any other state") << 3 << QStringLiteral("ic_clw.png");
}

void TstVideoRender::flowerResult()
{
    QFETCH(int, state);
    QFETCH(QString, picture);

    const auto render = shownRender(kAnchor);
    QVERIFY(render);
    render->setFlowerResult(state);
    const auto icons = overlays<vMultiMicBeatFlowersResultIconWidget>(*render);
    QCOMPARE(icons.size(), 1);
    QVERIFY(icons.first()->isVisible());
    QVERIFY2(icons.first()->frameStyleSheet().contains(picture), qPrintable(icons.first()->frameStyleSheet()));
    // Both corners are in the render's coordinates, so equal points mean the icon sits in its top
    // right corner.
    QCOMPARE(icons.first()->geometry().topRight(), render->rect().topRight());

    render->setFlowerResult(2);
    QVERIFY(!icons.first()->isVisible());
    render->setFlowerResult(state);
    // Same pointers as before: state 2 only hid the icon, and showing it again makes no second
    // one.
    QCOMPARE(overlays<vMultiMicBeatFlowersResultIconWidget>(*render), icons);
    QVERIFY(icons.first()->isVisible());
}

void TstVideoRender::hiddenFlowerResultCreatesNothing()
{
    const auto render = shownRender(kAnchor);
    QVERIFY(render);
    // Hiding must not create the icon just to hide it, unlike hideSeatOverlays(), which does
    // create the cover and the pendant.
    render->setFlowerResult(2);
    QVERIFY(overlays<vMultiMicBeatFlowersResultIconWidget>(*render).isEmpty());
    QVERIFY(overlays<vMultiMicWaitingWidget>(*render).isEmpty());
    QVERIFY(overlays<vMultiAnchorConnectMicCornerPendantWidget>(*render).isEmpty());
}

// Without a registered factory the seat calls make nothing, and say so once.
void TstVideoRender::noFactoryMakesNoOverlay()
{
    VSeatOverlayFactory::setFactory(nullptr);
    const auto render = shownRender(kAnchor);
    QVERIFY(render);
    CvLogCapture log;
    SeatPendantInfo seat;
    seat.value = QStringLiteral("1");
    // Two rounds of six calls each make twelve seat calls, against the single log line expected
    // below.
    for (int i = 0; i < 2; ++i) {
        render->hideSeatOverlays();
        render->setSeatWaiting(0);
        render->setSeatInfo(seat);
        render->setSeatTexts(QStringLiteral("10"), QStringLiteral("2"));
        render->setSeatPendantVisible(true);
        render->setFlowerResult(1);
    }
    // The resize must cope with there being no cover to carry along.
    render->resize(400, 240);
    QVERIFY(overlays<vMultiMicWaitingWidget>(*render).isEmpty());
    QVERIFY(overlays<vMultiAnchorConnectMicCornerPendantWidget>(*render).isEmpty());
    QVERIFY(overlays<vMultiMicBeatFlowersResultIconWidget>(*render).isEmpty());
    QCOMPARE(log.takeLines().filter(QStringLiteral("no seat overlay factory")).size(), 1);
}

CV_TEST_MAIN(TstVideoRender)
#include "tst_videorender.moc"
