/*
 * Drives the room window through its slots, the engine simulator and the shared VLiveMgr, then
 * checks which user each of the two video renders holds, which remote views the engine has open
 * and what was drawn. init() enters a test scope only when none is open, and shownPanel() makes
 * the window on first use, so consecutive functions and data rows share both. cleanup() then
 * either puts the window back to no stream or ends the whole scope, after a failure or a function
 * that changes the engine. State that a test sets and resetVideo() does not undo would therefore
 * leak into the next row. Frames come from a plain thread started here or, in the engine tests,
 * from the engine itself.
 */
#include "CvKeptSession.h"
#include "CvLogCapture.h"
#include "CvSolidFrame.h"
#include "CvWait.h"
#include "ITRTCCloud.h"
#include "ITRTCVideoRenderCallback.h"
#include "KxPlayer.h"
#include "kxTRTCController.h"
#include "MyMessageBox.h"
#include "PanelTestScope.h"
#include "PanelTestWindows.h"
#include "stTRTCLoginInfo.h"
#include "TRTCTypeDef.h"
#include "VConnMicUserAvatars.h"
#include "VideoRender.h"
#include "vJointVideoWidget.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "vMultiAnchorMgr.h"
#include "VOpenLiveOptions.h"
#include "VRoomPk.h"
#include "VTrtcSimulator.h"
#include "WebEngineTestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

// Upper limit for waits on the engine, in milliseconds. The QTRY waits end as soon as their
// condition holds, so a passing run does not spend it.
constexpr int kEngineWaitMs = 10000;
// The user the scope is entered with, so the one whose camera is the local one. The three ids
// after it are remote users.
const QString kOwn = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("20001");
const QString kGuest = QStringLiteral("20002");
const QString kThird = QStringLiteral("20003");

// Hands frames to the window from a thread of its own, as the engine does.
void pushFromThread(VLivePanel& panel, const QByteArray& userId, bool nullId, int count, QRgb colour)
{
    // The thread is joined before the function returns, so the captured reference stays valid and
    // every frame has been handed over when the caller checks the renders. The calling GUI thread
    // is blocked in the meantime, so onRenderVideoFrame() must not wait for it.
    std::unique_ptr<QThread> thread(QThread::create([&panel, userId, nullId, count, colour] {
        CvSolidFrame solid(64, 36, colour);
        // A null QByteArray still gives a non-null constData() that points to a terminating zero.
        // A null id therefore needs its own flag and cannot be expressed through userId.
        for (int i = 0; i < count; ++i)
            panel.onRenderVideoFrame(nullId ? nullptr : userId.constData(), liteav::TRTCVideoStreamTypeBig,
                                     &solid.frame);
    }));
    thread->start();
    thread->wait();
}

// Paints the widget into a pixmap and reads the middle pixel. The mask drops the alpha byte, so
// the expected colour has to be masked too: qRgb(0, 200, 0) is 0xff00c800 and compares as
// 0x00c800.
QRgb centreOf(VideoRender& render)
{
    const QImage image = render.grab().toImage();
    return image.pixel(image.width() / 2, image.height() / 2) & 0xffffff;
}

// Counts the frames the engine hands it.
struct FrameCounter : liteav::ITRTCVideoRenderCallback
{
    // Atomic because it is raised on the thread that delivers the frames and polled from the
    // test's thread.
    std::atomic<int> frames { 0 };
    void onRenderVideoFrame(const char*, liteav::TRTCVideoStreamType, liteav::TRTCVideoFrame*) override { ++frames; }
};

// Works on its own copy. The view users come from a set without a fixed order, so both sides of a
// comparison go through here.
QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

QStringList remoteViews()
{
    return sorted(kxTRTCController::getInstance()->remoteViewUsers().values());
}

// Build their own window: the open-live options list the cameras the engine
// has when the window is made.
bool buildsOwnWindow()
{
    // The names are plain strings: renaming a test function without changing them here still
    // compiles, but the function would then run on a kept window.
    return runningOneOf({ "ownCamera" });
}

// Leave the engine changed (a room entered, users and cameras added) or end
// the window themselves: everything goes after them.
bool changesTheEngine()
{
    // ownCamera is in both lists: it needs a new window before it, and the camera it adds must not
    // reach the functions after it.
    return runningOneOf({ "ownCamera", "engineStreamsFollowTheRenders", "teardownReleasesTheEngine" });
}

} // namespace

// Which user's stream each video render of the room window shows, the
// frames of the engine's thread, and the window's teardown. One window is
// kept from a function to the next and put back to no stream after each.
class TstLivePanelVideo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void framesReachTheRendersOfTheirUser_data();
    void framesReachTheRendersOfTheirUser();
    void remoteStreams_data();
    void remoteStreams();
    void secondStreamLeaving_data();
    void secondStreamLeaving();
    void pkHeartbeatSwapsTheRenders_data();
    void pkHeartbeatSwapsTheRenders();
    void connectMicVideoEnds_data();
    void connectMicVideoEnds();
    void ownCamera();
    void cameraOpenFailure_data();
    void cameraOpenFailure();
    void reassignedWhileFramesArrive();
    void engineStreamsFollowTheRenders();
    void teardownReleasesTheEngine();
    void serverVideoAddresses_data();
    void serverVideoAddresses();
    void treasureBoxBar();

