#pragma once

#include <QJsonArray>
#include <QString>

class QByteArray;

// One table file: {"type": int, "name": key text, "version": int >= 0,
// "rows": [object, ...]}. Nothing else is accepted.
class VTableFile
{
public:
    static constexpr qint64 kMaxBytes = 64LL * 1024 * 1024;

    bool load(const QString& path, QString* error = nullptr);
    bool parse(const QByteArray& bytes, QString* error = nullptr);

    int type() const { return m_type; }
    QString name() const { return m_name; }
    int version() const { return m_version; }
    const QJsonArray& rows() const { return m_rows; }

    // The key text of type; "" for a value that names no table.
    static QString keyOf(int type);
    // The rows of the file at path when it is a valid table of expectedType;
    // otherwise false and a warning naming who asked.
    static bool readRows(const QString& path, int expectedType, QJsonArray& rows, const char* who);

private:
    int m_type = -1;
    QString m_name;
    int m_version = -1;
    QJsonArray m_rows;
};
