#pragma once

#include <QProcessEnvironment>
#include <QString>

// The environment of a child that crashes on purpose: in a sanitizer build
// its faults must reach the program's crash handler, not the sanitizer's.
inline QProcessEnvironment crashChildEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString asanOptions = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               asanOptions + (asanOptions.isEmpty() ? QString() : QStringLiteral(":"))
                   + QStringLiteral("handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0"));
    return env;
}