private:
    // The kept window, made and shown when there is none.
    VLivePanel& shownPanel();
    void endScope();
    // No stream on any render, no engine view, no room, PK or connect-mic state.
    void resetVideo();
    // Both renders are looked up by object name at each call, so the window must exist. A pointer
    // got here is dead once the window is reset.
    VideoRender* mainRender() const { return child<VideoRender>("widget_camera"); }
    VideoRender* subRender() const { return child<VideoRender>("widget_subRender0"); }
    // Gives nullptr when the window has no child of that name and type.
    template <typename T> T* child(const char* name) const { return m_panel->findChild<T*>(QString::fromLatin1(name)); }
    static kxTRTCController* enterEngineRoom(int roomId);

    // Declared before m_panel: members are destroyed in reverse order, so the window goes before
    // the scope it lives in.
    PanelTestScope m_scope;
    // True from a successful enter() until endScope(). It lets init() keep an open scope and makes
    // a second endScope() do nothing.
    bool m_inScope = false;
    // Null before the first shownPanel(), after endScope(), and after teardownReleasesTheEngine()
    // has destroyed the window itself.
    std::unique_ptr<VLivePanel> m_panel;
};

// Runs before every data row as well as before every function, so all rows of one function
// normally share a window.
void TstLivePanelVideo::init()
{
    if (buildsOwnWindow())
        endScope();
    if (m_inScope)
        return;
    // A failed QVERIFY returns at once and leaves m_inScope false, so cleanup() does not leave a
    // scope that was never entered.
    QVERIFY(m_scope.enter(kOwn));
    m_inScope = true;
    VTrtcSimulator::setLatency(5);
}

void TstLivePanelVideo::cleanup()
{
    // A failed check returns from the middle of a function, with state half set, so such a window
    // is not reused. The last condition covers functions that made no window or destroyed it,
    // since resetVideo() dereferences it.
    if (QTest::currentTestFailed() || changesTheEngine() || !m_panel) {
        endScope();
        return;
    }
    resetVideo();
}

void TstLivePanelVideo::initTestCase()
{
    VLiveMgr::install();
}

// Ends the scope that the last function left open if it was only reset by cleanup().
void TstLivePanelVideo::cleanupTestCase()
{
    endScope();
}

// The order matters. The window closes its remote views in the engine while it is being destroyed,
// so the shared engine instance has to outlive it and is destroyed last.
void TstLivePanelVideo::endScope()
{
    if (!m_inScope)
        return;
    m_panel.reset();
    m_scope.leave();
    destroyTRTCShareInstance();
    m_inScope = false;
}

// Makes the window on the first call and hands out the same one until it is reset. Anything the
// window reads while it is made has to be set up before that first call.
VLivePanel& TstLivePanelVideo::shownPanel()
{
    if (!m_panel) {
        m_panel = std::make_unique<VLivePanel>();
        showTestPanel(*m_panel);
    }
    return *m_panel;
}

// Needs an existing window. It undoes what the tests set, from the room modes through the users to
// the layout, so that the next row starts as if in a new window.
void TstLivePanelVideo::resetVideo()
{
    VLivePanel& panel = *m_panel;
    VLiveMgr* live = VLiveMgr::getInstance();
    // These three go first because the handling of a leaving user depends on them: during a PK or
    // a connect-mic video, the second stream leaving keeps a loading overlay up.
    panel.roomPk().setPkVideoShown(false);
    vMultiAnchorMgr::instance()->setState(0);
    live->connectMicVideo = false;
    // The users leave as the engine tells it, the second render's first: the
    // mic avatars go back up with it.
    for (VideoRender* render : { subRender(), mainRender() }) {
        // An idle render has no user whose leaving could be reported.
        if (!render->isIdle())
            panel.sltSDKRemoteUserLeave(render->userId());
    }
    kxTRTCController* trtc = kxTRTCController::getInstance();
    // A copy, so the loop does not walk a set from which closeRemoteCamera() takes users. It
    // catches views that no render shows: in a multi-anchor room both renders stay idle while the
    // engine has a view open for each stream.
    const QSet<QString> views = trtc->remoteViewUsers();
    for (const QString& userId : views)
        trtc->closeRemoteCamera(userId);
    trtc->closeLocalCamera();
    // Clears whatever the leaves above did not free, on any render in the window.
    for (VideoRender* render : panel.findChildren<VideoRender*>())
        render->clearRender();
    subRender()->hide();
    child<QWidget>("widget_cameraLoading")->hide();
    child<QWidget>("widget_subCameraLoading")->hide();
    panel.setAnchorId(QString());
    live->inRoom = false;
    live->roomType = 0;
    live->liveUserId.clear();
    live->liveList.clear();
    live->micUserId.clear();
    live->micPosition = 0;
    // findChildren() returns a list of its own, so deleting the boxes, which removes them from
    // their parent, does not disturb the loop. Boxes without a parent are not found here;
    // cameraOpenFailure() closes its own.
    qDeleteAll(panel.findChildren<MyMessageBox*>());
    // Players are closed, not deleted: the kept window goes on using its player, and
    // serverVideoAddresses() looks it up again for its next row.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* player = qobject_cast<KxPlayer*>(w))
            player->close();
    }
    // The layouts the leaves asked for run now, not in the next function.
    QCoreApplication::processEvents();
    // Runs after the pending layouts, so the final geometry comes from the cleared state.
    panel.locateWidgets();
}

