#pragma once

class QWidget;

// Moves a top-level window over the middle of the window the user works in
// (the active one, else the one active last that still shows), or of the
// screen when none shows. The window itself being active
// leaves it where it is.
void centreOverActiveWindow(QWidget* window);

// For a window shown while no other window of the program shows (a push
// during the login): the next window that shows would cover it, so once
// that one shows the window is raised over it and activated.
void raiseOverTheNextWindow(QWidget* window);
