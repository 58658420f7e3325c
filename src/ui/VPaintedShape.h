#pragma once

#include <QList>

class QWidget;

// Shapes a window with a translucent background to the pixels it paints:
// clicks on what it leaves out reach what lies under it. Called again after
// its content changed. The parts given take clicks over their whole
// rectangle, shown or not: where a late picture or an animation paints.
void vShapeToPainted(QWidget* window, const QList<QWidget*>& wholeParts = {});

// Shapes the window to its painted pixels each time it is shown.
void vShapeToPaintedOnShow(QWidget* window);