kxTRTCController* TstLivePanelVideo::enterEngineRoom(int roomId)
{
    // The leading :: picks the free function. Without it the member of the same name would hide it
    // and the three arguments would not match. Callers have to check the result, which is null
    // when the room was not entered in time.
    return ::enterEngineRoom(kOwn, roomId, kEngineWaitMs) ? kxTRTCController::getInstance() : nullptr;
}

void TstLivePanelVideo::framesReachTheRendersOfTheirUser_data()
{
    QTest::addColumn<QString>("mainUser");
    QTest::addColumn<QString>("subUser");
    QTest::addColumn<QByteArray>("frameUser");
    QTest::addColumn<bool>("nullId");
    QTest::addColumn<bool>("onMain");
    QTest::addColumn<bool>("onSub");
    QTest::newRow("anchor") << kAnchor << kGuest << kAnchor.toUtf8() << false << true << false;
    QTest::newRow("guest") << kAnchor << kGuest << kGuest.toUtf8() << false << false << true;
    // Local camera frames carry no user id, so a null or an empty one stands for the own user.
    // Here 10001 is on the main render, which gets the frame, while 20002 on the sub render does
    // not.
    QTest::newRow("own camera, no id") << kOwn << kGuest << QByteArray() << true << true << false;
    QTest::newRow("own camera on the sub render, empty id")
        << kAnchor << kOwn << QByteArray("") << false << false << true;
    QTest::newRow("a user no render shows") << kAnchor << kGuest << kThird.toUtf8() << false << false << false;
    // The search must not stop at the first match: a user shown on both renders gets the frame on
    // both.
    QTest::newRow("one user on both renders") << kAnchor << kAnchor << kAnchor.toUtf8() << false << true << true;
}

// Puts two users on the renders directly, without engine views, and hands in frames from another
// thread. This tests only the routing by user id.
void TstLivePanelVideo::framesReachTheRendersOfTheirUser()
{
    QFETCH(QString, mainUser);
    QFETCH(QString, subUser);
    QFETCH(QByteArray, frameUser);
    QFETCH(bool, nullId);
    QFETCH(bool, onMain);
    QFETCH(bool, onSub);
    VLivePanel& panel = shownPanel();
    VideoRender* main = mainRender();
    VideoRender* sub = subRender();
    sub->show();
    main->startRender(mainUser);
    sub->startRender(subUser);
    pushFromThread(panel, frameUser, nullId, 2, qRgb(0, 200, 0));
    // The window is kept between rows, so this also relies on the frame count starting anew once a
    // render was cleared: the main render got frames in the first row and must show none in the
    // second.
    QCOMPARE(main->receivedFrames() > 0, onMain);
    QCOMPARE(sub->receivedFrames() > 0, onSub);
    if (onMain)
        QCOMPARE(centreOf(*main), qRgb(0, 200, 0) & 0xffffff);
}

void TstLivePanelVideo::remoteStreams_data()
{
    QTest::addColumn<QString>("anchorId");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<QStringList>("channel"); // current anchor, then queued anchors
    QTest::addColumn<bool>("connectVideo");
    QTest::addColumn<bool>("multiAnchor");
    QTest::addColumn<QStringList>("events"); // +available, ~unavailable, -left
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QStringList>("views");
    // How often sigSubRenderCheckPK is expected: once for each user put on the sub render. A guest
    // followed by a third stream gives 2, and a user leaving adds nothing.
    QTest::addColumn<int>("subChecks");
    QTest::addColumn<bool>("thirdLogged");

    const QStringList none;
    const QString idle;
    const QString a = kAnchor;
    const QString g = kGuest;
    const QString h = kThird;
    QTest::newRow("the anchor takes the main render") << a << true << none << false << false << QStringList { "+" + a }
                                                      << a << idle << QStringList { a } << 0 << false;
    // 20002 arrives first, but the window's anchor is 20001. The guest is put on the sub render,
    // and the main one stays free for the anchor.
    QTest::newRow("a guest before the anchor waits on the sub render")
        << a << true << none << false << false << QStringList { "+" + g, "+" + a } << a << g << QStringList { a, g }
        << 1 << false;
    // There are only two renders, so 20003 pushes 20002 off the sub render. The engine view of
    // 20002 is closed too, which leaves 20001 and 20003.
    QTest::newRow("a third stream replaces the sub render's user")
        << a << true << none << false << false << QStringList { "+" + a, "+" + g, "+" + h } << a << h
        << QStringList { a, h } << 2 << true;
    // With no anchor id set, the guest first gets the main render. When the channel's anchor
    // arrives, the guest is dropped altogether: it does not move to the sub render, and its view
    // is closed.
    QTest::newRow("the channel's anchor takes the main render from a guest")
        << idle << true << QStringList { a } << false << false << QStringList { "+" + g, "+" + a } << a << idle
        << QStringList { a } << 0 << false;
    // 20001 is the current anchor and 20003 is queued behind it. The queued one displaces the
    // guest from the main render just as the current one would.
    QTest::newRow("a queued channel anchor counts as the room's side")
        << idle << true << QStringList { a, h } << false << false << QStringList { "+" + g, "+" + h } << h << idle
        << QStringList { h } << 0 << false;
    QTest::newRow("a repeated or unavailable stream changes nothing")
        << a << true << none << false << false << QStringList { "+" + a, "+" + a, "~" + g } << a << idle
        << QStringList { a } << 0 << false;
    QTest::newRow("outside a room the streams fill the renders in turn")
        << idle << false << none << false << false << QStringList { "+" + g, "+" + h } << g << h << QStringList { g, h }
        << 1 << false;
    QTest::newRow("a multi-anchor room only opens the views")
        << a << true << none << false << true << QStringList { "+" + a, "+" + g } << idle << idle
        << QStringList { a, g } << 0 << false;
    QTest::newRow("the second stream leaving frees the sub render")
        << a << true << none << false << false << QStringList { "+" + a, "+" + g, "-" + g } << a << idle
        << QStringList { a } << 1 << false;
    // The guest is still in the room, yet its view is closed together with the main user's, so no
    // view remains.
    QTest::newRow("the main user leaving frees both renders")
        << a << true << none << false << false << QStringList { "+" + a, "+" + g, "-" + a } << idle << idle << none << 1
        << false;
    QTest::newRow("the main user leaving during a connect-mic video keeps the guest")
        << a << true << none << true << false << QStringList { "+" + a, "+" + g, "-" + a } << idle << g
        << QStringList { g } << 1 << false;
    QTest::newRow("a user on no render leaving changes nothing")
        << a << true << none << false << false << QStringList { "+" + a, "-" + h } << a << idle << QStringList { a }
        << 0 << false;
}

