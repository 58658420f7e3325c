#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QEvent;
class QWidget;

// Keeps a top-level pop-up where it stands over its owner window: when the
// owner moves, the shown pop-up moves by as much, kept inside its screen.
class VOwnerFollow : public QObject
{
    Q_OBJECT
public:
    // From now on, for the pop-up's life or until it follows another owner.
    static void follow(QWidget* popup, QWidget* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    VOwnerFollow(QWidget* popup, QWidget* owner);

    QWidget* m_popup = nullptr;
    QPointer<QWidget> m_owner;
    // Where the owner stood at its last move.
    QPoint m_ownerAt;
};
