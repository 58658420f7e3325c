#pragma once

#include <functional>
#include <memory>

namespace QtPromisePrivate {

// The event loop of one thread, as a place to post jobs to. It stays valid
// after its thread ends; jobs posted then are dropped.
class ThreadTarget;
using ThreadTargetPtr = std::shared_ptr<ThreadTarget>;

// The calling thread's target, created on first use.
ThreadTargetPtr currentThreadTarget();

// Queues job to run in target's thread the next time its events are processed.
// Safe from any thread. Nothing thrown by a job escapes into the event loop:
// it is logged instead.
void postTo(const ThreadTargetPtr& target, std::function<void()> job);

// Runs job in the calling thread once msec have passed (needs its event loop).
void runLater(int msec, std::function<void()> job);

} // namespace QtPromisePrivate