// Sets up the room state, plays the events in order through the two slots the engine's signals
// lead to, and compares only the state at the end.
void TstLivePanelVideo::remoteStreams()
{
    QFETCH(QString, anchorId);
    QFETCH(bool, inRoom);
    QFETCH(QStringList, channel);
    QFETCH(bool, connectVideo);
    QFETCH(bool, multiAnchor);
    QFETCH(QStringList, events);
    QFETCH(QString, main);
    QFETCH(QString, sub);
    QFETCH(QStringList, views);
    QFETCH(int, subChecks);
    QFETCH(bool, thirdLogged);

    VLivePanel& panel = shownPanel();
    panel.setAnchorId(anchorId);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->inRoom = inRoom;
    live->connectMicVideo = connectVideo;
    // Splits the column: the first entry is taken off as the current anchor, and what is left
    // becomes the queue. For 20001 and 20003 the queue holds just 20003.
    if (!channel.isEmpty()) {
        live->roomType = 2;
        live->liveUserId = channel.takeFirst();
        live->liveList = channel;
    }
    if (multiAnchor)
        vMultiAnchorMgr::instance()->setState(3);
    // Started after the set-up, so only signals caused by the events are counted.
    QSignalSpy checks(&panel, &VLivePanel::sigSubRenderCheckPK);
    CvLogCapture log;
    for (const QString& event : events) {
        // The first character is the kind of event and the rest is the user: "+20001" reports
        // 20001 as available. "~" also goes to sltSDKRemoteAvailable(), but with false.
        const QString user = event.mid(1);
        if (event.startsWith(QLatin1Char('-')))
            panel.sltSDKRemoteUserLeave(user);
        else
            panel.sltSDKRemoteAvailable(user, event.startsWith(QLatin1Char('+')));
    }
    QCOMPARE(mainRender()->userId(), main);
    QCOMPARE(subRender()->userId(), sub);
    QCOMPARE(mainRender()->isIdle(), main.isEmpty());
    QCOMPARE(subRender()->isIdle(), sub.isEmpty());
    QCOMPARE(subRender()->isVisible(), !sub.isEmpty());
    QCOMPARE(remoteViews(), sorted(views));
    QCOMPARE(checks.count(), subChecks);
    QCOMPARE(log.joined().contains(QStringLiteral("第三个流开启了，释放附属render，将第三个流绑定到附属render")),
             thirdLogged);
    // Applies to the row in which the main user leaves during a connect-mic video: the guest
    // stays, and this overlay has to be up.
    if (connectVideo && main.isEmpty())
        QVERIFY(child<QWidget>("widget_subCameraLoading")->isVisible());
}

void TstLivePanelVideo::secondStreamLeaving_data()
{
    QTest::addColumn<bool>("connectVideo");
    QTest::addColumn<bool>("pk");
    QTest::addColumn<bool>("loadingShown");
    QTest::addColumn<int>("avatarsY"); // -1: not moved by the stream
    QTest::newRow("plain") << false << false << false << 0;
    QTest::newRow("connect-mic video") << true << false << true << 0;
    // During a PK the stream neither lowers the avatars when it comes nor raises them when it
    // goes, hence -1 for both checks.
    QTest::newRow("PK") << false << true << true << -1;
}

