#pragma once

#include "KxPromiseError.h"

#include <QString>
#include <QtPromise>

// Passes a step's outcome on, handing its reason to exactly one handler: a
// KxPromiseError to onError, a text to onText, anything else to onOther.
// Each returns the reason the result rejects with.
template <class OnError, class OnText, class OnOther>
QtPromise::QPromise<void> routeLoginFailure(const QtPromise::QPromise<void>& step, OnError onError, OnText onText,
                                            OnOther onOther)
{
    return QtPromise::QPromise<void>(
        [=](const QtPromise::QPromiseResolve<void>& resolve, const QtPromise::QPromiseReject<void>& reject) {
            step.then([resolve] { resolve(); })
                .fail([reject, onError](const KxPromiseError& error) { reject(onError(error)); })
                .fail([reject, onText](const QString& text) { reject(onText(text)); })
                .fail([reject, onOther] { reject(onOther()); });
        });
}
