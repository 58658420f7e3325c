/*
 * Reads a JSON table file, checks its whole shape and hands out its rows. The table managers go
 * through readRows(), which runs load() and then parse() on a temporary object and compares the
 * table type with the one expected. Errors travel as text through an optional pointer and are
 * logged in readRows().
 */
#include "VTableFile.h"

#include "EDataTable.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

#include <cmath>

namespace {
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// A JSON number holding a whole value within int range.
bool readInt(const QJsonValue& value, int& out)
{
    if (!value.isDouble())
        return false;
    // JSON numbers arrive as doubles: 71.0 is taken as 71, while 71.5 is refused. The range test
    // comes before the cast because casting a double that does not fit into int is undefined. The
    // limit is symmetric, so -2147483648 is refused too.
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::floor(number) != number || std::fabs(number) > 2147483647.0)
        return false;
    out = static_cast<int>(number);
    return true;
}
} // namespace

bool VTableFile::load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("cannot open: %1").arg(file.errorString()));
        return false;
    }
    // Tested before readAll(), so an oversized file is never pulled into memory.
    if (file.size() > kMaxBytes) {
        setError(error, QStringLiteral("file too large"));
        return false;
    }
    return parse(file.readAll(), error);
}

bool VTableFile::parse(const QByteArray& bytes, QString* error)
{
    // Reset before the first check, so a refused parse leaves type and version at -1 and no rows,
    // not those of an earlier table.
    m_type = -1;
    m_name.clear();
    m_version = -1;
    m_rows = QJsonArray();
    // Repeated here because parse() can be called directly with bytes that never passed load().
    if (bytes.size() > kMaxBytes) {
        setError(error, QStringLiteral("table too large"));
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        setError(error,
                 parseError.error != QJsonParseError::NoError
                     ? QStringLiteral("not JSON: %1").arg(parseError.errorString())
                     : QStringLiteral("not a JSON object"));
        return false;
    }
    const QJsonObject root = doc.object();
    int type = -1;
    int version = -1;
    if (!readInt(root.value(QLatin1String("type")), type) || type < 0) {
        setError(error, QStringLiteral("no table type"));
        return false;
    }
    if (!readInt(root.value(QLatin1String("version")), version) || version < 0) {
        setError(error, QStringLiteral("no table version"));
        return false;
    }
    const QJsonValue name = root.value(QLatin1String("name"));
    const QJsonValue rows = root.value(QLatin1String("rows"));
    if (!name.isString() || !rows.isArray()) {
        setError(error, QStringLiteral("no name or no rows array"));
        return false;
    }
    const QJsonArray rowArray = rows.toArray();
    // One bad row rejects the whole table, so users of rows() can call toObject() on each element
    // without testing it.
    for (const QJsonValue& row : rowArray) {
        if (!row.isObject()) {
            setError(error, QStringLiteral("a row is not an object"));
            return false;
        }
    }
    // The members are set only after every check has passed, so a half-read table is never
    // visible.
    m_type = type;
    m_name = name.toString();
    m_version = version;
    m_rows = rowArray;
    return true;
}

QString VTableFile::keyOf(int type)
{
    // valueToKey() returns null for a number outside the enum, hence the test before the
    // conversion.
    const char* key = QMetaEnum::fromType<EDataTable::EDataTableType>().valueToKey(type);
    return key ? QString::fromLatin1(key) : QString();
}

bool VTableFile::readRows(const QString& path, int expectedType, QJsonArray& rows, const char* who)
{
    // Emptied first, so on either failure below the caller's loop over rows simply does nothing.
    rows = QJsonArray();
    VTableFile file;
    QString error;
    if (!file.load(path, &error)) {
        qWarning().noquote() << who << "cannot load" << path << "-" << error;
        return false;
    }
    // A well-formed file of another table would otherwise be read with the wrong field names and
    // give mostly default values.
    if (file.type() != expectedType) {
        qWarning().noquote() << who << path << "holds table" << file.type() << "instead of" << expectedType;
        return false;
    }
    rows = file.rows();
    return true;
}
