#pragma once

class QWidget;

// Shapes a window with a translucent background to the pixels it paints:
// clicks on what it leaves out reach what lies under it. Called again after
// its content changed.
void vShapeToPainted(QWidget* window);
