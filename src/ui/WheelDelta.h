#pragma once

#include <QWheelEvent>

#include <cstdlib>

// The wheel's one delta: that of its stronger axis (a sideways wheel turns x).
inline int wheelDelta(const QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    return std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
}
