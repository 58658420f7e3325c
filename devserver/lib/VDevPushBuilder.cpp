/*
 * Turns a map of plain values into a protobuf message, choosing the setter by each value's
 * QVariant type and by whether the field holds text. build creates the message and hands it to
 * fill, which walks the map and calls itself for nested maps; lists go element by element through
 * addElement, which returns to fill for elements that are maps. Scalars and elements are checked
 * by looking at the message after the write, and the first value that did not land ends the walk.
 */
#include "VDevPushBuilder.h"

#include <QVariantList>

namespace {
bool isMap(const QVariant& value)
{
    return value.userType() == QMetaType::QVariantMap;
}

bool isList(const QVariant& value)
{
    return value.userType() == QMetaType::QVariantList || value.userType() == QMetaType::QStringList;
}

bool isInteger(const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

void setReason(QString* error, const QString& text)
{
    if (error)
        *error = text;
}
} // namespace

VProtoMsgPtr VDevPushBuilder::build(const QString& typeName, const QVariantMap& fields, QString* error)
{
    VProtoMsgPtr message = VProtoBufMessage::createByTypeName(typeName);
    if (!message) {
        setReason(error, QStringLiteral("no schema for ") + typeName);
        return {};
    }
    if (!fill(*message, fields, error))
        return {};
    return message;
}

// Fields are taken in key order, and those before a failing one stay set: build drops such a
// message, a direct caller still holds it.
bool VDevPushBuilder::fill(VProtoBufMessage& message, const QVariantMap& fields, QString* error)
{
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        const QString& name = it.key();
        const QVariant& value = it.value();
        if (isMap(value)) {
            const VProtoMsgPtr nested = message.getMutableMessage(name);
            // The nested message is tested before it is filled, since a field that takes no
            // message yields an invalid one.
            if (!nested->isValid() || !fill(*nested, value.toMap(), error)) {
                setReason(error, QStringLiteral("%1.%2 takes no message").arg(message.typeName(), name));
                return false;
            }
            continue;
        }
        if (isList(value)) {
            const QVariantList elements = value.toList();
            // An empty list runs no pass and counts as success.
            for (const QVariant& element : elements) {
                if (!addElement(message, name, element, error))
                    return false;
            }
            continue;
        }
        if (!setScalar(message, name, value)) {
            setReason(error, QStringLiteral("%1.%2 does not take %3").arg(message.typeName(), name, value.toString()));
            return false;
        }
    }
    return true;
}

bool VDevPushBuilder::setScalar(VProtoBufMessage& message, const QString& name, const QVariant& value)
{
    if (value.userType() == QMetaType::Bool) {
        message.setBool(name, value.toBool());
    } else if (isInteger(value) && !message.definesTextField(name)) {
        // An integer for a text field does not come here but falls through to setString, so 10002
        // is written as "10002".
        message.setInt64(name, value.toLongLong());
    } else if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Float) {
        message.setDouble(name, value.toDouble());
    } else {
        message.setString(name, value.toString());
    }
    // The setters report nothing here, so the field's presence afterwards tells whether the value
    // was taken.
    return message.hasField(name);
}

bool VDevPushBuilder::addElement(VProtoBufMessage& message, const QString& name, const QVariant& value, QString* error)
{
    const int before = message.getFieldSize(name);
    if (isMap(value)) {
        const VProtoMsgPtr entry = message.addRepeatedMessage(name);
        if (!entry->isValid() || !fill(*entry, value.toMap(), error))
            return false;
    } else if (value.userType() == QMetaType::Bool) {
        message.addBool(name, value.toBool());
    } else if (isInteger(value) && !message.definesTextField(name)) {
        message.addInt64(name, { value.toLongLong() });
    } else {
        message.addString(name, value.toString());
    }
    // An unchanged size is the sign that the field refused the element.
    if (message.getFieldSize(name) == before) {
        setReason(error, QStringLiteral("%1.%2 does not take %3").arg(message.typeName(), name, value.toString()));
        return false;
    }
    return true;
}
