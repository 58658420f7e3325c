// Dragging and edge resizing of frameless windows, driven by real mouse
// events through the window system layer: MoveWidget, FrameLess with its
// DragShadow, VTitleFollower, vWidgetMover, the message boxes' dragging, and
// RoundedWidget's picture.
#define QTEST_QPA_MOUSE_HANDLING
#include "CvTestMain.h"
#include "DragShadow.h"
#include "FrameLess.h"
#include "MoveWidget.h"
#include "MyMessageBox.h"
#include "MyQuestionBox.h"
#include "MyTitleMessageBox.h"
#include "MyVideoMessageBox.h"
#include "RoundedWidget.h"
#include "UiDemo.h"
#include "VDialogDrag.h"
#include "VTitleFollower.h"
#include "vWidgetMover.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A frameless top-level window that counts the presses it sees itself.
class PlainWindow : public QWidget
{
public:
    PlainWindow()
        : QWidget(nullptr, Qt::FramelessWindowHint)
    {
    }
    // Counts only presses that get as far as this window's own handler. edgeDragResizesOnRelease
    // expects 0 for a press on an edge, which FrameLess must take before the window sees it, and 1
    // for a press in the interior.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        QWidget::mousePressEvent(event);
    }
};

// The geometry is set before the window is shown, so it first appears at its final place. The
// result is false if the window is not exposed within the default timeout, so callers wrap the
// call in QVERIFY before sending mouse events.
bool showAt(QWidget& window, const QRect& geometry)
{
    window.setGeometry(geometry);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

// Whether the screen itself shows colour all over rect. DragShadow reads the
// screen, so its cases do too; other programs on the display may cover a
// backdrop there for a while.
bool screenShows(const QRect& rect, const QColor& colour)
{
    // Window id 0 stands for the whole screen, so the shot holds whatever lies on top at that
    // place and not just this program's windows.
    const QImage shot
        = QGuiApplication::primaryScreen()->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height()).toImage();
    // A shot of another size, as a scaled display gives, cannot be matched pixel for pixel with
    // rect and counts as not showing the colour.
    if (shot.size() != rect.size())
        return false;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // The match is exact, so a single differing pixel, such as the edge of another window,
            // is enough to fail.
            if (shot.pixelColor(x, y) != colour)
                return false;
        }
    }
    return true;
}

// Raises backdrop and waits until the screen shows it under rect.
bool backdropOnScreen(QWidget& backdrop, const QRect& rect, const QColor& colour)
{
    // The backdrop is raised once, then the screen is read again and again until the colour shows
    // or the default wait runs out. A window that covers it for a moment therefore causes a delay
    // and not a failure.
    backdrop.raise();
    return QTest::qWaitFor([&] { return screenShows(rect, colour); });
}

using BoxMaker = std::function<QDialog*()>;

// Press at from (in widget), move the pointer by delta on the screen and
// release there, as a hand on the mouse would.
void drag(QWidget* widget, Qt::MouseButton button, const QPoint& from, const QPoint& delta)
{
    // The end point is fixed on the screen before the press, because the widget may move under the
    // pointer. With a window at (300, 200), from (100, 20) and delta (60, 30), it is (460, 250);
    // once the window has followed to (360, 230), the release maps back to (100, 20) in the
    // widget.
    const QPoint to = widget->mapToGlobal(from) + delta;
    QTest::mousePress(widget, button, Qt::NoModifier, from);
    QTest::mouseMove(widget, widget->mapFromGlobal(to));
    QTest::mouseRelease(widget, button, Qt::NoModifier, widget->mapFromGlobal(to));
}

} // namespace

// Test data columns hold their values in QVariant, which needs these types registered. The macro
// has to stand at global scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(BoxMaker)

