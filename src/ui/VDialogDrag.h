#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

// Dragging of a frameless dialog by any point of it, while the left button
// is held: alone, or also among other buttons.
class VDialogDrag
{
public:
    enum class Hold
    {
        LeftAlone,
        LeftAmongOthers
    };

    explicit VDialogDrag(Hold mode = Hold::LeftAlone)
        : hold(mode)
    {
    }

    void press(QWidget* dialog, const QMouseEvent* event);
    void move(QWidget* dialog, const QMouseEvent* event) const;
    // The same while the left button is among those held.
    void moveWithLeftHeld(QWidget* dialog, const QMouseEvent* event) const;
    void release();
    bool isPressed() const { return pressed; }

private:
    Hold hold;
    bool pressed = false;
    QPoint dragOffset; // global pointer position minus the outer top-left at the press
};
