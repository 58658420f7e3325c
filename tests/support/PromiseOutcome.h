#pragma once

#include "KxPromiseError.h"

#include <QCoreApplication>
#include <QThread>
#include <QtPromise>

#include <memory>

// Records how a promise settled, for QTRY_* checks in tests.
template<class T>
struct PromiseOutcome
{
    bool settled = false;
    bool rejected = false;
    bool onGuiThread = false;
    T value{};
    int errorCode = 0;
    QString errorText;
};

template<class T>
std::shared_ptr<PromiseOutcome<T>> trackPromise(const QtPromise::QPromise<T>& promise)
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
