#include "vHeadlineProgress.h"

vHeadlineProgress::vHeadlineProgress(QWidget* parent) : QWidget(parent)
{
    setFixedSize(369, 46);
    move(0, 0);
    hide();
}
