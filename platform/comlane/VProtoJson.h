#pragma once

#include <QString>

namespace google {
namespace protobuf {
class Message;
} // namespace protobuf
} // namespace google

// JSON text of messages for the log, with secrets replaced by "***".
class VProtoJson
{
public:
    // Protobuf JSON, field names as in the schema, on one line.
    static QString toJson(const google::protobuf::Message& message);

    // Field names (or "paramKey" entries) whose values are never printed.
    static bool isSecretName(const QString& name);
    // Masks secrets in place, in nested messages too.
    static void maskSecrets(google::protobuf::Message* message);

private:
    static void maskParamPairs(google::protobuf::Message* message);
};
