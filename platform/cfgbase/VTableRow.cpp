/*
 * Converts the loosely typed JSON fields of one row into text, numbers, flags and lists. All reads
 * fetch the field through value(), and a missing field or a type that does not fit ends in a
 * default or an empty result, not an error. text() and list() share valueText(), so a value looks
 * the same in both.
 */
#include "VTableRow.h"

#include <QJsonArray>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {
QString numberText(double number)
{
    // Whole numbers are written without exponent or fraction, so an id given as 71 becomes "71".
    // Below 9.0e15 a double still holds each whole number exactly; larger or fractional values use
    // up to 15 significant digits.
    if (std::isfinite(number) && std::floor(number) == number && std::fabs(number) < 9.0e15)
        return QString::number(static_cast<qint64>(number));
    return QString::number(number, 'g', 15);
}

QString valueText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return numberText(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // Null, a missing field, an array and an object all give empty text.
    default:
        return QString();
    }
}
} // namespace

VTableRow::VTableRow(const QJsonObject& object)
    : m_object(object)
{
}

QJsonValue VTableRow::value(const char* key) const
{
    return m_object.value(QLatin1String(key));
}

bool VTableRow::has(const char* key) const
{
    return m_object.contains(QLatin1String(key));
}

QString VTableRow::text(const char* key) const
{
    return valueText(value(key));
}

int VTableRow::integer(const char* key, int defaultValue) const
{
    const qint64 number = int64(key, defaultValue);
    // A value that does not fit is replaced by the default, not clamped: 3000000000 with default 0
    // gives 0.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(number);
}

qint64 VTableRow::int64(const char* key, qint64 defaultValue) const
{
    const QJsonValue v = value(key);
    if (v.isDouble()) {
        const double number = v.toDouble();
        // The bound lies just below the qint64 limit of about 9.22e18, which keeps the cast
        // defined. A fraction is cut toward zero, so 2.9 gives 2.
        return std::isfinite(number) && std::fabs(number) < 9.0e18 ? static_cast<qint64>(number) : defaultValue;
    }
    if (v.isString()) {
        bool ok = false;
        // Stricter than the number case: the text "2.9" is not a whole number and gives the
        // default.
        const qint64 number = v.toString().trimmed().toLongLong(&ok);
        return ok ? number : defaultValue;
    }
    if (v.isBool())
        return v.toBool() ? 1 : 0;
    return defaultValue;
}

double VTableRow::real(const char* key, double defaultValue) const
{
    const QJsonValue v = value(key);
    if (v.isDouble())
        return std::isfinite(v.toDouble()) ? v.toDouble() : defaultValue;
    if (v.isString()) {
        bool ok = false;
        const double number = v.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(number) ? number : defaultValue;
    }
    // Unlike int64(), a JSON bool is not converted here and gives the default.
    return defaultValue;
}

bool VTableRow::flag(const char* key, bool defaultValue) const
{
    const QJsonValue v = value(key);
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0.0;
    if (v.isString()) {
        const QString t = v.toString().trimmed().toLower();
        // Any other text, even an empty one, means false; defaultValue is not used once the field
        // is a string.
        return t == QLatin1String("1") || t == QLatin1String("true");
    }
    return defaultValue;
}

QStringList VTableRow::list(const char* key) const
{
    const QJsonValue v = value(key);
    QStringList parts;
    if (v.isArray()) {
        const QJsonArray array = v.toArray();
        // Nested or null items become "", so the remaining items keep their positions.
        for (const QJsonValue& item : array)
            parts.append(valueText(item));
        return parts;
    }
    const QString t = valueText(v);
    // Splitting "" would give one empty part, so empty text yields an empty list instead. A plain
    // number 5 gives the single part "5", and "1,,3" gives three parts.
    if (!t.isEmpty())
        parts = t.split(QLatin1Char(','));
    return parts;
}
