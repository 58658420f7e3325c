/*
 * Counts down by comparing the clock with the start time on each tick, so late ticks do not add up
 * to an error.
 */
#include "vCountdownTime.h"

namespace {
constexpr int kCountdownTimeTickMs = 1000;
constexpr int kDayMs = 24 * 60 * 60 * 1000;
} // namespace

vCountdownTime::vCountdownTime(QObject* parent)
    : QObject(parent)
{
    timer.setInterval(kCountdownTimeTickMs);
    connect(&timer, &QTimer::timeout, this, &vCountdownTime::sltTimeout);
}

void vCountdownTime::start(int ms)
{
    duration = ms;
    startTime = QTime::currentTime();
    timer.start();
}

void vCountdownTime::stop()
{
    timer.stop();
}

bool vCountdownTime::isActive() const
{
    return timer.isActive();
}

void vCountdownTime::setTickInterval(int ms)
{
    timer.setInterval(ms);
}

void vCountdownTime::sltTimeout()
{
    int elapsed = startTime.msecsTo(QTime::currentTime());
    // Started at 23:59:50 and read at 00:00:10, msecsTo gives -86380000; adding a day makes it
    // 20000.
    if (elapsed < 0)
        elapsed += kDayMs; // the count went past midnight
    const int left = duration - elapsed;
    if (left < 0) {
        // Stopped before the signal, so a listener may call start again from its slot.
        timer.stop();
        emit sigFinished();
        return;
    }
    emit sigLeftTime(left);
}
