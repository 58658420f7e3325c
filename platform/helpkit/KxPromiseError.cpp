/*
 * Carries the text and code of a rejection, and registers the type and its log describer with Qt
 * and QtPromise when the program or library is loaded.
 */
#include "KxPromiseError.h"

#include <QtPromise>

KxPromiseError::KxPromiseError(const QString& message, int code)
    : m_message(message)
    , m_code(code)
    , m_what(message.toUtf8())
{
}

QString KxPromiseError::message() const
{
    return m_message;
}

int KxPromiseError::code() const
{
    return m_code;
}

const char* KxPromiseError::what() const noexcept
{
    // Points into the stored m_what; a temporary toUtf8() result would be gone before the caller
    // reads it.
    return m_what.constData();
}

namespace {
// Names the error in the promise layer's log lines, which cannot see this type.
QString describePromiseError(const std::exception_ptr& reason)
{
    // Rethrowing recovers the type behind the exception_ptr.
    try {
        std::rethrow_exception(reason);
    } catch (const KxPromiseError& error) {
        return QStringLiteral("KxPromiseError(%1): %2").arg(error.code()).arg(error.message());
    } catch (...) {
        return QString();
    }
}

void registerPromiseErrorType()
{
    qRegisterMetaType<KxPromiseError>("KxPromiseError");
    QtPromise::setReasonDescriber(describePromiseError);
}
} // namespace
Q_CONSTRUCTOR_FUNCTION(registerPromiseErrorType)