class TestFrameless : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs the slots in the order declared here. A slot ending in _data is not a test
    // itself: it fills the table from which the slot of the same name is run once per row.
    void moveWidgetStaysInsideParent_data();
    void moveWidgetStaysInsideParent();
    void moveWidgetIgnoresOtherDrags_data();
    void moveWidgetIgnoresOtherDrags();
    void regionTest_data();
    void regionTest();
    void edgeDragResizesOnRelease_data();
    void edgeDragResizesOnRelease();
    void cursorFollowsBorder_data();
    void cursorFollowsBorder();
    void maximisedWindowIsNotResized();
    void shadowDotsInvertTheScreen();
    void titleFollowerDragsItsTarget();
    void widgetMoverDragsByTopStrip_data();
    void widgetMoverDragsByTopStrip();
    void dialogDragNeedsTheLeftButtonAlone_data();
    void dialogDragNeedsTheLeftButtonAlone();
    void messageBoxesDrag_data();
    void messageBoxesDrag();
    void roundedWidgetCoversAndClips();
    void demo();
};

void TestFrameless::moveWidgetStaysInsideParent_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QPoint>("expected");
    // Parent 400 x 300; the widget starts at (150, 100).
    QTest::newRow("inside") << QSize(100, 80) << QPoint(20, 10) << QPoint(170, 110);
    // The unlimited x would be 150 + 500 = 650; the right edge stops at the parent's, so x is 400
    // - 100 = 300.
    QTest::newRow("past right") << QSize(100, 80) << QPoint(500, 0) << QPoint(300, 100);
    // Limited in the same way to y = 300 - 80 = 220.
    QTest::newRow("past bottom") << QSize(100, 80) << QPoint(0, 400) << QPoint(150, 220);
    QTest::newRow("past left") << QSize(100, 80) << QPoint(-400, 0) << QPoint(0, 100);
    QTest::newRow("past top") << QSize(100, 80) << QPoint(0, -300) << QPoint(150, 0);
    // The widget cannot fit, so the two limits contradict each other: x should be at least 0 and
    // at most 400 - 500 = -100. The right-hand limit wins, which turns the wanted 160 into -100.
    QTest::newRow("wider than parent") << QSize(500, 80) << QPoint(10, 0) << QPoint(-100, 100);
}

void TestFrameless::moveWidgetStaysInsideParent()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, delta);
    QFETCH(QPoint, expected);
    QWidget parent;
    // The parent owns the popup and deletes it. Being created before the parent is shown, the
    // popup appears together with it.
    auto* popup = new MoveWidget(&parent);
    popup->setGeometry(QRect(QPoint(150, 100), size));
    QVERIFY(showAt(parent, QRect(300, 200, 400, 300)));
    // The press point (40, 40) lies inside the widget for both sizes in the table.
    drag(popup, Qt::LeftButton, QPoint(40, 40), delta);
    QCOMPARE(popup->pos(), expected);
}

void TestFrameless::moveWidgetIgnoresOtherDrags_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("maximised");
    QTest::newRow("right button") << Qt::RightButton << false;
    QTest::newRow("maximised") << Qt::LeftButton << true;
}

void TestFrameless::moveWidgetIgnoresOtherDrags()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, maximised);
    MoveWidget popup;
    QVERIFY(showAt(popup, QRect(300, 200, 200, 150)));
    if (maximised)
        popup.setWindowState(Qt::WindowMaximized);
    // The state change may arrive late from the window system, so this waits for it. For the row
    // that is not maximised it holds at once.
    QTRY_COMPARE(popup.isMaximized(), maximised);
    // Read after the state has settled, since maximising may itself move the window and that must
    // not be taken for a drag.
    const QPoint before = popup.pos();
    drag(&popup, button, QPoint(50, 50), QPoint(70, 40));
    QCOMPARE(popup.pos(), before);
}

void TestFrameless::dialogDragNeedsTheLeftButtonAlone_data()
{
    // An int can carry a combination of buttons, which a single Qt::MouseButton value does not
    // express.
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left") << int(Qt::LeftButton) << true;
    QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << false;
    QTest::newRow("right") << int(Qt::RightButton) << false;
}

