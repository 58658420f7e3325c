#include "KxPromiseError.h"

KxPromiseError::KxPromiseError(const QString& message, int code)
    : m_message(message), m_code(code), m_what(message.toUtf8())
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
    return m_what.constData();
}

namespace {
void registerPromiseErrorType()
{
    qRegisterMetaType<KxPromiseError>("KxPromiseError");
}
}
Q_CONSTRUCTOR_FUNCTION(registerPromiseErrorType)
