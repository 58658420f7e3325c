#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Signed query texts for the platform's HTTP services.
class VSignTool
{
public:
    // "n1=v1&n2=v2...&sign=<s>": names as given, values percent-encoded (UTF-8),
    // order kept; s = lower-case hex MD5 of the text before "&sign" followed by key.
    // With no fields the result is "sign=<MD5 of key>".
    static QString signUrlField(const QList<QPair<QString, QString>>& fields, const QString& key);
};