// The mic avatars sit lower while a second stream shares the video and go
// back to the top when it leaves; the right half's loading overlay stays
// while a PK or a connect-mic video still needs that half.
void TstLivePanelVideo::secondStreamLeaving()
{
    QFETCH(bool, connectVideo);
    QFETCH(bool, pk);
    QFETCH(bool, loadingShown);
    QFETCH(int, avatarsY);
    VLivePanel& panel = shownPanel();
    panel.setAnchorId(kAnchor);
    panel.roomPk().setPkVideoShown(pk);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->inRoom = true;
    auto* avatars = m_panel->findChild<VConnMicUserAvatars*>();
    QVERIFY(avatars);
    // A position that neither layout produces, so avatars left alone by the stream can be told
    // from avatars that were moved.
    avatars->move(5, 5);
    QWidget* cam = child<QWidget>("widget_cameraContainer");
    // The avatars are expected flush with the container's right edge: a container 600 wide with
    // avatars 80 wide would put them at x = 520.
    const int avatarsX = cam->width() - avatars->width();

    panel.sltSDKRemoteAvailable(kGuest, true);
    QCOMPARE(subRender()->userId(), kGuest);
    QCOMPARE(avatars->pos(), avatarsY < 0 ? QPoint(5, 5) : QPoint(avatarsX, 70));
    // Set only after the stream has arrived, so that it affects the leave alone. The spy starts
    // here for the same reason and must see exactly one relayout.
    live->connectMicVideo = connectVideo;
    QSignalSpy relayout(&panel, &VLivePanel::sigLocateLater);
    panel.sltSDKRemoteUserLeave(kGuest);
    QCOMPARE(relayout.count(), 1);
    QVERIFY(subRender()->isIdle());
    QVERIFY(subRender()->isHidden());
    QCOMPARE(child<QWidget>("widget_cameraLoading")->isVisible(), loadingShown);
    QCOMPARE(avatars->pos(), avatarsY < 0 ? QPoint(5, 5) : QPoint(avatarsX, avatarsY));
}

void TstLivePanelVideo::pkHeartbeatSwapsTheRenders_data()
{
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("mainAfter");
    QTest::addColumn<QString>("subAfter");
    // Text the log has to contain. Empty means that no adjustVideoRender line may appear at all.
    QTest::addColumn<QString>("logged");
    const QString idle;
    // The two users change places. The expected text has a quotation mark before the id because
    // QDebug prints a QString in quotes.
    QTest::newRow("wanted user on the sub render")
        << kAnchor << kGuest << kGuest << kGuest << kAnchor << "adjustVideoRender \"" + kGuest;
    // A swap with an idle render moves the user over and leaves the sub render idle, not with a
    // copy of the same user.
    QTest::newRow("main render idle") << idle << kGuest << kGuest << kGuest << idle << "adjustVideoRender \"" + kGuest;
    QTest::newRow("already on the main render") << kAnchor << kGuest << kAnchor << kAnchor << kGuest << idle;
    QTest::newRow("on neither render") << kAnchor << kGuest << kThird << kAnchor << kGuest
                                       << QStringLiteral("adjustVideoRender mainUserId not found");
    QTest::newRow("no user named") << kAnchor << kGuest << idle << kAnchor << kGuest << idle;
}

void TstLivePanelVideo::pkHeartbeatSwapsTheRenders()
{
    QFETCH(QString, main);
    QFETCH(QString, sub);
    QFETCH(QString, wanted);
    QFETCH(QString, mainAfter);
    QFETCH(QString, subAfter);
    QFETCH(QString, logged);
    VLivePanel& panel = shownPanel();
    // Without a user the main render is left unstarted, which is the idle case.
    if (!main.isEmpty())
        mainRender()->startRender(main);
    subRender()->startRender(sub);
    CvLogCapture log;
    panel.adjustVideoRender(wanted);
    QCOMPARE(mainRender()->userId(), mainAfter);
    QCOMPARE(subRender()->userId(), subAfter);
    QCOMPARE(subRender()->isIdle(), subAfter.isEmpty());
    const QString lines = log.joined();
    if (logged.isEmpty())
        QVERIFY2(!lines.contains(QStringLiteral("adjustVideoRender")), qPrintable(lines));
    else
        QVERIFY2(lines.contains(logged), qPrintable(lines));
    // The renders were started directly, so no view was open before the swap, and the swap must
    // not open one.
    QVERIFY(remoteViews().isEmpty()); // the engine's views are left alone
}

void TstLivePanelVideo::connectMicVideoEnds_data()
{
    QTest::addColumn<QString>("subUser");
    QTest::addColumn<bool>("pk");
    QTest::addColumn<bool>("multiAnchor");
    QTest::addColumn<bool>("released");
    QTest::newRow("guest's video") << kGuest << false << false << true;
    QTest::newRow("own camera") << kOwn << false << false << true;
    // In a PK and in a multi-anchor room the sub render is still needed, so the end of the
    // connect-mic video must leave it and the overlays as they are.
    QTest::newRow("during PK") << kGuest << true << false << false;
    QTest::newRow("multi-anchor room") << kGuest << false << true << false;
}

void TstLivePanelVideo::connectMicVideoEnds()
{
    QFETCH(QString, subUser);
    QFETCH(bool, pk);
    QFETCH(bool, multiAnchor);
    QFETCH(bool, released);
    VLivePanel& panel = shownPanel();
    panel.sltSDKRemoteAvailable(kAnchor, true);
    // The own camera is no remote stream, so it is put on the sub render by hand. A guest comes in
    // through the slot, which also opens its engine view.
    if (subUser == kOwn) {
        subRender()->show();
        subRender()->startRender(kOwn);
    } else {
        panel.sltSDKRemoteAvailable(subUser, true);
    }
    // Both overlays are shown by hand, so that finding them hidden afterwards proves that the slot
    // hid them.
    child<QWidget>("widget_cameraLoading")->show();
    child<QWidget>("widget_subCameraLoading")->show();
    // The modes are set only after the streams are in place: in a multi-anchor room the streams
    // would not have been given to the renders.
    panel.roomPk().setPkVideoShown(pk);
    if (multiAnchor)
        vMultiAnchorMgr::instance()->setState(3);
    panel.sltHideConnectMicVideo();
    QCOMPARE(subRender()->isIdle(), released);
    QCOMPARE(subRender()->isHidden(), released);
    QCOMPARE(child<QWidget>("widget_cameraLoading")->isHidden(), released);
    QCOMPARE(child<QWidget>("widget_subCameraLoading")->isHidden(), released);
    QCOMPARE(mainRender()->userId(), kAnchor);
    // A guest's view stays open only if the sub render was not released. The own user never has a
    // remote view, whatever the row.
    QCOMPARE(remoteViews().contains(subUser), !released && subUser != kOwn);
}

