#pragma once

#include <QString>
#include <QStringList>

// Masks the values of sensitive keys in a log text with "***".
// Handled forms: key=value (up to &, whitespace or a double quote),
// "key":"value" / "key": value (also with \" escapes, as QDebug prints a
// quoted string), key: value and command-line arguments (--key value, and
// "--key", "value" as QDebug prints a list). The keys are VSecretNames::names()
// and match case-insensitively.
class VLogRedactor
{
public:
    static QString redact(const QString& text);
    static const QStringList& sensitiveKeys();
};
