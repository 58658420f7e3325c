#pragma once

#include <QtCore/qexception.h>

namespace QtPromise {

// Common base of the reasons the promise layer itself rejects with.
class QPromiseException : public QException
{
public:
    void raise() const override { throw *this; }
    QPromiseException* clone() const override { return new QPromiseException(*this); }
    const char* what() const noexcept override { return "promise error"; }
};

class QPromiseTimeoutException : public QPromiseException
{
public:
    void raise() const override { throw *this; }
    QPromiseTimeoutException* clone() const override { return new QPromiseTimeoutException(*this); }
    const char* what() const noexcept override { return "promise timed out"; }
};

class QPromiseCanceledException : public QPromiseException
{
public:
    void raise() const override { throw *this; }
    QPromiseCanceledException* clone() const override { return new QPromiseCanceledException(*this); }
    const char* what() const noexcept override { return "promise canceled"; }
};

// The object a promise depended on (e.g. a signal's sender) went away first.
class QPromiseContextException : public QPromiseException
{
public:
    void raise() const override { throw *this; }
    QPromiseContextException* clone() const override { return new QPromiseContextException(*this); }
    const char* what() const noexcept override { return "promise context destroyed"; }
};

// A rejection made without a reason.
class QPromiseUndefinedException : public QPromiseException
{
public:
    void raise() const override { throw *this; }
    QPromiseUndefinedException* clone() const override { return new QPromiseUndefinedException(*this); }
    const char* what() const noexcept override { return "promise rejected without a reason"; }
};

class QPromiseConversionException : public QPromiseException
{
public:
    void raise() const override { throw *this; }
    QPromiseConversionException* clone() const override { return new QPromiseConversionException(*this); }
    const char* what() const noexcept override { return "promise value conversion failed"; }
};

} // namespace QtPromise
