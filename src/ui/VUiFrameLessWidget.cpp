/*
 * Turns mouse input on a frameless widget into moving, resizing or closing. A left press stores
 * the region under the pointer and the drag offset; later moves use that stored region until the
 * release, so a drag that starts on an edge stays a resize even when the pointer leaves the band.
 * While the left button is up, moves only choose the cursor. regionOf() works in global
 * coordinates for both the press and the cursor, so the two agree.
 */
#include "VUiFrameLessWidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

Qt::CursorShape cursorFor(VUiFrameLessWidget::Region region)
{
    switch (region) {
    case VUiFrameLessWidget::TopLeft:
    case VUiFrameLessWidget::BottomRight:
        return Qt::SizeFDiagCursor;
    case VUiFrameLessWidget::BottomLeft:
    case VUiFrameLessWidget::TopRight:
        return Qt::SizeBDiagCursor;
    case VUiFrameLessWidget::Left:
    case VUiFrameLessWidget::Right:
        return Qt::SizeHorCursor;
    case VUiFrameLessWidget::Top:
    case VUiFrameLessWidget::Bottom:
        return Qt::SizeVerCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

VUiFrameLessWidget::VUiFrameLessWidget(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    // Without tracking, move events arrive only while a button is held, and the cursor would not
    // change when the pointer merely passes over an edge.
    setMouseTracking(true);
}

VUiFrameLessWidget::Region VUiFrameLessWidget::regionOf(const QPoint& g, const QRect& r, int b)
{
    // QRect::right() is left + width - 1, and both ends of a band count. For a rectangle 200 wide
    // at 0 with b = 9, x 0 to 9 is the left band and x 190 to 199 the right one.
    const int x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
    const bool left = g.x() >= x0 && g.x() <= x0 + b;
    const bool right = g.x() >= x1 - b && g.x() <= x1;
    const bool top = g.y() >= y0 && g.y() <= y0 + b;
    const bool bottom = g.y() >= y1 - b && g.y() <= y1;
    // Corners are tested before edges, since a corner point also satisfies both edge tests.
    if (left && top)
        return TopLeft;
    if (right && bottom)
        return BottomRight;
    if (left && bottom)
        return BottomLeft;
    if (right && top)
        return TopRight;
    if (left)
        return Left;
    if (right)
        return Right;
    if (top)
        return Top;
    // Points outside the rectangle end here too, as all four flags are false for them.
    if (!bottom)
        return Interior;
    return Bottom;
}

void VUiFrameLessWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        close();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    leftPressed = true;
    pressRegion = regionOf(event->globalPos(), globalRect(), border);
    // The offset keeps the grabbed point under the pointer: with the frame at x 100 and a press at
    // 130 it is 30, so a move to 150 puts the frame at 120.
    dragOffset = event->globalPos() - frameGeometry().topLeft();
}

void VUiFrameLessWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!leftPressed) {
        setCursor(cursorFor(regionOf(event->globalPos(), globalRect(), border)));
        return;
    }
    if (pressRegion == Interior)
        move(event->globalPos() - dragOffset);
    else
        resizeTo(event->globalPos());
    event->accept();
}

void VUiFrameLessWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    leftPressed = false;
    if (pressRegion != Interior) {
        releaseMouse();
        setCursor(Qt::ArrowCursor);
    }
}

void VUiFrameLessWidget::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // Draws what a style sheet sets for the widget; a plain QWidget subclass does not paint that
    // by itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

QRect VUiFrameLessWidget::globalRect() const
{
    return QRect(mapToGlobal(QPoint(0, 0)), size());
}

// Right and bottom edges follow the pointer always; left and top edges only
// while more than the minimum is left to the opposite edge, except in the
// bottom-left and top-right corners.
void VUiFrameLessWidget::resizeTo(const QPoint& g)
{
    QRect r = geometry();
    const QRect outer = globalRect();
    // With the right edge at 499 and a minimum width of 200, a pointer at x 298 still fits (201 >
    // 200) but 299 does not, and the left edge then keeps its place.
    const bool leftFits = outer.right() - g.x() > minimumWidth();
    const bool topFits = outer.bottom() - g.y() > minimumHeight();
    // Zero for a top-level widget; for a child it converts the global pointer position to what
    // setGeometry() expects.
    const QPoint offset = r.topLeft() - outer.topLeft(); // global to parent coordinates
    const QPoint p = g + offset;
    switch (pressRegion) {
    case Left:
        if (leftFits)
            r.setLeft(p.x());
        break;
    case Right:
        r.setRight(p.x());
        break;
    case Top:
        if (topFits)
            r.setTop(p.y());
        break;
    case Bottom:
        r.setBottom(p.y());
        break;
    case TopLeft:
        if (leftFits)
            r.setLeft(p.x());
        if (topFits)
            r.setTop(p.y());
        break;
    case BottomRight:
        r.setBottomRight(p);
        break;
    case BottomLeft:
        r.setLeft(p.x());
        r.setBottom(p.y());
        break;
    case TopRight:
        r.setRight(p.x());
        r.setTop(p.y());
        break;
    default:
        break;
    }
    setGeometry(r);
}
