#pragma once

#include "qpromisedispatcher.h"

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace QtPromisePrivate {

// Settlement state shared by every handle of one promise. Settles once;
// handlers run once each, in the thread that added them, after settlement.
// A rejection that never got a handler (nor a wait) is logged when the last
// handle goes: the end of a chain reports it, the links before it do not.
class PromiseDataBase : public std::enable_shared_from_this<PromiseDataBase>
{
public:
    using Handler = std::function<void(PromiseDataBase&)>;

    PromiseDataBase() = default;
    ~PromiseDataBase();
    PromiseDataBase(const PromiseDataBase&) = delete;
    PromiseDataBase& operator=(const PromiseDataBase&) = delete;

    bool isPending() const;
    bool isFulfilled() const;
    bool isRejected() const;
    std::exception_ptr error() const;

    // A null reason becomes QPromiseUndefinedException. False if already settled.
    bool reject(std::exception_ptr reason);

    // Queues handler for the calling thread's event loop; it never runs
    // inside this call, even when the promise is already settled.
    void addHandler(Handler handler);

    // Processes the calling thread's events until the promise is settled;
    // the caller takes the outcome, so a rejection counts as handled.
    void waitSettled();

protected:
    enum class Status
    {
        Pending,
        Fulfilled,
        Rejected
    };
    struct Entry
    {
        ThreadTargetPtr target;
        Handler handler;
    };

    // Both need m_mutex held.
    bool pendingLocked() const { return m_status == Status::Pending; }
    std::vector<Entry> settleLocked(Status status);

    void dispatch(std::vector<Entry> entries);

    mutable std::mutex m_mutex;

private:
    void post(const ThreadTargetPtr& target, Handler handler);

    Status m_status = Status::Pending;
    std::exception_ptr m_error;
    std::vector<Entry> m_handlers;
    bool m_observed = false;
};

template <typename T> class PromiseData : public PromiseDataBase
{
public:
    template <typename U> bool resolve(U&& value)
    {
        std::vector<Entry> handlers;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!pendingLocked())
                return false;
            m_value.emplace(std::forward<U>(value));
            handlers = settleLocked(Status::Fulfilled);
        }
        dispatch(std::move(handlers));
        return true;
    }

    // Only once fulfilled.
    const T& value() const { return *m_value; }

    void settleFrom(const PromiseData<T>& other)
    {
        if (other.isFulfilled())
            resolve(other.value());
        else
            reject(other.error());
    }

private:
    std::optional<T> m_value;
};

template <> class PromiseData<void> : public PromiseDataBase
{
public:
    bool resolve();
    void settleFrom(const PromiseData<void>& other);
};

// Any value becomes a rejection reason; an exception_ptr is taken as is.
template <typename E> std::exception_ptr toReason(E&& error)
{
    using Reason = std::decay_t<E>;
    if constexpr (std::is_same_v<Reason, std::exception_ptr>)
        return error;
    else
        return std::make_exception_ptr(Reason(std::forward<E>(error)));
}

} // namespace QtPromisePrivate
