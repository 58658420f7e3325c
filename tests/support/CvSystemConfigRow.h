/*
 * Writes a one-row JSON table to a temporary file and has the VSystemConfigMgr singleton load it
 * by name, so a test can set a single configuration entry.
 */
#pragma once

#include "VSystemConfigMgr.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

// Loads a system configuration of one entry (id, value); false when it could not.
inline bool cvLoadSystemConfigRow(const QString& id, const QString& value)
{
    // Static, so the folder lasts until the program ends; a later call overwrites the same file.
    static QTemporaryDir folder;
    const QJsonObject table {
        { QStringLiteral("type"), 1 },
        { QStringLiteral("name"), QStringLiteral("SystemConfig") },
        { QStringLiteral("version"), 1 },
        { QStringLiteral("rows"),
          QJsonArray { QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("value"), value } } } }
    };
    QFile file(folder.filePath(QStringLiteral("SystemConfig.json")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(table).toJson());
    // Closing flushes the buffered bytes before the file is opened again by name.
    file.close();
    return VSystemConfigMgr::getInstance()->loadListTable(file.fileName());
}
