#pragma once

#include "qpromisedata.h"

#include <functional>
#include <type_traits>

namespace QtPromise {
template <typename T> class QPromiseBase;
template <typename T> class QPromise;
} // namespace QtPromise

namespace QtPromisePrivate {

template <typename T> struct IsPromise : std::false_type
{
};
template <typename T> struct IsPromise<QtPromise::QPromise<T>> : std::true_type
{
};

// The value type a handler's result settles with: QPromise<U> -> U.
template <typename T> struct Unwrap
{
    using type = T;
};
template <typename T> struct Unwrap<QtPromise::QPromise<T>>
{
    using type = T;
};
template <typename T> using UnwrapT = typename Unwrap<std::decay_t<T>>::type;

// The first parameter of a lambda, functor or function pointer (void if none).
template <typename... A> struct FirstOf
{
    using type = void;
};
template <typename A, typename... R> struct FirstOf<A, R...>
{
    using type = A;
};

template <typename F> struct Signature : Signature<decltype(&F::operator())>
{
};
template <typename R, typename... A> struct Signature<R (*)(A...)>
{
    using First = typename FirstOf<A...>::type;
};
template <typename R, typename... A> struct Signature<R (*)(A...) noexcept> : Signature<R (*)(A...)>
{
};
template <typename C, typename R, typename... A> struct Signature<R (C::*)(A...)> : Signature<R (*)(A...)>
{
};
template <typename C, typename R, typename... A> struct Signature<R (C::*)(A...) const> : Signature<R (*)(A...)>
{
};
template <typename C, typename R, typename... A> struct Signature<R (C::*)(A...) noexcept> : Signature<R (*)(A...)>
{
};
template <typename C, typename R, typename... A>
struct Signature<R (C::*)(A...) const noexcept> : Signature<R (*)(A...)>
{
};

template <typename F> using FirstArg = typename Signature<std::decay_t<F>>::First;

// How a rejection handler's parameter catches the reason.
template <typename A> using CatchType = std::conditional_t<std::is_lvalue_reference_v<A>, A, const std::decay_t<A>&>;

// Whether a fulfilment handler takes the value or nothing.
template <typename T, typename F> constexpr bool takesValue()
{
    if constexpr (std::is_void_v<T>)
        return false;
    else
        return std::is_invocable_v<F&, const T&>;
}

template <typename T, typename F, bool = takesValue<T, F>()> struct OnValueResult
{
    using type = std::invoke_result_t<F&>;
};
template <typename T, typename F> struct OnValueResult<T, F, true>
{
    using type = std::invoke_result_t<F&, const T&>;
};

// Value type of then(f) on a QPromise<T>.
template <typename T, typename F> using ThenResult = UnwrapT<typename OnValueResult<T, std::decay_t<F>>::type>;

struct PromiseAccess
{
    template <typename T> static std::shared_ptr<PromiseData<T>> data(const QtPromise::QPromiseBase<T>& promise)
    {
        return promise.m_d;
    }

    template <typename T> static QtPromise::QPromise<T> make(std::shared_ptr<PromiseData<T>> data)
    {
        return QtPromise::QPromise<T>(std::move(data));
    }
};

template <typename T> void adopt(const std::shared_ptr<PromiseData<T>>& next, const QtPromise::QPromise<T>& promise)
{
    PromiseAccess::data(promise)->addHandler(
        [next](PromiseDataBase& base) { next->settleFrom(static_cast<PromiseData<T>&>(base)); });
}

template <typename R> void resolveWithoutValue(const std::shared_ptr<PromiseData<R>>& next)
{
    if constexpr (std::is_void_v<R>) {
        next->resolve();
    } else {
        static_assert(std::is_default_constructible_v<R>,
                      "a handler that returns nothing needs a default-constructible value type");
        next->resolve(R());
    }
}

// Calls f(args...) and settles next with what it returns or throws.
template <typename R, typename F, typename... A>
void invokeInto(const std::shared_ptr<PromiseData<R>>& next, F& f, A&&... args)
{
    using Ret = std::decay_t<std::invoke_result_t<F&, A...>>;
    try {
        if constexpr (IsPromise<Ret>::value) {
            static_assert(std::is_same_v<typename Ret::Type, R>, "a handler returns a promise of another type");
            adopt(next, std::invoke(f, std::forward<A>(args)...));
        } else if constexpr (std::is_void_v<Ret> || std::is_void_v<R>) {
            std::invoke(f, std::forward<A>(args)...);
            resolveWithoutValue(next);
        } else {
            next->resolve(std::invoke(f, std::forward<A>(args)...));
        }
    } catch (...) {
        next->reject(std::current_exception());
    }
}

template <typename R, typename T, typename F>
void invokeOnValue(const std::shared_ptr<PromiseData<R>>& next, F& f, const PromiseData<T>& source)
{
    if constexpr (takesValue<T, F>())
        invokeInto(next, f, source.value());
    else
        invokeInto(next, f);
}

// Calls match(reason) when the handler type H catches reason (match() for a
// handler without parameter), else miss().
template <typename H, typename Match, typename Miss>
void matchReason(const std::exception_ptr& reason, Match&& match, Miss&& miss)
{
    using Arg = FirstArg<H>;
    if constexpr (std::is_void_v<Arg>) {
        try {
            std::rethrow_exception(reason);
        } catch (...) {
            match();
        }
    } else {
        try {
            std::rethrow_exception(reason);
        } catch (CatchType<Arg> caught) {
            match(caught);
            return;
        } catch (...) {
        }
        miss();
    }
}

template <typename R, typename H>
void invokeOnReason(const std::shared_ptr<PromiseData<R>>& next, H& handler, const std::exception_ptr& reason)
{
    matchReason<H>(
        reason, [&](auto&&... caught) { invokeInto(next, handler, caught...); }, [&]() { next->reject(reason); });
}

// Runs f(args...) for its side effect, then done(failure): null when it
// returned normally or its returned promise fulfilled, else what failed.
template <typename F, typename Done, typename... A> void runSideEffect(F& f, Done done, A&&... args)
{
    using Ret = std::decay_t<std::invoke_result_t<F&, A...>>;
    std::exception_ptr failure;
    try {
        if constexpr (IsPromise<Ret>::value) {
            auto inner = PromiseAccess::data(std::invoke(f, std::forward<A>(args)...));
            inner->addHandler(
                [done](PromiseDataBase& base) { done(base.isRejected() ? base.error() : std::exception_ptr()); });
            return;
        } else {
            std::invoke(f, std::forward<A>(args)...);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    done(failure);
}

} // namespace QtPromisePrivate
