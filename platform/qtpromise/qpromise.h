/*
 * Implements promise handles whose copies point to one shared PromiseData. The constructor runs an
 * executor that settles this state, and then(), fail(), finally(), tap() and their relatives
 * attach a handler to it and return a new promise settled by that handler. Most of them wrap the
 * user's function in a step and pass it to chain(), or to guardedChain() when a context object
 * limits its life. QPromiseBase holds what is common, while QPromise<T> and QPromise<void> add
 * construction and resolve().
 */
#pragma once

#include "qpromiseconnections.h"
#include "qpromiseexceptions.h"
#include "qpromisehandlers.h"
#include "qpromiseresolver.h"

#include <QtCore/qobject.h>

#include <chrono>
#include <memory>
#include <type_traits>
#include <utility>

namespace QtPromisePrivate {

// Keeps the constructor template of QPromise from taking arguments that are not executors.
// Otherwise copying a non-const promise would pick that template, a closer match than the copy
// constructor. The test uses Fn& because runExecutor() calls the executor as an lvalue.
template <typename T, typename F, typename Fn = std::decay_t<F>>
struct IsExecutor
    : std::bool_constant<std::is_invocable_v<Fn&, const QtPromise::QPromiseResolve<T>&,
                                             const QtPromise::QPromiseReject<
                                                 T>&> || std::is_invocable_v<Fn&, const QtPromise::QPromiseResolve<T>&>>
{
};

// Whether a first argument is the context object of a guarded continuation.
template <typename C> constexpr bool isContext()
{
    using D = std::decay_t<C>;
    // Function pointers are pointers too, but not to a QObject, so they remain handlers. A literal
    // nullptr counts as a context and thus reaches the guarded overloads, which reject for it.
    if constexpr (std::is_pointer_v<D>)
        return std::is_base_of_v<QObject, std::remove_cv_t<std::remove_pointer_t<D>>>;
    else
        return std::is_same_v<D, std::nullptr_t>;
}

inline std::exception_ptr contextLost()
{
    return std::make_exception_ptr(QtPromise::QPromiseContextException());
}

} // namespace QtPromisePrivate

