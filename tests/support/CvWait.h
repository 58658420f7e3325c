#pragma once

// Waiting for an event without pauses of its own: QTest::qWaitFor sleeps
// 10 ms after every pass of the event loop, so a chain of replies, page loads
// and queued calls pays that pause at each step. This wait sleeps only in the
// event loop itself, waking for every event and at least every 20 ms.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTimer>

// Runs the event loop until done() holds, at most waitMs; false when it did
// not by then.
template <typename Done> bool cvWaitFor(Done done, int waitMs)
{
    const QDeadlineTimer deadline(waitMs, Qt::PreciseTimer);
    // Predicates that change without an event (another thread's state) are
    // looked at again when the timer wakes the loop.
    QTimer wake;
    wake.start(20);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}
