#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

class QWidget;

// Keeps the stacking a window manager would keep, also without one: when a
// window of ours is shown or raised, the shown windows it owns go over it
// (a window-modal one last, and theirs over them), and the application-modal
// dialog goes over every window it blocks.
class VWindowStack : public QObject
{
    Q_OBJECT
public:
    // Once per process, on the application; later calls do nothing.
    static void install();
    // The installed stack; null before install().
    static VWindowStack* instance();
    // Whether no shown window of ours that the window does not own was shown,
    // raised or restored after it (true while nothing is installed). A
    // minimised window counts until the window system takes it off the screen.
    static bool isOnTop(const QWidget* window);

signals:
    // A window of ours was hidden or taken off the screen: what lay under it
    // may be on top now.
    void sigWindowHidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit VWindowStack(QObject* parent);
    void restack();
    static void raiseOwned(QWidget* owner);

    void noteOnTop(QWidget* window);

    QVector<QPointer<QWidget>> m_pending;
    // Windows in the order they last went on top, the latest last.
    QVector<QPointer<QWidget>> m_order;
    bool m_restacking = false;
};