// A chosen camera opens the own picture on the main render: the engine's
// local frames carry no user id. A camera that reports not ready gives the
// render back; a ready camera changes nothing, and a not-ready report while
// another user is shown leaves that user.
void TstLivePanelVideo::ownCamera()
{
    VTrtcSimulator::addDevice(2, QStringLiteral("Front camera"), QStringLiteral("cam-a"));
    shownPanel();
    // The open-live options' camera (the connect-mic confirmation has one of that name too).
    auto* cameras = m_panel->findChild<VOpenLiveOptions*>()->findChild<QComboBox*>(QStringLiteral("comboBox_camera"));
    QVERIFY(cameras);
    const int camera = cameras->findData(QStringLiteral("cam-a"));
    // Index 0 is the placeholder and -1 means not found, so a real camera has to be above 0.
    // Selecting it changes the index, which is what makes the window open the camera.
    QVERIFY(camera > 0);
    cameras->setCurrentIndex(camera);
    VideoRender* main = mainRender();
    QCOMPARE(main->userId(), kOwn);
    QTRY_VERIFY_WITH_TIMEOUT(main->receivedFrames() > 0, kEngineWaitMs);

    m_panel->sltSDKLocalCameraReady(true);
    QCOMPARE(main->userId(), kOwn);
    m_panel->sltSDKLocalCameraReady(false);
    QVERIFY(main->isIdle());

    main->startRender(kAnchor);
    m_panel->sltSDKLocalCameraReady(false);
    QCOMPARE(main->userId(), kAnchor);
}

void TstLivePanelVideo::cameraOpenFailure_data()
{
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<QString>("micUser");
    QTest::addColumn<bool>("onMic");
    // The connect-mic text needs both conditions: being in a room, and the own id on the mic. Each
    // of the other rows breaks one of them and gets the plain camera message.
    QTest::newRow("own video mic") << true << kOwn << true;
    QTest::newRow("another user on the mic") << true << kGuest << false;
    QTest::newRow("nobody on the mic") << true << QString() << false;
    QTest::newRow("own live, not a viewer") << false << kOwn << false;
}

void TstLivePanelVideo::cameraOpenFailure()
{
    QFETCH(bool, inRoom);
    QFETCH(QString, micUser);
    QFETCH(bool, onMic);
    VLivePanel& panel = shownPanel();
    VLiveMgr* live = VLiveMgr::getInstance();
    live->inRoom = inRoom;
    live->micUserId = micUser;
    live->micPosition = 2;
    CvLogCapture log;
    // The slot has to return with the box still open; a box that ran its own event loop here would
    // hold up the test.
    panel.sltCameraOpenFailed();
    // The box stands alone, not over the room window.
    QList<MyMessageBox*> boxes;
    // Only visible boxes count, since one closed in an earlier row may still be among the
    // top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<MyMessageBox*>(w); box && box->isVisible())
            boxes << box;
    }
    QCOMPARE(boxes.size(), 1);
    MyMessageBox* box = boxes.first();
    QCOMPARE(box->parentWidget(), nullptr);
    QCOMPARE(box->windowTitle(), QStringLiteral("提示"));
    QCOMPARE(box->text(),
             onMic ? QStringLiteral("连麦失败，因为摄像头打开失败，请尝试重启开播工具！")
                   : QStringLiteral("摄像头打开失败，请尝试重启开播工具！"));
    // The box has no parent, so resetVideo() would not find it among the window's children.
    box->close();
    // The mic is given up only by the user who is on it. The logged line ends with the mic
    // position set above, 2.
    QCOMPARE(log.joined().contains(QStringLiteral("断开连麦 \"%1\" 2").arg(kOwn)), onMic);
}