// The shared drag of the frameless dialogs moves while exactly the left
// button is held.
void TestFrameless::dialogDragNeedsTheLeftButtonAlone()
{
    QFETCH(int, held);
    QFETCH(bool, moves);
    QWidget dialog;
    dialog.setWindowFlags(Qt::FramelessWindowHint);
    dialog.setGeometry(300, 200, 200, 150);
    // The dialog is not shown: the events are built by hand and passed straight to VDialogDrag, so
    // no window system takes part in this case.
    const QPoint start = dialog.frameGeometry().topLeft();
    VDialogDrag drag;
    const QPoint at(350, 250);
    // The press point agrees in both systems: (300, 200) of the dialog plus (50, 50) inside it.
    // The move below adds (70, 40) to both.
    const QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50), QPointF(at), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    drag.press(&dialog, &press);
    // A move event names no button as its cause; the held ones are in the set of buttons. The
    // press is a left press in every row, so the rows differ only in what is held during the move.
    const QMouseEvent move(QEvent::MouseMove, QPointF(120, 90), QPointF(at + QPoint(70, 40)), Qt::NoButton,
                           Qt::MouseButtons(held), Qt::NoModifier);
    drag.move(&dialog, &move);
    QCOMPARE(dialog.frameGeometry().topLeft(), moves ? start + QPoint(70, 40) : start);
}

void TestFrameless::regionTest_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("region");
    // Frame (300, 200, 400 x 300), border 5.
    QTest::newRow("5 below top, away from sides") << QPoint(500, 205) << int(FrameLess::Top);
    // Five below the top still counts as Top at x = 500, but here, 3 from the left, the side wins
    // and no corner is formed. The corner rows lie nearer to both edges.
    QTest::newRow("3 from left, 5 below top") << QPoint(303, 205) << int(FrameLess::Left);
    // Four pixels outside the left edge still count, so the band reaches to both sides of the
    // edge.
    QTest::newRow("left band outside the frame") << QPoint(296, 350) << int(FrameLess::Left);
    // The last column of the frame is 300 + 400 - 1 = 699, so 700 is just outside and still within
    // the band.
    QTest::newRow("right edge") << QPoint(700, 350) << int(FrameLess::Right);
    QTest::newRow("bottom") << QPoint(500, 498) << int(FrameLess::Bottom);
    QTest::newRow("top-left corner") << QPoint(302, 202) << int(FrameLess::TopLeft);
    QTest::newRow("top-right corner") << QPoint(698, 201) << int(FrameLess::TopRight);
    QTest::newRow("bottom-left corner") << QPoint(301, 499) << int(FrameLess::BottomLeft);
    QTest::newRow("bottom-right corner") << QPoint(699, 499) << int(FrameLess::BottomRight);
    QTest::newRow("interior") << QPoint(500, 350) << int(FrameLess::None);
    // Ten above the top is further away than the border of 5.
    QTest::newRow("above the frame") << QPoint(500, 190) << int(FrameLess::None);
}

void TestFrameless::regionTest()
{
    QFETCH(QPoint, point);
    QFETCH(int, region);
    QCOMPARE(FrameLess::regionOf(point, QRect(300, 200, 400, 300), 5), region);
}

void TestFrameless::edgeDragResizesOnRelease_data()
{
    QTest::addColumn<QPoint>("press"); // in the window
    QTest::addColumn<QPoint>("to"); // global
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<int>("seenPresses");
    // Window (300, 200, 400 x 300), minimum 200 x 150.
    QTest::newRow("right edge out") << QPoint(398, 150) << QPoint(748, 350) << QRect(300, 200, 449, 300) << 0;
    // The dragged edge lands on the pointer itself, and QRect counts both end pixels: the width is
    // 760 - 300 + 1 = 461 and the height 560 - 200 + 1 = 361.
    QTest::newRow("bottom-right corner") << QPoint(398, 298) << QPoint(760, 560) << QRect(300, 200, 461, 361) << 0;
    // The opposite corner, pixel (699, 499), stays put, which gives 699 - 250 + 1 = 450 by 499 -
    // 150 + 1 = 350.
    QTest::newRow("top-left corner") << QPoint(1, 1) << QPoint(250, 150) << QRect(250, 150, 450, 350) << 0;
    // The pointer passes the fixed right edge at 699, so the width stops at the minimum of 200 and
    // the left edge at 699 - 200 + 1 = 500. The window is not pushed along to the right.
    QTest::newRow("left edge past right edge") << QPoint(2, 150) << QPoint(900, 350) << QRect(500, 200, 200, 300) << 0;
    // The same limit for the height: the bottom stays at 499 and the top stops at 499 - 150 + 1 =
    // 350.
    QTest::newRow("top edge below minimum") << QPoint(200, 2) << QPoint(500, 480) << QRect(300, 350, 400, 150) << 0;
    QTest::newRow("interior press moves nothing")
        << QPoint(200, 150) << QPoint(650, 450) << QRect(300, 200, 400, 300) << 1;
}

