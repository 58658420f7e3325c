#include "vRedEnveLopeBox.h"

#include <QDebug>

vRedEnveLopeBox::vRedEnveLopeBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vRedEnveLopeBox"));
}

vRedEnveLopeBox::~vRedEnveLopeBox() = default;

void vRedEnveLopeBox::closeBox()
{
    hide();
}
