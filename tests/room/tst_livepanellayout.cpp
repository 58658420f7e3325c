/*
 * Shows a real VLivePanel and compares the positions, sizes and paint activity of its children
 * with values worked out from the live widgets. Each test gets a panel of its own from
 * shownPanel(), finds children by object name or type, changes state on the panel or on the
 * VLiveMgr singleton, and then reads geometry back. Changing connectMicVideo or resizing a child
 * by hand takes effect in the layout only through a following locateWidgets() call. init() and
 * cleanup() enter and leave the shared test scope around each test.
 */
#include "CvResources.h"
#include "kxTRTCController.h"
#include "PanelTestScope.h"
#include "PanelTestWindows.h"
#include "VChatList.h"
#include "vCraouselWidgetMgr.h"
#include "VGlobalConfig.h"
#include "VideoRender.h"
#include "VImMsg.h"
#include "vLiveGradeButton.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VMarqueeLabel.h"
#include "VRoomPk.h"
#include "vToastWidget.h"
#include "VTyrantList.h"
#include "vWebLobby.h"
#include "WebEngineTestMain.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TstLivePanelLayout : public QObject
{
    Q_OBJECT

private slots:

    // Runs once, ahead of the first init(), so the manager is installed before any panel is
    // constructed.
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void videoHalves_data();
    void videoHalves();
    void pkLayout();
    void floatingChildren();
    void carouselKeepsLeftOfTheMark();
    void tyrantListUnderItsLabel();
    void minimisingHidesTheSkinFrame();
    void minimisedWindowPaintsNothingUntilRestored();
    void gradeButtonNeverGetsThePress();
    void screenshot();

private:
    // The reference stays valid until cleanup() or another call, which replaces the panel.
    VLivePanel& shownPanel();
    // Needs shownPanel() first, since it goes through m_panel. An unknown name gives null, and
    // most callers dereference the result directly.
    QWidget* child(const char* name) const;

    // Declared before m_panel, so that on destruction the panel goes first and the scope after it,
    // the same order as in cleanup().
    PanelTestScope m_scope;
    std::unique_ptr<VLivePanel> m_panel;
};

void TstLivePanelLayout::init()
{
    QVERIFY(m_scope.enter());
}

void TstLivePanelLayout::cleanup()
{
    // The panel has to be gone before the scope it was built in is left.
    m_panel.reset();
    m_scope.leave();
}

VLivePanel& TstLivePanelLayout::shownPanel()
{
    m_panel = std::make_unique<VLivePanel>();
    return showTestPanel(*m_panel);
}

QWidget* TstLivePanelLayout::child(const char* name) const
{
    return m_panel->findChild<QWidget*>(QString::fromLatin1(name));
}

void TstLivePanelLayout::videoHalves_data()
{
    // The first two columns are input, the last two the expected result: half is true when either
    // input is, while markInCorner follows connectVideo alone.
    QTest::addColumn<bool>("connectVideo");
    QTest::addColumn<bool>("subShown");
    QTest::addColumn<bool>("half");
    QTest::addColumn<bool>("markInCorner");
    QTest::newRow("normal") << false << false << false << false;
    QTest::newRow("connect-mic video, second render not shown") << true << false << true << true;
    QTest::newRow("connect-mic video, second render shown") << true << true << true << true;
    QTest::newRow("second render shown, no connect-mic video") << false << true << true << false;
}

// Without PK the main video takes the container's width unless a second
// video or a connect-mic video shares it; the entry mark sits off the video
// unless a connect-mic video runs.
void TstLivePanelLayout::videoHalves()
{
    QFETCH(bool, connectVideo);
    QFETCH(bool, subShown);
    QFETCH(bool, half);
    QFETCH(bool, markInCorner);
    VLivePanel& panel = shownPanel();
    VLiveMgr::getInstance()->connectMicVideo = connectVideo;
    QWidget* cam = child("widget_cameraContainer");
    QWidget* main = child("widget_camera");
    QWidget* sub = child("widget_subRender0");
    // Visibility is an input of the layout, so it is set before locateWidgets(). The geometry of
    // this widget is checked in all rows, even when it is hidden.
    sub->setVisible(subShown);
    panel.locateWidgets();
    // Integer division: a container 801 wide gives halves of 400, and one pixel column stays
    // uncovered.
    const int halfWidth = cam->width() / 2;
    QCOMPARE(main->width(), half ? halfWidth : cam->width());
    // QWIDGETSIZE_MAX is Qt's default, so full width also means that a cap left by an earlier
    // half-width layout has been lifted.
    QCOMPARE(main->maximumWidth(), half ? halfWidth : QWIDGETSIZE_MAX);
    QCOMPARE(sub->geometry(), QRect(halfWidth, 0, halfWidth, main->height()));
    QWidget* mark = child("label_entryMark");
    // With a container 800 wide and a mark 60 wide the corner position is (740, 0). At (-100,
    // -100) the mark is parked outside the visible area.
    QCOMPARE(mark->pos(), markInCorner ? QPoint(cam->width() - mark->width(), 0) : QPoint(-100, -100));
    // While the second render is hidden, the loading widget fills the right half in its place.
    if (connectVideo && !subShown) {
        QCOMPARE(child("widget_cameraLoading")->pos(), QPoint(halfWidth, 0));
        QCOMPARE(child("widget_cameraLoading")->size(), QSize(halfWidth, main->height()));
    }
    if (connectVideo)
        QCOMPARE(child("widget_subCameraLoading")->pos(), QPoint(0, 0));
}

