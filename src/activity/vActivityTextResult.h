#pragma once

#include "vActivityResultPopup.h"

// The red-envelope-rain result of a viewer who got nothing: the message is
// the picture; OK or the close timer hides it. The result manager starts
// the timer and shows it.
class vActivityTextResult : public vActivityResultPopup
{
    Q_OBJECT
public:
    explicit vActivityTextResult(QWidget* parent = nullptr);
    ~vActivityTextResult() override;
};
