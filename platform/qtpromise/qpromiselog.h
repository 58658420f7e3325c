#pragma once

#include <QtCore/qstring.h>

#include <exception>

namespace QtPromise {

// Turns a rejection reason into log text; returns a null QString for a
// reason it does not know, so that the built-in description is used.
using QPromiseReasonDescriber = QString (*)(const std::exception_ptr& reason);

// Installs the describer tried first (nullptr removes it) and returns the
// previous one. Safe from any thread; the describer may run on any thread.
QPromiseReasonDescriber setReasonDescriber(QPromiseReasonDescriber describer);

// "<type>: <what()>" for a std::exception, "QString: <text>" for a QString,
// else the type name; the installed describer goes first.
QString describeReason(const std::exception_ptr& reason);

} // namespace QtPromise

namespace QtPromisePrivate {

// One warning line for a rejection nobody handled. A QPromiseContextException
// is not reported: the object that wanted the outcome is gone on purpose.
void reportUnhandled(const std::exception_ptr& reason) noexcept;

// One warning line for an exception that escaped a promise job.
void reportEscaped(const std::exception_ptr& reason) noexcept;

} // namespace QtPromisePrivate