void TstLivePanelLayout::pkLayout()
{
    VLivePanel& panel = shownPanel();
    QWidget* cam = child("widget_cameraContainer");
    QWidget* main = child("widget_camera");
    // Both other reasons for a half-width video are switched off, so the halves below can come
    // from PK alone.
    VLiveMgr::getInstance()->connectMicVideo = false;
    child("widget_subRender0")->hide();
    // No locateWidgets() call follows: switching PK video has to redo the layout by itself, before
    // it returns.
    panel.roomPk().setPkVideoShown(true);
    const int halfWidth = cam->width() / 2;
    const QRect right(halfWidth, 0, halfWidth, main->height());
    QCOMPARE(main->width(), halfWidth);
    QCOMPARE(child("widget_subRender0")->geometry(), right);
    QCOMPARE(child("widget_pkWarnLeft")->geometry(), QRect(0, 0, halfWidth, main->height()));
    QCOMPARE(child("widget_pkWarnRight")->geometry(), right);
    QCOMPARE(child("widget_cameraLoading")->geometry(), right);
    QCOMPARE(child("label_entryMark")->pos(), QPoint(-100, -100));
    // Leaving the PK layout with the sub render hidden gives the main video
    // the whole width again.
    panel.roomPk().setPkVideoShown(false);
    QCOMPARE(main->width(), cam->width());
}

void TstLivePanelLayout::floatingChildren()
{
    VLivePanel& panel = shownPanel();
    QWidget* mid = child("widget_mid");
    QWidget* cam = child("widget_cameraContainer");
    auto* toast = panel.findChild<vToastWidget*>();
    // The toast is centred in the coordinates of widget_mid and then shifted by that widget's
    // position, 100 pixels higher. With widget_mid at (200, 0) sized 800 x 900 and a toast of 300
    // x 100, centring gives (250, 400) and the final position is (450, 300).
    QRect centred = toast->rect();
    centred.moveCenter(mid->rect().center());
    QCOMPARE(toast->pos(), mid->pos() + centred.topLeft() - QPoint(0, 100));
    QCOMPARE(child("pushButton_closeLive")->pos(), QPoint(mid->width() - 8, 12));
    auto* grade = panel.findChild<vLiveGradeButton*>();
    QWidget* gradeSlot = child("widget_liveGrade");
    QCOMPARE(grade->pos(), gradeSlot->pos() + QPoint(9, 45));
    auto* carousel = panel.findChild<vCraouselWidgetMgr*>();
    QVERIFY(carousel);
    // The parent matters for the next check: the position is relative to the camera container, not
    // to the panel. A container 800 wide and a carousel 200 wide give x = 590.
    QCOMPARE(carousel->parentWidget(), cam);
    QCOMPARE(carousel->pos(), QPoint(cam->width() - carousel->width() - 10, 4));
    // The shared PCInfo has to hold the panel's own position and size once it is shown.
    const PCInfo& pc = VGlobalConfig::getInstance()->getPCInfo();
    QCOMPARE(QRect(pc.x, pc.y, pc.width, pc.height), QRect(panel.pos(), panel.size()));
    // The layout is repeatable: a second pass moves nothing.
    const QPoint toastAt = toast->pos();
    panel.locateWidgets();
    QCOMPARE(toast->pos(), toastAt);
}

void TstLivePanelLayout::carouselKeepsLeftOfTheMark()
{
    VLivePanel& panel = shownPanel();
    VLiveMgr::getInstance()->connectMicVideo = true;
    panel.locateWidgets();
    auto* carousel = panel.findChild<vCraouselWidgetMgr*>();
    QWidget* mark = child("label_entryMark");
    // Makes sure the mark is on the video and not parked at -100, where the comparison below would
    // prove nothing about the overlap.
    QVERIFY(mark->x() > 0);
    // With the mark at x = 740 and a carousel 200 wide, the carousel starts at 520 and leaves a
    // gap of 20.
    QCOMPARE(carousel->pos(), QPoint(mark->x() - carousel->width() - 20, 4));
}

