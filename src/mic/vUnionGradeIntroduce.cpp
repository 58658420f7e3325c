#include "vUnionGradeIntroduce.h"

vUnionGradeIntroduce::vUnionGradeIntroduce(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vUnionGradeIntroduce"));
    hide();
}