void TestFrameless::edgeDragResizesOnRelease()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, to);
    QFETCH(QRect, expected);
    QFETCH(int, seenPresses);
    PlainWindow window;
    window.setMinimumSize(200, 150);
    // Declared after the window, so it is destroyed before the window it works on.
    FrameLess frameLess(&window);
    QVERIFY(showAt(window, QRect(300, 200, 400, 300)));
    const QRect start = window.geometry();

    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(&window, window.mapFromGlobal(to));
    // The interior row expects the starting geometry, which marks it as the row where no shadow
    // may appear.
    const bool resizing = expected != start;
    QCOMPARE(frameLess.dragShadow()->isVisible(), resizing);
    QCOMPARE(window.geometry(), start); // unchanged until the release
    if (resizing)
        QCOMPARE(frameLess.dragShadow()->geometry(), expected);
    // The local point is worked out again from the screen position, so it would stay right even if
    // the window had moved.
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, window.mapFromGlobal(to));
    QCOMPARE(window.geometry(), expected);
    QVERIFY(!frameLess.dragShadow()->isVisible());
    QCOMPARE(window.presses, seenPresses);
}

void TestFrameless::cursorFollowsBorder_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("shape"); // -1: the cursor is unset
    QTest::newRow("right edge") << QPoint(397, 150) << int(Qt::SizeHorCursor);
    QTest::newRow("bottom edge") << QPoint(200, 297) << int(Qt::SizeVerCursor);
    QTest::newRow("top-left corner") << QPoint(1, 1) << int(Qt::SizeFDiagCursor);
    QTest::newRow("top-right corner") << QPoint(398, 1) << int(Qt::SizeBDiagCursor);
    QTest::newRow("interior") << QPoint(200, 150) << -1;
}

void TestFrameless::cursorFollowsBorder()
{
    QFETCH(QPoint, at);
    QFETCH(int, shape);
    PlainWindow window;
    FrameLess frameLess(&window);
    QVERIFY(showAt(window, QRect(300, 200, 400, 300)));
    QTest::mouseMove(&window, QPoint(397, 150)); // start from a resize cursor
    QTest::mouseMove(&window, at);
    // A window without a cursor of its own shows the arrow.
    QCOMPARE(int(window.cursor().shape()), shape < 0 ? int(Qt::ArrowCursor) : shape);
}

void TestFrameless::maximisedWindowIsNotResized()
{
    PlainWindow window;
    FrameLess frameLess(&window);
    QVERIFY(showAt(window, QRect(300, 200, 400, 300)));
    // Without a window manager the state changes and the geometry stays.
    window.setWindowState(Qt::WindowMaximized);
    QVERIFY(window.isMaximized());
    // Taken after maximising, so the edge below is an edge of the window as it is now, whether or
    // not a window manager enlarged it.
    const QRect start = window.geometry();
    // Two pixels inside the right edge at half height, a spot that gives a resize cursor and
    // starts a resize in a normal window.
    const QPoint edge(start.width() - 2, start.height() / 2);
    QTest::mouseMove(&window, edge);
    QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, edge);
    QTest::mouseMove(&window, edge - QPoint(80, 0));
    QVERIFY(!frameLess.dragShadow()->isVisible());
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, edge - QPoint(80, 0));
    QCOMPARE(window.geometry(), start);
}

