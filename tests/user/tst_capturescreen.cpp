// Screen capture: the rectangle of two points, drawing, moving (clamped at
// the picture's edges), resizing by the handles (flipping past the far
// side, hit order), the click preset, the control bar kept on the picture,
// and finishing into an owner-only file that does not stay behind.
#include "CaptureScreen.h"
#include "ControlWidget.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "WindowShots.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Expected positions further down rest on this size: a control bar 92 wide pushed back from the
// right edge stands at 800 - 92 = 708, and one 31 high at the very bottom stands at 600 - 31 =
// 569.
constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 600;

// A desktop stand-in that shows where a copy came from.
QPixmap desktopPicture()
{
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    // The colour changes along the diagonal, so a copy taken further right or further down has
    // other colours and fails the pixel comparisons.
    QLinearGradient gradient(0, 0, kPictureWidth, kPictureHeight);
    gradient.setColorAt(0, QColor(40, 90, 160));
    gradient.setColorAt(1, QColor(230, 140, 60));
    // A new QImage holds undefined pixels. Covering the whole of it makes two calls give the same
    // picture, which the tests need when they compare a selection with a second desktopPicture().
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 28));
    painter.drawText(QRect(100, 100, 600, 200), Qt::AlignCenter, QStringLiteral("直播间画面"));
    painter.fillRect(QRect(150, 320, 120, 80), QColor(255, 220, 0));
    painter.end();
    return QPixmap::fromImage(image);
}

// Builds the event by hand and sends it straight to the widget, so the handler has already run
// when this returns and the widget need not be shown. The point is in the widget's own
// coordinates.
void mouse(QWidget* widget, QEvent::Type type, const QPoint& point, Qt::MouseButton button = Qt::LeftButton)
{
    // In Qt these are the buttons held after the event, so a release no longer contains its own
    // button. A move is sent with none held either, so a drag here has to be carried by the state
    // that the press left in the widget.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
        ? Qt::MouseButtons()
        : Qt::MouseButtons(button);
    QMouseEvent event(type, point, widget->mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void press(QWidget* w, const QPoint& p, Qt::MouseButton b = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonPress, p, b);
}

void moveTo(QWidget* w, const QPoint& p)
{
    mouse(w, QEvent::MouseMove, p);
}

void release(QWidget* w, const QPoint& p)
{
    mouse(w, QEvent::MouseButtonRelease, p);
}

// Goes through the middle before the end point, so the widget sees more than one move and the last
// one has to win. From (100, 100) to (300, 250) the first move is to (200, 175).
void drag(QWidget* w, const QPoint& from, const QPoint& to)
{
    press(w, from);
    moveTo(w, (from + to) / 2);
    moveTo(w, to);
    release(w, to);
}

void key(QWidget* w, int code)
{
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Writes through a reference into the shared configuration, so the new area is there for captures
// that already exist as well as for later ones.
void setRoomRect(int x, int y, int width, int height)
{
    PCInfo& pc = VGlobalConfig::getInstance()->getPCInfo();
    pc.x = x;
    pc.y = y;
    pc.width = width;
    pc.height = height;
}

} // namespace

class TestCaptureScreen : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // QtTest runs a slot once for each row of the slot with the same name plus _data, with init()
    // and cleanup() around every row, so rows do not see each other's files.
    void rectFromPoints_data();
    void rectFromPoints();
    void controlBarForm();
    void dragSelects();
    void pressOutsideChangesNothing();
    void moveIsClampedToThePicture_data();
    void moveIsClampedToThePicture();
    void resizeByHandles_data();
    void resizeByHandles();
    void handleHitOrder_data();
    void handleHitOrder();
    void clickSelectsTheRoomWindow();
    void controlBarStaysOnThePicture_data();
    void controlBarStaysOnThePicture();
    void finishEmitsAndKeepsTheFile();
    void finishWithoutFolderStillEmits();
    void keysAndRightClick();

private:
    // Held by pointer so that each test gets a new folder and cleanup() can delete it at a chosen
    // moment, after the process has left it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDir;
};

