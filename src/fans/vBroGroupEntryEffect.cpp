#include "vBroGroupEntryEffect.h"

vBroGroupEntryEffect::vBroGroupEntryEffect(QWidget* parent)
    : QWidget(parent)
{
    hide();
}
