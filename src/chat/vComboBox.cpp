#include "vComboBox.h"

vComboBox::vComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

void vComboBox::enterEvent(QEvent* event)
{
    emit sigMouseEnter();
    QComboBox::enterEvent(event);
}

void vComboBox::leaveEvent(QEvent* event)
{
    emit sigMouseLeave();
    QComboBox::leaveEvent(event);
}

void vComboBox::showPopup()
{
    emit sigPopup();
    QComboBox::showPopup();
}

void vComboBox::hidePopup()
{
    emit sigHidePopup();
    QComboBox::hidePopup();
}