void TstLivePanelLayout::tyrantListUnderItsLabel()
{
    VLivePanel& panel = shownPanel();
    auto* list = panel.findChild<VTyrantList*>();
    QWidget* master = child("widget_liveMasterInfo");
    // The list has a fixed size: the anchor block's width decides.
    master->resize(list->width() + 50, master->height());
    panel.locateWidgets();
    // For a list 200 wide the block is 250 wide, so x = 250 - 200 + 10 = 60.
    QCOMPARE(list->pos(), QPoint(master->width() - list->width() + 10, 185));
    master->resize(list->width() - 20, master->height());
    panel.locateWidgets();
    // The block is now 20 narrower than the list. The negative difference counts as 0, so x is 10
    // and not -10.
    QCOMPARE(list->pos(), QPoint(10, 185));
}

void TstLivePanelLayout::minimisingHidesTheSkinFrame()
{
    VLivePanel& panel = shownPanel();
    QSignalSpy hideSearch(VLiveMgr::getInstance(), &VLiveMgr::sigHideSearchResult);
    QList<QLabel*> skins;
    for (QLabel* label : panel.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The Tool flag makes a child label a window of its own, which tells the skin labels from
        // ordinary ones.
        if (label->windowFlags().testFlag(Qt::Tool))
            skins.append(label);
    }
    QCOMPARE(skins.size(), 3);
    panel.activateWindow();
    QCoreApplication::processEvents();
    panel.setWindowState(Qt::WindowMinimized);
    // The state change may arrive through the event loop, so the signal is waited for before the
    // skins are looked at. Qt still reports a minimised window as visible, hence isVisible() turns
    // false only when a skin is really hidden.
    QTRY_VERIFY(hideSearch.count() >= 1);
    for (QLabel* skin : skins)
        QVERIFY(!skin->isVisible());
    panel.setWindowState(Qt::WindowNoState);
    panel.show();
    QTRY_VERIFY(skins.first()->isVisible());
}

namespace {
// Paint events of one window's widgets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* window)
        : m_window(window)
    {
        // Installed on the application, the filter sees the events of all widgets, so children
        // need no filter of their own. QObject's destructor ends the filtering.
        qApp->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Objects that are not widgets pass through here too, so the type is checked before the
        // cast. window() stops at the nearest top-level widget, which leaves out tool windows
        // parented to the counted one.
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == m_window)
            ++paints;
        // Counting must not consume the event, or the widgets would stop painting.
        return false;
    }

private:
    // Not owned, and only compared by address.
    QWidget* m_window;
};

// A sent text line for the given room; n goes into the text, so the lines differ.
QSharedPointer<VImMsg> roomLine(const QString& room, int n)
{
    QSharedPointer<VImMsg> msg(new VImMsg);
    msg->setConvId(room);
    msg->setConvType(2);
    msg->setSenderId(QStringLiteral("10003"));
    msg->setStatus(VImMsg::StatusSent);
    const QJsonObject data { { QStringLiteral("userId"), QStringLiteral("10003") } };
    msg->addCustomItem(QString::fromUtf8(QJsonDocument(data).toJson()), QStringLiteral("第%1行").arg(n),
                       QStringLiteral("type:text"));
    return msg;
}
} // namespace

