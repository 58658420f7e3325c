#include "vCupidGiftTipsWidget.h"

vCupidGiftTipsWidget::vCupidGiftTipsWidget(QWidget* parent) : QWidget(parent) {}
