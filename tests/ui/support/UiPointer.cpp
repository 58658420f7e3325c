#include "UiPointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace UiPointer {

void moveAway(QWidget& window)
{
    constexpr int kMargin = 20;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint pointer = QCursor::pos();
    const QSize size = window.frameGeometry().size();
    const int x = pointer.x() < screen.center().x() ? screen.right() - size.width() - kMargin : screen.left() + kMargin;
    const int y = pointer.y() < screen.center().y() ? screen.bottom() - size.height() - kMargin : screen.top() + kMargin;
    window.move(x, y);
}

} // namespace UiPointer
