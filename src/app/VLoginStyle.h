#pragma once

#include <QString>

class QFrame;
class QWidget;

// Small helpers shared by the login windows.
namespace VLoginStyle {
// A child of kind W with an object name and geometry.
template <class W> W* place(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}
// Frameless, translucent, with a drop shadow on frame.
void makeShadowedWindow(QWidget* window, QWidget* frame);
// The 592 x 332 window with its white frame and the gradient left panel.
QFrame* buildLoginFrame(QWidget* window, const char* formName);
// A 14 x 14 icon label.
void placeIcon(QWidget* frame, const char* name, int x, int y, const QString& image);
// The minimise and close buttons of both login windows.
void placeWindowButtons(QWidget* frame);
} // namespace VLoginStyle