void TestCaptureScreen::init()
{
    // A fresh working folder per test: the captures go below it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Must be read before the switch below; afterwards it would name the temporary folder, and
    // cleanup() would have nowhere to return to.
    m_previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    setRoomRect(0, 0, 0, 0);
}

// The process leaves the folder first and the folder is deleted second, because some platforms
// refuse to remove the current directory of a running process.
void TestCaptureScreen::cleanup()
{
    QDir::setCurrent(m_previousDir);
    m_dir.reset();
    VInstanceOwner::resetAll();
}

void TestCaptureScreen::rectFromPoints_data()
{
    QTest::addColumn<QPoint>("a");
    QTest::addColumn<QPoint>("b");
    QTest::addColumn<QRect>("rect");
    // Width and height are plain differences, 30 - 10 = 20 and 50 - 20 = 30, so the larger
    // coordinate lies one past the last column or row. This row and the next two give the same
    // rectangle from different corners.
    QTest::newRow("down-right") << QPoint(10, 20) << QPoint(30, 50) << QRect(10, 20, 20, 30);
    QTest::newRow("up-left") << QPoint(30, 50) << QPoint(10, 20) << QRect(10, 20, 20, 30);
    QTest::newRow("up-right") << QPoint(10, 50) << QPoint(30, 20) << QRect(10, 20, 20, 30);
    // A difference of zero becomes 1, so two points never make an empty rectangle.
    QTest::newRow("zero width") << QPoint(40, 10) << QPoint(40, 90) << QRect(40, 10, 1, 80);
    QTest::newRow("zero height") << QPoint(5, 7) << QPoint(25, 7) << QRect(5, 7, 20, 1);
    QTest::newRow("one point") << QPoint(3, 3) << QPoint(3, 3) << QRect(3, 3, 1, 1);
    // Points left of or above the origin are taken as they are; this function does no clamping.
    QTest::newRow("negative") << QPoint(-10, -5) << QPoint(10, 5) << QRect(-10, -5, 20, 10);
}

void TestCaptureScreen::rectFromPoints()
{
    QFETCH(QPoint, a);
    QFETCH(QPoint, b);
    QFETCH(QRect, rect);
    QCOMPARE(CaptureScreen::rectFromPoints(a, b), rect);
}

