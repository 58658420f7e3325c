/*
 * Announces the popup before it opens or closes, then lets the base class act.
 */
#include "vGiftComboBox.h"

#include <QFrame>

vGiftComboBox::vGiftComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

void vGiftComboBox::showPopup()
{
    emit sigPopup();
    QComboBox::showPopup();
    // Searched after the base call, which creates the list's container on first use; the container
    // is recognised by its empty object name.
    const QList<QFrame*> frames = findChildren<QFrame*>();
    for (QFrame* frame : frames) {
        if (frame->objectName().isEmpty()) {
            frame->move(frame->x(), frame->y() + 4);
            break;
        }
    }
}

void vGiftComboBox::hidePopup()
{
    emit sigHidePopup();
    QComboBox::hidePopup();
}
