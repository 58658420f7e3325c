/*
 * Gives code-drawn effects their default of filling the parent.
 */
#include "vCustomAnimationBase.h"

vCustomAnimationBase::vCustomAnimationBase(QWidget* parent)
    : QWidget(parent)
{
}

bool vCustomAnimationBase::fillsParent() const
{
    return true;
}
