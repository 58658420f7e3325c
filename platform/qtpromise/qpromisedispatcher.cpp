#include "qpromisedispatcher.h"

#include "qpromiselog.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <mutex>

namespace QtPromisePrivate {

namespace {

QEvent::Type jobEventType()
{
    static const int type = QEvent::registerEventType();
    return static_cast<QEvent::Type>(type);
}

void runGuarded(const std::function<void()>& job) noexcept
{
    try {
        job();
    } catch (...) {
        // Handlers settle their own failures; what is left is a fault: log it.
        reportEscaped(std::current_exception());
    }
}

} // namespace

// Receives the wake-ups posted to one thread; lives in that thread.
class ThreadDispatcher : public QObject
{
public:
    explicit ThreadDispatcher(ThreadTarget* target) : m_target(target) {}
    bool event(QEvent* event) override;

private:
    ThreadTarget* m_target;
};

// One thread's queue of jobs. They run in the order they were queued: at the
// thread's loop checkpoints (see hookLoop) or, when the loop must be woken
// (a post from another thread, or a thread whose loop is not hooked), on one
// posted wake-up event for all that wait.
class ThreadTarget
{
public:
    std::mutex mutex;
    ThreadDispatcher* dispatcher = nullptr; // owned by the thread's holder
    std::deque<std::function<void()>> jobs;
    bool wakePosted = false;

    // Runs the jobs queued when it starts; those they queue wait for the next
    // round, so a job that queues itself cannot starve the loop. False when
    // there was nothing to run.
    bool runQueued()
    {
        std::size_t count = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            count = jobs.size();
        }
        bool ran = false;
        for (; count > 0; --count) {
            std::function<void()> job;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (jobs.empty())
                    break; // a nested loop ran them
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            runGuarded(job);
            ran = true;
        }
        return ran;
    }
};

bool ThreadDispatcher::event(QEvent* event)
{
    if (event->type() != jobEventType())
        return QObject::event(event);
    {
        std::lock_guard<std::mutex> lock(m_target->mutex);
        m_target->wakePosted = false;
    }
    m_target->runQueued();
    return true;
}

namespace {

// Per-thread owner of the dispatcher; detaches it from its target when the
// thread ends so that later posts are dropped instead of reaching a dead object.
struct ThreadTargetHolder
{
    std::unique_ptr<ThreadDispatcher> dispatcher;
    ThreadTargetPtr target;
    // The thread's event dispatcher whose checkpoints run the queue.
    QPointer<QAbstractEventDispatcher> hooked;

    ~ThreadTargetHolder()
    {
        if (!target)
            return;
        std::deque<std::function<void()>> dropped;
        {
            std::lock_guard<std::mutex> lock(target->mutex);
            target->dispatcher = nullptr;
            dropped.swap(target->jobs);
        }
        dispatcher.reset();
    }
};

thread_local ThreadTargetHolder t_holder;

// Runs the thread's queue where its loop passes a checkpoint, so that a job
// queued by this thread for itself needs neither a posted event nor a
// wake-up: the loop is at its own level there, never inside the code that
// queued the job. The glib loop signals awake when a round is over (or a
// round that cannot block starts); nothing blocks after it within that call.
// Every other checkpoint may be followed by a wait: if jobs ran there, the
// loop is woken so that it returns as it would have for the event.
bool hookLoop(ThreadTargetHolder& holder)
{
    QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
    if (!loop)
        return false;
    if (holder.hooked == loop)
        return true;
    holder.hooked = loop;
    ThreadTarget* target = holder.target.get();
    const bool endsRound = loop->inherits("QEventDispatcherGlib");
    const auto runAt = [target, loop](bool wakeAfter) {
        if (target->runQueued() && wakeAfter)
            loop->wakeUp();
    };
    QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, holder.dispatcher.get(),
                     [runAt]() { runAt(true); }, Qt::DirectConnection);
    QObject::connect(loop, &QAbstractEventDispatcher::awake, holder.dispatcher.get(),
                     [runAt, endsRound]() { runAt(!endsRound); }, Qt::DirectConnection);
    return true;
}

} // namespace

ThreadTargetPtr currentThreadTarget()
{
    if (!t_holder.target) {
        auto target = std::make_shared<ThreadTarget>();
        t_holder.dispatcher = std::make_unique<ThreadDispatcher>(target.get());
        target->dispatcher = t_holder.dispatcher.get();
        t_holder.target = std::move(target);
    }
    return t_holder.target;
}

void postTo(const ThreadTargetPtr& target, std::function<void()> job)
{
    if (!target)
        return;
    // From the target's own thread with its loop hooked, a checkpoint runs it.
    const bool ownThread = t_holder.target == target;
    const bool quiet = ownThread && hookLoop(t_holder);
    std::lock_guard<std::mutex> lock(target->mutex);
    if (!target->dispatcher)
        return;
    target->jobs.push_back(std::move(job));
    if (quiet || target->wakePosted)
        return;
    target->wakePosted = true;
    QCoreApplication::postEvent(target->dispatcher, new QEvent(jobEventType()));
}

void runLater(int msec, std::function<void()> job)
{
    const ThreadTargetPtr target = currentThreadTarget();
    QTimer::singleShot(std::max(0, msec), Qt::PreciseTimer, target->dispatcher,
                       [job = std::move(job)]() { runGuarded(job); });
}

} // namespace QtPromisePrivate
