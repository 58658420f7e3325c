#include "vUnionLiveGrade.h"

vUnionLiveGrade::vUnionLiveGrade(QWidget* parent)
    : QWidget(parent)
{
    hide();
}
