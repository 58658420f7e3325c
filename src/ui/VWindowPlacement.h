#pragma once

class QWidget;

// Moves a top-level window over the middle of the window the user works in,
// or of the screen when none is active. The window itself being active
// leaves it where it is.
void centreOverActiveWindow(QWidget* window);
