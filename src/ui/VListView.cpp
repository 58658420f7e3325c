/*
 * Emits a signal before handing focus loss or a press to QListView, so directly connected slots
 * run first.
 */
#include "VListView.h"

VListView::VListView(QWidget* parent)
    : QListView(parent)
{
}

void VListView::focusOutEvent(QFocusEvent* event)
{
    emit sigHidePopup();
    QListView::focusOutEvent(event);
}

void VListView::mousePressEvent(QMouseEvent* event)
{
    emit sigMousePress();
    QListView::mousePressEvent(event);
}
