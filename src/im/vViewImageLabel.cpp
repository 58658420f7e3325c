/*
 * Builds the still-picture view through ImageView's default constructor, without a parent.
 */
#include "vViewImageLabel.h"

vViewImageLabel::vViewImageLabel(QWidget* parent)
{
    Q_UNUSED(parent)
}
