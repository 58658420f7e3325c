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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit VWindowStack(QObject* parent);
    void restack();
    static void raiseOwned(QWidget* owner);

    QVector<QPointer<QWidget>> m_pending;
    bool m_restacking = false;
};