void TestCaptureScreen::controlBarForm()
{
    CaptureScreen capture(desktopPicture());
    ControlWidget* bar = capture.controlBar();
    QVERIFY(bar);
    QCOMPARE(bar->parentWidget(), &capture);
    // isHidden() reads the bar's own flag. isVisible() would be false here in any case, since the
    // capture around it is not shown.
    QVERIFY(bar->isHidden());
    QCOMPARE(bar->size(), QSize(92, 31));
    auto* cancel = bar->findChild<QToolButton*>(QStringLiteral("cancelBtn"));
    auto* finish = bar->findChild<QPushButton*>(QStringLiteral("finishBtn"));
    QVERIFY(cancel && finish);
    QCOMPARE(cancel->toolTip(), QStringLiteral("退出截图"));
    QCOMPARE(cancel->iconSize(), QSize(25, 25));
    QVERIFY(cv::resourcesAnchor() >= 0);
    // Paths starting with a colon are looked up in the resources built into the program, so the
    // temporary working folder makes no difference to them.
    QVERIFY(QFile::exists(QStringLiteral(":/ic_close.png")));
    QCOMPARE(finish->text(), QStringLiteral("完成"));
    QCOMPARE(finish->toolTip(), QStringLiteral("完成截图"));
    QCOMPARE(finish->width(), 50);
    QVERIFY(QFile::exists(QStringLiteral(":/control.jpg")));
    QVERIFY(capture.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(capture.windowFlags() & Qt::FramelessWindowHint);
    // Without tracking, Qt delivers moves only while a button is down. The moves sent by moveTo()
    // reach the widget either way, so no other test would notice if it were switched off.
    QVERIFY(capture.hasMouseTracking());

    // Both spies have to exist before the clicks. The signals arrive during click(), so the counts
    // can be read at once without an event loop.
    QSignalSpy cancelled(bar, &ControlWidget::sigCancelPixmap);
    QSignalSpy finished(bar, &ControlWidget::sigFinishPixmap);
    cancel->click();
    finish->click();
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(finished.count(), 1);
}

void TestCaptureScreen::dragSelects()
{
    CaptureScreen capture(desktopPicture());
    QCOMPARE(capture.captureState(), int(CaptureScreen::NoSelection));
    // Without a selection there are no handles to hit, whatever the point.
    QCOMPARE(capture.hitHandle(QPoint(100, 100)), int(CaptureScreen::NoHandle));

    // Starts at the bottom-right corner and goes up and left, so the selection has to be
    // normalised while it grows: (300, 250) and (200, 180) give 100 x 70 at (200, 180).
    press(&capture, QPoint(300, 250));
    QCOMPARE(capture.captureState(), int(CaptureScreen::Selecting));
    moveTo(&capture, QPoint(200, 180));
    QCOMPARE(capture.selectionRect(), QRect(200, 180, 100, 70));
    // The bar stays away during the drag and comes with the release.
    QVERIFY(capture.controlBar()->isHidden());
    moveTo(&capture, QPoint(100, 100));
    release(&capture, QPoint(100, 100));
    QCOMPARE(capture.captureState(), int(CaptureScreen::Selected));
    QCOMPARE(capture.selectionRect(), QRect(100, 100, 200, 150));
    QVERIFY(!capture.controlBar()->isHidden());
    // The undimmed part is a copy of the desktop under the selection.
    QCOMPARE(capture.selectionPixmap().toImage(), desktopPicture().copy(QRect(100, 100, 200, 150)).toImage());

    // The steps above work on a widget that was never shown; the window is needed from here on for
    // the picture of it.
    capture.show();
    QVERIFY(QTest::qWaitForWindowExposed(&capture));
    // Limits the shot to the picture's area, whatever size the window has on this platform.
    const QPixmap shot = capture.grab(QRect(0, 0, kPictureWidth, kPictureHeight));
    QLabel frame;
    frame.setPixmap(shot);
    frame.resize(shot.size());
    QVERIFY(grabWindowShot(&frame, QStringLiteral("CaptureScreen")));
}

// Only a click replaces a selection: a drag that starts outside it does nothing.
void TestCaptureScreen::pressOutsideChangesNothing()
{
    CaptureScreen capture(desktopPicture());
    drag(&capture, QPoint(100, 100), QPoint(300, 250));
    // Starts outside the 200 x 150 selection. Because the pointer travels between press and
    // release this is no click, so the room window's area is not taken either.
    drag(&capture, QPoint(500, 400), QPoint(600, 500));
    QCOMPARE(capture.captureState(), int(CaptureScreen::Selected));
    QCOMPARE(capture.selectionRect(), QRect(100, 100, 200, 150));
}

// The selection starts at (100, 100) with 200 x 150, and each axis is clamped by itself: a shift
// of (-150, 30) stops x at 0 and still moves y to 130. In the last row the left side is 601
// because QRect::right() is left + width - 1, here 800, and likewise the top is 451 for a bottom
// of 600.
void TestCaptureScreen::moveIsClampedToThePicture_data()
{
    QTest::addColumn<QPoint>("shift");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("inside") << QPoint(50, -40) << QRect(150, 60, 200, 150);
    QTest::newRow("past top-left") << QPoint(-500, -500) << QRect(0, 0, 200, 150);
    QTest::newRow("past left only") << QPoint(-150, 30) << QRect(0, 130, 200, 150);
    // Right and bottom stop at the picture's width and height.
    QTest::newRow("past bottom-right") << QPoint(2000, 2000) << QRect(601, 451, 200, 150);
}

void TestCaptureScreen::moveIsClampedToThePicture()
{
    QFETCH(QPoint, shift);
    QFETCH(QRect, rect);
    CaptureScreen capture(desktopPicture());
    drag(&capture, QPoint(100, 100), QPoint(300, 250));

    // Well inside the selection and away from its handles, so that the press starts a move and not
    // a resize.
    const QPoint grip(150, 150);
    press(&capture, grip);
    QCOMPARE(capture.captureState(), int(CaptureScreen::Moving));
    moveTo(&capture, grip + shift);
    // Checked before and after the release: the release has to commit exactly what the last move
    // showed, clamping included.
    QCOMPARE(capture.selectionRect(), rect);
    release(&capture, grip + shift);
    QCOMPARE(capture.captureState(), int(CaptureScreen::Moved));
    QCOMPARE(capture.selectionRect(), rect);

    // Committed: a second move starts from where the first one ended.
    press(&capture, rect.center());
    QCOMPARE(capture.captureState(), int(CaptureScreen::Moving));
    // A move by nothing. If the press had started from the rectangle before the first move, the
    // selection would jump back here.
    moveTo(&capture, rect.center() + QPoint(0, 0));
    QCOMPARE(capture.selectionRect(), rect);
}

// The side or corner opposite the grip stays fixed at its inclusive coordinate, and the new size
// is the difference to the pointer. Dragging the top-left corner to (150, 120) gives 299 - 150 =
// 149 by 249 - 120 = 129. An edge grip sits at the middle of its side, rounded down: (100 + 249) /
// 2 = 174.
void TestCaptureScreen::resizeByHandles_data()
{
    // Selection (100, 100, 200, 150): right 299, bottom 249.
    QTest::addColumn<QPoint>("grip");
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("bottom-right out") << QPoint(299, 249) << int(CaptureScreen::BottomRight) << QPoint(400, 300)
                                      << QRect(100, 100, 300, 200);
    QTest::newRow("top-left in") << QPoint(100, 100) << int(CaptureScreen::TopLeft) << QPoint(150, 120)
                                 << QRect(150, 120, 149, 129);
    // The pointer crosses the fixed corner (299, 249), which becomes the new top-left: 400 - 299 =
    // 101 wide and 300 - 249 = 51 high.
    QTest::newRow("top-left flips past bottom-right")
        << QPoint(100, 100) << int(CaptureScreen::TopLeft) << QPoint(400, 300) << QRect(299, 249, 101, 51);
    QTest::newRow("top-right") << QPoint(299, 100) << int(CaptureScreen::TopRight) << QPoint(350, 50)
                               << QRect(100, 50, 250, 199);
    QTest::newRow("bottom-left") << QPoint(100, 249) << int(CaptureScreen::BottomLeft) << QPoint(50, 280)
                                 << QRect(50, 100, 249, 180);
    // An edge follows one axis, so the pointer's y of 10 is ignored. The height is 249 - 100 =
    // 149, one less than before the grip was pressed.
    QTest::newRow("left edge flips") << QPoint(100, 174) << int(CaptureScreen::LeftEdge) << QPoint(350, 10)
                                     << QRect(299, 100, 51, 149);
    QTest::newRow("top edge") << QPoint(199, 100) << int(CaptureScreen::TopEdge) << QPoint(10, 60)
                              << QRect(100, 60, 199, 189);
    // The right side lands on the left one, and the difference of 0 becomes a width of 1.
    QTest::newRow("right edge to zero width")
        << QPoint(299, 174) << int(CaptureScreen::RightEdge) << QPoint(100, 500) << QRect(100, 100, 1, 149);
    QTest::newRow("bottom edge flips") << QPoint(199, 249) << int(CaptureScreen::BottomEdge) << QPoint(0, 40)
                                       << QRect(100, 40, 199, 60);
}

void TestCaptureScreen::resizeByHandles()
{
    QFETCH(QPoint, grip);
    QFETCH(int, handle);
    QFETCH(QPoint, to);
    QFETCH(QRect, rect);
    CaptureScreen capture(desktopPicture());
    drag(&capture, QPoint(100, 100), QPoint(300, 250));
    // Confirms that the grip really meets the handle named in the row; otherwise the press below
    // would test something else.
    QCOMPARE(capture.hitHandle(grip), handle);

    press(&capture, grip);
    QCOMPARE(capture.captureState(), int(CaptureScreen::Resizing));
    // The cursor is set by the press itself, before any move. Opposite corners share a diagonal
    // shape, and opposite edges share a straight one.
    QCOMPARE(capture.cursor().shape(),
             handle == CaptureScreen::TopLeft || handle == CaptureScreen::BottomRight       ? Qt::SizeFDiagCursor
                 : handle == CaptureScreen::TopRight || handle == CaptureScreen::BottomLeft ? Qt::SizeBDiagCursor
                 : handle == CaptureScreen::LeftEdge || handle == CaptureScreen::RightEdge  ? Qt::SizeHorCursor
                                                                                            : Qt::SizeVerCursor);
    moveTo(&capture, to);
    QCOMPARE(capture.selectionRect(), rect);
    release(&capture, to);
    QCOMPARE(capture.captureState(), int(CaptureScreen::Resized));
    // The released selection keeps the size shown, and a move takes it from there.
    QCOMPARE(capture.selectionRect(), rect);
    QCOMPARE(capture.selectionPixmap().size(), rect.size());
    // Leaves out the row that shrinks to a width of 1, where the centre lies on the edges and the
    // press would not begin a move.
    if (rect.width() > 2 && rect.height() > 2) {
        const QPoint inside = rect.center();
        press(&capture, inside);
        QCOMPARE(capture.captureState(), int(CaptureScreen::Moving));
        moveTo(&capture, inside + QPoint(1, 1));
        release(&capture, inside + QPoint(1, 1));
        QCOMPARE(capture.selectionRect(), rect.translated(1, 1));
    }
}

// With so small a selection a point lies in several squares at once, and the first one in the
// order of testing wins. The rows fix that order where squares meet: top-left comes before top,
// left and bottom-left, top before top-right, and bottom before bottom-left.
void TestCaptureScreen::handleHitOrder_data()
{
    // A 4 x 4 selection at (100, 100): right and bottom 103, every square overlaps.
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("handle");
    QTest::newRow("top-left over top") << QPoint(99, 99) << int(CaptureScreen::TopLeft);
    QTest::newRow("top-left over left and bottom-left") << QPoint(97, 100) << int(CaptureScreen::TopLeft);
    QTest::newRow("top over top-right") << QPoint(103, 99) << int(CaptureScreen::TopEdge);
    QTest::newRow("top-right") << QPoint(104, 97) << int(CaptureScreen::TopRight);
    QTest::newRow("top-right over right") << QPoint(104, 102) << int(CaptureScreen::TopRight);
    QTest::newRow("right") << QPoint(105, 103) << int(CaptureScreen::RightEdge);
    QTest::newRow("bottom-right") << QPoint(104, 105) << int(CaptureScreen::BottomRight);
    QTest::newRow("bottom over bottom-left") << QPoint(99, 105) << int(CaptureScreen::BottomEdge);
    QTest::newRow("bottom-left") << QPoint(97, 105) << int(CaptureScreen::BottomLeft);
    // Three rows below the point that still gave top-left, so that square no longer covers it and
    // bottom-left is reached ahead of left.
    QTest::newRow("bottom-left over left") << QPoint(97, 103) << int(CaptureScreen::BottomLeft);
    QTest::newRow("outside") << QPoint(110, 110) << int(CaptureScreen::NoHandle);
    QTest::newRow("far") << QPoint(500, 500) << int(CaptureScreen::NoHandle);
}

void TestCaptureScreen::handleHitOrder()
{
    QFETCH(QPoint, point);
    QFETCH(int, handle);
    CaptureScreen capture(desktopPicture());
    // Four pixels are enough to count as a drag; a press and release on one point would select the
    // room window's area.
    drag(&capture, QPoint(100, 100), QPoint(104, 104));
    QCOMPARE(capture.selectionRect(), QRect(100, 100, 4, 4));
    QCOMPARE(capture.hitHandle(point), handle);
}

void TestCaptureScreen::clickSelectsTheRoomWindow()
{
    setRoomRect(50, 60, 400, 300);
    CaptureScreen capture(desktopPicture());
    // Press and release on the same point with no move between them make a click. The point lies
    // outside the area expected below, which shows that the rectangle comes from the configuration
    // and not from the pointer.
    press(&capture, QPoint(700, 500));
    release(&capture, QPoint(700, 500));
    QCOMPARE(capture.captureState(), int(CaptureScreen::PresetSelected));
    QCOMPARE(capture.selectionRect(), QRect(50, 60, 400, 300));
    QVERIFY(!capture.controlBar()->isHidden());

    // A drag inside the preset moves it; a click on that selection, inside
    // it or outside it, takes the room window's area again.
    drag(&capture, QPoint(100, 100), QPoint(200, 200));
    // Moved by the drag's (100, 100), from (50, 60) to (150, 160). It ends at right 549 and bottom
    // 459, so no clamping takes part.
    QCOMPARE(capture.selectionRect(), QRect(150, 160, 400, 300));
    QCOMPARE(capture.captureState(), int(CaptureScreen::Moved));
    // Changed while the capture is alive: the area has to be read at the time of the click. A copy
    // kept from the first click would give (50, 60) again.
    setRoomRect(10, 20, 300, 200);
    for (const QPoint point : { QPoint(150, 150), QPoint(700, 50) }) {
        press(&capture, point);
        release(&capture, point);
        QCOMPARE(capture.captureState(), int(CaptureScreen::PresetSelected));
        QCOMPARE(capture.selectionRect(), QRect(10, 20, 300, 200));
    }
}

// The bar is 92 x 31. Below a selection with right 299 and bottom 249 it stands at x = 299 - 88 =
// 211 and y = 249 + 7 = 256. With its top at 500 and no room below, it goes to 500 - 31 - 7 = 462.
// At the left side 39 - 88 = -49 becomes 0.
void TestCaptureScreen::controlBarStaysOnThePicture_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("bar");
    // Below the bottom-right corner, 88 to its left.
    QTest::newRow("middle") << QPoint(100, 100) << QPoint(300, 250) << QPoint(211, 256);
    // Too low: above the selection.
    QTest::newRow("at the bottom") << QPoint(100, 500) << QPoint(300, 599) << QPoint(211, 462);
    QTest::newRow("left edge") << QPoint(0, 10) << QPoint(40, 50) << QPoint(0, 56);
    QTest::newRow("right edge") << QPoint(700, 10) << QPoint(800, 50) << QPoint(708, 56);
    // The whole picture: inside it at the bottom.
    QTest::newRow("whole picture") << QPoint(0, 0) << QPoint(800, 600) << QPoint(708, 569);
}

