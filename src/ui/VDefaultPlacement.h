#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QPoint;
class QRect;
class QSize;

// Places the windows that nothing placed, as a desktop's window manager
// would where there is none: a top-level window that was never moved shows
// centred on its owner (its parent's window, or the window active when it
// opens, the window under it when that is a smaller part floating on it, or
// while none is active, the one active last that still shows) the first
// time, kept inside the owner's screen; without an owner centred on its own
// screen. Pop-ups and tool tips keep their own places.
class VDefaultPlacement : public QObject
{
    Q_OBJECT
public:
    // Watches the application's windows from now on (once).
    static void install();
    // The top left of a window of this size centred on the area.
    static QPoint centred(const QSize& size, const QRect& area);
    // rect moved the least so that it lies inside area; one larger than the
    // area keeps its top left inside.
    static QRect keptInside(const QRect& rect, const QRect& area);
    // The top left of rect kept inside the owner's frame and the owner's screen.
    static QPoint keptOver(const QRect& rect, const QWidget* owner);
    // The window the user works in: the active one, else the one active last
    // that still shows (other than except); null when none shows.
    static QWidget* workingWindow(const QWidget* except = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit VDefaultPlacement(QObject* parent);
    QWidget* ownerOf(QWidget* window) const;
    static QWidget* floatedOn(QWidget* active, const QWidget* window);
    void noteActivated(QWidget* window);

    // The windows activated last, the latest first.
    QList<QPointer<QWidget>> m_activated;
};