namespace QtPromise {

// What every QPromise<T> offers. A promise is a handle: copies share one
// state. Handlers always run later, through the event loop of the thread
// that attached them.
template <typename T> class QPromiseBase
{
    using Data = QtPromisePrivate::PromiseData<T>;
    using DataPtr = std::shared_ptr<Data>;
    template <typename U> using NextPtr = std::shared_ptr<QtPromisePrivate::PromiseData<U>>;

public:
    using Type = T;

    // Declaring the copy operations suppresses the implicit moves, so std::move on a promise
    // copies the pointer and the source keeps a valid m_d.
    QPromiseBase(const QPromiseBase&) = default;
    QPromiseBase& operator=(const QPromiseBase&) = default;

    bool isPending() const { return m_d->isPending(); }
    bool isFulfilled() const { return m_d->isFulfilled(); }
    bool isRejected() const { return m_d->isRejected(); }

    // Compares identity, not outcome: two promises resolved separately with the same value are
    // unequal, while a copy equals its source.
    bool operator==(const QPromiseBase& other) const { return m_d == other.m_d; }
    bool operator!=(const QPromiseBase& other) const { return m_d != other.m_d; }

    // onFulfilled takes the value (or nothing); returning QPromise<U> gives QPromise<U>.
    template <typename F> QPromise<QtPromisePrivate::ThenResult<T, F>> then(F&& onFulfilled) const
    {
        using R = QtPromisePrivate::ThenResult<T, F>;
        return chain<R>(fulfilStep<R>(std::forward<F>(onFulfilled)));
    }

    // The condition is needed for a context of a derived class: then(widget, f) would otherwise
    // match this overload exactly, whereas the guarded one needs a conversion to const QObject*.
    template <typename F, typename H, typename = std::enable_if_t<!QtPromisePrivate::isContext<F>()>>
    QPromise<QtPromisePrivate::ThenResult<T, F>> then(F&& onFulfilled, H&& onRejected) const
    {
        using R = QtPromisePrivate::ThenResult<T, F>;
        // One of the two handlers is chosen by this promise's outcome, so what onFulfilled throws
        // does not reach onRejected of the same call. Chain a fail() behind it to catch that as
        // well.
        return chain<R>(settleStep<R>(std::forward<F>(onFulfilled), std::forward<H>(onRejected)));
    }

    // onRejected runs when its parameter type catches the reason (always when
    // it has none); otherwise the reason passes on unchanged.
    template <typename H> QPromise<T> fail(H&& onRejected) const
    {
        return chain<T>(failStep(std::forward<H>(onRejected)));
    }

    // Guarded forms: the handlers run only while context (a QObject of the
    // calling thread) lives. Once it is gone they are dropped and the returned
    // promise rejects with QPromiseContextException, at once if it goes before
    // this promise settles. Such a rejection is never logged as unhandled.
    template <typename F>
    QPromise<QtPromisePrivate::ThenResult<T, F>> then(const QObject* context, F&& onFulfilled) const
    {
        using R = QtPromisePrivate::ThenResult<T, F>;
        return guardedChain<R>(context, fulfilStep<R>(std::forward<F>(onFulfilled)));
    }

    template <typename F, typename H>
    QPromise<QtPromisePrivate::ThenResult<T, F>> then(const QObject* context, F&& onFulfilled, H&& onRejected) const
    {
        using R = QtPromisePrivate::ThenResult<T, F>;
        return guardedChain<R>(context, settleStep<R>(std::forward<F>(onFulfilled), std::forward<H>(onRejected)));
    }

    template <typename H> QPromise<T> fail(const QObject* context, H&& onRejected) const
    {
        return guardedChain<T>(context, failStep(std::forward<H>(onRejected)));
    }

    // Runs on either outcome and passes it on, unless the handler throws or
    // returns a promise that rejects.
    template <typename H> QPromise<T> finally(H&& handler) const
    {
        // The step is mutable so that a handler with a non-const call operator can run. The
        // handler's own value is not used: after a fulfilment with 5, a handler returning 7 still
        // leaves 5 in the new promise.
        return chain<T>([h = std::forward<H>(handler)](const DataPtr& next, const DataPtr& self) mutable {
            QtPromisePrivate::runSideEffect(h, passOn(next, self));
        });
    }

    template <typename H> QPromise<T> tap(H&& handler) const
    {
        return chain<T>([h = std::forward<H>(handler)](const DataPtr& next, const DataPtr& self) mutable {
            if (!self->isFulfilled()) {
                next->reject(self->error());
                return;
            }
            // Decided at compile time, so a handler without parameters works for a promise that
            // carries a value.
            if constexpr (QtPromisePrivate::takesValue<T, std::decay_t<H>>())
                QtPromisePrivate::runSideEffect(h, passOn(next, self), self->value());
            else
                QtPromisePrivate::runSideEffect(h, passOn(next, self));
        });
    }

    // Like fail() but the reason always passes on (or what the handler threw).
    template <typename H> QPromise<T> tapFail(H&& handler) const
    {
        return chain<T>([h = std::forward<H>(handler)](const DataPtr& next, const DataPtr& self) mutable {
            if (self->isFulfilled()) {
                next->settleFrom(*self);
                return;
            }
            const std::exception_ptr reason = self->error();
            // A null failure means that the handler succeeded, and the original reason is then
            // passed on. next and reason are captured by value because a handler may return a
            // promise that settles after this step has ended.
            auto done = [next, reason](const std::exception_ptr& failure) { next->reject(failure ? failure : reason); };
            // The two callables capture by reference, so they are valid only during this call. The
            // second one covers a handler whose parameter type does not fit the reason: it is
            // skipped and the reason passes on.
            QtPromisePrivate::matchReason<std::decay_t<H>>(
                reason, [&](auto&&... caught) { QtPromisePrivate::runSideEffect(h, done, caught...); },
                [&]() { next->reject(reason); });
        });
    }

    // Rejects with error unless settled within msec.
    template <typename E = QPromiseTimeoutException> QPromise<T> timeout(int msec, E error = E()) const
    {
        // Built by hand instead of with chain(), because two sources compete for next: this
        // promise and the timer. Nothing here stops the timer, so next has to keep its first
        // outcome. With timeout(200) and a fulfilment after 50 ms, the value arrives at 50 and the
        // rejection at 200 must have no effect. The original promise itself is not changed by a
        // timeout.
        auto next = std::make_shared<Data>();
        m_d->addHandler(
            [next](QtPromisePrivate::PromiseDataBase& base) { next->settleFrom(static_cast<Data&>(base)); });
        QtPromisePrivate::runLater(
            msec, [next, reason = QtPromisePrivate::toReason(std::move(error))]() { next->reject(reason); });
        return QtPromisePrivate::PromiseAccess::make(next);
    }

    // Coarser units convert implicitly, so a duration of 2 s arrives here as 2000 ms.
    template <typename E = QPromiseTimeoutException>
    QPromise<T> timeout(std::chrono::milliseconds msec, E error = E()) const
    {
        return timeout(static_cast<int>(msec.count()), std::move(error));
    }

    // Fulfils msec after this promise fulfils; a rejection passes at once.
    QPromise<T> delay(int msec) const
    {
        // The timer starts at the fulfilment, not at the call of delay(): fulfilled at 100 ms with
        // delay(50), the new promise follows at about 150 ms. Capturing self keeps the value alive
        // until then.
        return chain<T>([msec](const DataPtr& next, const DataPtr& self) {
            if (self->isFulfilled())
                QtPromisePrivate::runLater(msec, [next, self]() { next->settleFrom(*self); });
            else
                next->reject(self->error());
        });
    }

    QPromise<T> delay(std::chrono::milliseconds msec) const { return delay(static_cast<int>(msec.count())); }

    // Processes this thread's events until settled.
    QPromise<T> wait() const
    {
        // Other handlers and slots of this thread can run before this returns, so callers must not
        // rely on their state staying unchanged across the call. The result is a handle to the
        // same state, not a new promise.
        m_d->waitSettled();
        return QtPromisePrivate::PromiseAccess::make(m_d);
    }

    template <typename E> static QPromise<T> reject(E&& error)
    {
        auto d = std::make_shared<Data>();
        d->reject(QtPromisePrivate::toReason(std::forward<E>(error)));
        return QtPromisePrivate::PromiseAccess::make(d);
    }

protected:
    explicit QPromiseBase(DataPtr d)
        : m_d(std::move(d))
    {
    }

    // Resolver and rejecter are built on m_d, so the executor can copy them and settle the promise
    // long after the constructor has returned.
    template <typename F> void runExecutor(F& executor)
    {
        const QPromiseResolve<T> resolver(m_d);
        const QPromiseReject<T> rejecter(m_d);
        try {
            // The two-argument form is tried first, so a callable that accepts both forms gets the
            // rejecter too.
            if constexpr (std::is_invocable_v<F&, const QPromiseResolve<T>&, const QPromiseReject<T>&>)
                executor(resolver, rejecter);
            else
                executor(resolver);
        } catch (...) {
            rejecter(std::current_exception());
        }
    }

    // The shared state; resolvers and handles made from this promise point to the same object.
    DataPtr m_d;

private:
    friend struct QtPromisePrivate::PromiseAccess;

    // A new promise settled by step(next, self) once this one settles.
    template <typename R, typename Step> QPromise<R> chain(Step step) const
    {
        auto next = std::make_shared<QtPromisePrivate::PromiseData<R>>();
        // The handler takes its own state from base rather than capturing it. A captured pointer
        // would make the state own itself through its handler list, and a promise that never
        // settles would never be freed. The cast is valid because the handler is attached to m_d,
        // which is a Data.
        m_d->addHandler([next, step = std::move(step)](QtPromisePrivate::PromiseDataBase& base) mutable {
            step(next, std::static_pointer_cast<Data>(base.shared_from_this()));
        });
        return QtPromisePrivate::PromiseAccess::make(next);
    }

    // Like chain(), but step is skipped and next rejected once context is gone.
    template <typename R, typename Step> QPromise<R> guardedChain(const QObject* context, Step step) const
    {
        using namespace QtPromisePrivate;
        auto next = std::make_shared<PromiseData<R>>();
        // Without a context the handler is not attached at all, and the caller gets a promise that
        // is already rejected.
        if (!context) {
            next->reject(contextLost());
            return PromiseAccess::make(next);
        }
        // This callback rejects next as soon as the context goes, even if the promise before it
        // never settles.
        auto guard = std::make_shared<ContextGuard>(context, [next]() { next->reject(contextLost()); });
        m_d->addHandler([next, guard, step = std::move(step)](PromiseDataBase& base) mutable {
            // Tested again when the promise settles, since the context may have gone between
            // attaching and running.
            if (!guard->isAlive()) {
                next->reject(contextLost());
                return;
            }
            // Must come before step(): the handler may delete its own context, and the guard's
            // callback would reject the same next that the step is about to settle.
            guard->release();
            step(next, std::static_pointer_cast<Data>(base.shared_from_this()));
        });
        return PromiseAccess::make(next);
    }

    // R cannot be deduced from the arguments, so callers name it. The handler is copied or moved
    // into the closure and need not outlive the call that attached it.
    template <typename R, typename F> static auto fulfilStep(F&& onFulfilled)
    {
        return [f = std::forward<F>(onFulfilled)](const NextPtr<R>& next, const DataPtr& self) mutable {
            if (self->isFulfilled())
                QtPromisePrivate::invokeOnValue(next, f, *self);
            else
                next->reject(self->error());
        };
    }

    template <typename R, typename F, typename H> static auto settleStep(F&& onFulfilled, H&& onRejected)
    {
        return [f = std::forward<F>(onFulfilled), h = std::forward<H>(onRejected)](const NextPtr<R>& next,
                                                                                   const DataPtr& self) mutable {
            if (self->isFulfilled())
                QtPromisePrivate::invokeOnValue(next, f, *self);
            else
                QtPromisePrivate::invokeOnReason(next, h, self->error());
        };
    }

    // The new promise has the same T as this one, because a fulfilled value goes through untouched
    // and the handler has to supply a substitute of that type.
    template <typename H> static auto failStep(H&& onRejected)
    {
        return [h = std::forward<H>(onRejected)](const DataPtr& next, const DataPtr& self) mutable {
            if (self->isFulfilled())
                next->settleFrom(*self);
            else
                QtPromisePrivate::invokeOnReason(next, h, self->error());
        };
    }

    // Settles next like self, or rejects it with a handler's failure.
    static auto passOn(const DataPtr& next, const DataPtr& self)
    {
        // Owns both states, as it may be called only after a promise returned by the handler has
        // settled.
        return [next, self](const std::exception_ptr& failure) {
            if (failure)
                next->reject(failure);
            else
                next->settleFrom(*self);
        };
    }
};

// The version for promises that carry a value. It adds only what depends on that value; the
// chaining functions come from the base.
template <typename T> class QPromise : public QPromiseBase<T>
{
    using Data = QtPromisePrivate::PromiseData<T>;

public:
    // executor(resolve, reject) or executor(resolve) runs here, at once; what
    // it throws rejects the promise.
    template <typename F, typename = std::enable_if_t<QtPromisePrivate::IsExecutor<T, F>::value>>
    QPromise(F&& executor)
        : QPromiseBase<T>(std::make_shared<Data>())
    {
        // Needs this-> because the base class depends on T and its members are not found by plain
        // name lookup.
        this->runExecutor(executor);
    }

    static QPromise<T> resolve(const T& value) { return settled(value); }
    static QPromise<T> resolve(T&& value) { return settled(std::move(value)); }

private:
    friend struct QtPromisePrivate::PromiseAccess;
    explicit QPromise(std::shared_ptr<Data> d)
        : QPromiseBase<T>(std::move(d))
    {
    }

    // Serves both resolve() overloads: forwarding copies an lvalue and moves a temporary into the
    // new state, which is settled before a handle to it exists.
    template <typename U> static QPromise<T> settled(U&& value)
    {
        auto d = std::make_shared<Data>();
        d->resolve(std::forward<U>(value));
        return QPromise<T>(std::move(d));
    }
};

// A separate version is needed because resolve(const T&) cannot be declared for void; here
// resolve() takes no argument.
template <> class QPromise<void> : public QPromiseBase<void>
{
    using Data = QtPromisePrivate::PromiseData<void>;

public:
    template <typename F, typename = std::enable_if_t<QtPromisePrivate::IsExecutor<void, F>::value>>
    QPromise(F&& executor)
        : QPromiseBase<void>(std::make_shared<Data>())
    {
        this->runExecutor(executor);
    }

    static QPromise<void> resolve()
    {
        auto d = std::make_shared<Data>();
        d->resolve();
        return QPromise<void>(std::move(d));
    }

private:
    friend struct QtPromisePrivate::PromiseAccess;
    explicit QPromise(std::shared_ptr<Data> d)
        : QPromiseBase<void>(std::move(d))
    {
    }
};

} // namespace QtPromise