// Minimised by its own button, the room window paints nothing and its GIFs and
// marquees stand still while lines arrive; restored, it paints at once, the
// lines that came meanwhile are with the chat page and everything moves again.
void TstLivePanelLayout::minimisedWindowPaintsNothingUntilRestored()
{
    const QString room = QStringLiteral("880001");
    // The config, the live manager and the messages from roomLine() all carry the same room id,
    // set before the panel exists.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), room);
    VLiveMgr::getInstance()->currentRoomId = room;
    QCOMPARE(cv::resourcesAnchor(), 1);
    VLivePanel& panel = shownPanel();
    auto* gif = new QLabel(&panel);
    // setMovie() does not take ownership, so the movie is parented to its label, and the label to
    // the panel.
    auto* movie = new QMovie(QStringLiteral(":/prank.gif"), QByteArray(), gif);
    QVERIFY(movie->isValid());
    gif->setMovie(movie);
    gif->setGeometry(600, 400, 80, 80);
    gif->show();
    movie->start();
    auto* marquee = new VMarqueeLabel(&panel);
    marquee->setGeometry(600, 500, 200, 20);
    marquee->setMarqueeText(QStringLiteral("滚动的公告"));
    marquee->show();
    // The offset counts down. Waiting for it to fall proves that the marquee was moving before the
    // test claims that it stopped.
    QTRY_VERIFY(marquee->offset() < 55);
    vWebLobby* page = panel.findChild<VChatList*>(QStringLiteral("widget_liveRoomChat"))->publicChatWeb();
    // Lines are told by how far pendingCount() grows, which needs a page that is still collecting
    // them.
    QVERIFY(page && !page->pageReady());
    const int pendingBefore = page->pendingCount();

    auto* minimise = panel.findChild<QPushButton*>(QStringLiteral("pushButton_min"));
    QVERIFY(minimise);
    QTest::mouseClick(minimise, Qt::LeftButton);
    QTRY_VERIFY(panel.isMinimized());
    // Delivers what is still queued from before minimising, so that such paints are not counted.
    QCoreApplication::processEvents();
    PaintCounter counter(&panel);
    const int offset = marquee->offset();
    const int frame = movie->currentFrameNumber();
    for (int n = 1; n <= 20; ++n)
        emit VLiveMgr::getInstance()->sigRecvLiveRoomMsg(roomLine(room, n));
    // No event loop turn lies between the emits and this check: all twenty lines have to arrive
    // within the emits.
    QCOMPARE(page->pendingCount(), pendingBefore + 20);
    // While a marquee of another window takes ten steps, nothing here moves or paints.
    QWidget other;
    other.setGeometry(10, 10, 200, 20);
    // Declared after its parent, so it is destroyed first. In the opposite order the parent would
    // try to delete an object on the stack.
    VMarqueeLabel control(&other);
    control.resize(200, 20);
    control.setMarqueeText(QStringLiteral("另一个窗口"));
    other.show();
    QTRY_VERIFY(control.offset() <= 50);
    QCOMPARE(counter.paints, 0);
    QCOMPARE(marquee->offset(), offset);
    QCOMPARE(movie->currentFrameNumber(), frame);
    // The marquee is paused rather than stopped: it still counts as scrolling, though its offset
    // stands still.
    QVERIFY(marquee->isScrolling());
    QVERIFY(kxTRTCController::getInstance()->remoteViewsPaused()); // no video frames made meanwhile
    auto* carousel = panel.findChild<vCraouselWidgetMgr*>();
    QVERIFY(carousel && carousel->isPaused());

    panel.setWindowState(Qt::WindowNoState);
    panel.show();
    // Checked right after show(), without waiting, so video and carousel have to resume at once.
    // Painting and animation below need the event loop and get time.
    QVERIFY(!kxTRTCController::getInstance()->remoteViewsPaused());
    QVERIFY(!carousel->isPaused());
    QTRY_VERIFY(counter.paints > 0);
    QTRY_VERIFY(marquee->offset() < offset);
    // Compared for difference, not for a higher number, because a looping movie starts again at
    // frame 0.
    QTRY_VERIFY(movie->currentFrameNumber() != frame);
    // Restoring neither drops nor repeats the lines that came meanwhile.
    QCOMPARE(page->pendingCount(), pendingBefore + 20);
}

void TstLivePanelLayout::gradeButtonNeverGetsThePress()
{
    VLivePanel& panel = shownPanel();
    auto* grade = panel.findChild<vLiveGradeButton*>();
    grade->show();
    QSignalSpy clicked(grade, &vLiveGradeButton::sigUnionGrade);
    QSignalSpy hideSearch(VLiveMgr::getInstance(), &VLiveMgr::sigHideSearchResult);
    QTest::mouseClick(grade, Qt::LeftButton);
    QCOMPARE(clicked.count(), 0);
    // The click is sent to the button, yet the button's own signal stays silent and the search
    // result is asked to hide exactly once.
    QCOMPARE(hideSearch.count(), 1);
}

// The window as a user sees it on a 1366 x 960 screen; written next to the
// test for a look, and checked not to be blank.
void TstLivePanelLayout::screenshot()
{
    VLivePanel& panel = shownPanel();
    QCoreApplication::processEvents();
    const QImage shot = panel.grab().toImage();
    // The grabbed image is in device pixels: at a ratio of 2 it measures 2732 x 1920.
    QCOMPARE(shot.size(), QSize(1366, 960) * panel.devicePixelRatioF());
    // With the variable unset the path is empty, which QDir takes as the current directory.
    QVERIFY(shot.save(QDir(qEnvironmentVariable("CV_BINARY_DIR")).filePath(QStringLiteral("livepanel.png"))));
    QSet<QRgb> colours;
    // Every seventh pixel in both directions is enough: at a ratio of 1 that is 196 x 138 = 27048
    // samples.
    for (int y = 0; y < shot.height(); y += 7) {
        for (int x = 0; x < shot.width(); x += 7)
            colours.insert(shot.pixel(x, y));
    }
    QVERIFY2(colours.size() > 20, qPrintable(QString::number(colours.size())));
    // The panel's own background colour shows around the columns.
    QVERIFY(colours.contains(qRgb(0x19, 0x23, 0x36)));
}

CV_WEBENGINE_TEST_MAIN(TstLivePanelLayout)
#include "tst_livepanellayout.moc"
