#include "qpromiselog.h"

#include "qpromiseexceptions.h"

#include <QDebug>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#if defined(__GNUC__)
#include <cxxabi.h>
#endif

namespace {

std::atomic<QtPromise::QPromiseReasonDescriber> g_describer { nullptr };

QString typeName(const std::type_info* type)
{
    if (!type)
        return QStringLiteral("unknown exception");
#if defined(__GNUC__)
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                          &std::free);
    if (status == 0 && demangled)
        return QString::fromUtf8(demangled.get());
#endif
    return QString::fromUtf8(type->name());
}

// The type of the exception being handled; call inside a catch block.
QString currentTypeName()
{
#if defined(__GNUC__)
    return typeName(abi::__cxa_current_exception_type());
#else
    return QStringLiteral("unknown exception");
#endif
}

QString builtInDescription(const std::exception_ptr& reason)
{
    try {
        std::rethrow_exception(reason);
    } catch (const std::exception& e) {
        return QStringLiteral("%1: %2").arg(typeName(&typeid(e)), QString::fromUtf8(e.what()));
    } catch (const QString& text) {
        return QStringLiteral("QString: ") + text;
    } catch (...) {
        return currentTypeName();
    }
}

bool isContextReason(const std::exception_ptr& reason)
{
    try {
        std::rethrow_exception(reason);
    } catch (const QtPromise::QPromiseContextException&) {
        return true;
    } catch (...) {
        return false;
    }
}

void warn(const char* what, const std::exception_ptr& reason) noexcept
{
    try {
        qWarning().noquote() << "QtPromise:" << what << QtPromise::describeReason(reason);
    } catch (...) {
    }
}

} // namespace

namespace QtPromise {

QPromiseReasonDescriber setReasonDescriber(QPromiseReasonDescriber describer)
{
    return g_describer.exchange(describer);
}

QString describeReason(const std::exception_ptr& reason)
{
    if (!reason)
        return QStringLiteral("no reason");
    if (const QPromiseReasonDescriber describer = g_describer.load()) {
        try {
            const QString text = describer(reason);
            if (!text.isNull())
                return text;
        } catch (...) {
        }
    }
    return builtInDescription(reason);
}

} // namespace QtPromise

namespace QtPromisePrivate {

void reportUnhandled(const std::exception_ptr& reason) noexcept
{
    if (!isContextReason(reason))
        warn("unhandled rejection:", reason);
}

void reportEscaped(const std::exception_ptr& reason) noexcept
{
    warn("exception escaped a continuation:", reason);
}

} // namespace QtPromisePrivate
