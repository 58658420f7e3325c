/*
 * Places a window over the one in use, or raises it once another window has shown. Centring
 * happens at once, inside the call. Raising waits: a watch object filters the application's events
 * until the first matching Show, then queues the raise and deletes itself.
 */
#include "VWindowPlacement.h"

#include "VDefaultPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

// Watches the application for the first other main window that shows, then
// raises its window over it and goes.
class VNextWindowWatch : public QObject
{
public:
    // The watched-for window is the parent, so the watch dies with it and m_window cannot dangle.
    explicit VNextWindowWatch(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && isOtherMainWindow(watched)) {
            // Removed at once, since deleteLater() takes effect later and a second Show before
            // then would queue another raise.
            qApp->removeEventFilter(this);
            // After the other window is on the screen.
            QTimer::singleShot(0, m_window, [window = m_window] {
                if (!window->isVisible())
                    return;
                window->raise();
                window->activateWindow();
            });
            deleteLater();
        }
        return false;
    }

private:
    bool isOtherMainWindow(QObject* watched) const
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget == m_window || !widget->isWindow())
            return false;
        const Qt::WindowType type = widget->windowType();
        return type == Qt::Window || type == Qt::Dialog;
    }

    QWidget* m_window;
};

} // namespace

void raiseOverTheNextWindow(QWidget* window)
{
    if (window)
        new VNextWindowWatch(window);
}

void centreOverActiveWindow(QWidget* window)
{
    if (!window)
        return;
    if (QApplication::activeWindow() == window)
        return;
    const QWidget* active = VDefaultPlacement::workingWindow(window);
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    const QRect area = active ? active->frameGeometry() : (screen ? screen->availableGeometry() : QRect());
    // A 400x200 window over an 800x600 frame at 100, 100 goes to 499 - 199 = 300 and 399 - 99 =
    // 300.
    if (area.isValid())
        window->move(area.center() - window->rect().center());
}
