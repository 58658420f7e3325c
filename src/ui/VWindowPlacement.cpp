#include "VWindowPlacement.h"

#include "VDefaultPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

void centreOverActiveWindow(QWidget* window)
{
    if (!window)
        return;
    if (QApplication::activeWindow() == window)
        return;
    const QWidget* active = VDefaultPlacement::workingWindow(window);
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    const QRect area = active ? active->frameGeometry() : (screen ? screen->availableGeometry() : QRect());
    if (area.isValid())
        window->move(area.center() - window->rect().center());
}
