#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QVariantList>
#include <QVariantMap>

QVariantMap jsonFields(const QJsonObject& object);

// A JSON value as a field value: whole numbers become integers, also inside
// nested objects and lists (for nested and repeated messages).
inline QVariant jsonFieldValue(const QJsonValue& value)
{
    const double number = value.toDouble();
    if (value.isDouble() && number == qint64(number))
        return qint64(number);
    if (value.isObject())
        return jsonFields(value.toObject());
    if (value.isArray()) {
        QVariantList list;
        for (const QJsonValue& entry : value.toArray())
            list.append(jsonFieldValue(entry));
        return list;
    }
    return value.toVariant();
}

// The members of a JSON object as message field values.
inline QVariantMap jsonFields(const QJsonObject& object)
{
    QVariantMap fields;
    for (auto it = object.begin(); it != object.end(); ++it)
        fields.insert(it.key(), jsonFieldValue(it.value()));
    return fields;
}
