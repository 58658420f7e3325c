#include "vBonusBox.h"

#include <QDebug>

vBonusBox::vBonusBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vBonusBox"));
}

vBonusBox::~vBonusBox() = default;

void vBonusBox::setAnimationType(bool animated)
{
    m_animated = animated;
}

void vBonusBox::resetBox()
{
    hide();
}
