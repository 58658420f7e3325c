#include "qpromisedispatcher.h"

#include "qpromiselog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <algorithm>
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

class JobEvent : public QEvent
{
public:
    explicit JobEvent(std::function<void()> job)
        : QEvent(jobEventType())
        , m_job(std::move(job))
    {
    }
    void run() const { runGuarded(m_job); }

private:
    std::function<void()> m_job;
};

} // namespace

// Receives the jobs posted to one thread; lives in that thread.
class ThreadDispatcher : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() != jobEventType())
            return QObject::event(event);
        static_cast<JobEvent*>(event)->run();
        return true;
    }
};

class ThreadTarget
{
public:
    std::mutex mutex;
    ThreadDispatcher* dispatcher = nullptr; // owned by the thread's holder
};

namespace {

// Per-thread owner of the dispatcher; detaches it from its target when the
// thread ends so that later posts are dropped instead of reaching a dead object.
struct ThreadTargetHolder
{
    std::unique_ptr<ThreadDispatcher> dispatcher;
    ThreadTargetPtr target;

    ~ThreadTargetHolder()
    {
        if (!target)
            return;
        {
            std::lock_guard<std::mutex> lock(target->mutex);
            target->dispatcher = nullptr;
        }
        dispatcher.reset();
    }
};

thread_local ThreadTargetHolder t_holder;

} // namespace

ThreadTargetPtr currentThreadTarget()
{
    if (!t_holder.target) {
        t_holder.dispatcher = std::make_unique<ThreadDispatcher>();
        auto target = std::make_shared<ThreadTarget>();
        target->dispatcher = t_holder.dispatcher.get();
        t_holder.target = std::move(target);
    }
    return t_holder.target;
}

void postTo(const ThreadTargetPtr& target, std::function<void()> job)
{
    if (!target)
        return;
    std::lock_guard<std::mutex> lock(target->mutex);
    if (target->dispatcher)
        QCoreApplication::postEvent(target->dispatcher, new JobEvent(std::move(job)));
}

void runLater(int msec, std::function<void()> job)
{
    const ThreadTargetPtr target = currentThreadTarget();
    QTimer::singleShot(std::max(0, msec), Qt::PreciseTimer, target->dispatcher,
                       [job = std::move(job)]() { runGuarded(job); });
}

} // namespace QtPromisePrivate
