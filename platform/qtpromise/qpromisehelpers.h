#pragma once

#include "qpromise.h"
#include "qpromiseconnections.h"

#include <QtCore/qobject.h>
#include <QtCore/qvector.h>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace QtPromisePrivate {

template <typename T> struct AllResult
{
    using type = QVector<T>;
};
template <> struct AllResult<void>
{
    using type = void;
};

template <typename Signal> using SignalValue = std::decay_t<FirstArg<Signal>>;

template <typename Sender, typename Signal, typename V>
void connectResolve(const Sender* sender, Signal signal, const std::shared_ptr<PromiseData<V>>& d,
                    const std::shared_ptr<PromiseConnections>& links)
{
    if constexpr (std::is_void_v<V>) {
        links->add(QObject::connect(sender, signal, [d, links]() {
            const auto data = d;
            links->disconnectAll();
            data->resolve();
        }));
    } else {
        links->add(QObject::connect(sender, signal, [d, links](const V& value) {
            const auto data = d;
            links->disconnectAll();
            data->resolve(value);
        }));
    }
}

template <typename Sender, typename Signal, typename V>
void connectReject(const Sender* sender, Signal signal, const std::shared_ptr<PromiseData<V>>& d,
                   const std::shared_ptr<PromiseConnections>& links)
{
    using E = SignalValue<Signal>;
    if constexpr (std::is_void_v<E>) {
        links->add(QObject::connect(sender, signal, [d, links]() {
            const auto data = d;
            links->disconnectAll();
            data->reject(std::exception_ptr());
        }));
    } else {
        links->add(QObject::connect(sender, signal, [d, links](const E& error) {
            const auto data = d;
            links->disconnectAll();
            data->reject(toReason(error));
        }));
    }
}

template <typename V>
void connectDestroyed(const QObject* sender, const std::shared_ptr<PromiseData<V>>& d,
                      const std::shared_ptr<PromiseConnections>& links)
{
    links->add(QObject::connect(sender, &QObject::destroyed, [d, links]() {
        const auto data = d;
        links->disconnectAll();
        data->reject(contextLost());
    }));
}

} // namespace QtPromisePrivate

namespace QtPromise {

// A promise fulfilled with value; a promise is returned as it is.
template <typename T> auto resolve(T&& value)
{
    using V = std::decay_t<T>;
    if constexpr (QtPromisePrivate::IsPromise<V>::value)
        return V(std::forward<T>(value));
    else
        return QPromise<V>::resolve(std::forward<T>(value));
}

inline QPromise<void> resolve()
{
    return QPromise<void>::resolve();
}

// Fulfils with every value, in input order, once all fulfil; rejects with
// the first rejection. An empty sequence fulfils at once.
template <typename T, template <typename...> class Sequence, typename... Rest>
QPromise<typename QtPromisePrivate::AllResult<T>::type> all(const Sequence<QPromise<T>, Rest...>& promises)
{
    using namespace QtPromisePrivate;
    using Result = typename AllResult<T>::type;
    auto next = std::make_shared<PromiseData<Result>>();
    const int count = static_cast<int>(promises.size());
    if (count == 0) {
        if constexpr (std::is_void_v<T>)
            next->resolve();
        else
            next->resolve(Result());
        return PromiseAccess::make(next);
    }
    // Every handler runs in this thread, so the tally needs no lock.
    struct Tally
    {
        std::vector<std::optional<std::conditional_t<std::is_void_v<T>, bool, T>>> values;
        int remaining = 0;
    };
    auto tally = std::make_shared<Tally>();
    if constexpr (!std::is_void_v<T>)
        tally->values.resize(static_cast<std::size_t>(count));
    tally->remaining = count;
    std::size_t index = 0;
    for (const QPromise<T>& promise : promises) {
        PromiseAccess::data(promise)->addHandler([next, tally, index](PromiseDataBase& base) {
            if (base.isRejected()) {
                next->reject(base.error());
                return;
            }
            if constexpr (!std::is_void_v<T>)
                tally->values[index] = static_cast<PromiseData<T>&>(base).value();
            if (--tally->remaining > 0)
                return;
            if constexpr (std::is_void_v<T>) {
                next->resolve();
            } else {
                Result values;
                values.reserve(static_cast<int>(tally->values.size()));
                for (auto& value : tally->values)
                    values.append(std::move(*value));
                next->resolve(std::move(values));
            }
        });
        ++index;
    }
    return PromiseAccess::make(next);
}

// Calls f(args...) now; its value, returned promise or throw settles the result.
template <typename F, typename... Args> auto attempt(F&& f, Args&&... args)
{
    using namespace QtPromisePrivate;
    using R = UnwrapT<std::invoke_result_t<std::decay_t<F>&, Args...>>;
    auto next = std::make_shared<PromiseData<R>>();
    std::decay_t<F> call(std::forward<F>(f));
    invokeInto(next, call, std::forward<Args>(args)...);
    return PromiseAccess::make(next);
}

// Fulfils with the first argument of signal (or nothing), rejects with the
// first argument of errorSignal, and with QPromiseContextException when the
// sender is destroyed first.
template <typename Sender, typename Signal>
QPromise<QtPromisePrivate::SignalValue<Signal>> connect(const Sender* sender, Signal signal)
{
    using namespace QtPromisePrivate;
    using V = SignalValue<Signal>;
    auto d = std::make_shared<PromiseData<V>>();
    if (!sender) {
        d->reject(contextLost());
        return PromiseAccess::make(d);
    }
    auto links = std::make_shared<PromiseConnections>();
    connectResolve(sender, signal, d, links);
    connectDestroyed(sender, d, links);
    return PromiseAccess::make(d);
}

template <typename Sender, typename Signal, typename ErrorSignal>
QPromise<QtPromisePrivate::SignalValue<Signal>> connect(const Sender* sender, Signal signal, ErrorSignal errorSignal)
{
    using namespace QtPromisePrivate;
    using V = SignalValue<Signal>;
    auto d = std::make_shared<PromiseData<V>>();
    if (!sender) {
        d->reject(contextLost());
        return PromiseAccess::make(d);
    }
    auto links = std::make_shared<PromiseConnections>();
    connectResolve(sender, signal, d, links);
    connectReject(sender, errorSignal, d, links);
    connectDestroyed(sender, d, links);
    return PromiseAccess::make(d);
}

} // namespace QtPromise
