/*
 * press stores the pointer's offset from the frame's corner, the move methods subtract it from the
 * new pointer position, and release ends the drag.
 */
#include "VDialogDrag.h"

#include <QMouseEvent>
#include <QWidget>

void VDialogDrag::press(QWidget* dialog, const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed = true;
    // Pointer 500, 300 on a frame at 450, 280 gives 50, 20.
    dragOffset = event->globalPos() - dialog->frameGeometry().topLeft();
}

void VDialogDrag::move(QWidget* dialog, const QMouseEvent* event) const
{
    // With LeftAlone, a second button held down pauses the drag.
    const bool left
        = hold == Hold::LeftAlone ? event->buttons() == Qt::LeftButton : event->buttons().testFlag(Qt::LeftButton);
    if (pressed && left)
        dialog->move(event->globalPos() - dragOffset);
}

void VDialogDrag::moveWithLeftHeld(QWidget* dialog, const QMouseEvent* event) const
{
    if (pressed && (event->buttons() & Qt::LeftButton))
        dialog->move(event->globalPos() - dragOffset);
}

void VDialogDrag::release()
{
    pressed = false;
}
