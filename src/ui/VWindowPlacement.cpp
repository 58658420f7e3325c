#include "VWindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

void centreOverActiveWindow(QWidget* window)
{
    if (!window)
        return;
    const QWidget* active = QApplication::activeWindow();
    if (active == window)
        return;
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    const QRect area = active ? active->frameGeometry() : (screen ? screen->availableGeometry() : QRect());
    if (area.isValid())
        window->move(area.center() - window->rect().center());
}
