#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// A data table's JSON ({"rows": [...]}) with one field of the row of that id replaced.
inline QByteArray cvTableWithValue(const QByteArray& table, const QString& id, const QString& field,
                                   const QString& value)
{
    QJsonObject root = QJsonDocument::fromJson(table).object();
    QJsonArray rows = root.value(QStringLiteral("rows")).toArray();
    for (int i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        if (row.value(QStringLiteral("id")).toString() == id) {
            row.insert(field, value);
            rows.replace(i, row);
        }
    }
    root.insert(QStringLiteral("rows"), rows);
    return QJsonDocument(root).toJson();
}
