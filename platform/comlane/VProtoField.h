#pragma once

#include <QString>
#include <QtGlobal>

#include <string>

namespace google {
namespace protobuf {
class FieldDescriptor;
class Message;
} // namespace protobuf
} // namespace google

// Reflection helpers for VProtoBufMessage: field kinds, reading values as
// Qt types and storing integers into any integer kind with a range check.
// `index` < 0 addresses a singular field, otherwise a repeated element.
class VProtoField
{
public:
    using Field = google::protobuf::FieldDescriptor;
    using Message = google::protobuf::Message;

    static bool isInteger(const Field* field); // every integer kind and enums
    static bool isFloating(const Field* field);
    static bool isText(const Field* field); // string and bytes
    static bool isBool(const Field* field);
    static bool isMessage(const Field* field);
    static bool isScalar(const Field* field);

    static qint64 integerAt(const Message& message, const Field* field, int index);
    static double floatingAt(const Message& message, const Field* field, int index);
    static bool boolAt(const Message& message, const Field* field, int index);
    static std::string bytesAt(const Message& message, const Field* field, int index);
    // Text of any scalar: strings as they are, numbers in decimal, "true"/"false".
    static QString textAt(const Message& message, const Field* field, int index);

    // Sets or appends an integer given as signed or unsigned; false when the
    // field's kind cannot hold it (range, enum without that number).
    static bool storeInteger(Message* message, const Field* field, bool isUnsigned, qint64 signedValue,
                             quint64 unsignedValue, bool append);

    // Shortest text that reads back as the same float.
    static QString floatText(float value);
};
