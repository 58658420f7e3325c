#pragma once

#include <QJsonObject>
#include <QVariantMap>

// The members of a JSON object as message field values; whole numbers (JSON
// numbers arrive as doubles) become integers for the integer fields.
inline QVariantMap jsonFields(const QJsonObject& object)
{
    QVariantMap fields;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const double number = it.value().toDouble();
        if (it.value().isDouble() && number == qint64(number))
            fields.insert(it.key(), qint64(number));
        else
            fields.insert(it.key(), it.value().toVariant());
    }
    return fields;
}
