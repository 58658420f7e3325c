#pragma once

#include "VIniText.h"

#include <QFile>
#include <QSettings>
#include <QString>

// The text QSettings itself writes for items (each a QStringList value) into
// a fresh file at path, UTF-8 or, `utf8` false, with its "\x…" escapes;
// empty when it wrote no file (no keys).
inline QByteArray cvQSettingsText(const QString& path, const VIniText::Items& items, bool utf8)
{
    {
        QSettings plain(path, QSettings::IniFormat);
        if (utf8)
            plain.setIniCodec("UTF-8");
        for (const VIniText::Item& item : items)
            plain.setValue(item.key, item.items);
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
