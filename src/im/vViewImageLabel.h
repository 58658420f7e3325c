#pragma once

#include "ImageView.h"

// The viewer's still picture: fitted to the widget, zoomed by the wheel in
// steps of 12/11 between a tenth and three times the fitted size, dragged
// with the left button while it is larger than the widget (ImageView).
class vViewImageLabel : public ImageView
{
    Q_OBJECT

public:
    // The parent is not used: the viewer's layout adopts the widget.
    explicit vViewImageLabel(QWidget* parent = nullptr);
};