// The GUI thread swaps the users of the two renders while another thread
// keeps handing over both users' frames; afterwards each render shows the
// picture of the user it was left with.
void TstLivePanelVideo::reassignedWhileFramesArrive()
{
    VLivePanel& panel = shownPanel();
    VideoRender* main = mainRender();
    VideoRender* sub = subRender();
    sub->show();
    main->startRender(kAnchor);
    sub->startRender(kGuest);
    const QRgb anchorColour = qRgb(200, 0, 0);
    const QRgb guestColour = qRgb(0, 0, 200);
    std::atomic<bool> stop { false };
    std::atomic<int> delivered { 0 };
    std::unique_ptr<QThread> feeder(QThread::create([&] {
        CvSolidFrame anchor(64, 36, anchorColour);
        CvSolidFrame guest(64, 36, guestColour);
        const QByteArray anchorId = kAnchor.toUtf8();
        const QByteArray guestId = kGuest.toUtf8();
        while (!stop) {
            panel.onRenderVideoFrame(anchorId.constData(), liteav::TRTCVideoStreamTypeBig, &anchor.frame);
            panel.onRenderVideoFrame(guestId.constData(), liteav::TRTCVideoStreamTypeBig, &guest.frame);
            ++delivered;
        }
    }));
    // A failing check returns from the function while the feeder still runs and uses these locals.
    // The guard stops and joins it then. Being declared after the feeder, it runs before the
    // thread object is destroyed.
    auto joinFeeder = qScopeGuard([&] {
        stop = true;
        feeder->wait();
    });
    feeder->start();
    for (int swap = 0; swap < 300; ++swap) {
        // Read before the swap, so the wait below passes only if the feeder completes another
        // round of both users' frames. A swap that blocked it for good would fail there.
        const int before = delivered;
        panel.adjustVideoRender(sub->userId());
        if (swap % 2 == 0)
            main->startRender(main->userId()); // a reassignment of the same user
        QTRY_VERIFY(delivered > before);
        QCoreApplication::processEvents();
    }
    // From here on the feeder is joined by hand, because the checks below need renders that no
    // other thread is still feeding.
    joinFeeder.dismiss();
    stop = true;
    feeder->wait();

    QCOMPARE(main->userId(), kAnchor); // an even number of swaps
    QCOMPARE(sub->userId(), kGuest);
    // The users are put on the opposite renders before the last frames. The main render last
    // belonged to the red anchor and must now be blue, so a leftover picture would show up.
    main->clearRender();
    sub->clearRender();
    main->startRender(kGuest);
    sub->startRender(kAnchor);
    pushFromThread(panel, kAnchor.toUtf8(), false, 2, anchorColour);
    pushFromThread(panel, kGuest.toUtf8(), false, 2, guestColour);
    QCOMPARE(centreOf(*main), guestColour & 0xffffff);
    QCOMPARE(centreOf(*sub), anchorColour & 0xffffff);
}

