#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Typed, forgiving reads of one table row (a JSON object keyed by field
// name): a number where text is expected gives its decimal text, a numeric
// text where a number is expected gives the number; anything else the default.
class VTableRow
{
public:
    explicit VTableRow(const QJsonObject& object);

    bool has(const char* key) const;
    QString text(const char* key) const;
    int integer(const char* key, int defaultValue = 0) const;
    qint64 int64(const char* key, qint64 defaultValue = 0) const;
    double real(const char* key, double defaultValue = 0.0) const;
    // true, a non-zero number, "1" or "true".
    bool flag(const char* key, bool defaultValue = false) const;
    // An array of values, or a text split at ','; empty parts are kept.
    QStringList list(const char* key) const;

private:
    QJsonValue value(const char* key) const;

    QJsonObject m_object;
};
