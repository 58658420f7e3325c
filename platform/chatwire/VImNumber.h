#pragma once

#include <QtGlobal>

class QJsonValue;

// Whole numbers read from IM JSON. A number that is not whole or does not fit
// the type is refused (false); so is a value of any other JSON type, except
// where a function says otherwise. out is set only on success.
class VImNumber
{
public:
    // A JSON number.
    static bool toInt64(const QJsonValue& value, qint64& out);
    // A JSON number or a decimal string (keys travel as strings).
    static bool toUInt64(const QJsonValue& value, quint64& out);
    // As toInt64, but an absent or null value reads as 0.
    static bool optionalInt64(const QJsonValue& value, qint64& out);
    // As toUInt64, but an absent or null value reads as 0.
    static bool optionalUInt64(const QJsonValue& value, quint64& out);
};