void TestCaptureScreen::controlBarStaysOnThePicture()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QPoint, bar);
    CaptureScreen capture(desktopPicture());
    drag(&capture, from, to);
    // pos() is relative to the capture, which is the bar's parent, so it can be compared with
    // coordinates in the picture.
    QCOMPARE(capture.controlBar()->pos(), bar);
    QVERIFY(QRect(0, 0, kPictureWidth, kPictureHeight).contains(capture.controlBar()->geometry()));
}

void TestCaptureScreen::finishEmitsAndKeepsTheFile()
{
    CaptureScreen capture(desktopPicture());
    // A window that was never shown already counts as hidden, so without this the isHidden() check
    // after finishing would prove nothing.
    capture.show();
    QSignalSpy done(&capture, &CaptureScreen::signalCompleteCature);
    drag(&capture, QPoint(120, 300), QPoint(320, 420));
    // Goes through the real button, so the road from the bar's signal to the capture is tested
    // too.
    QTest::mouseClick(capture.controlBar()->findChild<QPushButton*>(QStringLiteral("finishBtn")), Qt::LeftButton);
    QCOMPARE(done.count(), 1);
    QVERIFY(capture.isHidden());

    const QPixmap picture = done.first().at(0).value<QPixmap>();
    const QString digest = done.first().at(1).toString();
    const QByteArray bytes = done.first().at(2).toByteArray();
    QCOMPARE(picture.size(), QSize(200, 120));
    QVERIFY(!bytes.isEmpty());
    // The digest is taken over the encoded bytes, not over the pixels, and is written as
    // lower-case hex.
    QCOMPARE(digest, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
    QImage decoded;
    QVERIFY(decoded.loadFromData(bytes, "png"));
    // Both sides are brought to one format so that the comparison is about pixels. It can ask for
    // equality because PNG loses nothing.
    QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32),
             desktopPicture().copy(QRect(120, 300, 200, 120)).toImage().convertToFormat(QImage::Format_RGB32));

    // The picture stays in the folder under a decimal name, as sent.
    const QStringList files = QDir(CaptureScreen::screenFolder()).entryList(QDir::Files);
    // One file exactly, which can be asked because init() gave this test an empty working folder.
    QCOMPARE(files.size(), 1);
    bool decimal = false;
    // Fails on a name with an extension, since the whole string has to read as a number.
    files.first().toLongLong(&decimal);
    QVERIFY2(decimal, qPrintable(files.first()));
    QFile kept(CaptureScreen::screenFolder() + QLatin1Char('/') + files.first());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes);
}

