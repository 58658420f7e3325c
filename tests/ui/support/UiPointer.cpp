/*
 * Tries the four screen corners in turn and moves the window to the first place that does not hold
 * the pointer; if all hold it, the last one tried stays.
 */
#include "UiPointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace UiPointer {

void moveAway(QWidget& window)
{
    constexpr int kMargin = 20;
    const QRect screen = QGuiApplication::primaryScreen()->geometry().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    QRect place(QPoint(), window.frameGeometry().size());
    // The lower corners first: the upper left one is where the screen-reading cases work.
    const QPoint corners[] = { screen.bottomRight(), screen.bottomLeft(), screen.topRight(), screen.topLeft() };
    for (const QPoint& corner : corners) {
        place.moveCenter(corner);
        // On a 1920 wide screen at 0, a 200 wide window centred on 1899 is pulled back to 1699.
        place.moveLeft(qBound(screen.left(), place.left(), screen.right() - place.width()));
        place.moveTop(qBound(screen.top(), place.top(), screen.bottom() - place.height()));
        if (!place.contains(QCursor::pos()))
            break;
    }
    window.move(place.topLeft());
}

} // namespace UiPointer
