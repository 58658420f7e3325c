#pragma once

#include <QString>

class QWidget;

// The grade windows' 368 x 598 frame: the gradient title bar with
// "主播等级", dragged by presses in it, and the close button.
void buildUnionGradeFrame(QWidget* window, const QString& title);
