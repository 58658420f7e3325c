#pragma once

// takeShownBoxTexts: the message boxes on screen, sorted and closed.
#include "CvMessageBoxes.h"