// Every other pixel of the four outer rings is the inverse of the screen
// under it; the rest of the outline stays clear. Each try starts from the
// backdrop seen on the screen under the whole outline, and a window of
// another program that appears there before the shadow reads the screen
// spoils only that try.
void TestFrameless::shadowDotsInvertTheScreen()
{
    const QColor under(200, 40, 10);
    const QRect outline(100, 100, 60, 40);
    QWidget backdrop(nullptr, Qt::FramelessWindowHint);
    backdrop.setStyleSheet(QStringLiteral("background-color: rgb(200, 40, 10);"));
    QVERIFY(showAt(backdrop, QRect(50, 50, 300, 300)));
    // Lives outside the lambda so that the picture of the last try is still there for the checks
    // that follow.
    QImage drawn;
    auto drawnOverBackdrop = [&] {
        if (!backdropOnScreen(backdrop, outline, under))
            return false;
        DragShadow shadow; // reads the screen as it shows
        shadow.setGeometry(outline);
        shadow.show();
        drawn = shadow.grab().toImage();
        // The inverse of each channel of the backdrop: 255 - 200 = 55, 255 - 40 = 215, 255 - 10 =
        // 245.
        const QColor inverse(55, 215, 245);
        // The samples are the first pixel of the outermost ring, one on the third ring and one in
        // the last column. The shadow dies at the end of each try, so it does not cover the
        // backdrop that the next try looks for.
        return drawn.pixelColor(0, 0) == inverse && drawn.pixelColor(2, 2) == inverse
            && drawn.pixelColor(59, 38) == inverse;
    };
    // A try may itself wait for the backdrop, so the limit is long enough for several tries. On
    // failure the message gives the colour found at the first dot.
    QVERIFY2(QTest::qWaitFor(drawnOverBackdrop, 20000), qPrintable(drawn.pixelColor(0, 0).name()));
    QCOMPARE(drawn.pixelColor(2, 2), QColor(55, 215, 245));
    QCOMPARE(drawn.pixelColor(59, 38), QColor(55, 215, 245));
    QCOMPARE(drawn.pixelColor(1, 0).alpha(), 0);
    // Ten pixels in from both edges is past the four rings.
    QCOMPARE(drawn.pixelColor(10, 10).alpha(), 0);
}

void TestFrameless::titleFollowerDragsItsTarget()
{
    PlainWindow window;
    auto* strip = new VTitleFollower(&window);
    strip->setGeometry(0, 0, 400, 40);
    QVERIFY(showAt(window, QRect(300, 200, 400, 300)));
    drag(strip, Qt::LeftButton, QPoint(100, 20), QPoint(60, 30));
    QCOMPARE(window.pos(), QPoint(300, 200)); // no target yet

    // The same drag is repeated, so the target is the only difference: the window goes from (300,
    // 200) to (360, 230).
    strip->setFollowTarget(&window);
    drag(strip, Qt::LeftButton, QPoint(100, 20), QPoint(60, 30));
    QCOMPARE(window.pos(), QPoint(360, 230));
}

void TestFrameless::widgetMoverDragsByTopStrip_data()
{
    QTest::addColumn<int>("pressY");
    QTest::addColumn<QPoint>("expected");
    // The two rows press on either side of the strip's lower end with the same drag of (40, 25);
    // only the upper press may move the window.
    QTest::newRow("in the strip") << 10 << QPoint(340, 225);
    QTest::newRow("below the strip") << 50 << QPoint(300, 200);
}

void TestFrameless::widgetMoverDragsByTopStrip()
{
    QFETCH(int, pressY);
    QFETCH(QPoint, expected);
    PlainWindow window;
    vWidgetMover mover(&window);
    QVERIFY(showAt(window, QRect(300, 200, 400, 300)));
    drag(&window, Qt::LeftButton, QPoint(100, pressY), QPoint(40, 25));
    QCOMPARE(window.pos(), expected);
}

void TestFrameless::messageBoxesDrag_data()
{
    QTest::addColumn<BoxMaker>("make");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("moved");
    const QString title = QStringLiteral("提示");
    const QString text = QStringLiteral("拖动我");
    const auto ok = QDialogButtonBox::Ok;
    const auto none = QDialogButtonBox::NoButton;
    // The makers capture by value because they are called after this function has returned.
    // Storing makers and not boxes means that a box is created only when its row runs.
    const BoxMaker message = [=] { return new MyMessageBox(nullptr, title, text, {}, {}, ok, none); };
    const BoxMaker titled = [=] { return new MyTitleMessageBox(nullptr, title, text, {}, {}, ok, none); };
    const BoxMaker video = [=] { return new MyVideoMessageBox(nullptr, title, text, {}, {}, ok, none); };
    const BoxMaker question = [=] { return new MyQuestionBox(nullptr, title, text); };
    QTest::newRow("MyMessageBox") << message << Qt::LeftButton << QPoint(40, 25);
    QTest::newRow("MyTitleMessageBox") << titled << Qt::LeftButton << QPoint(40, 25);
    QTest::newRow("MyVideoMessageBox") << video << Qt::LeftButton << QPoint(40, 25);
    QTest::newRow("MyQuestionBox") << question << Qt::LeftButton << QPoint(40, 25);
    QTest::newRow("right button does not drag") << message << Qt::RightButton << QPoint(0, 0);
}

