/*
 * Supplies the time behind the marks: the test clock when one is set, otherwise a timer that
 * starts at its first reading, so values count from then and not from a calendar date.
 */
#include "VWatchdogTime.h"

#include <QElapsedTimer>

namespace {

QElapsedTimer& monotonicClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock;
}

std::function<qint64()>& testClock()
{
    static std::function<qint64()> clock;
    return clock;
}

} // namespace

qint64 VWatchdogTime::now()
{
    const auto& clock = testClock();
    return clock ? clock() : monotonicClock().elapsed();
}

void VWatchdogTime::setTestClock(std::function<qint64()> clock)
{
    testClock() = std::move(clock);
}
