#pragma once

#include <QtGlobal>

#include <functional>

// A monotonic start mark for watchdogs: unset until started, never wraps at
// midnight, unmoved by clock changes. Tests replace the clock for every mark.
class VWatchdogTime
{
public:
    bool isValid() const { return m_start >= 0; }
    void start() { m_start = now(); }
    void invalidate() { m_start = -1; }
    // Milliseconds since start(); -1 while unset.
    qint64 elapsed() const { return isValid() ? now() - m_start : -1; }
    // True when set and at least ms old.
    bool hasExpired(qint64 ms) const { return isValid() && elapsed() >= ms; }

    // Milliseconds of the monotonic clock the marks read.
    static qint64 now();
    // A clock of the test's own (milliseconds, never decreasing); an empty one
    // restores the monotonic clock.
    static void setTestClock(std::function<qint64()> clock);

private:
    qint64 m_start = -1;
};