void TestFrameless::messageBoxesDrag()
{
    QFETCH(BoxMaker, make);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, moved);
    // The box has no parent that would delete it, so the pointer does, also when a failed check
    // leaves the function early.
    std::unique_ptr<QDialog> box(make());
    box->move(400, 300);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    drag(box.get(), button, QPoint(150, 12), QPoint(40, 25));
    QCOMPARE(box->pos(), QPoint(400, 300) + moved);
}

void TestFrameless::roundedWidgetCoversAndClips()
{
    QPixmap picture(200, 100);
    picture.fill(Qt::blue);
    {
        // The inner block ends the painter before the pixmap is read or copied.
        QPainter painter(&picture);
        painter.fillRect(50, 0, 100, 100, Qt::red); // the centred square
    }
    RoundedWidget card;
    // Keeps the background clear, so that the alpha checks below see only what the card paints
    // itself.
    card.setAttribute(Qt::WA_TranslucentBackground);
    card.resize(100, 100);
    const QImage empty = card.grab().toImage();
    QCOMPARE(empty.pixelColor(50, 50).alpha(), 0); // nothing without a picture

    card.setPixmap(picture, QSize(50, 50));
    QCOMPARE(card.currentPixmap().size(), QSize(50, 50));
    // The height of 100 shrinks to 50 and the sides are cut off, leaving the red square. Squeezing
    // the whole 200 pixels of width into 50 would leave blue at both x = 0 and x = 49.
    QCOMPARE(card.currentPixmap().toImage().pixelColor(49, 25), QColor(Qt::red));
    QCOMPARE(card.currentPixmap().toImage().pixelColor(0, 25), QColor(Qt::red));

    const QImage drawn = card.grab().toImage();
    QCOMPARE(drawn.pixelColor(50, 50), QColor(Qt::red));
    // A 50 x 50 picture centred in the 100 x 100 card covers pixels 25 to 74, so row 24 is the
    // first one above it.
    QCOMPARE(drawn.pixelColor(50, 24), QColor(Qt::white)); // rim above the picture
    QCOMPARE(drawn.pixelColor(24, 24).alpha(), 0); // rounded corner cut away
    QCOMPARE(drawn.pixelColor(10, 50).alpha(), 0); // outside the rim

    card.setRotation(-10);
    card.repaint();
    // Checks only that turning changes the picture, not by how much or which way.
    QVERIFY(card.grab().toImage() != drawn);
}

void TestFrameless::demo()
{
    if (UiDemo::folder().isEmpty())
        QSKIP("demo mode is off (set CV_UI_DEMO=<folder>)");
    QWidget backdrop(nullptr, Qt::FramelessWindowHint);
    backdrop.setStyleSheet(QStringLiteral("background-color: #2D3142;"));
    QVERIFY(showAt(backdrop, QRect(0, 0, 400, 300)));
    // Only a picture to look at: taken over whatever covers the backdrop.
    if (!backdropOnScreen(backdrop, QRect(40, 40, 320, 220), QColor(0x2D, 0x31, 0x42)))
        qWarning("the backdrop is covered on the screen");
    // Created after the wait for the backdrop, because the shadow takes its colours from the
    // screen.
    DragShadow shadow;
    shadow.setGeometry(40, 40, 320, 220);
    QVERIFY(UiDemo::save(&shadow, QStringLiteral("DragShadow")));

    QPixmap picture(120, 120);
    picture.fill(QColor(0x33, 0x55, 0xFF));
    RoundedWidget card;
    card.setStyleSheet(QStringLiteral("background: #DDDDDD;"));
    card.resize(90, 90);
    card.setPixmap(picture, QSize(50, 50));
    card.setRotation(-10);
    QVERIFY(UiDemo::save(&card, QStringLiteral("RoundedWidget")));
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// here, after the declaration.
CV_TEST_MAIN(TestFrameless)
#include "tst_frameless.moc"
