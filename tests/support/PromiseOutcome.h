#pragma once

#include "KxPromiseError.h"

#include <QCoreApplication>
#include <QThread>
#include <QtPromise>

#include <memory>

// Records how a promise settled, for QTRY_* checks in tests.
template <class T> struct PromiseOutcome
{
    bool settled = false;
    bool rejected = false;
    bool onGuiThread = false;
    T value {};
    int errorCode = 0;
    QString errorText;
};

template <class T> std::shared_ptr<PromiseOutcome<T>> trackPromise(const QtPromise::QPromise<T>& promise)
{
    auto outcome = std::make_shared<PromiseOutcome<T>>();
    promise
        .then([outcome](const T& value) {
            outcome->value = value;
            outcome->onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            outcome->settled = true;
        })
        .fail([outcome](const KxPromiseError& error) {
            outcome->rejected = true;
            outcome->errorCode = error.code();
            outcome->errorText = error.message();
            outcome->settled = true;
        });
    return outcome;
}

// How a promise without a value settled: a KxPromiseError gives its code and
// text, a plain text rejection its text, anything else only the rejection.
struct VoidOutcome
{
    bool settled = false;
    bool rejected = false;
    bool kxError = false; // rejected with a KxPromiseError
    int code = 0;
    QString text;
};

inline std::shared_ptr<VoidOutcome> trackVoid(const QtPromise::QPromise<void>& promise)
{
    auto outcome = std::make_shared<VoidOutcome>();
    promise.then([outcome] { outcome->settled = true; })
        .fail([outcome](const KxPromiseError& error) {
            outcome->rejected = true;
            outcome->kxError = true;
            outcome->code = error.code();
            outcome->text = error.message();
            outcome->settled = true;
        })
        .fail([outcome](const QString& text) {
            outcome->rejected = true;
            outcome->text = text;
            outcome->settled = true;
        })
        .fail([outcome] {
            outcome->rejected = true;
            outcome->settled = true;
        });
    return outcome;
}
