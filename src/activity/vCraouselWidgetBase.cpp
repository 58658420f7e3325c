/*
 * Hides itself when cleared; derived pages may override that.
 */
#include "vCraouselWidgetBase.h"

vCraouselWidgetBase::vCraouselWidgetBase(QWidget* parent)
    : QWidget(parent)
{
}

void vCraouselWidgetBase::clearPage()
{
    hide();
}
