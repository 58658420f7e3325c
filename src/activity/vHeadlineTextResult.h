#pragma once

#include "vActivityResultPopup.h"

// The headline race's result for a viewer who did not win: a picture and an
// OK button; the room window shows it without the close timer.
class vHeadlineTextResult : public vActivityResultPopup
{
    Q_OBJECT
public:
    explicit vHeadlineTextResult(QWidget* parent = nullptr);
    ~vHeadlineTextResult() override;
};
