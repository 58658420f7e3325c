#pragma once

#include <QPoint>
#include <QRegion>
#include <QWidget>

// Whether a window takes the clicks at a point of its own: a window without
// a shape takes those of its whole rectangle.
inline bool cvTakesClicksAt(const QWidget* window, const QPoint& point)
{
    const QRegion shape = window->mask();
    return shape.isEmpty() || shape.contains(point);
}
