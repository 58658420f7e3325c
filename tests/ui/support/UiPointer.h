#pragma once

class QWidget;

namespace UiPointer {

// Moves window into a corner of the screen away from the pointer. The
// pointer never moves in these tests, but windows of other test programs
// appear under it; a window of ours there would get real Enter and Leave
// events from them.
void moveAway(QWidget& window);

} // namespace UiPointer
