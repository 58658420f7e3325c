#include "VImNumber.h"

#include <QJsonValue>
#include <QString>

#include <cmath>

namespace {
// 2^63 and 2^64: exact as doubles, the first values that no longer fit.
constexpr double kInt64End = 9223372036854775808.0;
constexpr double kUInt64End = 18446744073709551616.0;

bool isWhole(double d)
{
    return std::isfinite(d) && std::trunc(d) == d;
}
} // namespace

bool VImNumber::toInt64(const QJsonValue& value, qint64& out)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    if (!isWhole(d) || d < -kInt64End || d >= kInt64End)
        return false;
    out = static_cast<qint64>(d);
    return true;
}

bool VImNumber::toUInt64(const QJsonValue& value, quint64& out)
{
    if (value.isString()) {
        bool ok = false;
        const quint64 parsed = value.toString().toULongLong(&ok);
        if (ok)
            out = parsed;
        return ok;
    }
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    if (!isWhole(d) || d < 0 || d >= kUInt64End)
        return false;
    out = static_cast<quint64>(d);
    return true;
}

bool VImNumber::optionalInt64(const QJsonValue& value, qint64& out)
{
    if (value.isUndefined() || value.isNull()) {
        out = 0;
        return true;
    }
    return toInt64(value, out);
}

bool VImNumber::optionalUInt64(const QJsonValue& value, quint64& out)
{
    if (value.isUndefined() || value.isNull()) {
        out = 0;
        return true;
    }
    return toUInt64(value, out);
}