// The engine's own thread delivers the remote users' pictures: the anchor's
// reach the main render, the guest's the sub render. Closing and opening the
// guest's view again and again while large frames are being delivered
// stalls neither the engine nor the window.
void TstLivePanelVideo::engineStreamsFollowTheRenders()
{
    VLivePanel& panel = shownPanel();
    panel.setAnchorId(kAnchor);
    VLiveMgr::getInstance()->inRoom = true;
    VTrtcSimulator::addRemoteUser(kAnchor);
    VTrtcSimulator::addRemoteUser(kGuest);
    // Large frames at a high rate make it likely that a delivery is under way when the view is
    // closed below. The parameters are set before the room is entered.
    liteav::TRTCVideoEncParam large = kxTRTCController::defaultEncParams(liteav::TRTCVideoResolution_1920_1080);
    large.videoFps = 60;
    kxTRTCController::getInstance()->setVideoEncParam(large);
    kxTRTCController* trtc = enterEngineRoom(4321);
    QVERIFY(trtc);
    VideoRender* main = mainRender();
    VideoRender* sub = subRender();
    QTRY_COMPARE_WITH_TIMEOUT(main->userId(), kAnchor, kEngineWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(sub->userId(), kGuest, kEngineWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(main->receivedFrames() > 0 && sub->receivedFrames() > 0, kEngineWaitMs);

    {
        CvLogCapture quiet;
        // The loop runs no events itself, so the main render's count has to rise from the engine's
        // thread while this thread closes and opens the guest's view. It ends after 30 more anchor
        // frames, and a stalled engine would keep it from ending.
        const int until = main->receivedFrames() + 30;
        while (main->receivedFrames() < until) {
            panel.sltSDKRemoteUserLeave(kGuest);
            QVERIFY(sub->isIdle());
            panel.sltSDKRemoteAvailable(kGuest, true);
            QCOMPARE(sub->userId(), kGuest);
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(sub->receivedFrames() > 0, kEngineWaitMs);

    // The spy is in place before the user is removed, so the signal cannot be missed.
    QSignalSpy left(trtc, &kxTRTCController::sigRemoteUserLeaveRoom);
    VTrtcSimulator::removeRemoteUser(kGuest);
    QVERIFY(left.wait(kEngineWaitMs));
    QVERIFY(sub->isIdle());
    QVERIFY(sub->isHidden());
    QCOMPARE(remoteViews(), QStringList { kAnchor });
    // Counts from after the guest has left: the anchor's stream has to go on, not just to have run
    // before.
    const int mainFrames = main->receivedFrames();
    QTRY_VERIFY_WITH_TIMEOUT(main->receivedFrames() > mainFrames, kEngineWaitMs);
    QCOMPARE(main->userId(), kAnchor);
}

// Once the window is gone the engine holds no view or callback of it, while
// its pictures keep being produced.
void TstLivePanelVideo::teardownReleasesTheEngine()
{
    VLivePanel& panel = shownPanel();
    panel.setAnchorId(kAnchor);
    VLiveMgr::getInstance()->inRoom = true;
    VTrtcSimulator::addRemoteUser(kAnchor);
    VTrtcSimulator::addRemoteUser(kGuest);
    kxTRTCController* trtc = enterEngineRoom(4322);
    QVERIFY(trtc);
    // QPointers become null when the widgets are destroyed, which is how the checks after the
    // reset can tell without touching them.
    QPointer<VideoRender> main = mainRender();
    QPointer<VideoRender> sub = subRender();
    QTRY_VERIFY_WITH_TIMEOUT(main->receivedFrames() > 0 && sub->receivedFrames() > 0, kEngineWaitMs);
    QCOMPARE(remoteViews(), sorted({ kAnchor, kGuest }));

    // Destroyed while the engine is still delivering frames. m_panel stays null, so cleanup() ends
    // the scope instead of resetting the window.
    m_panel.reset();
    QVERIFY(main.isNull());
    QVERIFY(sub.isNull());
    QVERIFY(trtc->remoteViewUsers().isEmpty());
    // The anchor's pictures go on, to whoever asks for them now.
    FrameCounter counter;
    liteav::ITRTCCloud* cloud = getTRTCShareInstance();
    const QByteArray anchor = kAnchor.toUtf8();
    QCOMPARE(cloud->setRemoteVideoRenderCallback(anchor.constData(), liteav::TRTCVideoPixelFormat_BGRA32,
                                                 liteav::TRTCVideoBufferType_Buffer, &counter),
             0);
    // The engine keeps a pointer to the local counter, so it has to be taken back on every way
    // out, failed checks included. The guard is declared after the counter and therefore runs
    // before the counter is gone.
    auto forget = qScopeGuard([&] {
        cloud->setRemoteVideoRenderCallback(anchor.constData(), liteav::TRTCVideoPixelFormat_Unknown,
                                            liteav::TRTCVideoBufferType_Unknown, nullptr);
    });
    // The window closed this view as it went, so it is opened again, without a widget: the frames
    // go to the callback.
    cloud->startRemoteView(anchor.constData(), liteav::TRTCVideoStreamTypeBig, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(counter.frames > 1, kEngineWaitMs);
}

void TstLivePanelVideo::serverVideoAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("played");
    // Nothing has to answer at this address: the column only says whether the player is started
    // with it.
    QTest::newRow("http") << QStringLiteral("http://127.0.0.1:9/a.mp4") << true;
    QTest::newRow("https, upper case") << QStringLiteral("HTTPS://127.0.0.1:9/a.m3u8") << true;
    QTest::newRow("rtsp") << QStringLiteral("rtsp://127.0.0.1:9/live") << false;
    QTest::newRow("file url") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("bare path") << QStringLiteral("/tmp/a.mp4") << false;
    // It contains web addresses, but its own scheme is concat, so looking for "http" somewhere in
    // the text would not do.
    QTest::newRow("concat") << QStringLiteral("concat:http://127.0.0.1/a|http://127.0.0.1/b") << false;
    QTest::newRow("http without host") << QStringLiteral("http:///a.mp4") << false;
    QTest::newRow("empty") << QString() << false;
}

// Addresses of "VLiveMgr::sigFFPlayVideo" come from the server: only web
// addresses reach the video player.
void TstLivePanelVideo::serverVideoAddresses()
{
    QFETCH(QString, url);
    QFETCH(bool, played);
    // Checks the rule on its own first, then the whole path from the signal to the player.
    QCOMPARE(VLivePanel::isWebMediaUrl(url), played);
    shownPanel();
    KxPlayer* player = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<KxPlayer*>(w))
            player = found;
    }
    QVERIFY(player);
    // Created before the signal is emitted, because the player's thread may end early by itself
    // when nothing answers.
    QSignalSpy ended(&player->player(), &QThread::finished);
    emit VLiveMgr::getInstance()->sigFFPlayVideo(url);
    QCOMPARE(player->player().isRunning(), played);
    QCOMPARE(player->isVisible(), played);
    if (played) {
        // The window and its player are kept for the next row, so the thread has to be finished
        // before the row ends.
        player->stop();
        QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), kEngineWaitMs);
    }
}

// The box bar lies along the bottom of the video and shows as the box state says.
void TstLivePanelVideo::treasureBoxBar()
{
    VLivePanel& panel = shownPanel();
    // An update without a message has to hide the bar, whatever state it was in.
    panel.jointVideoWidgetUpdate(VProtoMsgPtr());
    vJointVideoWidget* bar = VLivePanel::jointVideoWidget();
    QVERIFY(bar->isHidden());
    const VProtoMsgPtr box
        = VProtoBufMessage::createByTypeName(QStringLiteral("ActivityCmd.getConnectMicBoxInfoReply"));
    QVERIFY(box);
    box->setBool(QStringLiteral("showBoxProcess"), true);
    panel.jointVideoWidgetUpdate(box, true);
    QWidget* container = bar->parentWidget();
    QCOMPARE(container->objectName(), QStringLiteral("widget_cameraContainer"));
    QVERIFY(bar->isVisible());
    // The bar has a margin of 13 on both sides and touches the bottom edge: in a container 400
    // wide it starts at x = 13 and is 374 wide.
    QCOMPARE(bar->geometry(), QRect(13, container->height() - bar->height(), container->width() - 26, bar->height()));
    QVERIFY(bar->lastFromBroadcast());
    box->setBool(QStringLiteral("showBoxProcess"), false);
    panel.jointVideoWidgetUpdate(box);
    QVERIFY(bar->isHidden());
}

// Supplies main(). The moc file is included because the Q_OBJECT class is declared in this source
// file, not in a header.
CV_WEBENGINE_TEST_MAIN(TstLivePanelVideo)
#include "tst_livepanelvideo.moc"
