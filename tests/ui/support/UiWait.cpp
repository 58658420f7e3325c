/*
 * Spins the event loop on a precise single-shot timer; five extra seconds absorb a late firing.
 */
#include "UiWait.h"

#include <QSignalSpy>
#include <QTimer>

namespace UiWait {

bool past(int ms)
{
    QTimer marker;
    marker.setSingleShot(true);
    marker.setTimerType(Qt::PreciseTimer);
    QSignalSpy fired(&marker, &QTimer::timeout);
    marker.start(ms);
    return fired.wait(ms + 5000);
}

} // namespace UiWait
