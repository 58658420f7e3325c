/*
 * A bare QWidget that only hands its parent to the base.
 */
#include "vSnowProgress.h"

vSnowProgress::vSnowProgress(QWidget* parent) : QWidget(parent) {}
