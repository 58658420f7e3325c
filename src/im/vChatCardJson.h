#pragma once

#include <QJsonObject>
#include <QString>

// Readers of the cards' JSON data: a missing key gives 0 or an empty text;
// a value of another type (an object where a text belongs, a number that
// is no 32-bit integer) makes the read fail.
namespace vChatCardJson {
bool readText(const QJsonObject& data, const char* key, QString& out);
bool readInt32(const QJsonObject& data, const char* key, qint32& out);
// The JSON object of a card's data; false with the parser's message in error.
bool parseObject(const QString& json, QJsonObject& out, QString& error);
} // namespace vChatCardJson