// A picture that cannot be written: the signal still carries the picture,
// with an empty digest and no bytes.
void TestCaptureScreen::finishWithoutFolderStillEmits()
{
    // A plain file takes the name, so no folder called res can be made in the working folder.
    // Opening it for writing is enough to create it.
    QFile blocker(QStringLiteral("res"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CaptureScreen capture(desktopPicture());
    capture.show();
    QSignalSpy done(&capture, &CaptureScreen::signalCompleteCature);
    drag(&capture, QPoint(100, 100), QPoint(300, 250));
    capture.finishCapture();
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first().at(0).value<QPixmap>().size(), QSize(200, 150));
    QVERIFY(done.first().at(1).toString().isEmpty());
    QVERIFY(done.first().at(2).toByteArray().isEmpty());
    // The window goes away even though nothing could be stored.
    QVERIFY(capture.isHidden());
}

void TestCaptureScreen::keysAndRightClick()
{
    {
        CaptureScreen capture(desktopPicture());
        capture.show();
        QSignalSpy done(&capture, &CaptureScreen::signalCompleteCature);
        drag(&capture, QPoint(10, 20), QPoint(60, 50));
        // Emptied first, so that an image found afterwards must come from the key press.
        QApplication::clipboard()->clear();
        key(&capture, Qt::Key_Return);
        QVERIFY(capture.isHidden());
        // Return copies the selection to the clipboard and ends the capture without the completion
        // signal, and the check on the folder shows that it writes no file.
        QCOMPARE(done.count(), 0);
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(50, 30));
        QVERIFY(!QFileInfo::exists(CaptureScreen::screenFolder()));
    }
    {
        CaptureScreen capture(desktopPicture());
        capture.show();
        drag(&capture, QPoint(10, 20), QPoint(60, 50));
        key(&capture, Qt::Key_Escape);
        QVERIFY(capture.isHidden());
        // Hiding the capture alone would leave the bar's own flag as it was, so this shows that
        // the bar was hidden explicitly.
        QVERIFY(capture.controlBar()->isHidden());
    }
    {
        CaptureScreen capture(desktopPicture());
        capture.show();
        // The press alone closes the capture; no selection and no release are needed.
        press(&capture, QPoint(30, 30), Qt::RightButton);
        QVERIFY(capture.isHidden());
    }
    {
        CaptureScreen capture(desktopPicture());
        capture.show();
        drag(&capture, QPoint(10, 20), QPoint(60, 50));
        QTest::mouseClick(capture.controlBar()->findChild<QToolButton*>(QStringLiteral("cancelBtn")), Qt::LeftButton);
        QVERIFY(capture.isHidden());
        QVERIFY(capture.controlBar()->isHidden());
    }
}

// The class with Q_OBJECT is defined in this source file, so the code that moc generates for it
// has to be included here.
CV_TEST_MAIN(TestCaptureScreen)
#include "tst_capturescreen.moc"
