#pragma once

#include <QRect>

class QLabel;
class QWidget;

// Placement helpers of the room's brothers-group widgets.
namespace vBroRoomLayout {

// A child label by object name at an absolute geometry.
QLabel* placedLabel(QWidget* parent, const char* name, const QRect& geometry);
// Centres widget in its parent widget, never above or left of it; no parent: stays.
void centreInParent(QWidget* widget);

} // namespace vBroRoomLayout
