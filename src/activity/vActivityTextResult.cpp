#include "vActivityTextResult.h"

#include <QPushButton>

#include <climits>

vActivityTextResult::vActivityTextResult(QWidget* parent)
    : vActivityResultPopup(parent, "activityTextResult", INT_MAX)
{
    setFixedSize(319, 199);
    setMainStyle(QStringLiteral("#widget_main{border-image: url(:/snowRain/snowRain/faild_bx.png);}"));
    QPushButton* ok = addOkButton(QRect(103, 123, 118, 44), QStringLiteral("border: none; background: transparent;"));
    ok->setFixedSize(118, 44);
    connect(ok, &QPushButton::clicked, this, &vActivityTextResult::closeResult);
}

vActivityTextResult::~vActivityTextResult() = default;
