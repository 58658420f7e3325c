#pragma once

#include <QPair>
#include <QString>
#include <QVector>

class QByteArray;

// The text of an ini file in QSettings' IniFormat (UTF-8), read by our own
// parser: every value is taken as text, so "@Variant(…)" and the other typed
// forms are never handed to a deserializer. Writing goes through QSettings
// itself, so text values are stored byte for byte as QSettings stores them.
class VIniText
{
public:
    // "group/key" (top-level keys without a group) and the value, in file order.
    using Entries = QVector<QPair<QString, QString>>;

    static Entries parse(const QByteArray& text);
    static QByteArray format(const Entries& entries);

    // The value of key, or defaultValue when absent.
    static QString value(const Entries& entries, const QString& key, const QString& defaultValue);
    // Replaces key's value in place, or appends it.
    static void setValue(Entries& entries, const QString& key, const QString& value);
};
