#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class QByteArray;

// The text of an ini file in QSettings' IniFormat (UTF-8), read by our own
// parser: every value is taken as text, so "@Variant(…)" and the other typed
// forms are never handed to a deserializer. Written byte for byte as QSettings
// writes text and QStringList values, by our own formatter (no file, no lock).
class VIniText
{
public:
    // "group/key" (top-level keys without a group) and the value, in file order.
    using Entries = QVector<QPair<QString, QString>>;

    static Entries parse(const QByteArray& text);
    static QByteArray format(const Entries& entries);

    // One key's value as its items: a QStringList value has one item per
    // entry (none for an empty list), any other value one. `typed` marks a
    // value in one of QSettings' typed forms other than text ("@Variant(…)",
    // "@Rect(…)", …); its items are then the text as written.
    struct Item
    {
        QString key;
        QStringList items;
        bool typed = false;
    };
    using Items = QVector<Item>;

    static Items parseItems(const QByteArray& text);
    // Each value written as QSettings writes a QStringList of its items (one
    // item: as the plain text). Text outside ASCII is UTF-8, or with
    // `utf8` false the "\x…" escapes QSettings writes without an ini codec; a
    // character outside the BMP is UTF-8 too (QSettings' writer drops it).
    // Empty when there is nothing to write.
    static QByteArray formatItems(const Items& items, bool utf8 = true);

    // The value of key, or defaultValue when absent.
    static QString value(const Entries& entries, const QString& key, const QString& defaultValue);
    // Replaces key's value in place, or appends it.
    static void setValue(Entries& entries, const QString& key, const QString& value);
};
