#pragma once

class QWidget;

// Moves a top-level window over the middle of the window the user works in
// (the active one, else the one active last that still shows), or of the
// screen when none shows. The window itself being active
// leaves it where it is.
void centreOverActiveWindow(QWidget* window);
