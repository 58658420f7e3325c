#include "vGiftBar.h"

vGiftBar::vGiftBar(QWidget* parent) : QWidget(parent) {}

void vGiftBar::setBonusButtonState(bool state)
{
    m_bonusButtonState = state;
}
