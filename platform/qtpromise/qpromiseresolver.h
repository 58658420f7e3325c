#pragma once

#include "qpromisedata.h"

#include <memory>
#include <utility>

namespace QtPromise {

template <typename T> class QPromiseBase;

// Fulfils its promise; copyable and callable from any thread. Only the
// first settlement of a promise counts.
template <typename T> class QPromiseResolve
{
public:
    void operator()(const T& value) const { m_d->resolve(value); }
    void operator()(T&& value) const { m_d->resolve(std::move(value)); }

private:
    friend class QPromiseBase<T>;
    explicit QPromiseResolve(std::shared_ptr<QtPromisePrivate::PromiseData<T>> d)
        : m_d(std::move(d))
    {
    }

    std::shared_ptr<QtPromisePrivate::PromiseData<T>> m_d;
};

template <> class QPromiseResolve<void>
{
public:
    void operator()() const { m_d->resolve(); }

private:
    friend class QPromiseBase<void>;
    explicit QPromiseResolve(std::shared_ptr<QtPromisePrivate::PromiseData<void>> d)
        : m_d(std::move(d))
    {
    }

    std::shared_ptr<QtPromisePrivate::PromiseData<void>> m_d;
};

// Rejects its promise with any copyable value (or an exception_ptr); with
// no argument the reason is QPromiseUndefinedException.
template <typename T> class QPromiseReject
{
public:
    template <typename E> void operator()(E&& error) const
    {
        m_d->reject(QtPromisePrivate::toReason(std::forward<E>(error)));
    }
    void operator()() const { m_d->reject(std::exception_ptr()); }

private:
    friend class QPromiseBase<T>;
    explicit QPromiseReject(std::shared_ptr<QtPromisePrivate::PromiseData<T>> d)
        : m_d(std::move(d))
    {
    }

    std::shared_ptr<QtPromisePrivate::PromiseData<T>> m_d;
};

} // namespace QtPromise
