#include "vGiftScroll.h"

vGiftScroll::vGiftScroll(QWidget* parent) : QWidget(parent) {}
