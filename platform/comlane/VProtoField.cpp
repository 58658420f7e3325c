#include "VProtoField.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <QLocale>

#include <charconv>
#include <limits>

namespace {

bool signedInRange(bool isUnsigned, qint64 s, quint64 u, qint64 min, qint64 max, qint64* out)
{
    if (isUnsigned) {
        if (u > static_cast<quint64>(max))
            return false;
        *out = static_cast<qint64>(u);
        return true;
    }
    if (s < min || s > max)
        return false;
    *out = s;
    return true;
}

bool unsignedInRange(bool isUnsigned, qint64 s, quint64 u, quint64 max, quint64* out)
{
    const quint64 value = isUnsigned ? u : static_cast<quint64>(s);
    if ((!isUnsigned && s < 0) || value > max)
        return false;
    *out = value;
    return true;
}

} // namespace

bool VProtoField::isInteger(const Field* field)
{
    switch (field->cpp_type()) {
    case Field::CPPTYPE_INT32:
    case Field::CPPTYPE_INT64:
    case Field::CPPTYPE_UINT32:
    case Field::CPPTYPE_UINT64:
    case Field::CPPTYPE_ENUM:
        return true;
    default:
        return false;
    }
}

bool VProtoField::isFloating(const Field* field)
{
    return field->cpp_type() == Field::CPPTYPE_DOUBLE || field->cpp_type() == Field::CPPTYPE_FLOAT;
}

bool VProtoField::isText(const Field* field)
{
    return field->cpp_type() == Field::CPPTYPE_STRING;
}

bool VProtoField::isScalar(const Field* field)
{
    return field->cpp_type() != Field::CPPTYPE_MESSAGE;
}

bool VProtoField::isMessage(const Field* field)
{
    return field->cpp_type() == Field::CPPTYPE_MESSAGE;
}

bool VProtoField::isBool(const Field* field)
{
    return field->cpp_type() == Field::CPPTYPE_BOOL;
}

qint64 VProtoField::integerAt(const Message& message, const Field* field, int index)
{
    const google::protobuf::Reflection* r = message.GetReflection();
    const bool one = index < 0;
    switch (field->cpp_type()) {
    case Field::CPPTYPE_INT32:
        return one ? r->GetInt32(message, field) : r->GetRepeatedInt32(message, field, index);
    case Field::CPPTYPE_INT64:
        return one ? r->GetInt64(message, field) : r->GetRepeatedInt64(message, field, index);
    case Field::CPPTYPE_UINT32:
        return one ? r->GetUInt32(message, field) : r->GetRepeatedUInt32(message, field, index);
    case Field::CPPTYPE_UINT64:
        return static_cast<qint64>(one ? r->GetUInt64(message, field) : r->GetRepeatedUInt64(message, field, index));
    case Field::CPPTYPE_ENUM:
        return one ? r->GetEnumValue(message, field) : r->GetRepeatedEnumValue(message, field, index);
    default:
        return 0;
    }
}

QString VProtoField::floatText(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

double VProtoField::floatingAt(const Message& message, const Field* field, int index)
{
    const google::protobuf::Reflection* r = message.GetReflection();
    if (field->cpp_type() == Field::CPPTYPE_DOUBLE)
        return index < 0 ? r->GetDouble(message, field) : r->GetRepeatedDouble(message, field, index);
    const float value = index < 0 ? r->GetFloat(message, field) : r->GetRepeatedFloat(message, field, index);
    return floatText(value).toDouble(); // 0.1f reads as 0.1
}

bool VProtoField::boolAt(const Message& message, const Field* field, int index)
{
    const google::protobuf::Reflection* r = message.GetReflection();
    return index < 0 ? r->GetBool(message, field) : r->GetRepeatedBool(message, field, index);
}

std::string VProtoField::bytesAt(const Message& message, const Field* field, int index)
{
    const google::protobuf::Reflection* r = message.GetReflection();
    return index < 0 ? r->GetString(message, field) : r->GetRepeatedString(message, field, index);
}

QString VProtoField::textAt(const Message& message, const Field* field, int index)
{
    switch (field->cpp_type()) {
    case Field::CPPTYPE_STRING:
        return QString::fromStdString(bytesAt(message, field, index));
    case Field::CPPTYPE_BOOL:
        return boolAt(message, field, index) ? QStringLiteral("true") : QStringLiteral("false");
    case Field::CPPTYPE_DOUBLE:
        return QString::number(floatingAt(message, field, index), 'g', QLocale::FloatingPointShortest);
    case Field::CPPTYPE_FLOAT: {
        const google::protobuf::Reflection* r = message.GetReflection();
        return floatText(index < 0 ? r->GetFloat(message, field) : r->GetRepeatedFloat(message, field, index));
    }
    case Field::CPPTYPE_UINT64: {
        const google::protobuf::Reflection* r = message.GetReflection();
        return QString::number(index < 0 ? r->GetUInt64(message, field) : r->GetRepeatedUInt64(message, field, index));
    }
    default:
        return QString::number(integerAt(message, field, index));
    }
}

bool VProtoField::storeInteger(Message* message, const Field* field, bool isUnsigned, qint64 s, quint64 u, bool append)
{
    const google::protobuf::Reflection* r = message->GetReflection();
    qint64 sv = 0;
    quint64 uv = 0;
    switch (field->cpp_type()) {
    case Field::CPPTYPE_INT32:
        if (!signedInRange(isUnsigned, s, u, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(),
                           &sv))
            return false;
        if (append)
            r->AddInt32(message, field, static_cast<qint32>(sv));
        else
            r->SetInt32(message, field, static_cast<qint32>(sv));
        return true;
    case Field::CPPTYPE_INT64:
        if (!signedInRange(isUnsigned, s, u, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(),
                           &sv))
            return false;
        if (append)
            r->AddInt64(message, field, sv);
        else
            r->SetInt64(message, field, sv);
        return true;
    case Field::CPPTYPE_UINT32:
        if (!unsignedInRange(isUnsigned, s, u, std::numeric_limits<quint32>::max(), &uv))
            return false;
        if (append)
            r->AddUInt32(message, field, static_cast<quint32>(uv));
        else
            r->SetUInt32(message, field, static_cast<quint32>(uv));
        return true;
    case Field::CPPTYPE_UINT64:
        if (!unsignedInRange(isUnsigned, s, u, std::numeric_limits<quint64>::max(), &uv))
            return false;
        if (append)
            r->AddUInt64(message, field, uv);
        else
            r->SetUInt64(message, field, uv);
        return true;
    case Field::CPPTYPE_ENUM:
        if (!signedInRange(isUnsigned, s, u, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(),
                           &sv)
            || !field->enum_type()->FindValueByNumber(static_cast<int>(sv)))
            return false;
        if (append)
            r->AddEnumValue(message, field, static_cast<int>(sv));
        else
            r->SetEnumValue(message, field, static_cast<int>(sv));
        return true;
    default:
        return false;
    }
}
