#pragma once

#include <QString>
#include <QStringList>

// The one list of names whose values never reach a log, a URL text or a
// message dump. Names match case-insensitively.
class VSecretNames
{
public:
    // Every name, as spelled in the protocol.
    static const QStringList& names();
    // The names that also mark a longer field name ending with them
    // ("loginPassword", "imSig").
    static const QStringList& endings();

    // `name` is one of names().
    static bool isSecretName(const QString& name);
    // `name` is one of names() or ends with one of endings().
    static bool isSecretFieldName(const QString& name);
};
