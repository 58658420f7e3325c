/*
 * Watches the served window's mouse and hover events and turns a border drag into a resize. A left
 * press records the frame and its region, moves reshape only the outline, and the release gives
 * the outline's final geometry to the window. Each move is computed from the geometry at the
 * press, so minimum-size corrections do not build up. Between drags the same region test picks the
 * cursor.
 */
#include "FrameLess.h"

#include "DragShadow.h"

#include <QHoverEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

bool within(int value, int low, int high)
{
    return low <= value && value <= high;
}

void moveLeft(QRect& r, int x, int minW)
{
    // QRect's right() is left + width - 1. With right at 199 and a minimum of 100, a pointer at
    // 150 would leave a width of 50, so left goes back to 100 and the right edge stays put.
    r.setLeft(x);
    if (r.width() < minW)
        r.setLeft(r.right() - minW + 1);
}

void moveRight(QRect& r, int x, int minW)
{
    r.setRight(x);
    if (r.width() < minW)
        r.setRight(r.left() + minW - 1);
}

void moveTop(QRect& r, int y, int minH)
{
    r.setTop(y);
    if (r.height() < minH)
        r.setTop(r.bottom() - minH + 1);
}

void moveBottom(QRect& r, int y, int minH)
{
    r.setBottom(y);
    if (r.height() < minH)
        r.setBottom(r.top() + minH - 1);
}

Qt::CursorShape cursorFor(int region)
{
    switch (region) {
    case FrameLess::Top:
    case FrameLess::Bottom:
        return Qt::SizeVerCursor;
    case FrameLess::Left:
    case FrameLess::Right:
        return Qt::SizeHorCursor;
    case FrameLess::TopLeft:
    case FrameLess::BottomRight:
        return Qt::SizeFDiagCursor;
    // TopRight and BottomLeft; updateCursor returns before this call when the region is None.
    default:
        return Qt::SizeBDiagCursor;
    }
}

} // namespace

FrameLess::FrameLess(QWidget* served)
    : window(served)
    , shadow(std::make_unique<DragShadow>())
{
    if (!served)
        return;
    // Hover events report the pointer even with no button held and mouse tracking off.
    served->setAttribute(Qt::WA_Hover);
    served->installEventFilter(this);
}

FrameLess::~FrameLess() = default;

int FrameLess::regionOf(const QPoint& p, const QRect& f, int b)
{
    const int px = p.x(), py = p.y();
    const int x = f.x(), y = f.y(), w = f.width(), h = f.height();
    const bool midY = within(py, y + b, y + h - b);
    const bool midX = within(px, x + b, x + w - b);
    const bool nearLeft = within(px, x, x + b);
    const bool nearRight = within(px, x + w - b, x + w);
    const bool nearTop = within(py, y, y + b);
    const bool nearBottom = within(py, y + h - b, y + h);
    // Edges are tested before corners because they share boundary points: with a 200 by 100 frame
    // at (0, 0) and b = 5, the point (5, 5) matches both Left and TopLeft and gives Left. This
    // band also reaches b pixels outside the frame.
    if (within(px, x - b, x + b) && midY)
        return Left;
    if (nearRight && midY)
        return Right;
    if (midX && nearBottom)
        return Bottom;
    if (midX && nearTop)
        return Top;
    if (nearLeft && nearBottom)
        return BottomLeft;
    if (nearRight && nearBottom)
        return BottomRight;
    if (nearRight && nearTop)
        return TopRight;
    if (nearLeft && nearTop)
        return TopLeft;
    return None;
}

QRect FrameLess::resizedRect(const QRect& start, int region, const QPoint& g, const QSize& minimum)
{
    QRect r = start;
    const int minW = minimum.width();
    const int minH = minimum.height();
    switch (region) {
    case Left:
        moveLeft(r, g.x(), minW);
        break;
    case Right:
        moveRight(r, g.x(), minW);
        break;
    case Top:
        moveTop(r, g.y(), minH);
        break;
    case Bottom:
        moveBottom(r, g.y(), minH);
        break;
    // A corner is two independent edge moves, each held to its own minimum.
    case TopLeft:
        moveTop(r, g.y(), minH);
        moveLeft(r, g.x(), minW);
        break;
    case TopRight:
        moveRight(r, g.x(), minW);
        moveTop(r, g.y(), minH);
        break;
    case BottomLeft:
        moveBottom(r, g.y(), minH);
        moveLeft(r, g.x(), minW);
        break;
    case BottomRight:
        moveBottom(r, g.y(), minH);
        moveRight(r, g.x(), minW);
        break;
    default:
        break;
    }
    return r;
}

bool FrameLess::eventFilter(QObject* watched, QEvent* event)
{
    // window is a QPointer and turns null when the widget is destroyed.
    if (!window || watched != window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            onPress(mouse->globalPos());
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            onRelease();
        break;
    case QEvent::MouseMove:
        onMove(static_cast<QMouseEvent*>(event)->globalPos());
        break;
    case QEvent::Leave:
        // A drag can take the pointer out of the window, so the resize cursor must survive that.
        if (!leftPressed)
            window->unsetCursor();
        break;
    case QEvent::HoverMove:
        updateCursor(window->mapToGlobal(static_cast<QHoverEvent*>(event)->pos()));
        break;
    default:
        return false;
    }
    // The region of the last left press decides: a border press keeps the event from the window, a
    // press elsewhere lets it through.
    return pressRegion != None;
}

void FrameLess::onPress(const QPoint& global)
{
    shadow->setGeometry(window->frameGeometry());
    leftPressed = true;
    startGeometry = window->frameGeometry();
    pressRegion = regionOf(global, startGeometry, border);
}

void FrameLess::onRelease()
{
    leftPressed = false;
    // The outline is shown only by a border drag, so a plain click changes nothing.
    if (!shadow->isVisible())
        return;
    shadow->hide();
    window->setGeometry(shadow->geometry());
}

void FrameLess::onMove(const QPoint& global)
{
    if (!leftPressed) {
        updateCursor(global);
        return;
    }
    if (pressRegion == None || window->isMaximized())
        return;
    shadow->setGeometry(resizedRect(startGeometry, pressRegion, global, window->minimumSize()));
    // Repeated calls on a visible outline do nothing, so one drag keeps the screen image from its
    // first move.
    shadow->show();
}

void FrameLess::updateCursor(const QPoint& global)
{
    if (window->isFullScreen() || window->isMaximized()) {
        if (cursorSet)
            window->unsetCursor();
        return;
    }
    if (leftPressed)
        return;
    hoverRegion = regionOf(global, window->frameGeometry(), border);
    cursorSet = true;
    if (hoverRegion == None) {
        window->unsetCursor();
        cursorSet = false;
        return;
    }
    window->setCursor(cursorFor(hoverRegion));
}
