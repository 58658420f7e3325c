#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

// Left-button dragging of a frameless window.
class VWindowDrag
{
public:
    void press(QWidget* window, QMouseEvent* event);
    void move(QWidget* window, QMouseEvent* event);
    void release() { m_dragging = false; }

private:
    int m_offsetX = 0;
    int m_offsetY = 0;
    bool m_dragging = false;
};
