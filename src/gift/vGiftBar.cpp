#include "vGiftBar.h"

vGiftBar::vGiftBar(QWidget* parent) : QWidget(parent) {}

void vGiftBar::setBonusButtonState(int state)
{
    m_bonusButtonState = state;
}
