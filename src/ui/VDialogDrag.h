#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

// Dragging of a frameless dialog by any point of it, while the left button
// alone is held.
class VDialogDrag
{
public:
    void press(QWidget* dialog, const QMouseEvent* event);
    void move(QWidget* dialog, const QMouseEvent* event) const;
    // The same while the left button is among those held.
    void moveWithLeftHeld(QWidget* dialog, const QMouseEvent* event) const;
    void release();
    bool isPressed() const { return pressed; }

private:
    bool pressed = false;
    QPoint dragOffset; // global pointer position minus the outer top-left at the press
};
