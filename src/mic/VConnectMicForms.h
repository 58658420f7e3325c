#pragma once

#include "VDialogDrag.h"

#include <QString>

class QLabel;
class QMouseEvent;
class QPushButton;
class QRect;
class QWidget;

// Pieces shared by the viewer's connect-mic windows: the blue title strip,
// the buttons and the dragging by the title strip.
namespace VConnectMicForms {
// The strip's gradient, #3355FF to #19B2FF.
QString titleGradient();
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
              const QString& style = QString());
// A button without focus, with the ordinary cursor.
QPushButton* plainButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                         const QString& style);
// The 24x24 close button of a title strip, with the tool tip "关闭".
QPushButton* closeButton(QWidget* parent, int x, int y);
// The same without a tool tip, with a red hover.
QPushButton* hoverCloseButton(QWidget* parent, int x, int y);
// The blue and the white push button of the windows' lower edge.
QString blueButtonStyle(int fontPx, int radiusPx = 2);
QString whiteButtonStyle();
} // namespace VConnectMicForms

// Dragging a frameless window by its title strip: a left press whose y
// lies above minY and at most maxY starts a drag.
class VConnectMicDrag
{
public:
    VConnectMicDrag(int minY, int maxY)
        : m_minY(minY)
        , m_maxY(maxY)
    {
    }
    void press(QWidget* window, const QMouseEvent* event);
    void move(QWidget* window, const QMouseEvent* event) const;
    void release() { m_drag.release(); }
    bool dragging() const { return m_drag.isPressed(); }

private:
    VDialogDrag m_drag;
    int m_minY;
    int m_maxY;
};
