#include "qpromisedata.h"

#include "qpromiseexceptions.h"
#include "qpromiselog.h"

#include <QEventLoop>

namespace QtPromisePrivate {

PromiseDataBase::~PromiseDataBase()
{
    if (m_status == Status::Rejected && !m_observed)
        reportUnhandled(m_error);
}

bool PromiseDataBase::isPending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_status == Status::Pending;
}

bool PromiseDataBase::isFulfilled() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_status == Status::Fulfilled;
}

bool PromiseDataBase::isRejected() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_status == Status::Rejected;
}

std::exception_ptr PromiseDataBase::error() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}

bool PromiseDataBase::reject(std::exception_ptr reason)
{
    if (!reason)
        reason = std::make_exception_ptr(QtPromise::QPromiseUndefinedException());
    std::vector<Entry> handlers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!pendingLocked())
            return false;
        m_error = std::move(reason);
        handlers = settleLocked(Status::Rejected);
    }
    dispatch(std::move(handlers));
    return true;
}

void PromiseDataBase::addHandler(Handler handler)
{
    ThreadTargetPtr target = currentThreadTarget();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_observed = true;
        if (pendingLocked()) {
            m_handlers.push_back(Entry { std::move(target), std::move(handler) });
            return;
        }
    }
    post(target, std::move(handler));
}

void PromiseDataBase::waitSettled()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_observed = true;
        if (!pendingLocked())
            return;
    }
    // The loop gives a plain thread an event dispatcher; the empty handler
    // wakes it when the promise settles from another thread.
    QEventLoop loop;
    addHandler([](PromiseDataBase&) {});
    while (isPending())
        loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

std::vector<PromiseDataBase::Entry> PromiseDataBase::settleLocked(Status status)
{
    m_status = status;
    return std::exchange(m_handlers, {});
}

void PromiseDataBase::dispatch(std::vector<Entry> entries)
{
    for (Entry& entry : entries)
        post(entry.target, std::move(entry.handler));
}

void PromiseDataBase::post(const ThreadTargetPtr& target, Handler handler)
{
    postTo(target, [self = shared_from_this(), handler = std::move(handler)]() { handler(*self); });
}

bool PromiseData<void>::resolve()
{
    std::vector<Entry> handlers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!pendingLocked())
            return false;
        handlers = settleLocked(Status::Fulfilled);
    }
    dispatch(std::move(handlers));
    return true;
}

void PromiseData<void>::settleFrom(const PromiseData<void>& other)
{
    if (other.isFulfilled())
        resolve();
    else
        reject(other.error());
}

} // namespace QtPromisePrivate
