#pragma once

#include "VProtoBufMessage.h"

#include <QString>
#include <QVariantMap>

// Builds a server message by type name from field values: texts, numbers
// and bools for scalar fields, lists for repeated fields, maps for nested
// messages (a list of maps for a repeated message field). A number given for
// a text field is written as its text.
class VDevPushBuilder
{
public:
    // Null, with the reason, when the type has no schema or a field does not
    // take its value.
    static VProtoMsgPtr build(const QString& typeName, const QVariantMap& fields, QString* error = nullptr);
    static bool fill(VProtoBufMessage& message, const QVariantMap& fields, QString* error = nullptr);

private:
    static bool setScalar(VProtoBufMessage& message, const QString& name, const QVariant& value);
    static bool addElement(VProtoBufMessage& message, const QString& name, const QVariant& value, QString* error);
};
