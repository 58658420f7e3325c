#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <exception>

// The value request promises reject with: a text and a code (0 for local
// refusals, the server's result code otherwise). Copyable; thrown by value.
class KxPromiseError : public std::exception
{
public:
    explicit KxPromiseError(const QString& message = QString(), int code = 0);

    QString message() const;
    int code() const;
    // The message as UTF-8.
    const char* what() const noexcept override;

private:
    QString m_message;
    int m_code = 0;
    QByteArray m_what;
};

Q_DECLARE_METATYPE(KxPromiseError)
