/*
 * Reads typed values out of card JSON and reports a wrong type by returning false. JSON null
 * counts as a missing key, and a failed read leaves out as it was.
 */
#include "vChatCardJson.h"

#include <QJsonDocument>
#include <QJsonValue>

#include <limits>

bool vChatCardJson::readText(const QJsonObject& data, const char* key, QString& out)
{
    const QJsonValue value = data.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull()) {
        out.clear();
        return true;
    }
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

bool vChatCardJson::readInt32(const QJsonObject& data, const char* key, qint32& out)
{
    const QJsonValue value = data.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull()) {
        out = 0;
        return true;
    }
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // The range is tested before the cast, because casting a double outside the int range is
    // undefined. Casting back then finds fractions: 3.0 passes, while 3.5 becomes 3 and is
    // refused.
    if (number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max()
        || number != static_cast<double>(static_cast<qint32>(number)))
        return false;
    out = static_cast<qint32>(number);
    return true;
}

bool vChatCardJson::parseObject(const QString& json, QJsonObject& out, QString& error)
{
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &parse);
    if (parse.error != QJsonParseError::NoError) {
        error = parse.errorString();
        return false;
    }
    // Valid JSON can still be an array, such as [1], which has no keys to read.
    if (!doc.isObject()) {
        error = QStringLiteral("not an object");
        return false;
    }
    out = doc.object();
    return true;
}
